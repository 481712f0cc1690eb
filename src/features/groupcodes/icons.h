#pragma once

#include "platform/base/IconId.h"

namespace Icon {

// The group code strip
inline constexpr IconId GroupEditGroups{"list-nested"};
inline constexpr IconId GroupEarlier{"chevron-left"};
inline constexpr IconId GroupLater{"chevron-right"};
inline constexpr IconId GroupOffset{"arrows-angle-expand"};

// The group editor
inline constexpr IconId PatternBounceForward{"pattern-bounce-forward"};
inline constexpr IconId PatternBounceBackward{"pattern-bounce-backward"};
inline constexpr IconId PatternWrapForward{"arrow-repeat"};
inline constexpr IconId PatternWrapBackward{"arrow-return-left"};
inline constexpr IconId PatternStay{"pause-circle"};
inline constexpr IconId GroupShowPanel{"grid-3x3-gap"};
inline constexpr IconId GroupCodeUp{"arrow-up"};
inline constexpr IconId GroupCodeDown{"arrow-down"};
inline constexpr IconId GroupNoLine{"slash-circle"};
inline constexpr IconId GroupSaveDefaults{"save"};

} // namespace Icon
