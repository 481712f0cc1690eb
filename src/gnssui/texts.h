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
