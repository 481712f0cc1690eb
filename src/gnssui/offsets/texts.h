#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The GNSS offset point
inline constexpr TextId GnssOffsetTitle{26893, "GNSS Offset Point"};
inline constexpr TextId GnssOffsetDirection{39400, "Direction"};
inline constexpr TextId GnssOffsetHorizontal{39401, "Horizontal distance"};
inline constexpr TextId GnssOffsetVertical{39402, "Height difference"};
inline constexpr TextId GnssOffsetMeasure{39403, "Measure"};
inline constexpr TextId GnssOffsetChoosePoints{39404, "Choose Start and End Points"};
inline constexpr TextId GnssOffsetStartPoint{39405, "Start Point"};
inline constexpr TextId GnssOffsetEndPoint{39406, "End Point"};
inline constexpr TextId GnssOffsetBase{39407, "Occupied position"};
inline constexpr TextId GnssOffsetStore{16319, "Store"};
inline constexpr TextId GnssOffsetClose{16320, "Close"};
} // namespace Text

namespace Text {
// The tilt offset
inline constexpr TextId TiltOffsetTitle{39413, "Tilted Measure"};
inline constexpr TextId TiltOffsetCount{39410, "Occupations"};
inline constexpr TextId TiltOffsetTwo{28369, "2 occupations"};
inline constexpr TextId TiltOffsetThree{28370, "3 occupations"};
inline constexpr TextId TiltOffsetOccupy{39411, "Occupy %1"};
inline constexpr TextId TiltOffsetOccupation{39414, "Occupation %1"};
inline constexpr TextId TiltOffsetFirst{28379, " (first)"};
inline constexpr TextId TiltOffsetSecond{28380, " (second)"};
inline constexpr TextId TiltOffsetThird{28381, " (third)"};
inline constexpr TextId TiltOffsetChoose{23323, "Two positions fit. Choose A or B from the diagram."};
inline constexpr TextId TiltOffsetNoTip{
    28358, "The occupations give no tip position: tilt the pole in other directions and occupy again."};
inline constexpr TextId TiltOffsetStore{28794, "Store"};
inline constexpr TextId TiltOffsetDiscard{23107, "Discard the tilt occupations?"};
inline constexpr TextId TiltOffsetStatus{39412, "Status"};
} // namespace Text
