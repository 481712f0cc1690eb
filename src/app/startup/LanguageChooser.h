#pragma once

#include <QString>

/// Lets the user choose the language of the program's texts. The choice counts from the next start.
namespace LanguageChooser {

/// Runs the chooser. False when the user turned it down with Cancel; F1 leaves it without a choice. Either
/// changes nothing.
bool SelectLanguage();

/// The language library that an entry of the chooser stands for; empty for English, and none for the entry
/// that asks for a file. Ids outside the chooser give none.
[[nodiscard]] std::optional<QString> libraryOf(int id);

} // namespace LanguageChooser
