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
inline constexpr TextId PointToolClose{23838, "Close"};
inline constexpr TextId PointToolOffset{23841, "Offset"};
inline constexpr TextId PointToolZoom{23842, "Zoom"};
inline constexpr TextId PointToolPrevious{23843, "Previous"};
inline constexpr TextId PointToolNext{23844, "Next"};
inline constexpr TextId PointToolInverse{23845, "Inverse"};
inline constexpr TextId PointToolSeed{23846, "Seed"};
inline constexpr TextId PointToolStore{23847, "Store"};
inline constexpr TextId PointToolList{23848, "List"};
inline constexpr TextId PointToolNew{23849, "New"};
inline constexpr TextId PointToolEdit{23850, "Edit"};
inline constexpr TextId PointToolStake{23851, "Stake"};
inline constexpr TextId PointToolDraw{23852, "Draw"};
inline constexpr TextId PointToolDrawingPoint{23853, "A point of a drawing"};
inline constexpr TextId PointToolDeleteQuestion{23859, "Delete point %1?"};
inline constexpr TextId PointToolSeedTitle{23863, "Seed Position"};
inline constexpr TextId PointToolNoGeodetic{
    23861,
    "Point %1 has no latitude and longitude, so the receiver cannot start from it. Choose a point measured "
    "with GNSS."};
inline constexpr TextId PointToolStoreDrawingPoint{23865, "Store point"};
inline constexpr TextId PointToolStoreLayerPoint{23866, "Store as project point"};
inline constexpr TextId PointToolProjectPoint{23867, "Point %1 %2"};
inline constexpr TextId PointToolLayerPoint{23868, "Layer point %1 %2"};
inline constexpr TextId PointToolDeleteQuestionWithCode{23869, "Delete point %1 (%2)?"};
inline constexpr TextId PointToolInsertPoint{16299, "The insertion point of a block of a drawing"};
inline constexpr TextId PointToolStoreInsertPoint{16301, "Store insertion point"};
} // namespace Text
