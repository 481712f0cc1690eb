/*
 * Holds the wording for the project manager, for opening a project and for the setup questions,
 * each text as a number paired with its English form. The constants are inline, so the header can
 * be included in many sources without duplicate definitions. A %1 marks the place where a name,
 * path or reason is put in, and has to survive any rewording.
 */
#pragma once

#include "model/dialogs/project/texts.h"
#include "platform/base/TextCatalogue.h"

namespace Text {

// The project manager
inline constexpr TextId ProjectManagerTitle{21706, "Project Manager"};
inline constexpr TextId ProjectNameColumn{21722, "Project"};
inline constexpr TextId ProjectDateColumn{21723, "Last Changed"};
inline constexpr TextId ProjectDateUnknown{21727, "Unknown"};
inline constexpr TextId ProjectOpenButton{21736, "Open"};
inline constexpr TextId ProjectExitButton{21737, "Exit"};
inline constexpr TextId ProjectReviewButton{55010, "Review"};
inline constexpr TextId ProjectNewButton{55011, "New"};
inline constexpr TextId ProjectFolderButton{55012, "Projects folder"};
inline constexpr TextId ProjectListEmpty{55013, "No projects in this folder. Tap New to start one."};
inline constexpr TextId ProjectsFolderMissingTitle{21724, "Folder Not Found"};
inline constexpr TextId ProjectsFolderMissing{21725, "There is no folder %1. Choose another?"};
inline constexpr TextId ProjectsFolderNotAscii{
    16205, "The folder's path may hold only plain letters, digits and signs."};
inline constexpr TextId ProjectDeleteQuestion{21730, "Delete the project '%1' with all its files?"};
inline constexpr TextId ProjectInUse{21733, "The open project cannot be deleted."};
// Deleting stops at the first entry that resists, so part of the project may already be gone when
// this applies.
inline constexpr TextId ProjectNotDeleted{21735, "Not everything could be deleted from %1."};

// Administrator mode
inline constexpr TextId AdminTitle{15001, "Administrator"};
inline constexpr TextId AdminCode{55014, "Code"};

// Opening a project
inline constexpr TextId ProjectNotOpened{22118, "The project cannot be opened.\n%1"};
inline constexpr TextId ProjectRawTitle{22119, "Raw File"};
inline constexpr TextId ProjectRawNotOpened{22120, "The raw file cannot be opened: %1."};
// The compiler joins the two pieces as they stand; without the space after "raw" the text would
// read "rawfile".
inline constexpr TextId ProjectRawExists{55015, "The project already has a file named %1, so the chosen raw "
                                                "file was not copied. The project keeps its own raw file."};

inline constexpr TextId ProjectCoordSysMissing{15404,
                                               "The project uses the coordinate system %1, which is not "
                                               "installed. Import it from a backup of the user systems?"};

// The setup questions
inline constexpr TextId SetupQuestionsTitle{21986, "Station Setup"};
inline constexpr TextId SetupAskStoreStation{
    21987, "Would you like to store the point that the instrument stands on?"};
// Follows only when the station from the question before has really been stored.
inline constexpr TextId SetupAskBacksight{21989,
                                          "Would you like to occupy this point and measure a backsight?"};
// Heads two dialogs: the question whether the last setup still holds, and the offer to check the
// backsight.
inline constexpr TextId SetupLastTitle{16674, "Last Setup"};
inline constexpr TextId SetupAskCheckBacksight{16660, "Would you like to check the backsight?"};
// A no discards the setup, so the wording must keep yes as the answer for an instrument that has
// not been moved.
inline constexpr TextId SetupAskUseLast{32116, "Is the instrument still set up as it was last time?"};
// Label of the check box under the question above; ticking it switches showUseLastSetup off.
inline constexpr TextId SetupDoNotAskAgain{32119, "Do not ask again"};

inline constexpr TextId CogoHistoryTitle{22024, "COGO History"};

} // namespace Text
