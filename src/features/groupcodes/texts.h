#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// Refusals
inline constexpr TextId GroupCodeErrorTitle{16414, "Group Code Error"};
inline constexpr TextId GroupNameEmpty{16415, "Enter a name for the group."};
inline constexpr TextId GroupNameTaken{16416, "A group of that name already exists."};
inline constexpr TextId GroupNameTooLong{16417, "A group name can have at most %1 characters."};
inline constexpr TextId GroupNameForbidden{16418, "A group name cannot contain any of these characters: %1"};
inline constexpr TextId GroupCodeEmpty{16419, "Enter a code."};
inline constexpr TextId GroupCodeTooLong{16420, "A code can have at most %1 characters."};
inline constexpr TextId GroupFigureTaken{16455, "Another code of this group already continues that figure."};

// The strip and the panel
inline constexpr TextId GroupCodesTitle{16465, "Group Codes"};
inline constexpr TextId GroupContinueFigure{16433, "Continue figure %1 with the current code?"};
inline constexpr TextId GroupNoLine{45100, "No line"};
inline constexpr TextId GroupNewFigure{45101, "New line"};
inline constexpr TextId GroupEditGroups{45102, "Groups"};
inline constexpr TextId GroupLine{45103, "Line"};
inline constexpr TextId GroupArc{45104, "Arc"};
inline constexpr TextId GroupSpline{45105, "Spline"};
inline constexpr TextId GroupOffset{45106, "Offset"};
inline constexpr TextId GroupEarlierCodes{45107, "Earlier codes"};
inline constexpr TextId GroupLaterCodes{45108, "Later codes"};

// The editor
inline constexpr TextId GroupEditorTitle{45120, "Code Groups"};
inline constexpr TextId GroupLabel{45121, "Group"};
inline constexpr TextId GroupNew{45122, "New Group"};
inline constexpr TextId GroupDelete{45123, "Delete Group"};
inline constexpr TextId GroupNewCode{45124, "New Code"};
inline constexpr TextId GroupSaveDefaults{45125, "Save as Defaults"};
inline constexpr TextId GroupDefaultsSaved{45126, "New projects will start with these code groups."};
inline constexpr TextId GroupDeleteQuestion{45127, "Delete the group %1?"};
inline constexpr TextId GroupDeleteDefaultToo{45128, "Also delete it from the defaults"};
inline constexpr TextId GroupDeleteCodeQuestion{45129, "Delete the code %1 from this group?"};
inline constexpr TextId GroupNoCodes{45130, "No codes"};
inline constexpr TextId GroupShowPanel{45131, "Show panel"};
inline constexpr TextId PatternBounce{45132, "Zigzag"};
inline constexpr TextId PatternForward{45133, "Forward"};
inline constexpr TextId PatternBackward{45134, "Backward"};
inline constexpr TextId PatternStay{45135, "Stay"};
inline constexpr TextId PatternBounceForwardTip{45136, "Forward to the last code, then back"};
inline constexpr TextId PatternBounceBackwardTip{45137, "Backward to the first code, then forward"};
inline constexpr TextId PatternForwardTip{45138, "Forward, then again from the first code"};
inline constexpr TextId PatternBackwardTip{45139, "Backward, then again from the last code"};
inline constexpr TextId PatternStayTip{45140, "The code stays until another is chosen"};

// A new group, a new code
inline constexpr TextId GroupName{45150, "Name"};
inline constexpr TextId GroupTemplate{45151, "Copy from"};
inline constexpr TextId GroupNoTemplate{45152, "None"};
inline constexpr TextId GroupStartsEmpty{45153, "The group starts without codes."};
inline constexpr TextId GroupStartsAsCopy{45154, "The group starts with the %1 codes of %2."};
inline constexpr TextId GroupCodeLabel{45155, "Code"};
inline constexpr TextId GroupPickCode{45156, "Choose from the code library"};

} // namespace Text
