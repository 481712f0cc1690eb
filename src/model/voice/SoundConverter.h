#pragma once

#include <QAudioFormat>
#include <QByteArray>

/// Converts a stream of samples to another rate and sample type, mixed down to one signal: good enough for
/// speech. The stream may arrive in pieces of any size.
class SoundConverter {
public:
    SoundConverter(const QAudioFormat& from, const QAudioFormat& to);

    [[nodiscard]] QByteArray convert(QByteArrayView piece);

private:
    void appendFrame(QByteArray& out, float level) const;

    QAudioFormat m_from;
    QAudioFormat m_to;
    QByteArray m_unfinishedFrame;
    float m_sum = 0; ///< Of the samples read since the last frame was written.
    int m_count = 0;
    int m_phase = 0; ///< Time since then, in steps of 1 / (from rate x to rate) seconds.
};
