#pragma once

#include "roads/AlignmentTY.h"
#include "roads/horizontal/CurveTY.h"
#include "roads/horizontal/SpiralTY.h"
#include "ui/dialogs/CZVDialog.h"

/// Defines an entry spiral, a circular curve and an exit spiral at once, from one radius, one hand and three
/// lengths. OK gives the three elements their solution; Cancel leaves them as they were.
class CSCSEditor : public CZVDialog {
    Q_OBJECT

public:
    CSCSEditor(SpiralTY& entry, CurveTY& curve, SpiralTY& exit, const AlignmentTY* alignment, Coord2 start,
               double direction, double startStation);
    ~CSCSEditor() override;

    [[nodiscard]] bool isSolved() const { return m_solved; }
    [[nodiscard]] const SpiralTY& exitSpiral() const { return m_exitCopy; }

protected:
    void OnOK() override;

private:
    void Recalculate();
    [[nodiscard]] bool solve();

    SpiralTY& m_entry;
    CurveTY& m_curve;
    SpiralTY& m_exit;
    SpiralTY m_entryCopy;
    CurveTY m_curveCopy;
    SpiralTY m_exitCopy;
    const AlignmentTY* m_alignment;
    Coord2 m_start;
    double m_direction;
    double m_startStation;
    bool m_solved = false;

    Turn m_turn = Turn::Clockwise;
    double m_entryLength = kUndefined;
    double m_exitLength = kUndefined;
    double m_radius = kUndefined;
    double m_curveLength = kUndefined;
    QString m_tsStation, m_scStation, m_csStation, m_stStation;
    Coord3 m_ts, m_sc, m_cs, m_st;
    double m_stDirection = kUndefined;
};
