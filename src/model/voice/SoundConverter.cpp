#include "model/voice/SoundConverter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Maps -1 to 1 onto the whole range of an integer sample.
template <class Sample>
Sample quantise(float level)
{
    constexpr double kLowest = std::numeric_limits<Sample>::min();
    constexpr double kHighest = std::numeric_limits<Sample>::max();
    return static_cast<Sample>(std::lround(std::lerp(kLowest, kHighest, (level + 1.0) / 2)));
}

template <class Sample>
void appendSample(QByteArray& out, Sample sample)
{
    out.append(reinterpret_cast<const char*>(&sample), sizeof sample);
}

} // namespace

SoundConverter::SoundConverter(const QAudioFormat& from, const QAudioFormat& to) : m_from(from), m_to(to) {}

QByteArray SoundConverter::convert(QByteArrayView piece)
{
    const QByteArray input = m_unfinishedFrame + piece.toByteArray();
    const int frameSize = m_from.bytesPerFrame();
    QByteArray out;
    qsizetype at = 0;
    for (; at + frameSize <= input.size(); at += frameSize) {
        for (int offset = 0; offset < frameSize; offset += m_from.bytesPerSample(), ++m_count)
            m_sum += m_from.normalizedSampleValue(input.constData() + at + offset);
        m_phase += m_to.sampleRate();
        if (m_phase < m_from.sampleRate())
            continue;
        for (; m_phase >= m_from.sampleRate(); m_phase -= m_from.sampleRate())
            appendFrame(out, std::clamp(m_sum / static_cast<float>(m_count), -1.0F, 1.0F));
        m_sum = 0;
        m_count = 0;
    }
    m_unfinishedFrame = input.sliced(at);
    return out;
}

void SoundConverter::appendFrame(QByteArray& out, float level) const
{
    for (int channel = 0; channel < m_to.channelCount(); ++channel) {
        switch (m_to.sampleFormat()) {
        case QAudioFormat::UInt8: appendSample(out, quantise<quint8>(level)); break;
        case QAudioFormat::Int16: appendSample(out, quantise<qint16>(level)); break;
        case QAudioFormat::Int32: appendSample(out, quantise<qint32>(level)); break;
        default: appendSample(out, level);
        }
    }
}
