#pragma once

#include "platform/base/Status.h"
#include "platform/geometry/FigureNode.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

/// A small group of points and the figures through them, kept in a ".tpl" file to be inserted elsewhere: it
/// turns about its base point, moves so that the base point falls on a chosen project point, and its other
/// points become new project points with the next free ids, with new figures through them.
///
/// Points are values and are known by name: a template read from a file owns them, and a selection of the
/// project's own objects holds copies that name them.
class CTemplateFile {
public:
    struct Point {
        Pnt point;  ///< as read, or as the project holds it; `desc` is the code
        Pnt placed; ///< where it lands, and on insertion its new name
        bool isBase = false;
    };
    struct Figure {
        FigureNodes nodes; ///< the nodes' points carry the names of template points
    };

    [[nodiscard]] const std::vector<Point>& points() const { return m_points; }
    [[nodiscard]] const std::vector<Figure>& figures() const { return m_figures; }
    [[nodiscard]] bool isEmpty() const { return m_points.empty() && m_figures.empty(); }

    void Clear();
    /// Reads a file; lines that make no sense are passed over. The first point read is the base point.
    Status Load(const QString& path);
    /// Writes the file in place of any other of that name; an earlier file stays whole after a failure.
    Status Save(const QString& path) const;
    /// The file's text.
    [[nodiscard]] QByteArray text() const;
    /// Takes a file's text.
    void read(QByteArrayView bytes);

    /// Adds a point unless one of that name is there already.
    void AddPoint(const Pnt& point, bool isBase = false);
    /// Adds a figure unless it is there already.
    void AddFigure(const FigureNodes& nodes);
    [[nodiscard]] bool HasPoint(const QString& name) const;

    [[nodiscard]] std::optional<Pnt> GetBasePoint() const;
    /// Makes the named point the base point; a name that is not a template point leaves none.
    void SetBase(const QString& name);
    /// The template point whose placed position lies nearest to `position`, within `tolerance`.
    [[nodiscard]] std::optional<QString> pointNear(Coord2 position, double tolerance) const;

    /// Turns the template by `rotation` degrees clockwise about its base point and moves the base point onto
    /// `target`. The elevations move by the difference of the two, unless either has none. Without a base
    /// point nothing moves.
    void Place(const Pnt& target, double rotation);
    /// The figures as they are placed.
    [[nodiscard]] std::vector<FigureNodes> placedFigures() const;

    /// What inserting onto `target` makes. `store` is called for each point but the base point, in order,
    /// and gives the name it stored the point under, or nothing to stop there.
    struct Insertion {
        std::vector<QString> points;
        struct Step {
            Pnt point;
            FigureSegmentType type;
        };
        std::vector<std::vector<Step>> figures;
    };
    [[nodiscard]] std::optional<Insertion>
    insertion(const Pnt& target, const std::function<std::optional<QString>(const Pnt& placed)>& store) const;

private:
    [[nodiscard]] const Point* find(const QString& name) const;

    std::vector<Point> m_points;
    std::vector<Figure> m_figures;
};
