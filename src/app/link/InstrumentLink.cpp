#include "app/link/InstrumentLink.h"

#include "app/link/CDlgReconnect.h"
#include "app/link/InstrumentStrip.h"
#include "app/link/texts.h"
#include "app/project/SetupAssistant.h"
#include "gnss/G2.h"
#include "instrument/link/PortTable.h"
#include "instrument/ts/T2.h"
#include "platform/base/Clock.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/GnssBase.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CProgressWnd.h"

#include <QScopedValueRollback>

namespace {

constexpr int kBuiltInBaud = 115200;
constexpr Clock::Duration kReceiverWakeTime = 5s;

InstrumentType currentType()
{
    return ProgramSettings::instance().instrumentType;
}

QString typeName(InstrumentType type)
{
    switch (type) {
    case InstrumentType::TotalStation: return u"Total Station"_s;
    case InstrumentType::TotalStationDemo: return u"Total Station Demo"_s;
    case InstrumentType::GnssRover: return u"GNSS Rover"_s;
    case InstrumentType::GnssReference: return u"GNSS Reference"_s;
    case InstrumentType::GnssRoverDemo: return u"GNSS Rover Demo"_s;
    case InstrumentType::Disto: return u"Disto"_s;
    default: return u"???"_s;
    }
}

QString profileName()
{
    if (IsGnss(currentType()))
        return G2::instance().config().GetInstrumentProfileName();
    return T2::instance().GetCurrentProfileName();
}

bool connectTotalStation()
{
    T2& station = T2::instance();
    station.Disconnect();
    if (currentType() == InstrumentType::TotalStationDemo) {
        station.SelectModel(TsModel::Manual);
        station.SyncCurrentTargets();
    }
    return station.Connect();
}

bool connectReceiver()
{
    T2::instance().Disconnect();
    return G2::instance().Connect();
}

} // namespace

void InstrumentLink::connectBuiltIn()
{
    ProgramSettings& settings = ProgramSettings::instance();
    const InstrumentType chosenLast = settings.instrumentType;
    settings.instrumentType = InstrumentType::TotalStation;
    T2::instance().forceModelAndPort(TsModel::NorvikOnboard,
                                     {.Port = PortTable::kBuiltInInstrumentPort, .Baud = kBuiltInBaud});
    if (!PortTable::devicePath(PortTable::kBuiltInInstrumentPort).isEmpty()) {
        ConnectInstrument();
        return;
    }
    // Without a built-in instrument there is none to start with: the instrument chosen last stays the one
    // chosen, and Select Instrument offers it.
    if (IsInstrument(chosenLast))
        settings.instrumentType = chosenLast;
}

bool InstrumentLink::builtInMissing() const
{
    const T2& station = T2::instance();
    return currentType() == InstrumentType::TotalStation &&
           station.GetModelCode() == TsModel::NorvikOnboard &&
           station.GetPortSetting(LinkIndex::Primary).Port == PortTable::kBuiltInInstrumentPort &&
           PortTable::devicePath(PortTable::kBuiltInInstrumentPort).isEmpty();
}

bool InstrumentLink::ConnectInstrument()
{
    // A machine without a built-in instrument has nothing to connect to: the user chooses one instead.
    if (builtInMissing())
        return CTYBaseApp::instance().RunTool(Tool::SelectInstrument) && isConnected();
    return connectChosen();
}

bool InstrumentLink::connectChosen()
{
    if (MapViewBase* map = MapViewBase::find())
        map->ShowOrientationForInstrument();
    const bool connected =
        IsTotalStation(currentType()) ? connectTotalStation() : !IsGnss(currentType()) || connectReceiver();
    RefreshInstrumentBar();
    return connected;
}

void InstrumentLink::RefreshInstrumentBar()
{
    if (IsInstrument(currentType()))
        InstrumentStrip::Initialize();
    CTYBaseMainFrame::instance().ShowToolbarMode();
}

void InstrumentLink::disconnectAll()
{
    T2::instance().Disconnect();
    G2::instance().Disconnect();
}

bool InstrumentLink::isConnected() const
{
    return isTotalStationLinked() || (GnssBase::find() && GnssBase::instance().IsReceiverActive());
}

bool InstrumentLink::isTotalStationLinked() const
{
    return T2::instance().CheckLink();
}

bool InstrumentLink::isStationSetUp() const
{
    return T2::instance().IsStationSetUp();
}

bool InstrumentLink::usesInstrumentStrip() const
{
    if (currentType() == InstrumentType::TotalStation || currentType() == InstrumentType::Disto)
        return !T2::instance().IsHandheldLaser(true) || T2::instance().Is3DDistoSelected();
    return currentType() != InstrumentType::None;
}

void InstrumentLink::setContinuousReadout(bool on)
{
    T2::instance().SetBasicMeasureMode(on);
}

void InstrumentLink::OnEscapeKey()
{
    T2::instance().RemapTargetEdmMode();
}

void InstrumentLink::pollBattery()
{
    if (isTotalStationLinked())
        T2::instance().ReadBatteryLevel();
}

void InstrumentLink::OnSuspend()
{
    m_linkedAtSuspend = IsInstrument(currentType()) && isConnected();
}

void InstrumentLink::OnResume()
{
    if (!m_linkedAtSuspend || m_resuming)
        return;
    const QScopedValueRollback resuming(m_resuming, true);
    if (!survivedSleep())
        ReconnectInstrument();
    m_linkedAtSuspend = false;
    InstrumentStrip::RequestStatusRepaint();
}

bool InstrumentLink::survivedSleep()
{
    CProgressWnd progress(Text::ReconnectTitle);
    progress.SetText(Text::ReconnectCheckingLink);
    if (IsTotalStation(currentType()))
        return T2::instance().WakeInstrument(&progress);
    // What was true before the machine slept counts for nothing: only a new epoch shows that the link is up.
    const GnssBase& gnss = GnssBase::instance();
    const QDateTime lastEpoch = gnss.epochTime();
    const auto flowing = [&] { return gnss.IsReceiverActive() && gnss.epochTime() != lastEpoch; };
    Clock::instance().waitUntil([&] { return flowing() || !gnss.isConnected() || progress.Cancelled(); },
                                kReceiverWakeTime);
    return flowing();
}

void InstrumentLink::ReconnectInstrument()
{
    using enum CDlgReconnect::Choice;
    CDlgReconnect::Choice choice = IsInstrument(currentType()) ? Reconnect : ChooseInstrument;
    for (bool ask = !ProgramSettings::instance().autoReconnect; choice == Reconnect; ask = true) {
        if (ask)
            choice = CDlgReconnect(GetInstrumentDescription()).ask();
        if (choice != Reconnect)
            break;
        if (ask)
            SetupAssistant::instance().noteInstrumentChoice(SetupAssistant::InstrumentChoice::Connected);
        if (ConnectInstrument())
            return LogInstrumentSelected();
    }
    if (choice == ChooseInstrument)
        CTYBaseApp::instance().RunTool(Tool::SelectInstrument);
}

void InstrumentLink::LogInstrumentSelected() const
{
    const InstrumentType type = currentType();
    if (!IsInstrument(type) || !JournalBase::find())
        return;
    QString note = u"Instrument Selected: Type=%1,Profile=%2,Model=%3"_s;
    if (type == InstrumentType::TotalStationDemo)
        note = note.arg(typeName(InstrumentType::TotalStation), u"None"_s, typeName(type));
    else if (IsTotalStation(type))
        note = note.arg(typeName(type), profileName(), T2::instance().GetModelName());
    else
        note = note.arg(type == InstrumentType::GnssRoverDemo ? typeName(type) : u"GNSS"_s, profileName(),
                        GnssBase::instance().receiverText());
    JournalBase::instance().WriteNote(note);
}

QString InstrumentLink::GetInstrumentDescription() const
{
    const InstrumentType type = currentType();
    const QString kind = u'<' + typeName(type) + u'>';
    const bool hasProfile = IsInstrument(type) && type != InstrumentType::TotalStationDemo &&
                            type != InstrumentType::GnssRoverDemo;
    return hasProfile ? kind + u' ' + profileName() : kind;
}
