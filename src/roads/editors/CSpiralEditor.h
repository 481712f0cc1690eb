#pragma once

#include "roads/AlignmentTY.h"
#include "roads/horizontal/SpiralTY.h"
#include "ui/dialogs/CZVDialog.h"

/// Edits one transition spiral of an alignment: its hand, its two radii and its length. The spiral starts
/// where the element before it ends; OK keeps the solved spiral, Cancel leaves the element as it was.
class CSpiralEditor : public CZVDialog {
    Q_OBJECT

public:
    CSpiralEditor(SpiralTY& spiral, const AlignmentTY* alignment, Coord2 start, double direction);
    ~CSpiralEditor() override;

    [[nodiscard]] const SpiralTY& working() const { return m_working; }
    [[nodiscard]] double directionChange() const;

protected:
    void OnOK() override;

private:
    void Recalculate();

    SpiralTY& m_element;
    SpiralTY m_working;
    const AlignmentTY* m_alignment;
    Coord2 m_start;
    double m_direction;
    double m_endDirectionBefore;
    SpiralParameters m_parameters;
    bool m_solved = false;
    QString m_startRadius;
    QString m_endRadius;
    double m_theta = kUndefined;
    QString m_startStation;
    QString m_endStation;
    Coord3 m_startPoint;
    Coord3 m_endPoint;
    double m_dirEnd = kUndefined;
    Coord2 m_pi;
};
