/*
 * Holds the numbered texts of the room setup, each a catalogue id with its English wording.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ModeOccupyRoom{16583, "Occupy Room"};
inline constexpr TextId RoomMeasure{23321, "Measure"};
// The four ids rise in the order of BaselineDirection, so South, value 2, is 23325 + 2 = 23327.
inline constexpr TextId RoomNorth{23325, "North"};
inline constexpr TextId RoomEast{23326, "East"};
inline constexpr TextId RoomSouth{23327, "South"};
inline constexpr TextId RoomWest{23328, "West"};
inline constexpr TextId RoomSightOrigin{23329, "Occupy Room: measure the origin point"};
// The ids do not follow the order of the list, so look through all of them before adding one.
inline constexpr TextId RoomSightBaseline{23319, "Occupy Room: measure a point on the baseline"};
inline constexpr TextId RoomInstrumentHeight{23330, "Instrument height"};
inline constexpr TextId RoomOriginGroup{23331, "Origin point"};
inline constexpr TextId RoomDirection{23332, "Baseline runs"};
inline constexpr TextId RoomStationGroup{23333, "Station"};
inline constexpr TextId RoomComputedLength{23334, "Baseline length (3D)"};
inline constexpr TextId RoomTapedLength{23335, "Taped length"};
// The colon and the trailing space belong to the text, so a value can be appended directly.
inline constexpr TextId RoomDirectionNote{23336, "Baseline direction: "};
inline constexpr TextId RoomCompare{23337, "Compare"};
inline constexpr TextId RoomDifference{23338, "Difference"};
// Same wording as RoomStationGroup under its own id, so either can be reworded alone.
inline constexpr TextId RoomStationName{23339, "Station"};
inline constexpr TextId RoomOriginName{23340, "Origin"};
inline constexpr TextId RoomBaselineName{23341, "Baseline point"};
inline constexpr TextId RoomDescription{23342, "Description"};
inline constexpr TextId RoomCode{23345, "Code"};
inline constexpr TextId RoomStoreBaseline{23343, "Note the baseline points in the raw file"};
inline constexpr TextId RoomHeading{16607, "Occupy Room Setup"};
inline constexpr TextId RoomReplaceSetup{
    16653, "The instrument is set up already. Replace that setup by a room setup?"};
// Adjacent literals form one string; without the space after "stays." the two sentences would run
// together.
inline constexpr TextId RoomNotStored{23344,
                                      "The setup points could not be stored, so the setup in force stays. "
                                      "Free some storage and measure again."};
} // namespace Text
