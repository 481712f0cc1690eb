/*
 * Pairs each text of the raw editor with its number: button labels, tips, prompts and the audit
 * notes that go into the journal itself. A %1 in a text marks where a value is put in.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId RawEditorTitle{24087, "Raw File Editor"};
inline constexpr TextId RawAccept{24088, "Accept"};
inline constexpr TextId RawAcceptTip{24089, "Store the edited line in the journal"};
inline constexpr TextId RawCancelEdit{24090, "Cancel"};
inline constexpr TextId RawCancelEditTip{24091, "Leave the line as it was"};
inline constexpr TextId RawEditLine{24092, "Edit"};
inline constexpr TextId RawEditLineTip{24093, "Correct the selected line"};
inline constexpr TextId RawInsertHeights{24094, "Heights"};
inline constexpr TextId RawInsertHeightsTip{24095,
                                            "Insert instrument and target heights before the selected line"};
inline constexpr TextId RawInsertLine{24096, "Insert"};
inline constexpr TextId RawAppendLine{24097, "Append"};
inline constexpr TextId RawInsertLineLong{24100, "Insert note"};
inline constexpr TextId RawAppendLineLong{24101, "Append note"};
inline constexpr TextId RawShowLines{24102, "Lines"};
inline constexpr TextId RawShowMap{24103, "Map"};
inline constexpr TextId RawRecompute{24104, "Recompute"};
inline constexpr TextId RawRecomputeTip{24105, "Compute the project's points again from the edited journal"};
inline constexpr TextId RawLineRejected{
    24107,
    "The line is not a valid record: each field needs its two-letter code, and numbers must be numbers."};
inline constexpr TextId RawStoreQuestion{24108, "Store the change at line %1 in the journal?"};
inline constexpr TextId RawUnusualRecord{
    24109, "Records of this kind are not used when the points are computed again. The change is kept in the "
           "journal only."};
// RawEditSession appends the old line directly to this text, so the blank after the colon keeps
// the two apart. The leading "--" makes the result a note; accept() stores it without passing it
// through CheckRecord(), so a changed wording has to keep it.
inline constexpr TextId RawAuditEdited{24110, "--Edited by the user; the line was: "};
// Stored as a record of its own above the new LS line, so it too must begin with "--".
inline constexpr TextId RawAuditHeights{24111, "--Heights inserted by the user"};
inline constexpr TextId RawCommentPrompt{24112, "Comment for the raw journal:"};
inline constexpr TextId RawCommentTitle{24113, "Add Comment"};
inline constexpr TextId RawEditLineCaption{48020, "Line"};
inline constexpr TextId RawRecomputed{48021, "Points computed again from the raw journal: %1."};
} // namespace Text
