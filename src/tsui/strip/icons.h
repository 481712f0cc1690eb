/*
 * Gives the observation strip's buttons, measurement modes and GNSS face their pictures as
 * compile-time IconId constants, so that callers share a constant instead of repeating a picture's
 * name. Being inline constexpr, the constants can be included in many source files without a
 * duplicate definition. Some pictures serve two constants, so an icon does not identify a mode by
 * itself, and redrawing one picture can change more than one button.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId StripMeasure{"bullseye"};
inline constexpr IconId StripSettings{"gear"};
inline constexpr IconId StripTracking{"broadcast"};
inline constexpr IconId StripStore{"download"};
inline constexpr IconId StripConnect{"plug-fill"};
inline constexpr IconId StripInstrument{"tools"};
inline constexpr IconId StripSearch{"search"};
inline constexpr IconId StripSearchLeft{"arrow-left-circle"};
inline constexpr IconId StripSearchRight{"arrow-right-circle"};
// The filled forms of the two plain arrows, so the direction stays readable when the locked
// picture takes the plain one's place.
inline constexpr IconId StripSearchLeftLocked{"arrow-left-circle-fill"};
inline constexpr IconId StripSearchRightLocked{"arrow-right-circle-fill"};

inline constexpr IconId ModeMeasureOnly{"eye"};
inline constexpr IconId ModeStakeout{"flag"};
inline constexpr IconId ModeSideshot{"tool-sideshot"};
inline constexpr IconId ModeSideshotAuto{"lightning-charge-fill"};
inline constexpr IconId ModeManualShot{"keyboard-fill"};
inline constexpr IconId ModeManualDistance{"rulers"};
inline constexpr IconId ModeAnglesOnly{"compass"};
inline constexpr IconId ModeBacksight{"tool-occupy-point"};
inline constexpr IconId ModeCheckBacksight{"tool-check-backsight"};
inline constexpr IconId ModeCheckShot{"check2-circle"};
inline constexpr IconId ModeGroupCode{"tags"};
// The filled form of ModeGroupCode's picture. The sideshot pair does not follow this pattern:
// ModeSideshotAuto has a picture of its own.
inline constexpr IconId ModeGroupCodeAuto{"tags-fill"};
inline constexpr IconId ModeNotSetUp{"exclamation-triangle"};
inline constexpr IconId ModeDistanceOffset{"tool-distance-offset"};
inline constexpr IconId ModeHorizontalAngleOffset{"tool-horizontal-angle-offset"};
inline constexpr IconId ModeVerticalAngleOffset{"tool-vertical-angle-offset"};
inline constexpr IconId ModeOccupyRoom{"tool-occupy-room"};
inline constexpr IconId ModeVerticalPlane{"tool-vertical-plane"};
inline constexpr IconId ModeLineIntersection{"tool-line-intersection"};
// Same picture as ModeHorizontalAngleOffset, so only the names tell the two modes apart.
inline constexpr IconId ModeLineAngleOffset{"tool-horizontal-angle-offset"};
inline constexpr IconId ModeLineDistanceOffset{"tool-station-offset"};
inline constexpr IconId ModePerpendicularPoint{"tool-perpendicular-point"};
inline constexpr IconId ModeResection{"tool-resection"};
inline constexpr IconId ModeMultiSet{"arrow-repeat"};
inline constexpr IconId ModeReferenceLine{"distribute-horizontal"};
inline constexpr IconId ModeBenchmark{"tool-benchmark"};
inline constexpr IconId ModeTrilateration{"tool-trilateration"};
inline constexpr IconId ModeMoveInstrument{"arrows-move"};

inline constexpr IconId GnssTasks{"list-task"};
inline constexpr IconId GnssSatellites{"globe2"};
inline constexpr IconId GnssFollow{"geo-fill"};
inline constexpr IconId GnssAntenna{"broadcast-pin"};
inline constexpr IconId GnssMeasure{"record-circle-fill"};
inline constexpr IconId GnssMeasureStandard{"tool-gnss-standard"};
inline constexpr IconId GnssMeasureContinuous{"record-circle"};
inline constexpr IconId GnssMeasureOffset{"sd-card"};
inline constexpr IconId GnssMeasureTilt{"tool-gnss-tilt"};
inline constexpr IconId GnssMeasureControl{"pin-map"};
// Same picture as GnssAntenna; redrawing it changes both.
inline constexpr IconId GnssMeasureKnownBase{"broadcast-pin"};
inline constexpr IconId GnssMeasureAveragedBase{"tool-average-points"};
inline constexpr IconId GnssMeasureLocalBase{"geo-alt"};
} // namespace Icon
