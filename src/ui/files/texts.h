#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId BrowseRoot{22338, "Device"};
inline constexpr TextId BrowseName{22339, "Name"};
inline constexpr TextId BrowseSize{22340, "Size"};
inline constexpr TextId BrowseDate{22341, "Modified"};
inline constexpr TextId BrowseView{28535, "View"};
inline constexpr TextId BrowseSelectFolder{28536, "Select"};
inline constexpr TextId BrowseOpen{28537, "Open"};
inline constexpr TextId BrowseSave{28538, "Save"};
inline constexpr TextId BrowseInvalidName{
    28539, "A file name cannot contain any of these characters:\n* ? \\ / : \" ' < > |"};
inline constexpr TextId BrowseOverwrite{28540, "A file of this name exists already. Overwrite it?"};
inline constexpr TextId BrowseFileExists{28541, "A file of this name exists already. Enter another name."};
inline constexpr TextId BrowseTooLarge{28542, "This file is too large to view."};
inline constexpr TextId BrowseViewTitle{28543, "File Contents"};
inline constexpr TextId BrowseSavedAs{28544, "The file was saved as\n%1"};
inline constexpr TextId BrowseFileName{41060, "File name"};
inline constexpr TextId BrowseNoFiles{41061, "No files of this type"};
inline constexpr TextId BrowseNameIsFolder{41062, "A folder has this name. Enter another name."};
} // namespace Text
