/*
 * Gives the messages for table failures their numbers and wording, with %1 standing for the file
 * or table in each of them.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId TableMissing{44400, "The table \"%1\", or the record asked for, does not exist."};
inline constexpr TextId TableExists{44401, "The file \"%1\" already exists and was left as it is."};
inline constexpr TextId TableLocked{44402,
                                    "\"%1\" is open in another program. Close it there and try again."};
inline constexpr TextId TableDamaged{
    44403, "\"%1\" is damaged or is not the expected kind of table. It was left as it is; restore a backup."};
// The column is %2 although it comes first in the sentence, because %1 stays the table.
inline constexpr TextId TableOverflow{44404, "A value does not fit the column %2 of \"%1\"."};
inline constexpr TextId TableFailed{44405, "\"%1\" could not be read or written: %2."};
} // namespace Text
