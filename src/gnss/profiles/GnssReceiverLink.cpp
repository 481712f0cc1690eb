#include "gnss/profiles/GnssReceiverLink.h"

#include "gnss/G2.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/texts.h"
#include "ui/dialogs/CPrompt.h"

G2Base* GnssReceiverLink::driver() const
{
    G2* gnss = G2::find();
    G2Base* driver = gnss ? gnss->driver() : nullptr;
    if (driver) {
        // The port the driver holds stays as it was opened.
        const COMSetting port = driver->settings().port;
        driver->settings() = gnss->settingsOf(gnss->config().current);
        driver->settings().port = port;
    }
    return driver;
}

bool GnssReceiverLink::hasReceiver() const
{
    const G2* gnss = G2::find();
    return gnss && gnss->isConnected();
}

bool GnssReceiverLink::IsReceiverActive() const
{
    const G2* gnss = G2::find();
    return gnss && gnss->IsReceiverActive();
}

bool GnssReceiverLink::Connect(QWidget*)
{
    G2* gnss = G2::find();
    if (!gnss)
        return false;
    gnss->config().Validate();
    return gnss->Connect(true);
}

void GnssReceiverLink::Disconnect()
{
    if (G2* gnss = G2::find())
        gnss->Disconnect();
}

bool GnssReceiverLink::HasTiltSensor() const
{
    G2Base* receiver = driver();
    return receiver && receiver->HasTiltSensor();
}

bool GnssReceiverLink::SetAntenna(QString& error)
{
    G2Base* receiver = driver();
    return receiver && receiver->SetAntenna(&error);
}

void GnssReceiverLink::SetElevationMask()
{
    if (G2Base* receiver = driver())
        receiver->SetElevationMask();
}

bool GnssReceiverLink::isLinkRunning() const
{
    const G2* gnss = G2::find();
    return gnss && gnss->driver() && gnss->driver()->isLinkActive();
}

void GnssReceiverLink::clearLinkRunning()
{
    // The driver keeps the state of its link itself, from the link's own reports.
}

bool GnssReceiverLink::isBaseStarted() const
{
    const G2* gnss = G2::find();
    return gnss && gnss->driver() && gnss->driver()->isBaseStarted();
}

namespace {

/// A link task that failed without a word from the driver still tells the user.
bool reported(G2Base& receiver, bool started)
{
    if (!started) {
        const InternetSource& source = receiver.settings().internet;
        const QString where =
            source.mountpoint.isEmpty() ? source.address : source.address + u'/' + source.mountpoint;
        Prompt::message({}, CLoadStr(Text::LinkNotStarted).arg(where));
    }
    return started;
}

} // namespace

bool GnssReceiverLink::StartLink()
{
    G2Base* receiver = driver();
    return receiver && reported(*receiver, receiver->RunTask(G2Task::StartLink));
}

bool GnssReceiverLink::StopLink()
{
    G2Base* receiver = driver();
    return receiver && receiver->RunTask(G2Task::StopLink);
}

bool GnssReceiverLink::AllowsTransformationMessages()
{
    // PENDING(gnss): RTCM transformation messages over a receiver's own modem
    return false;
}

void GnssReceiverLink::SetRoverInputFormat(int format)
{
    if (G2Base* receiver = driver())
        receiver->SetRoverInputFormat(format);
}

void GnssReceiverLink::ResetTransformationMessages()
{
    if (G2* gnss = G2::find(); gnss && gnss->driver())
        gnss->driver()->transformationMessages().Reset();
}

std::vector<G2MobileDevice> GnssReceiverLink::MobileDevices()
{
    G2Base* receiver = driver();
    return receiver ? receiver->mobileDevices() : std::vector<G2MobileDevice>{};
}

void GnssReceiverLink::SelectMobileDevice(int index)
{
    if (G2Base* receiver = driver())
        receiver->SelectMobileDevice(index);
}

bool GnssReceiverLink::ReadRadio(structRadioSetupG2&)
{
    // PENDING(gnss): link operation 3 of the driver, which reads its radio into the set-up record
    return false;
}

bool GnssReceiverLink::ProgramRadio(const structRadioSetupG2&)
{
    // PENDING(gnss): link operation 4 of the driver, which programs its radio from the set-up record
    return false;
}

bool GnssReceiverLink::AsksSourceTableChoice() const
{
    return false;
}

std::optional<std::vector<G2DataNTRIPMountpoint>> GnssReceiverLink::GetSourceTable(bool)
{
    G2Base* receiver = driver();
    if (!receiver || !receiver->RunTask(G2Task::SourceTable))
        return std::nullopt;
    return receiver->sourceTable().entries();
}

bool GnssReceiverLink::CheckPositionForGGA(bool gga)
{
    const G2* gnss = G2::find();
    if (gnss && gnss->CheckPositionForGGA(gga))
        return true;
    Prompt::message({}, Text::NoPositionForCaster);
    return false;
}

bool GnssReceiverLink::ConnectMountpoint()
{
    G2Base* receiver = driver();
    return receiver && reported(*receiver, receiver->RunTask(G2Task::Mountpoint));
}
