/*
 * Shows a sliding window of the current group's codes and switches group coding on and off with
 * its own visibility. OnShow() connects to the engine and activates it; RestoreState() undoes that
 * when the toolbar is hidden because the mode was left. Taps go to the engine, whose changed()
 * redraws the buttons in place, while advanced() also scrolls to the new current item. If the
 * group asks for its panel, the panel over the map replaces the code row. The engine can vanish
 * while the toolbar lives, so m_engine is checked before use.
 */
#include "features/groupcodes/CGroupCodeToolbar.h"

#include "features/groupcodes/CGroupCodeCollectDlg.h"
#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/groupcodes/CGroupCodePanel.h"
#include "features/groupcodes/GroupCodeButtons.h"
#include "features/groupcodes/icons.h"
#include "features/groupcodes/texts.h"
#include "model/dialogs/store/icons.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/CTYBaseMainFrame.h"
#include "services/GnssBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/OffsetsBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/icons.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/texts.h"

#include <QVBoxLayout>

CGroupCodeToolbar::CGroupCodeToolbar()
{
    ButtonRow& codes = addButtonRow();
    m_codeRow = &codes;
    m_earlier = codes.addIcon(Text::GroupEarlierCodes, Icon::GroupEarlier, [this] { scroll(-1); });
    for (int k = 0; k < kCodeButtons; ++k) {
        // The index is worked out at the tap, so the button follows the scrolling.
        m_codes[k] = codes.add({}, {}, [this, k] { selectItem(m_firstVisible + k); });
        m_codes[k]->setCheckable(true);
    }
    m_later = codes.addIcon(Text::GroupLaterCodes, Icon::GroupLater, [this] { scroll(1); });

    ButtonRow& commands = addButtonRow();
    commands.add(Text::GroupEditGroups, Icon::GroupEditGroups, [this] { editGroups(); });
    const auto lineButton = [&](TextId caption, IconId icon, LineState state) {
        CBtn* button = commands.add(caption, icon, [this, state] {
            if (m_engine)
                m_engine->toggleLineState(state);
        });
        button->setCheckable(true);
        return button;
    };
    m_line = lineButton(Text::GroupLine, Icon::JoinByLine, LineState::Line);
    m_arc = lineButton(Text::GroupArc, Icon::JoinByArc, LineState::ArcPoint);
    m_spline = lineButton(Text::GroupSpline, Icon::JoinBySpline, LineState::Spline);
    m_offsets = commands.add(Text::GroupOffset, Icon::GroupOffset, [this] { editOffsets(); });
    UpdateOffsetCaption();
    commands.add(Text::Close, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
}

CGroupCodeToolbar::~CGroupCodeToolbar()
{
    // The panel is a child of the map view, not of the toolbar, and its callback captures this, so
    // it must not outlive the toolbar.
    delete m_panel.data();
}

int CGroupCodeToolbar::firstVisibleFor(int items, int current)
{
    if (current < 0)
        return 0;
    // Puts the current code second, with its neighbours on both sides, except at the ends. With 5
    // codes, current 2 gives 1; current 4 gives min(3, 3) = 3, which is items - 2 and becomes 2,
    // so the last three codes show; current 0 gives -1, raised to 0.
    int first = std::min(current - 1, items - 2);
    if (first == items - 2)
        first = items - 3;
    return std::max(first, 0);
}

void CGroupCodeToolbar::showEvent(QShowEvent* event)
{
    CZVToolbar::showEvent(event);
    OnShow();
}

void CGroupCodeToolbar::hideEvent(QHideEvent* event)
{
    // A page over the window hides nothing of the mode; leaving the mode ends group coding.
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame || frame->GetToolbarMode() != ToolbarMode::GroupCodes)
        RestoreState();
    CZVToolbar::hideEvent(event);
}

/// A receiver whose data flows has GNSS offsets; otherwise they are a total station's.
static OffsetKind offsetKindNow()
{
    const GnssBase* gnss = GnssBase::find();
    return gnss && gnss->IsReceiverActive() ? OffsetKind::Gnss : OffsetKind::TotalStation;
}

void CGroupCodeToolbar::editOffsets()
{
    const OffsetKind kind = offsetKindNow();
    OffsetsBase* offsets = OffsetsBase::find();
    if (offsets && offsets->EditOffsets(kind))
        UpdateOffsetCaption();
}

void CGroupCodeToolbar::UpdateOffsetCaption()
{
    // Offsets that are set but switched off, or spent by the last point, do not apply: only dashes.
    const OffsetKind kind = offsetKindNow();
    const OffsetsBase* offsets = OffsetsBase::find();
    const QString summary = offsets && offsets->HasOffsets(kind) ? offsets->GetSummaryText(kind)
                            : kind == OffsetKind::Gnss           ? u"- -"_s
                                                                 : u"- - -"_s;
    m_offsets->setCaption(CLoadStr(Text::GroupOffset) + u'\n' + summary);
}

void CGroupCodeToolbar::OnShow()
{
    UpdateOffsetCaption();
    CGroupCodeEngine* engine = CGroupCodeEngine::find();
    // Coming back from a page that merely covered the window: the connections and the saved state
    // are still in place, and the scroll position is kept.
    if (m_engine == engine && engine && engine->isActive())
        return;
    m_engine = engine;
    if (!m_engine)
        return;
    // Connected before setActive(true), whose changed() already redraws the buttons.
    connect(m_engine, &CGroupCodeEngine::changed, this, &CGroupCodeToolbar::UpdateCodeButtons);
    connect(m_engine, &CGroupCodeEngine::advanced, this, &CGroupCodeToolbar::ScrollToCurrentItem);
    // Closing the project may destroy the engine first; RestoreState() then has nothing left to
    // switch off.
    connect(m_engine, &QObject::destroyed, this, [this] { m_engine = nullptr; });
    m_engine->setActive(true);
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->SetPickMode(PickMode::Lines, [this](const MapPick& pick) { OnFigurePicked(pick); });
    ScrollToCurrentItem();
}

void CGroupCodeToolbar::OnFigurePicked(const MapPick& pick)
{
    // Other kinds of pick, and nodes that belong to no figure, are ignored.
    if (m_engine && pick.kind == MapPick::Kind::FigureNode && pick.figure != 0)
        m_engine->AssignPickedFigure({.figure = pick.figure, .node = pick.node});
}

void CGroupCodeToolbar::RestoreState()
{
    showPanel(false);
    if (!m_engine)
        return;
    // Disconnected first, so the changed() that setActive(false) emits no longer redraws a toolbar
    // that is going away.
    disconnect(m_engine, nullptr, this, nullptr);
    m_engine->setActive(false);
    m_engine = nullptr;
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
    if (CSettingsXML* settings = CSettingsXML::find())
        settings->Save();
}

void CGroupCodeToolbar::OnCancel()
{
    // Only asks to be closed. Group coding ends in hideEvent(), once the frame's mode is no longer
    // GroupCodes.
    emit closeRequested();
}

bool CGroupCodeToolbar::panelOn() const
{
    const CGroupCodeGroup* group = m_engine ? m_engine->GetCurrentGroup() : nullptr;
    return group && group->showPanel;
}

void CGroupCodeToolbar::ScrollToCurrentItem()
{
    const CGroupCodeGroup* group = m_engine ? m_engine->GetCurrentGroup() : nullptr;
    m_firstVisible = group ? firstVisibleFor(group->count(), group->GetCurrentIndex()) : 0;
    UpdateCodeButtons();
}

void CGroupCodeToolbar::scroll(int by)
{
    const CGroupCodeGroup* group = m_engine ? m_engine->GetCurrentGroup() : nullptr;
    if (!group)
        return;
    // The first visible index runs from 0 to count() - kCodeButtons. A group with no more codes
    // than buttons gives a limit of 0 or less and does not scroll.
    if ((by < 0 && m_firstVisible > 0) || (by > 0 && m_firstVisible < group->count() - kCodeButtons))
        m_firstVisible += by;
    UpdateCodeButtons();
}

void CGroupCodeToolbar::UpdateCodeButtons()
{
    if (!m_engine)
        return;
    // m_firstVisible is left alone here, so toggling a line or selecting a code does not move the
    // row under the user's finger.
    for (int k = 0; k < kCodeButtons; ++k)
        showItem(*m_codes[k], *m_engine, m_firstVisible + k);
    const CGroupCodeItem* item = m_engine->GetCurrentItem();
    m_line->SetCheck(item && item->lineState == LineState::Line);
    m_arc->SetCheck(item && item->lineState == LineState::ArcPoint);
    m_spline->SetCheck(item && item->lineState == LineState::Spline);
    const CGroupCodeGroup* group = m_engine->GetCurrentGroup();
    m_earlier->setEnabled(m_firstVisible > 0);
    m_later->setEnabled(group && m_firstVisible < group->count() - kCodeButtons);
    UpdateOffsetCaption();
    UpdatePanel();
}

void CGroupCodeToolbar::UpdatePanel()
{
    const bool on = panelOn();
    m_codeRow->setVisible(!on);
    // Comes before Refresh() because the panel is created on first use; without a map view there
    // is still none, hence the check of m_panel.
    showPanel(on && isVisible());
    if (m_panel && on && m_engine)
        m_panel->Refresh(*m_engine);
}

void CGroupCodeToolbar::showPanel(bool show)
{
    // Hiding never creates a panel.
    if (show && !m_panel) {
        MapViewBase* map = MapViewBase::find();
        QWidget* view = map ? map->widget() : nullptr;
        if (!view)
            return;
        m_panel = new CGroupCodePanel(*view, [this] { UpdateCodeButtons(); });
    }
    if (m_panel)
        m_panel->setVisible(show);
}

void CGroupCodeToolbar::selectItem(int index)
{
    if (m_engine)
        m_engine->SelectItem(index);
}

void CGroupCodeToolbar::editGroups()
{
    if (!m_engine)
        return;
    // The dialog edits a copy, so the engine goes on with its own groups until the result is
    // confirmed.
    CGroupCodeCollectDlg editor(m_engine->collection());
    if (!editor.confirmed())
        return;
    m_engine->setCollection(editor.collection());
    // setCollection() has redrawn the buttons at the old scroll position, which need not suit the
    // edited or newly chosen group.
    ScrollToCurrentItem();
}
