#include "app/link/InstrumentLink.h"

#include "app/link/CDlgReconnect.h"
#include "app/link/InstrumentStrip.h"
#include "app/link/texts.h"
#include "app/project/SetupAssistant.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/GnssBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"

// PENDING(app): the calls to T2 and G2

void InstrumentLink::connectBuiltIn()
{
    ProgramSettings::instance().instrumentType = InstrumentType::TotalStation;
}

bool InstrumentLink::ConnectInstrument()
{
    return false;
}

void InstrumentLink::disconnectAll() {}

bool InstrumentLink::isConnected() const
{
    return isTotalStationLinked() || (GnssBase::find() && GnssBase::instance().IsReceiverActive());
}

bool InstrumentLink::isTotalStationLinked() const
{
    return false;
}

bool InstrumentLink::isStationSetUp() const
{
    return false;
}

bool InstrumentLink::usesInstrumentStrip() const
{
    return IsInstrument(ProgramSettings::instance().instrumentType);
}

void InstrumentLink::setContinuousReadout(bool) {}
void InstrumentLink::OnEscapeKey() {}
void InstrumentLink::pollBattery() {}
void InstrumentLink::OnSuspend() {}
void InstrumentLink::OnResume() {}
void InstrumentLink::LogInstrumentSelected() const {}
