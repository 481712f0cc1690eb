#pragma once

#include "platform/geometry/Shot.h"
#include "ui/dialogs/CZVDialog.h"

class CStaticEx;
class CheckBox;

/// Shown before the instrument is aimed at a design point: the shot from the instrument to it, whether a
/// motorised instrument turns there, and the offer to set the horizontal circle to zero toward the point.
class CStakeInfoDlg : public CZVDialog {
    Q_OBJECT

public:
    CStakeInfoDlg();

    void SetPointId(const QString& id);
    /// The shot to the design point: circle reading and zenith in degrees, slope distance.
    void setShot(const Shot& shot);
    [[nodiscard]] const Shot& shot() const { return m_shot; }
    /// After OK: turn the instrument to the shot.
    [[nodiscard]] bool turnToTarget() const { return m_turnToTarget; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnExtra() override;

private:
    void UpdateTexts();
    /// Sets the circle so that it reads zero toward the point; the setup and the journal follow it.
    void OnSetAngleZero();

    QString m_pointId;
    Shot m_shot;
    bool m_turnToTarget = true;
    CStaticEx* m_horizontal;
    CStaticEx* m_vertical;
    CStaticEx* m_slope;
    CStaticEx* m_distance;
    CheckBox* m_turn;
};
