#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

inline constexpr TextId SplashStarting{48500, "Starting %1"};
inline constexpr TextId SplashVersion{48501, "Version:  %1"};
inline constexpr TextId SplashLowMemory{
    46002, "Available free memory space is %1MB and a minimum of 12MB is required, continuing may cause "
           "inconsistent program behaviour. Continue with program start up?"};
inline constexpr TextId SplashNotInstalled{48503, "%1 not installed. Please re-install."};
inline constexpr TextId SplashNotStarted{48504, "%1 could not be started from %2.\n%3"};
inline constexpr TextId SplashNotCopied{48505,
                                        "The new version of %1 could not be installed; the waiting copy is "
                                        "started instead.\n%2"};
inline constexpr TextId SplashYes{48506, "Yes"};
inline constexpr TextId SplashNo{48507, "No"};
inline constexpr TextId SplashOk{48508, "OK"};

} // namespace Text
