#pragma once

#include "measure/angleoffset/AngleOffset.h"
#include "measure/modes/MeasureModeTable.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CBtn;
class CGridCtrl;
class CStaticEx;

/// The angle offset and remote height modes: the angles to a point that takes no prism and a full shot to a
/// prism beside or below it make one stored point. The dialog closes while the strip measures a shot and
/// opens again with it; the traverse control keeps it for the run. Store keeps it open for the next point.
class CAngleOffsetDlg : public CZVDialog {
    Q_OBJECT

public:
    CAngleOffsetDlg();

    /// Sets the mode; `reset` forgets both shots. Otherwise a shot fills the one being measured, with the
    /// instrument height in force.
    void SetShot(const Shot* shot, AngleOffsetKind kind, bool reset);
    /// The point is sighted by angles alone, the prism with distance.
    [[nodiscard]] ShotKind nextShotKind() const
    {
        return m_index == 0 ? ShotKind::Angles : ShotKind::Distance;
    }
    [[nodiscard]] AngleOffsetKind kind() const { return m_kind; }
    /// What the result line says.
    [[nodiscard]] QString resultText() const;

    /// Store: stores the combined shot through the store dialog; false when nothing was stored.
    bool OnStore();

protected:
    void OnInitDialog() override;

private:
    /// The point is sighted by angles alone.
    void OnMeasureFirst();
    /// The prism is measured with distance.
    void OnMeasureSecond();
    void measure(int index);
    void Refresh();
    [[nodiscard]] bool complete(int index) const { return m_shots[index].hasAngles(); }

    AngleOffsetKind m_kind = AngleOffsetKind::Horizontal;
    std::array<Shot, 2> m_shots;
    std::array<double, 2> m_instrumentHeights{};
    int m_index = 0;
    QString m_text;

    CGridCtrl* m_grid = nullptr;
    CStaticEx* m_result = nullptr;
    CBtn* m_store = nullptr;
};
