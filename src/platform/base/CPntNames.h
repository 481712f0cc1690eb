#pragma once

#include <QString>

/// The rules for point names.
namespace CPntNames {

inline constexpr int kLongestName = 32;

/// The name after `name`: its trailing digits advance by `step`, keeping the prefix and leading zeros
/// (A009 becomes A010). A name without trailing digits gets "1". A count that would fall below zero goes
/// negative for a plain number and otherwise gets "_1", so the result always differs from `name`.
[[nodiscard]] QString IncrementName(const QString& name, int step = 1);

/// Natural order, in any letter case: 9 before 10, A9 before A10. Negative when `a` sorts first.
[[nodiscard]] int CompareNames(QStringView a, QStringView b);

/// Whether `name` lies from `lowest` to `highest`; an empty bound is no bound.
[[nodiscard]] bool IsInList(QStringView name, QStringView lowest, QStringView highest);

/// Whether `name` is in a list of names and ranges such as "1-10,15,A1-A5,100-". A range of numbered names
/// holds only names with its prefix. An empty list holds nothing.
[[nodiscard]] bool IsInRange(QStringView name, QStringView ranges);

} // namespace CPntNames

/// Whether the text is an integer: digits, with an optional sign.
[[nodiscard]] bool str_isIntStr(QStringView text);
