/*
 * Names the icons for working with points as compile-time constants, so that dialogs refer to an
 * icon by its purpose and its picture is chosen here alone; CFindDlg, for one, puts PointsFind on
 * its OK button.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId PointsMore{"chevron-double-right"};
inline constexpr IconId PointsFind{"search"};
inline constexpr IconId PointsTransform{"arrow-repeat"};
inline constexpr IconId PointsMatchControl{"bounding-box-circles"};
inline constexpr IconId PointsLocalise{"pin-map"};
inline constexpr IconId PointsSummary{"list-ol"};
inline constexpr IconId PointsOnMap{"map"};
inline constexpr IconId PointsEdit{"pencil"};
inline constexpr IconId PointsDelete{"trash"};
inline constexpr IconId PointsKeyIn{"plus-circle"};
inline constexpr IconId PointsAverage{"bullseye"};
inline constexpr IconId PointsHighlight{"record-circle"};
} // namespace Icon
