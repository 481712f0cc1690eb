/*
 * Ties each number to the English wording of one status or error message, for the receiver's
 * solution states and for the modem's connection. The constants hold data only; being inline, they
 * can be included from several sources and still have one definition each. The number identifies a
 * text, so it has to stay unique, while the order of the lines carries no meaning.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The receiver's navigation modes, as the link status shows them.
inline constexpr TextId BinNoSolution{47230, "No solution"};
inline constexpr TextId BinDgps{47231, "DGPS"};
inline constexpr TextId BinRtkFloat{47232, "RTK float"};
inline constexpr TextId BinRtkFixed{47233, "RTK fixed"};
inline constexpr TextId BinSureFixFloat{47234, "RTK float (SureFix enabled)"};
inline constexpr TextId BinSureFixFixed{47235, "RTK integer fixed (SureFix enabled)"};
// Three separate states carry the SureFix name, float, integer fixed and this one, so their
// wordings must stay distinguishable.
inline constexpr TextId BinSureFixed{47236, "RTK SureFixed"};
inline constexpr TextId BinArtkFixed{47237, "aRTK integer fixed"};
inline constexpr TextId BinArtkFloat{47238, "aRTK float"};
inline constexpr TextId BinArtkAtlasConverged{47239, "aRTK Atlas converged"};
inline constexpr TextId BinArtkAtlasUnconverged{47240, "aRTK Atlas un-converged"};
inline constexpr TextId BinAtlasConverged{47241, "Atlas converged"};
inline constexpr TextId BinAtlasUnconverged{47242, "Atlas un-converged"};
// The built-in modem's connection.
inline constexpr TextId GsmError{47243, "GSM error"};
// The modem's stages on its way onto the network, on the task's wait box.
inline constexpr TextId GsmInitializing{47263, "GSM initializing"};
inline constexpr TextId GsmWaitingForSim{47264, "Waiting for SIM card"};
inline constexpr TextId GsmReadingSim{47265, "Reading SIM card"};
inline constexpr TextId GsmWaitingForNetwork{47266, "Waiting for network registration"};
inline constexpr TextId GsmSetupOfModule{47267, "Setup of module"};
inline constexpr TextId GsmGettingAddress{47268, "Getting IP address"};
inline constexpr TextId GsmCheckingConnection{47269, "Checking data connection"};
inline constexpr TextId GsmSendingModuleCommand{47270, "Sending module command"};
inline constexpr TextId ConnectingThroughController{47271,
                                                    "Connecting through the controller's internet link"};
// The %1 marks where the port is filled in, so a rewording has to keep it.
inline constexpr TextId InternetDataPortBusy{
    47272, "The controller port %1 that takes the corrections to the receiver cannot be opened. Check the "
           "internet data port of the profile."};
// The numbers step back here to follow GsmError at 47243; the highest one in this list is 47272
// above, not the last line.
inline constexpr TextId GsmNoNetwork{47244, "The modem did not reach the network."};
inline constexpr TextId GsmBadLogin{47245,
                                    "An address, name or password holds a character the modem cannot take."};
} // namespace Text
