/*
 * Collects stored points picked on the map, by window or by tap, and hands their names to the
 * caller. Start opens the strip and passes on two callbacks; picks then arrive through
 * InputCallback, which extends the selection and redraws its markers. Done and Close both remove
 * the markers and ask for the strip to close, and each runs its own callback while discarding the
 * other.
 */
#include "stake/CSTKSelectedAreaToolbar.h"

#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/icons.h"

using namespace Qt::StringLiterals;

namespace {

// One key for deleting and rebuilding the markers, so each redraw replaces the previous set.
const QString kSketch = QStringLiteral("stkselectedarea");

} // namespace

CSTKSelectedAreaToolbar::CSTKSelectedAreaToolbar()
{
    QHBoxLayout& top = addRow();
    m_modes = new CComboEx;
    m_modes->AddItem(Text::StakeAreaByWindow, PickMode::AreaPoints);
    m_modes->AddItem(Text::StakeAreaByTap, PickMode::Points);
    addField(top, Text::StakeAreaSelect, m_modes);
    connect(m_modes, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeMode(); });

    ButtonRow& buttons = addButtonRow();
    m_clear = buttons.add(Text::StakeAreaClear, Icon::Delete, [this] {
        m_selection.clear();
        DrawSelection();
        enableButtons();
    });
    m_finish = buttons.add(Text::StakeAreaDone, Icon::Ok, [this] { OnDone(); });
    m_close = buttons.add(Text::StakeAreaClose, Icon::Cancel, [this] { OnCancel(); });
    m_close->setCommitsField(false);
}

// The callbacks are handed over only when the strip opened. On false neither will be called, and
// the caller has to carry on by itself.
bool CSTKSelectedAreaToolbar::Start(Done done, std::function<void()> closed)
{
    auto* strip =
        CTYBaseMainFrame::instance().openStrip<CSTKSelectedAreaToolbar>(ToolbarMode::StakeSelectedArea);
    if (strip)
        strip->Activate(std::move(done), std::move(closed));
    return strip != nullptr;
}

// Each start begins with an empty selection. It is cleared before drawing so that markers from an
// earlier use disappear.
void CSTKSelectedAreaToolbar::Activate(Done done, std::function<void()> closed)
{
    m_done = std::move(done);
    m_closed = std::move(closed);
    m_modes->setFocus();
    OnSelChangeMode();
    m_selection.clear();
    DrawSelection();
    enableButtons();
}

void CSTKSelectedAreaToolbar::OnSelChangeMode()
{
    const auto mode = m_modes->GetSelItemData<PickMode>();
    setMapPrompt(u"Select Stakeout Points"_s);
    // With no entry selected, picking falls back to the window mode.
    CTYBaseMainFrame::instance().SetPickMode(mode == PickMode(CComboEx::kNoSelection) ? PickMode::AreaPoints
                                                                                      : mode,
                                             [this](const MapPick& pick) { InputCallback(pick); });
}

// Names are kept in the order picked, without duplicates; picking a selected point again does not
// remove it.
void CSTKSelectedAreaToolbar::InputCallback(const MapPick& pick)
{
    // Only points of the project can be staked from the list.
    if (pick.kind == MapPick::Kind::Point && pick.point.isLinked() && !pick.fromDrawing &&
        PointStoreBase::instance().GetPoint(pick.point.link) && !m_selection.contains(pick.point.link))
        m_selection.append(pick.point.link);
    // A window delivers its points one by one, then its end: the map is redrawn once for it.
    if (pick.kind == MapPick::Kind::AreaEnd || m_modes->GetSelItemData<PickMode>() == PickMode::Points)
        DrawSelection();
    enableButtons();
}

// The old markers go first in either case. New ones are drawn only while this strip is the active
// toolbar mode, and a name whose point is no longer in the store is skipped but stays selected.
void CSTKSelectedAreaToolbar::DrawSelection(bool removeOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!removeOnly && frame && frame->GetToolbarMode() == ToolbarMode::StakeSelectedArea) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        for (const QString& name : m_selection)
            if (const CgPoint* point = PointStoreBase::instance().GetPoint(name))
                model->InsertSketchMarker(sketch, point->coords(),
                                          {.colour = CadColour::Red, .size = 3, .contrastWidth = 0});
    }
    redrawMap();
}

void CSTKSelectedAreaToolbar::enableButtons()
{
    m_clear->setEnabled(!m_selection.isEmpty());
    m_finish->setEnabled(!m_selection.isEmpty());
}

void CSTKSelectedAreaToolbar::OnDone()
{
    if (m_selection.isEmpty())
        return;
    // The names are copied and the callback is moved out before the close request, so the final
    // call does not rely on the strip's members. Emptying both callbacks also keeps them from
    // running a second time.
    const QStringList picked = m_selection;
    ResetMapPrompt();
    DrawSelection(true);
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->PlayAppSound(AppSound::Click);
    const Done done = std::exchange(m_done, {});
    m_closed = {};
    emit closeRequested();
    if (done)
        done(picked);
}

void CSTKSelectedAreaToolbar::OnCancel()
{
    ResetMapPrompt();
    // Taken out before the close request, for the same reason as in OnDone. The selection itself
    // is left alone; the next Activate empties it.
    DrawSelection(true);
    // The caller, hidden meanwhile, comes back.
    const std::function<void()> closed = std::exchange(m_closed, {});
    m_done = {};
    emit closeRequested();
    if (closed)
        closed();
}
