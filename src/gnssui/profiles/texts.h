/*
 * Pairs a number with English wording for the rows, titles, choices and messages of the GNSS
 * profile pages. The constants are grouped by page, and the Text namespace is reopened for later
 * groups, so all of them share one scope and a name can be used only once. A %1 in a wording is a
 * gap that the caller fills before showing it. Several wordings appear more than once under
 * different numbers, so that each place can be reworded or translated without touching the others.
 * The numbers follow no order, and none is used twice in this header.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Shared
inline constexpr TextId NoReceiverConnected{15608, "No receiver is connected. Connect it on the Model and "
                                                   "Communication page of the GNSS profile."};
// Unlike NoReceiverConnected, this offers no remedy: it speaks of the program itself, not of a
// receiver that has yet to be connected.
inline constexpr TextId NoGnssManager{15607, "GNSS receivers cannot be connected in this program."};

// The editor
inline constexpr TextId GnssConfiguration{26514, "GNSS Configuration"};
inline constexpr TextId ReceiverItem{26515, "Receiver"};
inline constexpr TextId ToleranceModeItem{26516, "Tolerance Mode"};
// The line break puts the mode on a line of its own: a mode called "Fast" gives "Active Mode:"
// with "Fast" below it.
inline constexpr TextId ActiveToleranceItem{26513, "Active Mode:\n%1"};
inline constexpr TextId ReferenceItem{26524, "Reference Criteria"};
inline constexpr TextId AntennaItem{26519, "Antenna"};
inline constexpr TextId AutoRecordItem{26517, "Auto Recording"};
inline constexpr TextId SelectToleranceTitle{26528, "Select Tolerance Mode"};

// Model and communication
inline constexpr TextId ModelAndCommunication{27389, "Model and Communication"};
// Same word as ReceiverItem, but this one labels the connection state, whose values are
// ReceiverConnected and ReceiverNotConnected.
inline constexpr TextId ReceiverState{27380, "Receiver"};
inline constexpr TextId ReceiverMake{27381, "Make"};
inline constexpr TextId ReceiverModel{27382, "Model"};
// This and ControllerPort name the two ends of one cable or wireless link, so the labels have to
// say which device each port belongs to.
inline constexpr TextId ReceiverPort{27383, "Receiver port"};
inline constexpr TextId ControllerPort{27384, "Controller port"};
inline constexpr TextId BaudRate{27385, "Baud rate"};
inline constexpr TextId Parity{27386, "Parity"};
inline constexpr TextId DataBits{27387, "Data bits"};
inline constexpr TextId StopBits{27388, "Stop bits"};
inline constexpr TextId BluetoothDevice{27395, "Bluetooth device"};
inline constexpr TextId BluetoothDevices{27396, "Bluetooth devices"};
// Stands among the baud rates as the one choice that is not a number, so code that reads the
// chosen rate must not parse it from the text.
inline constexpr TextId BaudDefault{27391, "Receiver default"};
inline constexpr TextId ParityNone{27392, "None"};
inline constexpr TextId ParityOdd{27393, "Odd"};
inline constexpr TextId ParityEven{27394, "Even"};
inline constexpr TextId ReceiverConnected{25541, "Connected"};
inline constexpr TextId ReceiverNotConnected{25538, "Not connected"};
// Connect and Disconnect are actions, while the two wordings above them are states; a button needs
// the action that is opposite to the current state.
inline constexpr TextId Connect{25539, "Connect"};
inline constexpr TextId Disconnect{25542, "Disconnect"};

// Tolerance mode
inline constexpr TextId ToleranceModeTitle{27334, "Tolerance Mode %1"};
inline constexpr TextId ModeName{27335, "Name"};
// Real time and PostProcess are separate switches, not alternatives: NeitherRealTimeNorPostProcess
// allows either or both and objects only when both are off.
inline constexpr TextId RealTime{15217, "Real time"};
inline constexpr TextId Epochs{15218, "Epochs"};
inline constexpr TextId SolutionLabel{15178, "Solution"};
inline constexpr TextId ElevationMask{15219, "Elevation mask"};
inline constexpr TextId Satellites{15221, "Satellites"};
inline constexpr TextId StdDevHorizontal{15223, "Horizontal std. dev."};
inline constexpr TextId StdDevVertical{15224, "Vertical std. dev."};
// The label gives no unit, so the value beside it has to carry one.
inline constexpr TextId CorrectionAge{28922, "Correction age"};
inline constexpr TextId PostProcess{15225, "Post-processing"};
// Labels the choice made up of the PP entries below: always, a manual or automatic start, or a
// time that depends on the satellite count.
inline constexpr TextId PPUse{15226, "Timing"};
inline constexpr TextId PPAlways{15227, "Always"};
inline constexpr TextId PPAutoStart{15228, "Auto Start"};
inline constexpr TextId PPManualStart{15229, "Manual Start"};
// This entry and the next three each stand for one exact satellite count, while PPTime8 is
// open-ended: 8, 9 and 12 satellites all belong to that last one.
inline constexpr TextId PPTime4{15230, "4 satellites"};
inline constexpr TextId PPTime5{15231, "5 satellites"};
inline constexpr TextId PPTime6{15232, "6 satellites"};
inline constexpr TextId PPTime7{15233, "7 satellites"};
inline constexpr TextId PPTime8{15234, "8 or more satellites"};
// Fills the gap with a number of minutes, so 5 reads "5 (min)".
inline constexpr TextId PPMinutes{15235, "%1 (min)"};
inline constexpr TextId Options{26525, "Options"};
// Words the permission from the user's side: switched on, a point may be stored even though it
// misses the limits.
inline constexpr TextId Override{26527, "Allow storing out of tolerance"};
// The first presses Store for the surveyor once the occupation is done; the second lets Store skip the point
// dialog where a point can be stored under the next id.
inline constexpr TextId AutoStatistics{28920, "Store once the tolerance is met"};
inline constexpr TextId AutoStore{28921, "Store without the point dialog"};
// Shown for one of the four on and off combinations, the one with both switches off.
inline constexpr TextId NeitherRealTimeNorPostProcess{15236, "Switch on real time, post-processing or both."};
// Both ends belong to the range. 90° is left out, since a mask that high would leave nothing but
// the point straight overhead.
inline constexpr TextId ElevationMaskRange{27337, "The elevation mask must lie between 0° and 89°."};
// The limit itself is allowed: 1.0 passes and 0.9 does not.
inline constexpr TextId PdopTooSmall{27339, "The PDOP limit must be 1.0 or more."};
// Three is accepted and two is not; a check that uses this text has to compare with "less than 3".
inline constexpr TextId TooFewSatellites{27341, "At least 3 satellites are needed."};
// Zero is refused here, unlike the lower end of the elevation mask, because no measurement could
// meet a deviation limit of 0.
inline constexpr TextId StdDevHorizontalZero{27343, "The horizontal standard deviation must be more than 0."};
inline constexpr TextId StdDevVerticalZero{27345, "The vertical standard deviation must be more than 0."};
inline constexpr TextId TooFewEpochs{27347, "At least 1 epoch is needed."};
// Ties two settings together, so the check has to run on the finished pair: switching real time
// off can make a start choice invalid that was valid before.
inline constexpr TextId StartNeedsRealTime{15237, "Auto Start and Manual Start need real time to be on."};

// Antenna
inline constexpr TextId AntennaTitle{27109, "Antenna"};
// Same word as AntennaTitle above, with its own number, because a row label and a page title may
// need different wording in another language.
inline constexpr TextId AntennaModel{27101, "Antenna"};
inline constexpr TextId MeasuredTo{27102, "Measured to"};
inline constexpr TextId PointName{27103, "Point name"};
// Names no unit, while the three offsets below are fixed to millimetres. Height and offsets must
// be brought to one unit before they are added.
inline constexpr TextId AntennaHeight{27104, "Antenna height"};
// With millimetres in the label, the value must be scaled to match: an offset of 0.0853 m has to
// appear as 85.3.
inline constexpr TextId L1Offset{27105, "L1 phase centre (mm)"};
inline constexpr TextId VerticalOffset{27106, "Vertical offset (mm)"};
inline constexpr TextId Radius{27107, "Radius (mm)"};
// Speaks of the receiver's answer, not of a wrong entry, so it fits after the antenna was sent and
// not during a check of the fields.
inline constexpr TextId AntennaRefused{27110, "The receiver did not take the antenna."};

// Reference criteria
inline constexpr TextId ReferenceTitle{27307, "Reference Criteria"};
// Repeats the wording and range of ElevationMaskRange under another number. If the allowed range
// changes, both texts need the change, and the same holds for the two messages below and their
// tolerance mode twins.
inline constexpr TextId ReferenceElevationRange{27309, "The elevation mask must lie between 0° and 89°."};
inline constexpr TextId ReferencePdopTooSmall{27310, "The PDOP limit must be 1.0 or more."};
inline constexpr TextId ReferenceTooFewSatellites{27311, "At least 3 satellites are needed."};

// Automatic recording
inline constexpr TextId AutoRecordTitle{15185, "Auto Recording"};
inline constexpr TextId RecordBy{15184, "Record"};
// This choice goes with the RecordDistance row and ByTime with RecordInterval, so one of the two
// value rows applies at a time.
inline constexpr TextId ByDistance{27031, "By distance"};
inline constexpr TextId ByTime{27032, "By time"};
inline constexpr TextId RecordDistance{27040, "Distance"};
// Seconds are part of the label here, whereas RecordDistance leaves its unit to the value.
inline constexpr TextId RecordInterval{27043, "Interval (s)"};
} // namespace Text

namespace Text {
// Correction link
inline constexpr TextId CorrectionLinkTitle{27160, "Correction Link"};
inline constexpr TextId LinkSection{16619, "Link"};
inline constexpr TextId LinkKind{16620, "Corrections by"};
inline constexpr TextId CorrectionPort{16621, "Receiver port"};
inline constexpr TextId DeviceSettings{16652, "Device settings"};
// Stands in the value column as something to press; the dots tell the user that another dialog
// follows.
inline constexpr TextId PressToChange{16636, "Change..."};
inline constexpr TextId SerialSection{16622, "Serial port"};
inline constexpr TextId LinkBaud{16623, "Baud rate"};
inline constexpr TextId LinkDataBits{16624, "Data bits"};
inline constexpr TextId LinkParity{16625, "Parity"};
inline constexpr TextId LinkStopBits{16626, "Stop bits"};
inline constexpr TextId LinkFlow{16627, "Flow control"};
inline constexpr TextId PortLabel{15215, "Port"};
inline constexpr TextId LinkBluetoothDevices{16190, "Bluetooth devices"};
inline constexpr TextId LinkBluetoothDevice{16191, "Bluetooth device"};
// Fills the row when the list of devices is empty; it is not a device and must not be stored as
// one.
inline constexpr TextId NoBluetoothDevice{39200, "None known yet"};
inline constexpr TextId CorrectionsSection{16628, "Corrections"};
inline constexpr TextId CorrectionFormat{16629, "Format"};
inline constexpr TextId MessageSet{16630, "Message set"};
inline constexpr TextId StationId{16631, "Reference station"};
// Means no restriction to one reference station, so it needs a value that cannot be mistaken for a
// real station number.
inline constexpr TextId AnyStation{27366, "Any"};
inline constexpr TextId RtcmTransformationSection{16135, "RTCM transformation"};
inline constexpr TextId SwitchedOn{16632, "On"};
inline constexpr TextId UseGeoid{16633, "Geoid"};
inline constexpr TextId UseTransformation{16634, "Datum transformation"};
inline constexpr TextId UseProjection{16635, "Projection"};
inline constexpr TextId RawDataSection{16656, "Raw data logging"};
inline constexpr TextId RawFileName{26859, "File name"};
// The three parity words repeat those of the receiver connection page under other numbers, because
// this page sets the port that carries the corrections.
inline constexpr TextId LinkParityNone{27171, "None"};
inline constexpr TextId LinkParityOdd{27172, "Odd"};
inline constexpr TextId LinkParityEven{27173, "Even"};
inline constexpr TextId FlowNone{27178, "None"};
// Hardware flow control uses extra wires of the port, while FlowSoftware sends control characters
// within the data, which can clash with binary corrections.
inline constexpr TextId FlowHardware{27179, "Hardware"};
inline constexpr TextId FlowSoftware{27180, "Software"};
inline constexpr TextId ModemGsm{27176, "GSM modem"};
inline constexpr TextId ModemCdma{27175, "CDMA modem"};
inline constexpr TextId ModemOther{27165, "Modem"};
inline constexpr TextId RadioInternal{27276, "Internal radio"};
inline constexpr TextId RadioExternal{27200, "External radio"};
inline constexpr TextId RadioUhf1{27281, "UHF radio"};
// The addition in brackets is all that tells this entry from RadioUhf1 in a list.
inline constexpr TextId RadioUhf2{27282, "UHF radio (second)"};
inline constexpr TextId RadioSpread{27198, "Spread-spectrum radio"};
inline constexpr TextId RadioSatel{27279, "Radio, Satel protocol"};
inline constexpr TextId RadioPacific{27277, "Radio, Pacific Crest protocol"};
inline constexpr TextId RadioTrimTalk{27274, "Radio, TrimTalk protocol"};
inline constexpr TextId RadioTransparent{27278, "Radio, transparent"};
inline constexpr TextId RadioLongRange{27280, "Long-range radio"};
inline constexpr TextId RadioOther{35558, "Radio"};
// Here the controller is online and passes the corrections on. LinkSource4096 words the opposite
// case, in which the receiver itself is online, so the two must stay distinct.
inline constexpr TextId LinkInternet{27197, "Controller internet"};
inline constexpr TextId LinkSource16{27161, "Receiver network"};
inline constexpr TextId LinkLBand{27166, "L-band satellite"};
inline constexpr TextId LinkSource128{27168, "SBAS"};
inline constexpr TextId LinkSource4096{27167, "Receiver internet"};
// A real choice that switches corrections off, not a sign that nothing has been chosen.
inline constexpr TextId LinkNone{27163, "No corrections"};
inline constexpr TextId LinkRelay{27181, "Relay port"};
inline constexpr TextId LinkExternal{27174, "External device"};
inline constexpr TextId StartLink{15186, "Start Link"};
inline constexpr TextId StopLink{15187, "Stop Link"};
inline constexpr TextId NtripChoiceTitle{15188, "NTRIP Caster"};
inline constexpr TextId ChooseMountpoint{15189, "Choose a mount point"};
// The quotes mark where the name begins and ends: for RTCM32 the text reads "Connect to 'RTCM32'".
inline constexpr TextId ConnectToMountpoint{15190, "Connect to '%1'"};
// The limit counts bytes, not characters: 60 accented letters take 120 bytes in UTF-8 and are too
// long, while 99 plain ASCII letters just fit.
inline constexpr TextId MountpointRefused{
    15192, "A mount point name must not hold control characters or more than 99 "
           "bytes."};
} // namespace Text

namespace Text {
// NTRIP source table
inline constexpr TextId NtripTitle{15164, "NTRIP Mount Points"};
inline constexpr TextId SelectMountpoint{15165, "Select"};
// From here to ColumnMisc the headings follow the field order of a stream record in an NTRIP
// source table, except that the solution field has no heading in this group. Keep that order in
// mind when matching fields to columns.
inline constexpr TextId ColumnMountpoint{15167, "Mount point"};
inline constexpr TextId ColumnIdentifier{15168, "Identifier"};
inline constexpr TextId ColumnFormat{15169, "Format"};
inline constexpr TextId ColumnFormatDetails{15170, "Format details"};
inline constexpr TextId ColumnCarrier{15171, "Carrier"};
inline constexpr TextId ColumnNavigation{15172, "Systems"};
inline constexpr TextId ColumnNetwork{15173, "Network"};
inline constexpr TextId ColumnCountry{15174, "Country"};
inline constexpr TextId ColumnLatitude{15175, "Latitude"};
inline constexpr TextId ColumnLongitude{15176, "Longitude"};
// The stream record holds a 0 or 1 here; NmeaNo and NmeaYes are the words for it. Yes means that
// the caster expects the rover's position before it sends useful corrections.
inline constexpr TextId ColumnNmea{15177, "Needs position"};
inline constexpr TextId ColumnGenerator{15270, "Generator"};
inline constexpr TextId ColumnCompression{15271, "Compression"};
inline constexpr TextId ColumnAuthentication{15272, "Authentication"};
inline constexpr TextId ColumnFee{15273, "Fee"};
inline constexpr TextId ColumnBitrate{15274, "Bit rate"};
inline constexpr TextId ColumnMisc{15275, "Remarks"};
inline constexpr TextId NmeaNo{15179, "No"};
inline constexpr TextId NmeaYes{15180, "Yes"};
inline constexpr TextId SingleBase{15181, "Single base"};
// The second line explains the No answer, because a yes or no question alone would not show that
// No still fetches a list, only a shorter one.
inline constexpr TextId SourceTableChoice{15182, "Fetch the caster's full source table?\nNo lists only the "
                                                 "streams the receiver can use."};
inline constexpr TextId MountpointHeading{16394, "Mount point %1"};
// GGA is the NMEA sentence with the position and fix quality, which is what a network caster needs
// to work out corrections for the rover's place.
inline constexpr TextId SendPosition{15166, "Send position (GGA)"};
inline constexpr TextId NetworkNone{15210, "None"};
inline constexpr TextId NetworkAuto{15211, "Automatic"};
} // namespace Text

namespace Text {
// Modem and internet
inline constexpr TextId ModemTitle{15191, "Modem and Internet"};
inline constexpr TextId DataPortGroup{15932, "Data Port"};
inline constexpr TextId DataPort{15933, "Data port"};
// Offered in place of a port name when the data shares the link to the receiver.
inline constexpr TextId DataPortSame{15934, "Receiver link"};
inline constexpr TextId ModemGroup{15193, "Modem"};
inline constexpr TextId ModemModel{15194, "Modem model"};
inline constexpr TextId ModemBuiltIn{15195, "Built in"};
inline constexpr TextId ExternalAntenna{15931, "External antenna"};
inline constexpr TextId Umts{16363, "UMTS"};
inline constexpr TextId Pin{15196, "PIN"};
inline constexpr TextId AccessPoint{15199, "Access point (APN)"};
// This user name and SimPassword belong to the mobile access point, while UserName and Password
// further down belong to the correction server. The wording is the same, so only the group heading
// tells them apart for the user.
inline constexpr TextId SimUser{15197, "User name"};
inline constexpr TextId SimPassword{15198, "Password"};
inline constexpr TextId InternetGroup{15935, "Internet"};
inline constexpr TextId InternetModeLabel{15936, "Mode"};
inline constexpr TextId NetworkRtk{15209, "Network RTK"};
inline constexpr TextId Address{15214, "Address"};
inline constexpr TextId DialNumber{15201, "Dial number"};
inline constexpr TextId DialRetries{15202, "Dial retries"};
inline constexpr TextId CallType{15203, "Call type"};
inline constexpr TextId DataRate{15204, "Data rate (bps)"};
inline constexpr TextId ConnectionElement{15205, "Connection"};
// A transparent data call passes bits with a steady delay and leaves errors in; a NonTransparent
// one repeats damaged blocks, so it is cleaner but its delay varies.
inline constexpr TextId Transparent{15206, "Transparent"};
inline constexpr TextId NonTransparent{15207, "Non-transparent"};
inline constexpr TextId Gga{15937, "Send position"};
inline constexpr TextId GgaYes{15938, "Yes"};
inline constexpr TextId GgaNo{15939, "No"};
inline constexpr TextId UserName{15212, "User name"};
inline constexpr TextId Password{15213, "Password"};
inline constexpr TextId NtripCaster{15940, "NTRIP caster"};
// The dots announce a further dialog, as in PressToChange.
inline constexpr TextId Choose{15941, "Choose..."};
inline constexpr TextId Description{15942, "Description"};
inline constexpr TextId Mountpoint{15306, "Mount point"};
inline constexpr TextId BaseId{15162, "Base ID"};
inline constexpr TextId DdnsProvider{16324, "Dynamic DNS service"};
inline constexpr TextId HostName{16325, "Host name"};
inline constexpr TextId MostConnections{16326, "Most connections"};
// From here to ModeNetworkBase the wordings are the values of the InternetModeLabel row; they
// cover both using a server and acting as one.
inline constexpr TextId ModeDialUp{15200, "Dial-up"};
inline constexpr TextId ModeTcp{15208, "TCP/IP"};
inline constexpr TextId ModeNtripClient{15216, "NTRIP client"};
inline constexpr TextId ModePpp{15294, "PPP"};
inline constexpr TextId ModeBaseServer{15151, "Base server"};
inline constexpr TextId ModeDynamicDns{16323, "Dynamic DNS"};
inline constexpr TextId ModeRelayServer{16400, "Relay server"};
inline constexpr TextId ModeNetworkBase{16439, "Network base"};
inline constexpr TextId ChooseNetworkServer{15946, "Choose the server with the Network Settings row."};
// Quotes the label of NtripCaster, so a new wording there has to be repeated here or the message
// sends the user to a row that does not exist.
inline constexpr TextId ChooseCaster{15947, "Choose the caster with the NTRIP caster row."};
inline constexpr TextId ChooseIntRtkServer{16543, "Choose the server with the intRTK Settings row."};
// Asks for four numbers with dots, so a host name such as caster.example does not satisfy it.
inline constexpr TextId NotAnAddress{15948, "The address is not of the form 192.168.0.1."};
// The wording speaks of the first character alone: "12A" meets it and "A12" does not.
inline constexpr TextId BaseIdNotNumeric{15949, "A base ID begins with a digit."};
// The leading space matters, because this is appended to another message: "A port lies between 1
// and 65535." becomes "A port lies between 1 and 65535. Correct it now?"
inline constexpr TextId CorrectIt{15945, " Correct it now?"};
// 65535 is the largest number that the 16 bits of a TCP port can hold, and 0 is not a port one can
// connect to.
inline constexpr TextId PortRange{15944, "A port lies between 1 and 65535."};
inline constexpr TextId ModemSettingsLabel{39195, "Settings"};
// Shown as the value of a settings row that has nothing behind it for the chosen modem, so the row
// does not look as if it had failed to load.
inline constexpr TextId ModemNothingToSet{39201, "None for this modem"};
inline constexpr TextId NoInternetMode{39196, "None offered"};
inline constexpr TextId ServerNotChosen{39197, "None chosen"};
// A visible mark for an empty value. It is for display and must not be read back as the value.
inline constexpr TextId ServerValueEmpty{39198, "-"};
} // namespace Text

namespace Text {
// Correction servers
inline constexpr TextId CasterListTitle{15950, "NTRIP Casters"};
inline constexpr TextId TcpServerListTitle{15951, "TCP/IP Correction Servers"};
inline constexpr TextId IntRtkListTitle{16546, "intRTK Servers"};
inline constexpr TextId ServerAddress{15954, "Address"};
inline constexpr TextId ServerPort{15955, "Port"};
inline constexpr TextId ServerUser{15956, "User name"};
inline constexpr TextId ServerPassword{15957, "Password"};
inline constexpr TextId ServerUserId{16544, "User ID"};
inline constexpr TextId ServerStationId{16545, "Station ID"};
inline constexpr TextId SelectServer{15953, "Select"};
inline constexpr TextId ServerGroup{15958, "Server"};
inline constexpr TextId UserIdLength{16547, "A user ID has 7 characters."};
// Length and range are two checks: "7" fails on length, "007" passes both, and "256" has the right
// length but fails StationIdRange.
inline constexpr TextId StationIdLength{16548, "A station ID has 3 characters."};
inline constexpr TextId StationIdRange{16549, "A station ID lies between 0 and 255."};
// Applies to the tail of the 7 characters: "ABCD255" is accepted, while "ABCD256" has the right
// length and is still refused.
inline constexpr TextId UserIdRange{16550,
                                    "The last 3 characters of the user ID make a number of at most 255."};
// Needs a yes or no box, and the deletion has to wait for the answer.
inline constexpr TextId DeleteServerQuestion{15952, "Delete this server?"};
} // namespace Text

namespace Text {
// Radio and L-band
inline constexpr TextId RadioTitle{27273, "Radio"};
inline constexpr TextId LBandTitle{27271, "L-Band Service"};
inline constexpr TextId RadioChannel{27283, "Channel"};
// The unit is fixed in the label, so a frequency kept in hertz has to be divided by 1,000,000
// before it is shown.
inline constexpr TextId RadioFrequency{27284, "Frequency (MHz)"};
inline constexpr TextId LBandBeam{27285, "Beam"};
inline constexpr TextId RadioProtocol{27294, "Protocol"};
inline constexpr TextId ChannelSpacing{27287, "Channel spacing"};
// The wording, not the constant's name, tells what the row holds.
inline constexpr TextId RadioOption{27288, "Scrambling code"};
inline constexpr TextId RadioPower{27289, "Power"};
inline constexpr TextId LBandRate{27290, "Data rate (bps)"};
inline constexpr TextId LBandService1{27291, "VBS service"};
inline constexpr TextId LBandService2{27292, "HP/XP service"};
} // namespace Text
