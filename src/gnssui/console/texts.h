/*
 * Pairs catalogue numbers with English texts for the command console, its script import and its
 * reset message.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The receiver's command console
inline constexpr TextId ConsoleTitle{26453, "Command Console"};
inline constexpr TextId ConsoleImport{15628, "Import Script"};
inline constexpr TextId ConsoleClear{15629, "Clear"};
// Both %1 and %2 receive the product name, which is therefore passed twice.
inline constexpr TextId ConsoleReset{
    16661, "The receiver is being reset. %1 disconnects from it; connect again once it has restarted. %2 "
           "will then set it up again."};
inline constexpr TextId ConsoleCommand{39440, "Command"};
inline constexpr TextId ConsoleSend{39441, "Send"};
inline constexpr TextId ConsoleScriptTitle{39442, "Import Script File"};
// %1 is the full path of the chosen file.
inline constexpr TextId ConsoleNoScript{39443, "The script %1 cannot be read."};
} // namespace Text
