/*
 * Holds the map, the strips around it and the pages, and decides which strips show, what a tap on
 * the map does and where a key goes. m_modes remembers the open tool: OpenStrip and CloseStrip
 * change it, apply that mode's rule for picks and dimming, and then call ShowToolbarMode, which
 * works out the visible strips afresh. The choosers build on this pair and answer through
 * callbacks. Taps reach the current tool through m_pickHandler, while keys arrive through an event
 * filter on the whole application.
 */
#include "app/frame/CMainFrame.h"

#include "app/frame/CTopoToolbar1.h"
#include "app/frame/CTopoToolbar2.h"
#include "app/frame/CViewControlDlg.h"
#include "app/frame/StripDock.h"
#include "app/frame/icons.h"
#include "app/link/InstrumentLink.h"
#include "app/tools/KeyCommands.h"
#include "model/dialogs/database/CCgPointDBFDlg.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "services/Product.h"
#include "services/ProgramSettings.h"
#include "stake/CStakeBar.h"
#include "ui/theme/IconLoader.h"
#include "view/strips/CMapViewBar.h"
#include "view/strips/CPointTool.h"
#include "view/strips/CSelectLineToolbar.h"
#include "view/strips/CSelectPointToolbar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

CMainFrame::CMainFrame() : m_dock(new StripDock(MapViewBase::instance().widget(), this))
{
    setWindowTitle(GetProductName());
    setWindowIcon(loadIcon(Icon::ProgramSymbol, Theme::kAccent));
    setFocusPolicy(Qt::ClickFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetNoConstraint); // the screen decides the size, not the strips
    layout->addWidget(m_dock);

    // The strips must exist before their close requests are connected and their visibility is set.
    // The filter goes in last, because the key handling looks strips up.
    m_dock->createStrips();
    connectCloseRequests();
    ShowToolbarMode();
    qApp->installEventFilter(this);
}

// The filter is removed first, so that no key is handled while the strips are being deleted.
CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    // A strip may still call the frame while it is destroyed, and the map belongs to the application.
    m_dock->deleteStrips();
    // Qt deletes the children of a widget with it, so the map has to be released from its parent
    // here.
    MapViewBase::instance().widget()->setParent(nullptr);
}

void CMainFrame::connectCloseRequests()
{
    for (const StripRow& row : stripTable()) {
        // The handler keeps a reference to the row, so the strip table must outlive these
        // connections. Topo is left out, and rows without a mode have nothing to close.
        if (row.mode && row.mode != ToolbarMode::Topo)
            connect(m_dock->stripOf(*row.mode), &CZVToolbar::closeRequested, this,
                    [this, &row] { CloseStrip(*row.mode); });
    }
}

bool CMainFrame::hasStrip(ToolbarMode mode) const
{
    return m_dock->stripOf(mode) != nullptr;
}

bool CMainFrame::isInstrumentStripShown() const
{
    return m_dock->isShown(StripPlace::Instrument);
}

bool CMainFrame::isObservationShown() const
{
    const ProgramSettings& settings = ProgramSettings::instance();
    return m_projectOpen && settings.observationState && IsInstrument(settings.instrumentType);
}

// Resetting m_modes skips CloseStrip, so the picks and the map colours that a tool may have
// changed are put back by hand. The flag is set first because ShowToolbarMode reads it.
void CMainFrame::setProjectOpen(bool open)
{
    m_projectOpen = open;
    m_modes = {};
    ClearPick();
    SetViewMode(true);
    ShowToolbarMode();
}

// Null means that the strip is missing or the mode memory refused the change, but NoStrip also
// returns null when it succeeds, as it has no widget.
QWidget* CMainFrame::OpenStrip(ToolbarMode mode)
{
    CZVToolbar* strip = m_dock->stripOf(mode);
    if ((!strip && mode != ToolbarMode::NoStrip) || !m_modes.open(mode))
        return nullptr;

    const ModeRule& rule = modeRule(mode);
    // Other pick rules leave the current mode and handler alone. SetPickMode without a handler
    // drops the old one, so a tool that wants taps installs its handler after this call.
    if (rule.picks == ModePicks::Off || rule.picks == ModePicks::Lines)
        SetPickMode(rule.picks == ModePicks::Off ? PickMode::Nothing : PickMode::Lines);
    if (rule.dimsMap)
        SetViewMode(false);
    ShowToolbarMode();
    return strip;
}

// Undoes what the mode's rule did on opening. The menu comes back only if both the rule and the
// caller want it; a caller with a follow-up of its own passes false.
void CMainFrame::CloseStrip(ToolbarMode mode, bool resumeMenu)
{
    m_modes.close(mode);

    const ModeRule& rule = modeRule(mode);
    if (rule.picks != ModePicks::Untouched)
        ClearPick();
    if (rule.dimsMap)
        SetViewMode(true);
    ShowToolbarMode();
    if (rule.resumesMenu && resumeMenu)
        MenuAppBase::instance().postResume();
}

// Visibility is derived from the present state alone, so whoever changes something that counts
// here calls this afterwards.
void CMainFrame::ShowToolbarMode()
{
    const auto* mini = findStrip<CTopoToolbar2>();
    if (!mini) // the window is being built or taken down
        return;
    const auto* stake = findStrip<CStakeBar>();
    m_dock->showStrips({.mode = GetToolbarMode(),
                        .projectOpen = m_projectOpen,
                        .instrument = InstrumentLink::instance().usesInstrumentStrip(),
                        .observation = isObservationShown(),
                        .miniViewControl = mini->wantsViewControl(),
                        .miniInstrument = mini->wantsInstrumentStrip(),
                        .stakeGuidance = stake && stake->guidanceShown()},
                       ProgramSettings::instance().instControls);
    findStrip<CViewControlDlg>()->refresh();
}

std::vector<QWidget*> CMainFrame::strips() const
{
    return m_dock->strips();
}

// Hiding the strip does not by itself stop the readings: with show false and the guidance up,
// continuous readout stays on.
void CMainFrame::ShowObservationToolbar(bool show)
{
    ProgramSettings::instance().observationState = show;
    // The stake guidance keeps the readings coming while it is up.
    const auto* stake = findStrip<CStakeBar>();
    InstrumentLink::instance().setContinuousReadout(show || (stake && stake->guidanceShown()));
    ShowToolbarMode();
}

void CMainFrame::ShowTopoToolbar(bool show)
{
    if (GetToolbarMode() == ToolbarMode::Topo || GetToolbarMode() == ToolbarMode::MiniTopo)
        m_dock->stripOf(GetToolbarMode())->setVisible(show);
    SetPickMode(show ? PickMode::Default : PickMode::Nothing);
}

std::optional<QString> CMainFrame::ShowPointDatabase(bool averagedOnly)
{
    return CCgPointDBFDlg::PickPoint(averagedOnly);
}

// The caller gets an answer even if the strip cannot open, otherwise a waiting tool would hang.
// When both callbacks are set, only doneWithPoint is called.
void CMainFrame::ShowSelectPointToolbar(PointChoice choice)
{
    auto* strip = findStrip<CSelectPointToolbar>();
    if (!strip || !OpenStrip(ToolbarMode::PointChooser)) {
        if (choice.doneWithPoint)
            choice.doneWithPoint(std::nullopt);
        else if (choice.done)
            choice.done(std::nullopt);
        return;
    }
    // Drops the connection of an earlier choice that never finished; without this, its callback
    // would be answered too.
    strip->disconnect(this);
    connect(strip, &CSelectPointToolbar::finished, this, [this, strip, choice](bool accepted) {
        strip->disconnect(this);
        const std::optional<Pnt> point = accepted ? strip->chosenPoint() : std::nullopt;
        // A tool or a field waits for the answer; only a bare choice brings the menu back.
        const bool waited = choice.forField || choice.done || choice.doneWithPoint;
        // The strip closes before the callback runs, so the callback can open another strip
        // without having it closed again.
        CloseStrip(ToolbarMode::PointChooser, !waited);
        if (choice.doneWithPoint)
            choice.doneWithPoint(point);
        else if (choice.done)
            choice.done(point ? std::optional(point->name) : std::nullopt);
    });
    strip->Show(choice);
    // Comes after OpenStrip, which may itself set the pick mode and so would clear this handler.
    SetPickMode(PickMode::Points, [strip](const MapPick& pick) { strip->InputCallback(pick); });
}

// Here done is called without a check, so it must not be empty. Closing uses the default, which
// lets the menu resume if the mode's rule says so.
void CMainFrame::ShowSelectLineToolbar(LineChosen done)
{
    auto* strip = findStrip<CSelectLineToolbar>();
    if (!strip || !OpenStrip(ToolbarMode::LineChooser)) {
        done(std::nullopt);
        return;
    }
    strip->disconnect(this);
    connect(strip, &CSelectLineToolbar::finished, this,
            [this, strip, done](const std::optional<MapPick>& line) {
                strip->disconnect(this);
                CloseStrip(ToolbarMode::LineChooser);
                done(line);
            });
    strip->Show();
}

void CMainFrame::ShowMapViewBar(std::function<void()> done)
{
    auto* bar = findStrip<CMapViewBar>();
    if (!bar || !OpenStrip(ToolbarMode::MapView)) {
        if (done)
            done();
        return;
    }
    bar->disconnect(this);
    connect(bar, &CMapViewBar::finished, this, [this, bar, done] {
        bar->disconnect(this);
        CloseStrip(ToolbarMode::MapView, false);
        if (done)
            done();
    });
    bar->Show();
}

// Serves the everyday modes only; in others a tap is ignored here, as is a pick with neither a
// name nor a defined point.
void CMainFrame::PickPoint(const MapPick& pick)
{
    using enum ToolbarMode;
    const ToolbarMode mode = GetToolbarMode();
    const bool everyday = mode == Topo || mode == MiniTopo || mode == PointTool || mode == LineCommands;
    auto* tool = findStrip<CPointTool>();
    if (!tool || !everyday || (pick.name.isEmpty() && !pick.point.IsDefined()))
        return;
    // A tap while the tool is up shows the new point in it; the mode it came from stays the one to return to.
    if (mode != PointTool && !OpenStrip(PointTool))
        return;
    tool->ShowForPoint(pick);
    // Another tapped point, or a line, goes through the default picks again.
    SetPickMode(PickMode::Default);
}

// Replaces the handler on every call, with an empty one if none is given, so a former tool's
// handler does not receive the next tool's picks.
void CMainFrame::SetPickMode(PickMode mode, PickHandler handler)
{
    m_pickHandler = std::move(handler);
    MapViewBase::instance().setPickMode(mode);
}

void CMainFrame::ClearPick()
{
    setMapPrompt({});
    SetPickMode(PickMode::Default);
}

void CMainFrame::NotifyPick(const MapPick& pick)
{
    // A copy, because the handler may well replace itself.
    if (const PickHandler handler = m_pickHandler)
        handler(pick);
}

void CMainFrame::SetViewMode(bool fullColour)
{
    MapViewBase::instance().SetDrawingDimmed(!fullColour);
    if (auto* controls = findStrip<CViewControlDlg>())
        controls->refresh();
}

void CMainFrame::ZoomExtents()
{
    MapViewBase::instance().ZoomExtents();
}

// Emits the request without asking the user; CTessalyApp connects it to ExitApplication, which
// does the saving.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit exitRequested();
}

// False lets the key go on to its widget, true swallows it. Keys are left alone while a page is
// up, without a project, and while a popup is open.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_pages.topPage() || !m_projectOpen)
        return false;
    // A key that nobody takes travels up through the parents; look at it on its first stop only.
    const QWidget* focus = QApplication::focusWidget();
    if (watched != (focus && isAncestorOf(focus) ? focus : this) || QApplication::activePopupWidget())
        return false;
    return PreTranslateMessage(*static_cast<QKeyEvent*>(event));
}

// The order sets the priority: shortcuts, view tools, then the current strip. Shortcuts are
// skipped while a point id is typed and throughout Resection, as the keys may be input there.
bool CMainFrame::PreTranslateMessage(QKeyEvent& key)
{
    const bool typing =
        findStrip<CTopoToolbar1>()->IsPointIdFocused() || GetToolbarMode() == ToolbarMode::Resection;
    if (!typing && OnHardwareKey(key, GetToolbarMode()))
        return true;
    // Escape informs the instrument link but is not used up, so the view tools and the strip still
    // see it.
    if (key.key() == Qt::Key_Escape)
        InstrumentLink::instance().OnEscapeKey();
    // In a text field the view tools would take characters meant for the text.
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget()) &&
        findStrip<CViewControlDlg>()->PreTranslateMessage(key))
        return true;
    CZVToolbar* strip = m_dock->stripOf(GetToolbarMode());
    return strip && strip->PreTranslateMessage(key);
}
