#pragma once

#include "gnss/data/G2Data.h"

#include <QString>

#include <vector>

class RtcmTransformation;

/// The link kinds that have rows of their own on the link status screen; every other kind shows the
/// correction link.
namespace LinkInfoKind {
inline constexpr int Base = 16;         ///< a base that only sends: no reference position
inline constexpr int LBandService = 32; ///< also a profile's correction link
inline constexpr int LBandChannel = 64;
inline constexpr int LBandSecondStatus = 512;
inline constexpr int SubscriptionService = 2048;
} // namespace LinkInfoKind

/// What decides which rows the link status screen has. The rows are fixed once the screen has them.
struct LinkInfoContext {
    int linkKind = 0;
    int capabilities = 0;        ///< `G2Base::GetCapabilities` of the driver
    quint32 make = 0;            ///< the receiver model's make id
    bool transformation = false; ///< the profile takes RTCM transformation messages
    int omniStarMode = 0;        ///< the profile's L-band service mode bits
};

/// One row: a label and the text beside it, or a section header.
struct LinkInfoRow {
    QString label;
    QString value;
    bool header = false;

    bool operator==(const LinkInfoRow&) const = default;
};

/// The rows of the link status screen with their values as the screen shows them: a value the receiver
/// leaves empty reads "Not available" in the rows that say so, and stays blank in the others.
/// `transformation` holds the messages received so far; without it they read as not received.
[[nodiscard]] std::vector<LinkInfoRow> linkInfoRows(const LinkInfoContext& context, const G2Data& data,
                                                    const RtcmTransformation* transformation);

/// The title of the screen for `linkKind`, and its help page.
[[nodiscard]] QString linkInfoTitle(int linkKind);
[[nodiscard]] QString linkInfoHelpPage(int linkKind);
