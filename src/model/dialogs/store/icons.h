#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId JoinByLine{"line-straight"};
inline constexpr IconId JoinBySpline{"line-spline"};
inline constexpr IconId JoinByArc{"line-arc"};
inline constexpr IconId PointCodeList{"tags"};
inline constexpr IconId PointNote{"chat-left-text"};
inline constexpr IconId PointGisAttributes{"card-list"};
inline constexpr IconId PointAdvanced{"sliders"};
inline constexpr IconId PointObservation{"info-circle"};
inline constexpr IconId PointAverage{"arrows-angle-contract"};
inline constexpr IconId VoiceRecord{"mic"};
inline constexpr IconId VoicePlay{"play"};
inline constexpr IconId VoiceStop{"stop"};
} // namespace Icon
