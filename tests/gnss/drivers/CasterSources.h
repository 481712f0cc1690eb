#pragma once

#include "gnss/base/G2Types.h"
#include "support/Testing.h"
#include "support/simulators/PeerCaster.h"
#include "support/simulators/SimulatedCaster.h"

#include <functional>

/// Has `caster` send `chunk` at its mount point "RTCM3" to the user "rover" with the password "pa55word",
/// and gives what a rover on the controller's internet link logs in with.
inline InternetSource roverOnRtcm3(SimulatedCaster& caster, const QByteArray& chunk)
{
    caster.addStream("RTCM3", chunk);
    caster.setCredentials("rover", "pa55word");
    return {.address = QStringLiteral("127.0.0.1"),
            .port = caster.port(),
            .mountpoint = QStringLiteral("RTCM3"),
            .user = QStringLiteral("rover"),
            .password = QStringLiteral("pa55word")};
}

/// What a rover logs in at `peer`'s one mount point with.
inline InternetSource roverOnPeer(const PeerCaster& peer)
{
    return {.address = QStringLiteral("127.0.0.1"),
            .port = peer.port(),
            .mountpoint = QString::fromUtf16(PeerCaster::kMountpoint),
            .user = QString::fromUtf16(PeerCaster::kUser),
            .password = QString::fromUtf16(PeerCaster::kPassword)};
}

/// Feeds `sent` into `peer` until twice as much has reached the receiver as `arrived` counts: the caster
/// passes on only what comes once its client is registered. `varied` as for PeerCaster::feed. False when
/// that does not come in time.
inline bool feedUntilItFlows(PeerCaster& peer, const QByteArray& sent,
                             const std::function<qsizetype()>& arrived, bool varied = false)
{
    return eventually([&] {
        peer.feed(sent, varied);
        return arrived() >= sent.size() * 2;
    });
}
