#pragma once

#include "platform/geometry/Coord.h"
#include "platform/landxml/NamedElement.h"

#include <QHash>

#include <array>
#include <optional>
#include <vector>

/// A vertex of a surface ("P").
struct LXP {
    qint64 id = 0;
    Coord3 position;
};

/// A face of a surface ("F"): the ids of three or four vertices.
struct LXF {
    std::array<qint64, 4> ids{};
    int count = 0;
    bool invisible = false; ///< The face only fills a hole or the hull and is no part of the terrain.
};

struct Faces : NamedElement {
    std::vector<LXF> faces;

    /// Adds the face of an "F" element; one with fewer than three ids is left out.
    void addFace(const XmlAttributes& attributes, const QString& text);
};

/// The vertices and faces of a surface as a LandXML file gives them.
class Definition {
public:
    QString surfType = QStringLiteral("TIN");
    double area2DSurf = kUndefined;
    double area3DSurf = kUndefined;
    double elevMax = kUndefined;
    double elevMin = kUndefined;
    std::vector<Faces> faceSets;

    void OnStartElement(const XmlAttributes& attributes);

    /// Adds a vertex, or moves the one that has its id.
    void addPoint(const LXP& point);
    /// The same for a "P" element; one without an id or with fewer than two coordinates is left out.
    void addPoint(const XmlAttributes& attributes, const QString& text);

    /// The vertices in the order of the file.
    [[nodiscard]] const std::vector<LXP>& points() const { return m_points; }
    /// Where in `points` the vertex with that id is.
    [[nodiscard]] std::optional<std::size_t> indexOf(qint64 id) const;

    void toXml(XmlWriter& out) const;

private:
    std::vector<LXP> m_points;
    QHash<qint64, std::size_t> m_indexById;
};
