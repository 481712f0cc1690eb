/*
 * Holds message texts as compile-time constants, each a number of its own with an English text, in
 * which %1 and %2 mark the places for values such as a file name.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId CannotReadFile{40000, "Cannot read \"%1\": %2."};
inline constexpr TextId CannotWriteFile{
    40001, "Cannot write \"%1\": %2.\nCheck that there is free space and that the folder is not read-only."};
inline constexpr TextId CannotCreateFolder{40002, "Cannot create the folder \"%1\"."};
inline constexpr TextId NotALanguageFile{40003, "\"%1\" is not a Tessaly language file."};
inline constexpr TextId NotAPlainFileName{
    40004, "\"%1\" cannot be used as a file name. Enter a name without \\ / : * ? \" < > |."};
inline constexpr TextId FileNameNeedsExtension{40005, "The name \"%1\" must end in \"%2\"."};
inline constexpr TextId KeyFileDamaged{40006,
                                       "The key file \"%1\" is damaged, so passwords cannot be stored."};
// Lower case and without a full stop, so it fits at %2 of CannotReadFile, which supplies the stop.
inline constexpr TextId NotAnIniFile{40007, "it is damaged or not a settings file"};
} // namespace Text
