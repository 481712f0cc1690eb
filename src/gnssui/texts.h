#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The GNSS measurement
inline constexpr TextId GnssMeasureTitle{26894, "GNSS Measurement"};
inline constexpr TextId GnssStorePoint{26895, "Store"};
inline constexpr TextId GnssCancelMeasurement{26900, "Stop measuring this point? Nothing will be stored."};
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
inline constexpr TextId GnssNoCurrentPosition{
    39111, "The receiver has no current position to store. Wait until it sends positions again."};
inline constexpr TextId GnssNoGridPosition{
    39112, "The position cannot be converted to the project's coordinates: %1"};
inline constexpr TextId GnssWaiting{39113, "Waiting for the receiver..."};
inline constexpr TextId GnssStreamStoppedStatus{39114, "The receiver has stopped sending positions."};
} // namespace Text

namespace Text {
// Satellites
inline constexpr TextId SkyPlotTitle{28814, "Sky Plot"};
inline constexpr TextId SkyPlotShowList{28815, "List"};
inline constexpr TextId SatelliteListTitle{28816, "Satellites"};
inline constexpr TextId SatelliteListShowPlot{28817, "Plot"};
inline constexpr TextId SatellitePrn{27005, "PRN"};
inline constexpr TextId SatelliteAzimuth{27006, "Azimuth"};
inline constexpr TextId SatelliteElevation{27007, "Elevation"};
inline constexpr TextId SatelliteSnr1{27008, "L1"};
inline constexpr TextId SatelliteSnr2{27009, "L2"};
inline constexpr TextId SatelliteSnr3{27010, "L5"};
inline constexpr TextId SatelliteSnr4{27011, "E5b"};
inline constexpr TextId SatelliteSnr5{27012, "E6"};
inline constexpr TextId SatelliteSnr6{27013, "L6"};
inline constexpr TextId SatelliteSystem{27014, "System"};
} // namespace Text

namespace Text {
// Position and receiver information
inline constexpr TextId PositionInfoTitle{26678, "Position"};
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
inline constexpr TextId InfoNoGrid{26691, "No grid position"};
inline constexpr TextId InfoNoPosition{26692, "No position"};
inline constexpr TextId InfoLocalised{26693, "Localised"};
inline constexpr TextId InfoAntennaHeight{26694, "Antenna height"};
inline constexpr TextId InfoBaseline{26695, "Baseline"};
inline constexpr TextId InfoNoBaseline{26696, "Unknown"};
inline constexpr TextId SensorInfoTitle{26706, "Receiver Information"};
inline constexpr TextId SensorModel{26708, "Model"};
inline constexpr TextId SensorNoAnswer{39120,
                                       "An error occured while requesting information from the sensor."};
inline constexpr TextId PointOutsideRange{
    26897, "The next point id %1 lies outside the range of automatic ids, %2 to %3. "
           "Change the next id or the range."};
inline constexpr TextId PointOutsideRangeTitle{26898, "Point ID Range"};
} // namespace Text

namespace Text {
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
inline constexpr TextId LinkInfoAgeSeconds{26747, "%1 s"};
inline constexpr TextId LinkInfoHealth{26710, "Station health"};
} // namespace Text

namespace Text {
// The GNSS task menu
inline constexpr TextId GnssTaskMenuTitle{39130, "GNSS"};
inline constexpr TextId GnssTaskPosition{39131, "Position"};
inline constexpr TextId GnssTaskReceiver{39132, "Receiver information"};
inline constexpr TextId GnssTaskSatellites{39133, "Satellites"};
inline constexpr TextId GnssTaskLink{39134, "Correction link"};
inline constexpr TextId GnssTaskOutputRate{39135, "Output rate"};
inline constexpr TextId GnssRate1Hz{39136, "1 Hz"};
inline constexpr TextId GnssRate2Hz{39137, "2 Hz"};
inline constexpr TextId GnssRate5Hz{39138, "5 Hz"};
inline constexpr TextId GnssRateRefused{39139, "The receiver did not take the output rate."};
} // namespace Text
