#pragma once

#include <QString>

/// The column caption of an export field id: the coordinate labels of the project's order for ids 2 to 4,
/// empty for id 0, for the ids 39-58 that only the CST rows and the averaged columns use, and outside 0-60.
[[nodiscard]] QString GetAsciiFieldCaption(int id);

/// Whether the format editor offers the id.
[[nodiscard]] bool isChoosableField(int id);

inline constexpr int kLastFieldId = 60;
