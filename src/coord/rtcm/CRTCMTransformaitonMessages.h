#pragma once

#include "coord/rtcm/RtcmTransformation.h"

#include <QByteArray>

#include <mutex>

/// Picks the transformation messages out of an RTCM 3 correction stream. Usable from any thread.
class CRTCMTransformaitonMessages {
public:
    /// Takes the next bytes of the stream, cut anywhere. Stray bytes and frames with a wrong CRC are skipped.
    void CollectRtcmFrame(QByteArrayView bytes);
    /// Takes one message, from its number on, that a receiver has already cut out of its frame.
    void DecodeTransformationMessage(QByteArrayView message);
    /// Forgets the messages received so far.
    void Reset();

    /// The messages as they stand now.
    [[nodiscard]] RtcmTransformation snapshot() const;

private:
    mutable std::recursive_mutex m_mutex;
    QByteArray m_unread;
    RtcmTransformation m_received;
};
