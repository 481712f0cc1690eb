/*
 * Decides what to ask about the instrument's setup after a project has been created or opened, and
 * carries out the answer. One setting divides the work: with the assistant on, menu pages lead the
 * user, otherwise plain yes/no questions do. Events such as an opened project or an instrument
 * choice are only noted at first, and are used up when StartStationSetup next runs. The setting
 * setupAsked keeps the questions about the last setup from coming twice; restartAssistant clears
 * it. The outcome is a measure mode: sideshot for a kept setup, not set up for a discarded one, or
 * a backsight check.
 */
#include "app/project/SetupAssistant.h"

#include "app/link/InstrumentLink.h"
#include "app/link/InstrumentStrip.h"
#include "app/project/texts.h"
#include "instrument/ts/COrientate.h"
#include "measure/checks/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "services/PointStoreBase.h"
#include "services/Product.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CPrompt.h"

namespace {

ProgramSettings& settings()
{
    return ProgramSettings::instance();
}

bool usesTotalStation()
{
    return IsTotalStation(settings().instrumentType);
}

bool isLinked()
{
    return InstrumentLink::instance().isTotalStationLinked();
}

COrientate& setup()
{
    return TraverseCtrlBase::instance().GetSetup();
}

QString questionTitle()
{
    return GetProductName() + u' ' + CLoadStr(Text::SetupQuestionsTitle);
}

void observeBacksight(const Pnt& station, SetupAssistant::SetupKind kind)
{
    TraverseCtrl& traverse = TraverseCtrl::instance();
    traverse.setNewOccupiedPoint(true);
    traverse.ObserveBacksight(kind == SetupAssistant::SetupKind::QuickSetup ? SetupStep::QuickSetup
                                                                            : SetupStep::Open,
                              nullptr, nullptr, station.name);
}

void keepSetup()
{
    setMapPrompt({});
    InstrumentStrip::OnMeasureMode(MeasureMode::Sideshot);
}

void discardSetup()
{
    setMapPrompt({});
    setup().Reset();
    InstrumentStrip::SetMeasureMode(MeasureMode::NotSetUp);
    InstrumentStrip::RequestStatusRepaint();
}

bool userKeepsLastSetup()
{
    CPrompt prompt(Text::SetupLastTitle);
    const bool keep =
        prompt.ShowYesNo(Text::SetupAskUseLast, CPrompt::Focus::First, Text::SetupDoNotAskAgain);
    // The tick counts with either answer. From then on StartStationSetup keeps an existing setup
    // unasked, and skipSetup goes straight to sideshots.
    if (prompt.isChecked())
        settings().showUseLastSetup = false;
    return keep;
}

} // namespace

// With the assistant on but no instrument linked, nothing is asked here.
void SetupAssistant::afterNewProject()
{
    if (!settings().useAssistantOnOpen) {
        if (usesTotalStation())
            askForStation();
    } else if (isLinked()) {
        restartAssistant();
    }
}

void SetupAssistant::afterFirstOpen()
{
    // Not used up by the assistant's page: the flag waits until StartStationSetup runs with the
    // assistant on.
    m_projectJustOpened = true;
    if (settings().useAssistantOnOpen)
        RunSetupAssistant();
    else
        StartStationSetup();
}

void SetupAssistant::afterProjectChange()
{
    m_projectJustOpened = true;
    if (settings().useAssistantOnOpen && isLinked())
        restartAssistant();
    else
        StartStationSetup();
}

// Both marks must be cleared first. With m_pageShown set, RunSetupAssistant would return at once;
// with setupAsked set, it would ask for the station instead of showing a page.
void SetupAssistant::restartAssistant()
{
    m_pageShown = false;
    settings().setupAsked = false;
    RunSetupAssistant();
}

void SetupAssistant::RunSetupAssistant()
{
    const PointStoreBase* points = PointStoreBase::find();
    if (m_pageShown || !usesTotalStation() || !points)
        return;
    // setupAsked is only read here. Showing a page does not count as having asked, so the
    // questions can still follow when the user leaves for the map.
    if (!settings().useAssistantOnOpen || settings().setupAsked)
        return askForStation();

    m_pageShown = true;
    MenuAppBase& menu = MenuAppBase::instance();
    menu.ClearPageStack();
    if (points->GetPointCount() == 0)
        menu.showPage(MenuPage::SetupWithoutPoints);
    else
        menu.showPage(setup().IsOriented() ? MenuPage::SetupChoice : MenuPage::SetupMethod);
}

// When no station is stored the instrument counts as not set up, whatever mode it was in before.
void SetupAssistant::StoreOccupiedPointAndSetup(SetupKind kind)
{
    if (const std::optional<Pnt> station = storeStation())
        observeBacksight(*station, kind);
    else
        InstrumentStrip::SetMeasureMode(MeasureMode::NotSetUp);
}

void SetupAssistant::OnSetupFromMenu()
{
    if (!settings().useAssistantOnOpen)
        askForStation();
    else if (!settings().setupAsked)
        StoreOccupiedPointAndSetup();
}

void SetupAssistant::afterCancelledImport()
{
    if (settings().useAssistantOnOpen && !settings().setupAsked)
        restartAssistant();
}

void SetupAssistant::StartStationSetup()
{
    if (IsGnss(settings().instrumentType))
        return;
    // resumeAfterEvent stands first on purpose: it uses up a waiting event even if the questions
    // have been asked already. The other way round, the event would linger and set off questions
    // at a later call.
    if (settings().useAssistantOnOpen && (resumeAfterEvent() || settings().setupAsked))
        return;

    settings().setupAsked = true;
    // A last setup exists only if a point was occupied; without one there is no question, and the
    // drawing is just refreshed.
    if (usesTotalStation() && setup().GetOccupiedPnt()) {
        if (!settings().showUseLastSetup || userKeepsLastSetup())
            keepSetup();
        else
            discardSetup();
    }
    TraverseCtrlBase::instance().DrawSetup();
}

void SetupAssistant::skipSetup()
{
    if (settings().showUseLastSetup)
        AskUseLastSetup();
    else
        InstrumentStrip::OnMeasureMode(MeasureMode::Sideshot);
}

void SetupAssistant::noteInstrumentChoice(InstrumentChoice choice)
{
    if (settings().useAssistantOnOpen)
        m_instrumentChoice = choice;
}

void SetupAssistant::askForStation()
{
    if (!Prompt::yesNo(questionTitle(), Text::SetupAskStoreStation))
        return;
    // Storing the station is complete in itself: a no to the backsight question leaves the point
    // stored.
    const std::optional<Pnt> station = storeStation();
    if (station && Prompt::yesNo(questionTitle(), Text::SetupAskBacksight))
        observeBacksight(*station, SetupKind::Backsight);
}

// Empty when the point was not stored; the journal and the remembered coordinates are then left
// alone.
std::optional<Pnt> SetupAssistant::storeStation()
{
    // The coordinates entered last time are offered again.
    DefaultPoint& last = settings().occupied;
    Pnt station;
    station.east = last.x;
    station.north = last.y;
    station.elev = last.z;
    station.desc = last.desc;
    if (!PointStoreBase::instance().EditStorePoint(station, StoreFlag::Entered | StoreFlag::KeepNameAndCode))
        return std::nullopt;

    JournalBase::instance().WriteStorePoint(station);
    // East is kept in x and north in y, matching the way they are read above: a station at east
    // 500, north 1000 is remembered as x 500, y 1000 and offered again as such. The name is
    // remembered too, but is not filled in next time.
    last = {
        .id = station.name, .desc = station.desc, .x = station.east, .y = station.north, .z = station.elev};
    CTYBaseApp::instance().SaveIniSettings();
    return station;
}

bool SetupAssistant::resumeAfterEvent()
{
    // The exchange makes the event count once. An opened project goes before an instrument choice,
    // which stays noted for the next call.
    if (std::exchange(m_projectJustOpened, false)) {
        confirmLastSetup();
        return true;
    }
    const std::optional<InstrumentChoice> choice = std::exchange(m_instrumentChoice, std::nullopt);
    if (!choice)
        return false;

    // With the last-setup question switched off, a declined instrument keeps the setup and a
    // connected one merely marks the questions as asked. With it switched on, connecting leads to
    // confirmLastSetup, which may offer a backsight check, and declining leads to the plain
    // question.
    if (!settings().showUseLastSetup && choice == InstrumentChoice::Declined)
        keepSetup();
    else if (!settings().showUseLastSetup)
        settings().setupAsked = true;
    else if (choice == InstrumentChoice::Connected)
        confirmLastSetup();
    else
        AskUseLastSetup();
    return true;
}

// A backsight can be checked only with a linked total station; otherwise the user's word has to
// do.
void SetupAssistant::confirmLastSetup()
{
    if (isLinked())
        AskBacksightCheck();
    else
        AskUseLastSetup();
}

void SetupAssistant::AskUseLastSetup()
{
    // Without a setup there is nothing to go on with, nor to discard.
    if (!std::exchange(settings().setupAsked, true) && setup().GetOccupiedPnt() && !userKeepsLastSetup())
        discardSetup();
}

void SetupAssistant::AskBacksightCheck()
{
    if (std::exchange(settings().setupAsked, true))
        return;
    if (!Prompt::yesNo(Text::SetupLastTitle, Text::SetupAskCheckBacksight))
        return keepSetup();
    // The prompt stays on the map while the backsight is being checked; keepSetup and discardSetup
    // both clear it.
    setMapPrompt(CLoadStr(Text::SetupSightBacksight));
    InstrumentStrip::SetMeasureMode(MeasureMode::CheckBacksight);
}
