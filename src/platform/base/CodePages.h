#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text in the 8-bit code pages that some exchange formats prescribe. A character that the code page cannot
// hold is written as "?"; bytes that do not decode become U+FFFD.

/// Windows-1252, the western code page.
[[nodiscard]] QByteArray toWindows1252(QStringView text);
/// Code page 932 (Shift-JIS), as Japanese formats require.
[[nodiscard]] QByteArray toCodePage932(QStringView text);
[[nodiscard]] QString fromCodePage932(QByteArrayView bytes);

/// Text in the code page that iconv knows by `name` ("CP936", "UTF-8", "ISO-8859-1", ...); nothing when it
/// knows no such code page.
[[nodiscard]] std::optional<QString> fromCodePage(QByteArrayView bytes, const char* name);
