#pragma once

#include <QString>
#include <QStringView>

// The conventions of texts and names in DXF drawings, both ways.
namespace Dxf {

/// Replaces every %%d/%%D (degree sign), %%c/%%C (diameter sign) and %%p/%%P (plus-minus sign), and removes
/// the overline and underline switches %%o/%%O and %%u/%%U. Other %% sequences stay.
[[nodiscard]] QString TranslateControlCodes(QString text);

/// Decodes the "\U+XXXX" escapes (either letter case) of a name. An escape of fewer digits reads those it
/// has; one that makes the code 0 disappears.
[[nodiscard]] QString DecodeUnicodeEscapes(QStringView name);

/// Anonymous block names begin with "*": "*" becomes "_star_" and "?" "_what_".
[[nodiscard]] QString EscapeSegmentName(QString name);

/// For writing: every character beyond ASCII as "\U+XXXX" of its UTF-16 code unit.
[[nodiscard]] QString EscapeText(QStringView text);

/// For writing a layer name: each of < > / \ " : ; ? * | , = ' becomes "_".
[[nodiscard]] QString EscapeName(QString name);

} // namespace Dxf
