/*
 * Carries the profile pages' requests to the connected receiver's driver, and turns the driver's
 * radio and L-band records into the pages' set-up record and back. Operations that depend on the
 * profile get the driver through driver(), which first hands it the current profile's settings;
 * plain state queries ask the manager and leave those settings alone. Nothing is kept between
 * calls, so a missing manager or driver shows up as false, an empty result or no action. A radio
 * set-up holds list positions, so it must be applied to the same record it was read from.
 */
#include "gnss/profiles/GnssReceiverLink.h"

#include "gnss/G2.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/texts.h"
#include "platform/base/Strings.h"
#include "ui/dialogs/CPrompt.h"

#include <algorithm>

// Although const, this changes the driver: its settings are replaced by the current profile's at
// every call, even for a query such as HasTiltSensor(). Null when there is no manager or no
// driver.
G2Base* GnssReceiverLink::driver() const
{
    G2* gnss = G2::find();
    G2Base* driver = gnss ? gnss->driver() : nullptr;
    if (driver) {
        // The port the driver holds stays as it was opened; its parser may be reading the rest.
        G2ReceiverSettings settings = gnss->settingsOf(gnss->config().current);
        // The held port is saved into the new settings before the move replaces the whole record;
        // the other way round it would be lost. The lambda moves from `settings`, so it is good
        // for one call only.
        driver->changeSettings([&](G2ReceiverSettings& held) {
            settings.port = held.port;
            held = std::move(settings);
        });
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
    // Without a driver the result is false and `error` keeps what the caller put in it.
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
    if (G2* gnss = G2::find(); gnss && gnss->driver())
        gnss->driver()->clearLinkActive();
}

bool GnssReceiverLink::isBaseStarted() const
{
    const G2* gnss = G2::find();
    return gnss && gnss->driver() && gnss->driver()->isBaseStarted();
}

namespace {

/// A link task that failed tells the user, with the driver's reason when it gave one.
bool reported(G2Base& receiver, bool started)
{
    // A cancel by the user is not announced as a failure; the task's own result goes back without
    // a box.
    if (started || receiver.wasCancelled())
        return started;
    const QString reason = receiver.lastError();
    if (receiver.settings().correctionMode == CorrectionLink::Internet) {
        const InternetSource& source = receiver.settings().internet;
        const QString where =
            source.mountpoint.isEmpty() ? source.address : source.address + u'/' + source.mountpoint;
        // The place is filled in before the driver's reason is appended, so a percent sign in the
        // reason is not taken for a place marker. Address "host" with mount point "MP1" reads
        // "host/MP1"; without a mount point the address stands alone.
        QString text = CLoadStr(Text::LinkNotStarted).arg(where);
        if (!reason.isEmpty())
            text += u"\n\n"_s + reason;
        Prompt::message({}, text);
    } else {
        Prompt::message({}, reason.isEmpty() ? CLoadStr(Text::LinkNotStartedOnReceiver) : reason);
    }
    return false;
}

} // namespace

bool GnssReceiverLink::StartLink()
{
    G2Base* receiver = driver();
    // RunTask() is an argument of reported(), so it has finished before the cancel mark and last
    // error are looked at. Without a driver nothing runs and no box appears.
    return receiver && reported(*receiver, receiver->RunTask(G2Task::StartLink));
}

bool GnssReceiverLink::StopLink()
{
    G2Base* receiver = driver();
    // Unlike a failed start, a failed stop is only returned, with no message from here.
    return receiver && receiver->RunTask(G2Task::StopLink);
}

bool GnssReceiverLink::AllowsTransformationMessages()
{
    G2Base* receiver = driver();
    return receiver && receiver->AllowsTransformationMessages();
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

// Copies the driver's lists into the fixed arrays of the set-up; entries beyond its 60 channels or
// 50 protocols are left out.
structRadioSetupG2 GnssReceiverLink::setupOf(const G2DataRadioConfig& radio)
{
    structRadioSetupG2 setup;
    const size_t channels = std::min(radio.channels.size(), setup.channels.size());
    setup.channelCount = int(channels);
    for (size_t index = 0; index < channels; ++index) {
        const G2DataRadioConfig::Channel& channel = radio.channels[index];
        setup.channels[index] = {channel.text, channel.frequency};
        // The driver selects by channel number, the set-up by position: with channels numbered 3,
        // 5, 9 and number 5 selected, the position is 1. Without a match among the copied channels
        // it stays 0.
        if (channel.number == radio.selectedChannel)
            setup.selectedChannel = int(index);
    }
    // Zero stands for "no valid frequency"; applySetup() then leaves the driver's frequency as it
    // is.
    setup.frequency = radio.frequencyValid ? radio.frequency : 0.0;
    const std::vector<G2RadioEntry>& powers = radio.powers.entries;
    // On an empty list minmax_element returns end iterators, which must not be dereferenced; both
    // limits then stay 0. The entries need not be sorted.
    if (!powers.empty()) {
        const auto [least, most] = std::ranges::minmax_element(powers, {}, &G2RadioEntry::value);
        setup.powerMinimum = least->value;
        setup.powerMaximum = most->value;
    }
    // A negative selection becomes 0, which applySetup() takes as no choice. Protocol, rate and
    // spacing below follow the same rule.
    setup.power = std::max(0, radio.powers.selected);
    const size_t protocols = std::min(radio.protocols.entries.size(), setup.protocols.size());
    setup.protocolCount = int(protocols);
    for (size_t index = 0; index < protocols; ++index)
        setup.protocols[index] = radio.protocols.entries[index].value;
    setup.protocol = std::max(0, radio.protocols.selected);
    setup.options[0] = radio.scrambling.valid ? radio.scrambling.value : 0;
    setup.rate = std::max(0, radio.linkRates.selected);
    setup.spacing = std::max(0, radio.bandwidths.selected);
    return setup;
}

namespace {

/// Selects `value` in `list`; a value the radio did not list (a power of the page's fixed steps) joins it.
void choose(G2RadioList& list, int value, const QString& name)
{
    // Add() runs only when Select() finds no such entry, so a listed value keeps its own name and
    // is not entered twice.
    if (!list.Select(value))
        list.Add(value, name, true);
}

} // namespace

void GnssReceiverLink::applySetup(const structRadioSetupG2& setup, G2DataRadioConfig& radio)
{
    // The position must lie within the driver's list and within the channels that were copied:
    // with 80 channels and a count of 60, position 60 is refused. A set-up with a count of 0
    // leaves the selection alone.
    if (setup.selectedChannel >= 0 && setup.selectedChannel < std::ssize(radio.channels) &&
        setup.selectedChannel < setup.channelCount)
        radio.selectedChannel = radio.channels[size_t(setup.selectedChannel)].number;
    if (setup.frequency > 0) {
        radio.frequency = setup.frequency;
        radio.frequencyValid = true;
    }
    if (setup.protocol > 0)
        choose(radio.protocols, setup.protocol, QString::number(setup.protocol));
    if (setup.power > 0)
        choose(radio.powers, setup.power, u"%1 mW"_s.arg(setup.power));
    // Zero is a possible option value here, so the record's valid mark decides, not the value.
    if (radio.scrambling.valid)
        radio.scrambling.value = setup.options[0];
    if (setup.rate > 0)
        choose(radio.linkRates, setup.rate, QString::number(setup.rate));
    if (setup.spacing > 0)
        choose(radio.bandwidths, setup.spacing, u"%1 Hz"_s.arg(setup.spacing));
}

structRadioSetupG2 GnssReceiverLink::setupOf(const G2DataLBandConfig& lband)
{
    structRadioSetupG2 setup;
    // A beam of the receiver's list is its frequency; otherwise the user's beam is in use.
    const bool listed = lband.currentBeam > 1.0;
    // Frequency and rate come from the same side, so a user's beam is not paired with the rate of
    // a listed one.
    setup.frequency = listed ? lband.currentBeam : lband.userFrequency;
    setup.rate = listed ? lband.currentRate : lband.userRate;
    return setup;
}

// Writes the current beam and rate only; the user's own frequency and rate stay as they were. Once
// a frequency above 1.0 is applied, setupOf() reads the current pair.
void GnssReceiverLink::applySetup(const structRadioSetupG2& setup, G2DataLBandConfig& lband)
{
    if (setup.frequency > 0)
        lband.currentBeam = setup.frequency;
    if (setup.rate > 0)
        lband.currentRate = setup.rate;
}

namespace {

/// The link is an L-band service whose beam the driver keeps in its L-band record rather than its radio's.
bool beamInLBandRecord(const G2Base& receiver)
{
    // Both conditions count: an L-band link on a driver without this record goes through the radio
    // record instead.
    return receiver.settings().correctionMode == CorrectionLink::LBand && receiver.HasLBandConfig();
}

} // namespace

G2Base* GnssReceiverLink::radioDriver() const
{
    // Without a receiver the pages have said so already.
    G2Base* receiver = driver();
    if (!receiver)
        return nullptr;
    // Either way of holding the settings is enough; only a driver with neither is refused, with a
    // text that fits the link.
    if (!receiver->HasRadioSettings() && !beamInLBandRecord(*receiver)) {
        const bool beam = receiver->settings().correctionMode == CorrectionLink::LBand;
        Prompt::message({}, beam ? Text::LBandBeamNotSupported : Text::RadioDlgNotSupported);
        return nullptr;
    }
    return receiver;
}

bool GnssReceiverLink::ReadRadio(structRadioSetupG2& setup)
{
    G2Base* receiver = radioDriver();
    // The wait box says why a read failed.
    if (!receiver || !receiver->RunLinkOperation(LinkOperation::ReadRadio, {}))
        return false;
    // Converted only after a successful read, so on failure `setup` keeps the caller's values.
    setup =
        beamInLBandRecord(*receiver) ? setupOf(receiver->lbandConfig()) : setupOf(receiver->radioConfig());
    return true;
}

bool GnssReceiverLink::ProgramRadio(const structRadioSetupG2& setup)
{
    G2Base* receiver = radioDriver();
    if (!receiver)
        return false;
    // The choices must be in the driver's record before the operation runs, because the set-up
    // itself is not passed to it. Nothing here takes them back if programming fails.
    if (beamInLBandRecord(*receiver))
        applySetup(setup, receiver->lbandConfig());
    else
        applySetup(setup, receiver->radioConfig());
    return receiver->RunLinkOperation(LinkOperation::ProgramRadio, {});
}

bool GnssReceiverLink::AsksSourceTableChoice() const
{
    // With no question asked, GetSourceTable() ignores its `choice` argument.
    return false;
}

std::optional<std::vector<G2DataNTRIPMountpoint>> GnssReceiverLink::GetSourceTable(bool)
{
    G2Base* receiver = driver();
    // Nothing means no driver or a failed task; an empty list means the task succeeded but gave no
    // entries.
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
    // The mount point is the one in the settings that driver() has just handed over.
    return receiver && reported(*receiver, receiver->RunTask(G2Task::Mountpoint));
}
