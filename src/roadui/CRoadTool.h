#pragma once

#include "ui/controls/CZVToolbar.h"

class AlignmentTY;
class CBtn;
class CStaticEx;

/// The road strip over the map: which of the project's roads is the current one, stepping through them, and
/// the road manager, the current road's settings, its station-and-offset tool and the road options.
class CRoadTool : public CZVToolbar {
    Q_OBJECT

public:
    CRoadTool();

    void OnCancel() override;
    /// The current road may be another one.
    void OnDataChanged() override { UpdateButtons(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateButtons();
    void step(int by);
    void OnManageRoad();
    void OnOffset();

    CStaticEx* m_current;
    CBtn* m_manage;
    CBtn* m_previous;
    CBtn* m_next;
    CBtn* m_offset;
};
