/*
 * Holds the texts of the target dialogs as catalogue entries, each a number paired with its
 * English wording. Code passes the entries by name as captions, labels, tips and messages, and a
 * %1 is filled in when the text is used.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The target manager
inline constexpr TextId TargetList{28850, "Target List"};
inline constexpr TextId TargetBacksight{28851, "Backsight"};
inline constexpr TextId TargetForesight{28852, "Foresight"};
inline constexpr TextId TargetEdmMode{28868, "EDM mode"};
inline constexpr TextId TargetHeight{28869, "Target height"};
inline constexpr TextId TargetChoice{28870, "Target"};
// The target manager swaps this tip with the next one as the target's type changes; the tip for
// reflectorless targets also serves tape.
inline constexpr TextId TargetDefaultPrismHeightTip{15801, "Use the default prism height"};
inline constexpr TextId TargetDefaultReflectorlessHeightTip{15802, "Use the default reflectorless height"};
inline constexpr TextId TargetTemporaryOn{15860, "Use a temporary height"};
inline constexpr TextId TargetTemporaryTip{15859, "Use a temporary target height for the next shot"};
inline constexpr TextId TargetDefaultTemporaryTip{15803, "Use the default temporary height"};
inline constexpr TextId TargetHeightDefaults{15804, "Height Defaults"};
// The target manager's label for the constant when the family has no special note.
inline constexpr TextId TargetConstant{28848, "Prism constant"};
// Names the height field when its entry is refused.
inline constexpr TextId TargetHeightRefused{26563, "Target Height"};
inline constexpr TextId TargetTemporaryRefused{26564, "Temporary Height"};
// Stands on the EDM button, then disabled, when none of the instrument's modes suits the target.
inline constexpr TextId TargetStandardEdm{44310, "Standard"};

// The new and edit target dialog
inline constexpr TextId TargetNew{28858, "New Target"};
inline constexpr TextId TargetEdit{28856, "Edit Target"};
inline constexpr TextId TargetType{23207, "Type"};
inline constexpr TextId TargetPicture{28854, "Picture"};
// Worded like the next entry but with its own number, so the two can be looked up separately.
inline constexpr TextId TargetConstantLabelLeica{15806, "Constant"};
inline constexpr TextId TargetConstantLabelHollin{15807, "Constant"};
inline constexpr TextId TargetAbsoluteLabel{15805, "Absolute constant"};
inline constexpr TextId TargetRefused{28863, "Target"};
// Both examples are forms that parsePrismConstant accepts: a signed number, and a number with the
// unit directly attached.
inline constexpr TextId TargetConstantUnreadable{
    28864, "%1 must be a number of millimetres, such as -34.4 or 17.5mm."};
inline constexpr TextId TargetConstantColumnLeica{15799, "Constant (Leica)"};
inline constexpr TextId TargetConstantColumnHollin{15798, "Constant (Hollin)"};
inline constexpr TextId TargetConstantColumn{28853, "Constant"};
inline constexpr TextId TargetAbsoluteColumn{15797, "Absolute constant"};
inline constexpr TextId TargetMerged{28860, "A target of that name exists already; it takes the new values."};

// The target list
inline constexpr TextId TargetNewButton{24001, "New"};
inline constexpr TextId TargetEditButton{19005, "Edit"};
inline constexpr TextId TargetCopyButton{28855, "Copy"};
inline constexpr TextId TargetCopyTip{28859, "New target from the selected one"};
inline constexpr TextId TargetDeleteButton{20789, "Delete"};
inline constexpr TextId TargetDeleteTitle{28861, "Delete Target"};
inline constexpr TextId TargetDeleteQuestion{26569, "Delete the target \"%1\"?"};
inline constexpr TextId TargetNotDeleted{28862, "This target is built in and cannot be deleted."};

// Height defaults
inline constexpr TextId TargetPrismHeight{44311, "Prism height"};
inline constexpr TextId TargetReflectorlessHeight{44312, "Reflectorless height"};
// Also labels the temporary height field in the target manager.
inline constexpr TextId TargetTemporaryHeight{44313, "Temporary height"};
inline constexpr TextId TargetApplyPrismOffset{28875, "Apply prism constants in the program"};
} // namespace Text
