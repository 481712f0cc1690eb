#pragma once

#include <QByteArray>
#include <QString>

// Text in the 8-bit code pages that some exchange formats prescribe. A character that the code page cannot
// hold is written as "?"; bytes that do not decode become U+FFFD.

/// Windows-1252, the western code page.
[[nodiscard]] QByteArray toWindows1252(QStringView text);
/// Code page 932 (Shift-JIS), as Japanese formats require.
[[nodiscard]] QByteArray toCodePage932(QStringView text);
[[nodiscard]] QString fromCodePage932(QByteArrayView bytes);
