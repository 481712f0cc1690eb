#pragma once

#include "platform/geometry/FigureNode.h"
#include "ui/controls/CZVToolbar.h"

#include <array>
#include <functional>
#include <optional>

class AlignmentTY;
class CBtn;
class CComboEx;
class CEditEx;
class ValueField;

/// The station and offset strip. It works against one line, an alignment of the project (by name) or a
/// figure, and computes the point at a station and offset, the station and offset of a point, or, on a
/// figure, offset figures to either side. The result is drawn in the "offset" sketch while the user types,
/// and Store keeps it. Stations are the user's: `startStation` is given to the start of the line. On an
/// alignment they start as the road's own, and they count as it does after its station equations.
class COffsetToolbar : public CZVToolbar {
    Q_OBJECT

public:
    enum class Mode { PointAt = 0, StationOf = 1, Figure = 2 };
    enum class Side { Left = 0, Right = 1, Both = 2 };

    COffsetToolbar();

    /// Opens the strip on the figure of that number or the alignment of that name; without either, lets the
    /// user choose the line first. `point` names a point to project.
    static bool open(int figure, const QString& alignment, const QString& point);
    /// Lets the user choose the line on the map, then opens the strip on it; `cancelled` runs when no line
    /// was chosen.
    static bool chooseLineAndOpen(const QString& point = {}, const std::function<void()>& cancelled = {});

    /// Works on `figure` (its nodes, and its number in the project or 0) or on the alignment `alignment`;
    /// `point` names a point to project.
    void Setup(const std::optional<FigureNodes>& figure, int figureNumber, const QString& alignment,
               const QString& point = {});
    /// Computes the result again; with `closing` only removes the sketch.
    void Recompute(bool closing = false);

    void setMode(Mode mode);
    void setSide(Side side);
    void setOffset(double offset);
    void setStation(double station);
    void setStartStation(double station);
    void setPointName(const QString& name);

    [[nodiscard]] bool resultValid() const { return m_resultValid; }
    [[nodiscard]] const std::optional<Coord3>& resultPoint() const { return m_resultPoint; }
    [[nodiscard]] const std::optional<Coord3>& linePoint() const { return m_linePoint; }
    [[nodiscard]] double station() const { return m_station; }
    /// Signed in the station-of-a-point mode, negative to the left.
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] const std::array<std::optional<FigureNodes>, 2>& offsetFigures() const { return m_figures; }
    /// Stores the result; false when there was none or nothing was stored.
    bool Store();

    void OnCancel() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    /// Shows the strip and sets it up on that line.
    static bool openStrip(const std::optional<FigureNodes>& figure, int figureNumber,
                          const QString& alignment, const QString& point);
    /// In the station-of-a-point mode a tap on the map names the point.
    void listenForPoints(bool listen);
    [[nodiscard]] const AlignmentTY* alignment() const;
    /// The continuous station of the alignment at the user's station; none where the road has no such
    /// station, as between the back and the ahead station of an equation.
    [[nodiscard]] std::optional<double> roadStation(const AlignmentTY& road, double station) const;
    /// The user's station of the alignment's continuous station.
    [[nodiscard]] double userStation(const AlignmentTY& road, double internal) const;
    [[nodiscard]] std::optional<Coord3> pointAt(double station, double offset) const;
    [[nodiscard]] std::optional<std::pair<double, double>> stationOffsetOf(Coord2 position) const;
    [[nodiscard]] bool CheckFigureOffset();
    void ComputeFigureOffsets();
    bool StoreOffsetFigures();
    bool storeFigure(const FigureNodes& nodes) const;
    void chooseLine();
    void reverse();
    void refreshControls();

    Mode m_mode = Mode::PointAt;
    Side m_side = Side::Left;
    double m_offset = 0;
    double m_station = 0;
    double m_startStation = 0;
    bool m_startFromRoad = false; ///< the start station is an alignment's own
    QString m_pointName;
    std::optional<FigureNodes> m_figure;
    int m_figureNumber = 0;
    QString m_alignment;
    std::optional<Coord3> m_resultPoint;
    std::optional<Coord3> m_linePoint;
    std::array<std::optional<FigureNodes>, 2> m_figures;
    bool m_resultValid = false;
    bool m_warnFigure = true;

    CComboEx* m_modes = nullptr;
    ValueField* m_startField = nullptr;
    ValueField* m_stationField = nullptr;
    CEditEx* m_pointField = nullptr;
    ValueField* m_offsetField = nullptr;
    std::array<CBtn*, 3> m_sides{};
    CBtn* m_reverse = nullptr;
    CBtn* m_store = nullptr;
};
