#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ChooserOk{23797, "OK"};
inline constexpr TextId ChooserCancel{23799, "Cancel"};
inline constexpr TextId ChooserList{23802, "List"};
inline constexpr TextId ChooserNew{23804, "New"};
inline constexpr TextId ChooserPoint{23805, "Point"};
inline constexpr TextId ChooserCode{23806, "Code"};
inline constexpr TextId ChooserAcceptOnPick{23807, "Take a tapped point at once"};
inline constexpr TextId ChooserDrawingPoint{23810,
                                            "This point belongs to a drawing. Store it as a project point?"};
inline constexpr TextId ChooserLayerPoint{23812, "This point is not a project point. Store it as one?"};
} // namespace Text
