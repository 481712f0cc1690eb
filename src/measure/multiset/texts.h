/*
 * Gives the multi-set screens and the journal their wording, each constant pairing a catalogue
 * number with its English text. Texts with %1 and higher are templates: the code that shows them
 * fills the placeholders by number, so their count and meaning must stay in step with that code.
 * Result lines end in a line break, so several can be joined into one block.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The target list
inline constexpr TextId MultiSetListTitle{23201, "Multi-Set"};
inline constexpr TextId MultiSetMeasure{23202, "Measure"};
inline constexpr TextId MultiSetResults{23204, "Results"};
inline constexpr TextId MultiSetAdd{23205, "Add"};
inline constexpr TextId MultiSetTargetName{49430, "Target"};
inline constexpr TextId MultiSetTurn{49431, "Turn to the target"};
inline constexpr TextId MultiSetColumnName{23206, "Point"};
inline constexpr TextId MultiSetColumnCode{49433, "Kind"};
inline constexpr TextId MultiSetColumnFace1{49434, "Face 1"};
inline constexpr TextId MultiSetColumnFace2{49435, "Face 2"};
inline constexpr TextId MultiSetColumnState{49436, "State"};
inline constexpr TextId MultiSetBacksightState{23211, "Backsight"};
inline constexpr TextId MultiSetOpen{49437, "Open"};
inline constexpr TextId MultiSetStored{49438, "Stored"};
inline constexpr TextId MultiSetNameTaken{
    23212, "That point id is already a project point or a target. Type another."};
inline constexpr TextId MultiSetLeaveOpen{23213, "Some targets are not stored yet. Leave multi-set anyway?"};
// Same wording as the state text above but under its own number, so either can change alone.
inline constexpr TextId MultiSetBacksightDefault{23214, "Backsight"};
inline constexpr TextId MultiSetNextId{23216, "Next id"};
inline constexpr TextId MultiSetSearchRestored{23218,
                                               "The instrument searches for the prism as it did before."};
inline constexpr TextId MultiSetSearchSwitched{
    23219, "To turn to the targets, the instrument now searches for the prism in a window."};
inline constexpr TextId MultiSetStartTitle{26007, "Multi-Set"};
inline constexpr TextId MultiSetStart{26008, "Measure the sets from the current setup?"};
// Faces are 1 and 2 in the texts, while `MultiSetTarget::faceDue` gives 0 or 1.
inline constexpr TextId MultiSetSightInFace{64413, "Sight %1 in face %2 and measure."};

// The results of a target
inline constexpr TextId MultiSetResultsTitle{23242, "Multi-Set Results"};
inline constexpr TextId MultiSetStore{23244, "Store"};
inline constexpr TextId MultiSetApplyReciprocal{23262, "Reciprocal"};
inline constexpr TextId MultiSetReciprocalDifference{23263, "Reciprocal height difference %1\n"};
inline constexpr TextId MultiSetColumnUse{49441, "Use"};
inline constexpr TextId MultiSetColumnFace{23246, "Face"};
inline constexpr TextId MultiSetColumnHorizontal{23247, "\u0394HA"};
inline constexpr TextId MultiSetColumnVertical{23248, "\u0394VA"};
inline constexpr TextId MultiSetColumnDistance{23249, "\u0394SD"};
inline constexpr TextId MultiSetSummary{23251, "%1 %2: %3 in face 1, %4 in face 2\n"};
inline constexpr TextId MultiSetMeans{23252, "Mean HA %1, VA %2, SD %3\n"};
// Divided by n as in `MultiSetTarget`: two readings 4 apart lie 2 from their mean and give 2,
// where n - 1 would give 2.83.
inline constexpr TextId MultiSetSigmas{
    23253, "Standard deviation of the readings (sum of squares over n): HA %1, VA %2, SD %3\n"};
inline constexpr TextId MultiSetNoBacksightAngle{23254, "-"};
inline constexpr TextId MultiSetAngleFromBacksight{23255, "Angle from the backsight %1\n"};
inline constexpr TextId MultiSetNoMeans{23256, "No observation in use\n"};
inline constexpr TextId MultiSetNoDirection{23257, "-"};
inline constexpr TextId MultiSetNoZenith{23258, "-"};
inline constexpr TextId MultiSetNoDistance{23259, "-"};
// Worded for before storing, the next text for after it; both take the new mean, the old reading
// and the turn in that order.
inline constexpr TextId MultiSetReorients{64411, "Storing: the setup's backsight reading becomes its mean %1 "
                                                 "(was %2): shots from then on turn by %3\n"};
inline constexpr TextId MultiSetReoriented{
    64412, "The setup's backsight reading is now its mean %1 (was %2): shots from now on turn by %3."};
// If position 2 reads 60 degrees more than the first, its direction 75 enters the mean as 15.
inline constexpr TextId MultiSetCircles{
    23264,
    "Read on %1 circle positions, each turned onto the first by its backsight readings. The setup keeps "
    "its backsight reading %2: set the circle back to it before measuring on.\n"};
inline constexpr TextId MultiSetNoBacksight{23260,
                                            "Measure the backsight first: the target's direction needs it."};

// The journal
inline constexpr TextId MultiSetExceeded{15040, " (exceeded)"};
// The odd placeholders are the values, and each even one is a suffix directly behind its value,
// such as " (exceeded)".
inline constexpr TextId MultiSetSigmaNote{15041, "Multi-set deviations HA %1%2, VA %3%4, SD %5%6"};
} // namespace Text
