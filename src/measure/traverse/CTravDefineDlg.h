#pragma once

#include "services/TscStat.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CEditEx;
class CStaticEx;
class ValueField;

/// Where the running traverse is to close: the known closing point, and the closing reference point or a
/// typed azimuth. It shows the current station and foresight; OK opens the closure, which leaves this open.
class CTravDefineDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `traverse` as the journal's replay has just left it.
    explicit CTravDefineDlg(TraverseState& traverse);

    /// Which point the surveyor left the dialog to pick on the map, if any.
    enum class Pick { None, ClosingPoint, ClosingReference };
    [[nodiscard]] Pick pickRequested() const { return m_pick; }

    /// The nearest project point to `point` within `maximum`, other than the point itself; none beyond it.
    [[nodiscard]] static Pnt FindNearestPoint(const Pnt& point, double maximum);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void RefreshClosing();
    /// Dashed lines from station to station and on to the current foresight.
    void DrawTraverse() const;
    void pick(Pick which);

    TraverseState& m_traverse;
    QString m_pointName;
    QString m_referenceName;
    Pick m_pick = Pick::None;
    CEditEx* m_pointField;
    CEditEx* m_referenceField;
    CBtn* m_pickReference;
    ValueField* m_azimuthField;
};
