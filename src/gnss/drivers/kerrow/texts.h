/*
 * Holds the texts that the drivers show the user, each one a constant that pairs a catalogue
 * number with its English wording. The drivers hand these constants to CLoadStr when a wait box, a
 * warning or a last error needs a string, or pass the constant itself on, as they do for the state
 * of a link. Being inline constexpr, they can be included in many source files and still be one
 * definition each. The numbers are distinct but not in order, so a new entry has to be checked
 * against the whole list.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId KerrowReceivingData{47210, "Receiving data"};
inline constexpr TextId KerrowNotReceivingData{47211, "Not receiving data"};
inline constexpr TextId KerrowDisconnected{47212, "Disconnected"};
// G2Kerrow2 hands this to the block decoder as the text for a second without corrections, in place
// of the decoder's default, KerrowNotReceivingData.
inline constexpr TextId KerrowNoData{47213, "No data"};
// Replaces the charge of a power source altogether, while KerrowPowerInUse is added after it, as
// in "85% - In Use".
inline constexpr TextId KerrowPowerNotPresent{47215, "Not Present"};
inline constexpr TextId KerrowPowerInUse{47216, "In Use"};
inline constexpr TextId KerrowPowerStandBy{47217, "Stand By"};
// The %1 has to stay in a translation, since the caller fills the port in there.
inline constexpr TextId KerrowCorrectionPortBusy{
    47218, "The controller port %1 that takes the corrections to the receiver cannot be opened. Check the "
           "internet data port of the profile."};
// The internal modem of the first generation.
inline constexpr TextId KerrowBadModemText{
    47227, "An address, name, password or mount point holds a character the modem cannot take."};
inline constexpr TextId KerrowNoSignalFromProvider{47228, "Unable to obtain signal from service provider."};
inline constexpr TextId KerrowNoWirelessLink{47229, "Unable to create wireless link."};
inline constexpr TextId KerrowSimNotReady{47246, "The SIM is not ready with the supplied PIN."};
inline constexpr TextId KerrowModemModeUnsupported{47247, "The modem cannot work in this mode."};
inline constexpr TextId KerrowWaitingForConnection{47248, "Waiting for connection"};
inline constexpr TextId KerrowRestartFailed{47249, "Restart failed"};
inline constexpr TextId KerrowConnected{47250, "Connected"};
inline constexpr TextId KerrowConnectionEstablished{47251, "Connection established"};
inline constexpr TextId KerrowConnectionTerminated{47252, "Connection terminated"};
inline constexpr TextId KerrowConnectionError{47253, "Connection error"};
inline constexpr TextId KerrowNoSignal{47254, "No signal"};
inline constexpr TextId KerrowModemFailed{47255, "Modem initialization failed."};
// The stages of the set-up and of the links, on the task's wait box.
inline constexpr TextId KerrowWaitingForStart{26439, "Waiting for the receiver to finish starting"};
inline constexpr TextId KerrowConfiguring{26438, "Configuring the receiver"};
inline constexpr TextId KerrowCreatingWirelessLink{47274, "Creating wireless link"};
inline constexpr TextId KerrowClosingMobile{47276, "Closing mobile connection"};
inline constexpr TextId KerrowOpeningDataConnection{47277, "Opening the modem's data connection"};
inline constexpr TextId KerrowReadingRadio{15143, "Reading the radio settings"};
inline constexpr TextId KerrowProgrammingRadio{15144, "Programming the radio"};
inline constexpr TextId KerrowSettingUpCorrections{15150, "Setting up the corrections"};
inline constexpr TextId KerrowConnecting{47278, "Connecting to the server"};
// G2Kerrow2 fills %1 with the address the modem was given and %2 with the port, by two arg calls
// in that order.
inline constexpr TextId KerrowServerWaiting{26707, "Rovers can connect to %1, port %2."};
// The precise-positioning L-band service's tracker and decoder.
inline constexpr TextId KerrowLBandIdle{47286, "Idle"};
inline constexpr TextId KerrowLBandSearching{47287, "Searching"};
inline constexpr TextId KerrowLBandFrameSearching{47288, "Frame Searching"};
inline constexpr TextId KerrowLBandLocked{47289, "Locked"};
inline constexpr TextId KerrowLBandError{47290, "Error"};
inline constexpr TextId KerrowLBandAccessEnabled{47291, "Access enabled"};
inline constexpr TextId KerrowLBandAccessDisabled{47292, "Access disabled"};
inline constexpr TextId KerrowLBandService{47293, "PPP service"};
// Shown as a warning at the end of the set-up. G2Kerrow2::Configure does not fail because of it.
inline constexpr TextId KerrowAntennaModelMissing{
    47294,
    "The selected antenna model is missing from the instrument's firmware. Elevation errors will occur "
    "without addressing the antenna problem."};
// The second generation's cellular modem.
inline constexpr TextId CellularNoError{47219, "No error"};
// The five state texts are picked by their place in a table in G2Kerrow2::waitForCellular, not by
// their numbers here, so the order of these lines is free.
inline constexpr TextId CellularDisabled{47280, "Mobile disabled"};
inline constexpr TextId CellularInitializing{47281, "Mobile initializing "};
inline constexpr TextId CellularStandby{47282, "Mobile in standby"};
inline constexpr TextId CellularConnecting{47283, "Mobile connecting"};
inline constexpr TextId CellularUnknownState{47284, "Mobile in uknown state"};
inline constexpr TextId CellularConnected{47285, "Mobile connected"};
// The error texts are picked by place as well: an error of 1 gives this one, 2 the PIN text, 3 the
// connection error and 4 the PUK text.
inline constexpr TextId CellularNoSim{47220, "SIM card not detected"};
inline constexpr TextId CellularBadPin{47221, "PIN code invalid"};
inline constexpr TextId CellularConnectionError{47222, "Connection error"};
inline constexpr TextId CellularPukNeeded{47223, "SIM card blocked. PUK code required."};
inline constexpr TextId CellularUnknownError{47224, "Unknown error"};
// Says that the wait ran out with the modem neither connected nor failed. A modem that reports a
// failure gets one of the error texts above.
inline constexpr TextId CellularNoConnection{47225, "The modem did not connect."};
// Set when a text is refused before it is put into a command, so the receiver has not seen it.
inline constexpr TextId CellularBadText{
    47226, "An address, name, number or mount point holds a character the receiver cannot take."};
inline constexpr TextId KerrowRadioNoChannel{47296, "The internal radio is on no channel from 1 to 20."};
inline constexpr TextId KerrowRadioPickChannel{47297,
                                               "Choose a channel from 1 to 20 for the internal radio."};
inline constexpr TextId KerrowAccessingInternalUhf{47298, "Accessing internal UHF"};
inline constexpr TextId KerrowInternalUhfReady{
    47299, "The internal UHF radio is connected: its outside configuration tool can reach it now."};
} // namespace Text
