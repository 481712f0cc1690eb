/*
 * Names the texts of the GNSS screens as compile-time constants, each pairing a numeric id with
 * its English wording. Code refers to a text by its constant, loads it, and fills placeholders
 * such as %1 with the values to show. The constants are grouped by screen, in a namespace Text
 * that is reopened for each group and shared with other headers, so a name has to be unique across
 * all of them. Equal wording does not mean a shared id: several labels occur more than once under
 * different ids.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The GNSS measurement
inline constexpr TextId GnssMeasureTitle{26894, "GNSS Measurement"};
inline constexpr TextId GnssStorePoint{26895, "Store"};
// A question, not a notice: agreeing to it gives up the running measurement, as its second
// sentence warns.
inline constexpr TextId GnssCancelMeasurement{26900, "Stop measuring this point? Nothing will be stored."};
// The answer decides about the additional project point alone; by the wording, the control point
// of the localisation is taken either way.
inline constexpr TextId GnssStoreControlPoint{
    26904,
    "The position is taken as a control point of the localisation. Store it as a point of the project too?"};
// Names both the obstacle and the setting that removes it, so the wording has to follow if the
// real-time checks of the tolerance mode are ever renamed.
inline constexpr TextId GnssStakeNeedsRealTime{
    15183,
    "The tolerance mode checks no real-time solution. Switch its real-time checks on for staking out."};
inline constexpr TextId GnssSolution{39100, "Solution"};
inline constexpr TextId GnssPdop{39101, "PDOP"};
inline constexpr TextId GnssSatellites{39102, "Satellites"};
inline constexpr TextId GnssRealTimeStatus{39103, "Status"};
inline constexpr TextId GnssPrecisionHorizontal{39104, "Horizontal precision"};
inline constexpr TextId GnssPrecisionVertical{39105, "Vertical precision"};
inline constexpr TextId GnssPostProcessStatus{39106, "Post-processing"};
inline constexpr TextId GnssOccupationTime{39107, "Occupation time"};
inline constexpr TextId GnssStartOccupation{39108, "Start"};
inline constexpr TextId GnssOutsideTolerance{39109, "Outside the tolerance"};
inline constexpr TextId GnssShake{39110, "Shake GNSS"};
// For the case without a position at all. GnssNoGridPosition below is for a position that exists
// but cannot be brought into the project's coordinates.
inline constexpr TextId GnssNoCurrentPosition{
    39111, "The receiver has no current position to store. Wait until it sends positions again."};
// %1 stands after the colon at the very end, so what is put there should read as a complete
// explanation without further words.
inline constexpr TextId GnssNoGridPosition{
    39112, "The position cannot be converted to the project's coordinates: %1"};
// Waiting and stopped are separate states: this one fits before positions arrive, the next one
// after a stream that had been running has ceased.
inline constexpr TextId GnssWaiting{39113, "Waiting for the receiver..."};
inline constexpr TextId GnssStreamStoppedStatus{39114, "The receiver has stopped sending positions."};
} // namespace Text

namespace Text {
// Satellites
inline constexpr TextId SkyPlotTitle{28814, "Sky Plot"};
// Counterpart of SatelliteListShowPlot: each is the short name of the other view, so the two
// should be changed together.
inline constexpr TextId SkyPlotShowList{28815, "List"};
// The degree sign is part of the text, so the argument is the bare number: 10 gives "Elevation
// mask 10°". The sign is not ASCII, so the file's encoding has to be kept when it is saved.
inline constexpr TextId SkyPlotMask{49951, "Elevation mask %1°"};
inline constexpr TextId SatelliteListTitle{28816, "Satellites"};
inline constexpr TextId SatelliteListShowPlot{28817, "Plot"};
inline constexpr TextId SatellitePrn{27005, "PRN"};
inline constexpr TextId SatelliteAzimuth{27006, "Azimuth"};
inline constexpr TextId SatelliteElevation{27007, "Elevation"};
// The unit is in the text: 42 gives "42 dB-Hz". LBandDbHz has the same wording under an id of its
// own.
inline constexpr TextId SnrValue{39199, "%1 dB-Hz"};
// The digit in these six names is a running number, not the band: SatelliteSnr3 reads L5,
// SatelliteSnr4 reads E5b and SatelliteSnr6 reads L6. Choosing a constant by its band number would
// label the wrong signal.
inline constexpr TextId SatelliteSnr1{27008, "L1"};
inline constexpr TextId SatelliteSnr2{27009, "L2"};
inline constexpr TextId SatelliteSnr3{27010, "L5"};
inline constexpr TextId SatelliteSnr4{27011, "E5b"};
inline constexpr TextId SatelliteSnr5{27012, "E6"};
inline constexpr TextId SatelliteSnr6{27013, "L6"};
inline constexpr TextId SatelliteSystem{27014, "System"};
inline constexpr TextId SatelliteSystemsTitle{28818, "Satellite Systems"};
// Concerns a change the receiver refused; SatelliteSystemsUnknown concerns a selection that could
// not be read from it.
inline constexpr TextId SatelliteSystemsRefused{28819, "The receiver did not take the satellite systems."};
inline constexpr TextId SatelliteSystemsUnknown{
    28820, "The receiver did not report which satellite systems it tracks."};
} // namespace Text

namespace Text {
// Position and receiver information
inline constexpr TextId PositionInfoTitle{26678, "Position"};
// Latitude, longitude and ellipsoid height appear again among the LinkInfo texts, there beside the
// reference station. The ids differ, so a new wording here does not reach those labels.
inline constexpr TextId InfoLatitude{26679, "Latitude"};
inline constexpr TextId InfoLongitude{26680, "Longitude"};
inline constexpr TextId InfoEllipsoidHeight{26681, "Ellipsoid height"};
inline constexpr TextId InfoCoordSys{26682, "Coordinate system"};
inline constexpr TextId InfoGeoid{26683, "Geoid"};
inline constexpr TextId InfoSolution{26684, "Solution"};
inline constexpr TextId InfoHorizontal{26685, "Horizontal precision"};
inline constexpr TextId InfoVertical{26686, "Vertical precision"};
inline constexpr TextId InfoPdop{26687, "PDOP"};
inline constexpr TextId InfoSatellites{26688, "Satellites"};
inline constexpr TextId InfoDate{26689, "Date"};
inline constexpr TextId InfoTime{26690, "Time"};
// Narrower than InfoNoPosition: it speaks of the grid coordinates alone and does not say that the
// position itself is missing.
inline constexpr TextId InfoNoGrid{26691, "No grid position"};
inline constexpr TextId InfoNoPosition{26692, "No position"};
inline constexpr TextId InfoLocalised{26693, "Localised"};
inline constexpr TextId InfoAntennaHeight{26694, "Antenna height"};
inline constexpr TextId InfoBaseline{26695, "Baseline"};
// A word in place of a number, since a 0 would read as a baseline of no length.
inline constexpr TextId InfoNoBaseline{26696, "Unknown"};
inline constexpr TextId SensorInfoTitle{26706, "Receiver Information"};
inline constexpr TextId SensorModel{26708, "Model"};
inline constexpr TextId SensorNoAnswer{39120,
                                       "An error occured while requesting information from the sensor."};
// Takes three values in this order: the next id, the lower and the upper end of the range. With
// 250, 100 and 199 it reads "The next point id 250 lies outside the range of automatic ids, 100 to
// 199." The compiler joins the two literals without a gap, so the space that ends the first one
// keeps the sentences apart.
inline constexpr TextId PointOutsideRange{
    26897, "The next point id %1 lies outside the range of automatic ids, %2 to %3. "
           "Change the next id or the range."};
inline constexpr TextId PointOutsideRangeTitle{26898, "Point ID Range"};
} // namespace Text

namespace Text {
// Sends the user to "Instrument" by name, so it has to change along with that label.
inline constexpr TextId GnssNoReceiver{39121, "No receiver is connected. Connect one under Instrument."};
} // namespace Text

namespace Text {
// The correction link status
inline constexpr TextId LinkInfoTitle{26732, "Correction Link"};
inline constexpr TextId LinkInfoCorrections{26734, "Corrections"};
inline constexpr TextId LinkInfoFormat{26735, "Format"};
inline constexpr TextId LinkInfoReceived{26736, "Messages received"};
inline constexpr TextId LinkInfoAge{26737, "Age"};
inline constexpr TextId LinkInfoQuality{26738, "Link quality"};
inline constexpr TextId LinkInfoStatus{26739, "Status"};
inline constexpr TextId LinkInfoReference{26740, "Reference station"};
inline constexpr TextId LinkInfoStationId{26741, "Station ID"};
inline constexpr TextId LinkInfoLatitude{26742, "Latitude"};
inline constexpr TextId LinkInfoLongitude{26743, "Longitude"};
inline constexpr TextId LinkInfoHeight{26744, "Ellipsoid height"};
inline constexpr TextId LinkInfoNotAvailable{26745, "Not available"};
// Expects seconds: an age of 90 gives "90 s", with no change to minutes.
inline constexpr TextId LinkInfoAgeSeconds{26747, "%1 s"};
// The ids do not rise with the lines; 26710 follows 26747 here. A neighbour's number plus one may
// therefore be taken already, so a new id has to be checked against all of them.
inline constexpr TextId LinkInfoHealth{26710, "Station health"};
inline constexpr TextId LinkInfoServer{26709, "Server"};
inline constexpr TextId LinkInfoFrequency{26733, "Frequency"};
inline constexpr TextId LinkInfoBandwidth{26746, "Channel width"};
inline constexpr TextId LinkInfoSignalLevel{26749, "Signal level"};
inline constexpr TextId LinkInfoNoiseLevel{26750, "Noise level"};
inline constexpr TextId LinkInfoPower{26751, "Output power"};
inline constexpr TextId LinkInfoRadioChannel{26752, "Radio channel"};
inline constexpr TextId LinkInfoRadioStatus{26753, "Radio status"};
inline constexpr TextId LinkInfoLBandStatusTitle{26486, "L-Band Status"};
inline constexpr TextId LinkInfoLBandChannelTitle{35562, "L-Band Channel"};
inline constexpr TextId LinkInfoServiceTitle{35567, "Correction Service"};
// Two joined literals again: the space after "this" belongs to the sentence. The text asks the
// user to stay on the screen, because the coordinate system is still incomplete until the messages
// have come in.
inline constexpr TextId LinkInfoTransformationNotice{
    16647, "The coordinate system comes with the transformation messages of the correction stream. Keep this "
           "screen open until they have been received."};
inline constexpr TextId LinkInfoTargetSystem{16177, "Target system"};
inline constexpr TextId LinkInfoDatumMessage{16648, "Datum"};
inline constexpr TextId LinkInfoHorizontalGrid{16649, "Horizontal grid"};
inline constexpr TextId LinkInfoVerticalGrid{16650, "Vertical grid"};
inline constexpr TextId LinkInfoProjection{16651, "Projection"};
inline constexpr TextId LBandSeeding{26754, "Seeding"};
inline constexpr TextId LBandSignalToNoise{26755, "C/N0"};
inline constexpr TextId LBandBeamFrequency{26756, "Beam frequency"};
inline constexpr TextId LBandTrackedFrequency{26757, "Tracked frequency"};
inline constexpr TextId LBandBitRate{26758, "Bit rate"};
inline constexpr TextId LBandSignal{26759, "Signal"};
inline constexpr TextId LBandLockTime{26760, "Lock time"};
inline constexpr TextId LBandLockStatus{26761, "Lock status"};
inline constexpr TextId LBandServiceStatus{26762, "Service status"};
inline constexpr TextId LBandSeedAge{26763, "Seed age"};
inline constexpr TextId LBandSubscription{26764, "Subscription"};
inline constexpr TextId LBandSubscriptionType{26765, "Subscription type"};
inline constexpr TextId LBandExpiry{26766, "Expiry date"};
inline constexpr TextId LBandHpStatus{26767, "HP status"};
inline constexpr TextId LBandHpExpiry{26768, "HP expiry date"};
inline constexpr TextId LBandHpMode{26769, "HP mode"};
inline constexpr TextId LBandConvergence{26770, "Convergence"};
inline constexpr TextId LBandStationCount{26771, "Reference stations"};
// Takes a station's number or name: 2 gives "Station 2". LBandStationCount is the label for how
// many there are.
inline constexpr TextId LBandStation{26772, "Station %1"};
inline constexpr TextId LBandService{26773, "Service"};
inline constexpr TextId LBandServiceArea{26774, "Service area"};
inline constexpr TextId LBandServiceRegion{26775, "Service region"};
inline constexpr TextId LBandServiceLevel{26776, "Service level"};
inline constexpr TextId LBandNoFurtherData{26777, "No further data"};
// Expects megahertz: a frequency held as 1545500000 Hz has to be divided by 1000000 first, to read
// "1545.5 MHz". LBandTrackedMHz has the same wording but its own id, so the beam and the tracked
// frequency can be worded apart.
inline constexpr TextId LBandBeamMHz{26778, "%1 MHz"};
inline constexpr TextId LBandTrackedMHz{26779, "%1 MHz"};
inline constexpr TextId LBandBitsPerSecond{26780, "%1 bps"};
inline constexpr TextId LBandDbHz{26781, "%1 dB-Hz"};
// Same wording as LinkInfoAgeSeconds under a different id; a change of the format has to be made
// in both.
inline constexpr TextId LBandSeconds{26782, "%1 s"};
inline constexpr TextId LBandServiceMode{35539, "Service mode"};
inline constexpr TextId LBandServiceName{35570, "Service name"};
inline constexpr TextId LBandSubscriptionStart{35579, "Subscription start"};
inline constexpr TextId LBandSubscriptionEnd{35583, "Subscription end"};
inline constexpr TextId LBandSubscriptionKind{35584, "Subscription kind"};
// This text and the next two repeat the wording of LBandHpMode, LBandConvergence and
// LBandHpStatus. The OfService ending tells the constants apart in code; on the screen they look
// alike.
inline constexpr TextId LBandHpModeOfService{35585, "HP mode"};
inline constexpr TextId LBandConvergenceOfService{35586, "Convergence"};
inline constexpr TextId LBandHpStatusOfService{35587, "HP status"};
inline constexpr TextId LBandChannelSatellite{16677, "Satellite"};
inline constexpr TextId LBandChannelService{16678, "Service ID"};
// "Lock status" exists three times, as LBandLockStatus, here and as ServiceLock. Searching for the
// wording alone does not show which one a screen uses.
inline constexpr TextId LBandChannelLock{16679, "Lock status"};
inline constexpr TextId LBandChannelBitRate{16680, "Bit rate"};
inline constexpr TextId LBandChannelLockTime{16681, "Lock time"};
inline constexpr TextId LBandChannel{16682, "Channel"};
inline constexpr TextId ServiceDecoded{35537, "Decoded data"};
inline constexpr TextId ServiceLost{35538, "Lost data"};
inline constexpr TextId ServiceLock{35540, "Lock status"};
inline constexpr TextId ServiceKind{35541, "Service kind"};
inline constexpr TextId ServiceProvider{35542, "Provider"};
inline constexpr TextId ServiceSubscription{35543, "Subscription"};
inline constexpr TextId ServiceSubscriptionState{35544, "Subscription state"};
// Active and Not active are values to stand beside the label ServiceSubscriptionState, not labels
// themselves.
inline constexpr TextId ServiceSubscriptionActive{35552, "Active"};
inline constexpr TextId ServiceSubscriptionInactive{35553, "Not active"};
inline constexpr TextId ServiceDetail{35572, "Service details"};
inline constexpr TextId ServiceReceiverSerial{35545, "Receiver serial number"};
inline constexpr TextId ServiceSubscriptionEnd{35546, "Subscription end"};
// Reads "Service", although the name suggests a mode; the text "Service mode" is LBandServiceMode.
inline constexpr TextId ServiceMode{35547, "Service"};
inline constexpr TextId ServiceRemaining{35548, "Remaining"};
// The remaining amount goes first and the total second: 12 and 30 give "12 of 30", while swapped
// arguments would give "30 of 12".
inline constexpr TextId ServiceRemainingOf{35556, "%1 of %2"};
} // namespace Text

namespace Text {
// The GNSS task menu
inline constexpr TextId GnssTaskMenuTitle{39130, "GNSS"};
inline constexpr TextId GnssTaskPosition{39131, "Position"};
inline constexpr TextId GnssTaskReceiver{39132, "Receiver information"};
inline constexpr TextId GnssTaskSatellites{39133, "Satellites"};
inline constexpr TextId GnssTaskLink{39134, "Correction link"};
inline constexpr TextId GnssTaskOutputRate{39135, "Output rate"};
// The rates are complete texts without a placeholder, so a further rate needs a constant and an id
// of its own.
inline constexpr TextId GnssRate1Hz{39136, "1 Hz"};
inline constexpr TextId GnssRate2Hz{39137, "2 Hz"};
inline constexpr TextId GnssRate5Hz{39138, "5 Hz"};
inline constexpr TextId GnssRateRefused{39139, "The receiver did not take the output rate."};
inline constexpr TextId GnssTaskProfile{39190, "Receiver profile"};
inline constexpr TextId GnssTaskAntenna{39191, "Antenna"};
inline constexpr TextId GnssTaskLinkSettings{39192, "Correction link settings"};
inline constexpr TextId GnssTaskTolerance{39193, "Tolerance mode"};
inline constexpr TextId GnssTaskMountpoint{39194, "NTRIP mount point"};
inline constexpr TextId GnssTaskConsole{39445, "Command console"};
inline constexpr TextId GnssTaskRawLogging{39446, "Raw data logging"};
// States the occasion before it asks, so it fits the moment just after connecting and would be
// untrue without a connected receiver.
inline constexpr TextId GnssOfferRawLogging{49911, "The receiver is connected. Record its raw data now?"};
inline constexpr TextId GnssStoreNeedsProject{49914, "No project is open: the point cannot be stored."};
inline constexpr TextId GnssTaskNmeaOutput{39447, "NMEA output"};
inline constexpr TextId GnssTaskGlonassBias{39448, "GLONASS bias"};
inline constexpr TextId GnssTaskLBand{48275, "L-band service"};
// Menu entries capitalise the first word alone; the matching title LinkInfoLBandStatusTitle reads
// "L-Band Status". GnssTaskSeed and the seed dialog's title differ in the same way.
inline constexpr TextId GnssTaskLBandStatus{39140, "L-band status"};
inline constexpr TextId GnssTaskSeed{39449, "Seed position"};
// One entry for two actions, so what it opens has to offer both disconnecting and changing.
inline constexpr TextId GnssTaskInstrument{61901, "Disconnect or change instrument"};
} // namespace Text
