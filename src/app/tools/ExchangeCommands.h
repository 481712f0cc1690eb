#pragma once

#include "platform/base/Status.h"
#include "platform/base/TextCatalogue.h"
#include "services/Tool.h"

/// An import or export of one file: the user picks the file, an engine reads or writes it, and the outcome is
/// shown. Commands with a dialog of their own in place of the file browser are rows of the tool table.
struct ExchangeCommand {
    enum class Direction { Import, Export };

    Tool tool;
    Direction direction = Direction::Export;
    TextId title;
    const char* help = "";
    const char* patterns; ///< "*.txt,*.csv"
    /// The export never writes over a file, so the file browser takes no existing name.
    bool newFileOnly = false;
    /// Runs before the file is chosen; false gives the command up.
    bool (*prepare)() = nullptr;
    /// After `prepare`: the patterns to offer in place of `patterns`.
    QString (*choosePatterns)() = nullptr;
    /// Gives the summary to show; when that is empty, an export shows the file's path. A failure without a
    /// message has been shown already, or was the user's Cancel.
    Result<QString> (*transfer)(const QString& path);
};

/// Null for a tool without a row.
[[nodiscard]] const ExchangeCommand* findExchangeCommand(Tool tool);

/// Exports are offered in the project's folder and imports in the projects folder. True when the file was
/// read or written.
bool runExchangeCommand(const ExchangeCommand& command);
