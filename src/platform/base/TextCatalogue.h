#pragma once

#include "platform/base/Status.h"

#include <QString>

/// A text that the user sees: the id under which it is translated, and its English wording (UTF-8).
/// Arguments are %1, %2, ... for QString::arg.
struct TextId {
    int id = 0; ///< 0 for "no text"
    const char* english = "";

    constexpr bool isNull() const { return id == 0; }
    friend constexpr bool operator==(const TextId& a, const TextId& b) { return a.id == b.id; }
};

/// The text in the loaded language, or in English where that has none.
[[nodiscard]] QString CLoadStr(TextId text);
/// Whether `shown` is the text in the loaded language, as CLoadStr gives it, without building that text.
[[nodiscard]] bool IsLoadedText(QStringView shown, TextId text);

/// The language library in use. Its layout is described in docs/file-formats.md.
/// Load it before any thread starts; reading is then safe from all of them.
namespace TextCatalogue {

/// Replaces the translations by those of the file and returns the program version it was made for.
/// After a failure all texts are English.
Result<QString> load(const QString& path);
/// Back to the built-in English.
void unload();
[[nodiscard]] bool isLoaded();

} // namespace TextCatalogue
