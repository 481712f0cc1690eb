/*
 * Holds the texts that the raw journal shows to the user and the labels its notes are composed
 * from, each tied to a numeric id. %1 and %2 are places filled in when a text is used, so a
 * changed wording has to keep them with their meaning.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId JournalTitle{48000, "Raw Journal"};
inline constexpr TextId JournalWriteFailed{
    48001,
    "The record was not stored in the raw journal \"%1\": %2\nCheck the card and the free space before "
    "you measure on."};
inline constexpr TextId JournalTornLineEnded{48002,
                                             "The last record of the raw journal \"%1\" was cut short, "
                                             "probably by a power loss. It was kept; new records follow "
                                             "on a line of their own."};
// Here %1 is the journal and %2 the backup copy. The wording promises that the copy came before
// the cut, which is the order RawFile::prepare() describes.
inline constexpr TextId JournalTornFrameCut{
    48003, "The end of the raw journal \"%1\" was damaged, probably by a power loss, and has been cut off so "
           "that new records can be read. The whole file was first copied to \"%2\"."};
inline constexpr TextId JournalDamagedFrame{
    48004,
    "The raw journal \"%1\" is damaged at byte %2: a record there has an impossible length. The records "
    "before it were read; nothing after it was used."};
inline constexpr TextId JournalUnreadable{48005, "The raw journal cannot be read: %1"};
inline constexpr TextId JournalBackupFailed{
    48006, "The raw journal was not saved: its backup copy \"%1\" could not be written (%2). The journal is "
           "unchanged."};

// Notes that the writers compose.
inline constexpr TextId AveragingResidual{15520, "Resid pt:"};
// The three differences bring their own leading comma, so each can be added straight after the
// text before it.
inline constexpr TextId AveragingDeltaNorth{15517, ",dN=%1"};
inline constexpr TextId AveragingDeltaEast{15518, ",dE=%1"};
inline constexpr TextId AveragingDeltaElev{15519, ",dZ=%1"};
// The note goes on with the constant left on the instrument: "0.0mm" where the program cleared it for adding
// its own, or the words of 25751.
inline constexpr TextId PrismConstantNote{25750, "Prism constant: %1mm; on the instrument: "};
inline constexpr TextId PrismConstantNotApplied{25751, "as set there"};
// The colon and blank matter: CRawRecord::SplitRecordFields ends a note's label at the first ": ".
inline constexpr TextId TargetNoteLabel{15869, "Target: "};
inline constexpr TextId TargetNoteConstant{28847, "Prism constant"};
inline constexpr TextId TargetNoteReflectorless{28867, "Constant"};
} // namespace Text
