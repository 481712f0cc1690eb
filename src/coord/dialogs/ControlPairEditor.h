#pragma once

#include "coord/dialogs/PositionRows.h"
#include "coord/localisation/Localisation.h"
#include "platform/geometry/Pnt.h"

/// The form for one control pair. Its GNSS side can be typed as latitude and longitude or on the job's grid.
class ControlPairEditor : public Form {
    Q_OBJECT

public:
    enum class Side { Local, Gnss };

    explicit ControlPairEditor(QWidget* parent = nullptr);

    [[nodiscard]] const CCtrlPnt& pair() const { return m_pair; }
    void edit(const CCtrlPnt& pair);
    /// Whether the user changed more than coordinates since edit().
    [[nodiscard]] bool isChanged() const { return m_changed; }

    /// `point` is a project point; only its name, description and coordinates are taken.
    void setLocal(const Pnt& point);
    void setGnss(const GeoPos& position);

signals:
    void pickRequested(ControlPairEditor::Side side);

private:
    void addPickRow(Side side);
    void takeGrid();

    CCtrlPnt m_pair;
    Coord3 m_gnssGrid;
    bool m_cartesian = false;
    bool m_changed = false;
};
