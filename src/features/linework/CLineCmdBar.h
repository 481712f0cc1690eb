#pragma once

#include "services/FigInfo.h"
#include "services/Tool.h"
#include "ui/controls/CZVToolbar.h"

class CBtn;

/// The strip of a tapped line: it names the tapped segment on the map, highlights its figure and offers the
/// commands on that figure. It holds no linework of its own: every change goes through CFigures.
class CLineCmdBar : public CZVToolbar {
    Q_OBJECT

public:
    CLineCmdBar();

    /// Makes the segment that leaves `node` current; nothing happens for a node that starts no segment.
    void SetNode(FigureNodeRef node);
    /// The line of a drawing that the map picked.
    void SetDrawingLine();
    /// The figure `number` is gone: the strip lets go of it, so that no command reaches a figure that may
    /// take its number next.
    void ForgetFigure(int number);

    void OnCancel() override;

    // The commands, for the buttons and for tests.
    void OnContinue();
    void OnEnd();
    void OnClose();
    void OnReverse();
    void OnPartition();
    void OnDeleteSegment();
    void OnDeleteFigure();
    void OnSpline();
    void OnDrawingToFigure();
    void OnDraw();
    void OnOffset();
    void OnStake();
    void OnList();
    void OnReport();

private:
    [[nodiscard]] const FigInfo* figure() const;
    [[nodiscard]] bool isDrawingLine() const;
    void RefreshHighlight(bool removeOnly = false);
    void updateButtons();
    void dropNode();
    /// Ends the line mode with the active figure, and stays on the current segment.
    void endLineMode();
    QString promptText() const;
    void runTool(Tool tool);

    std::optional<FigureNodeRef> m_node;
    bool m_drawing = false;
    QString m_report;
    CBtn* m_continue;
    CBtn* m_end;
    CBtn* m_reverse;
    CBtn* m_partition;
    CBtn* m_deleteSegment;
    CBtn* m_deleteFigure;
    CBtn* m_close;
    CBtn* m_list;
    CBtn* m_draw;
    CBtn* m_spline;
    CBtn* m_toFigure;
    CBtn* m_offset;
    CBtn* m_stake;
    CBtn* m_reportButton;
    CBtn* m_leave;
};
