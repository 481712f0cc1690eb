#include "model/voice/WavFile.h"

#include <QDataStream>
#include <QtEndian>

namespace {

constexpr int kVoiceSampleRate = 11025;
constexpr int kBitsPerByte = 8;
constexpr quint16 kPcm = 1;
constexpr quint32 kFormatChunkSize = 16;
constexpr quint32 kHeaderAfterRiffSize = 36;
constexpr qsizetype kTagSize = 4;
constexpr qsizetype kChunkHeaderSize = 8;
constexpr quint32 kLowestSampleRate = 4000;
constexpr quint32 kHighestSampleRate = 384000;
constexpr quint16 kMostChannels = 8;

QAudioFormat::SampleFormat sampleFormatOf(int bits)
{
    switch (bits / kBitsPerByte) {
    case sizeof(quint8): return QAudioFormat::UInt8;
    case sizeof(qint16): return QAudioFormat::Int16;
    case sizeof(qint32): return QAudioFormat::Int32;
    default: return QAudioFormat::Unknown;
    }
}

/// An invalid format for anything but plausible PCM.
QAudioFormat readFormat(const QByteArray& chunk)
{
    QDataStream in(chunk);
    in.setByteOrder(QDataStream::LittleEndian);
    quint16 tag = 0, channels = 0, blockAlign = 0, bits = 0;
    quint32 sampleRate = 0, byteRate = 0;
    in >> tag >> channels >> sampleRate >> byteRate >> blockAlign >> bits;

    QAudioFormat format;
    if (tag == kPcm && channels <= kMostChannels && sampleRate >= kLowestSampleRate &&
        sampleRate <= kHighestSampleRate) {
        format.setChannelCount(channels);
        format.setSampleRate(static_cast<int>(sampleRate));
        format.setSampleFormat(sampleFormatOf(bits));
    }
    return format;
}

} // namespace

QAudioFormat voiceNoteFormat()
{
    QAudioFormat format;
    format.setChannelCount(1);
    format.setSampleRate(kVoiceSampleRate);
    format.setSampleFormat(QAudioFormat::UInt8);
    return format;
}

QByteArray wavHeader(const QAudioFormat& format, quint32 dataSize)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", kTagSize);
    out << kHeaderAfterRiffSize + dataSize;
    out.writeRawData("WAVE", kTagSize);
    out.writeRawData("fmt ", kTagSize);
    out << kFormatChunkSize << kPcm << quint16(format.channelCount()) << quint32(format.sampleRate())
        << quint32(format.sampleRate() * format.bytesPerFrame()) << quint16(format.bytesPerFrame())
        << quint16(format.bytesPerSample() * kBitsPerByte);
    out.writeRawData("data", kTagSize);
    out << dataSize;
    return header;
}

std::optional<WavSound> parseWav(const QByteArray& file)
{
    if (!file.startsWith("RIFF") || file.mid(kChunkHeaderSize, kTagSize) != "WAVE")
        return std::nullopt;

    QAudioFormat format;
    for (qsizetype at = kChunkHeaderSize + kTagSize; at + kChunkHeaderSize <= file.size();) {
        const QByteArray tag = file.mid(at, kTagSize);
        const qsizetype size = qFromLittleEndian<quint32>(file.constData() + at + kTagSize);
        at += kChunkHeaderSize;
        if (tag == "fmt ")
            format = readFormat(file.mid(at, size));
        // A recording cut short by a power failure still announces no samples.
        if (tag == "data" && format.isValid())
            return WavSound{format, size == 0 ? file.mid(at) : file.mid(at, size)};
        at += size + size % 2;
    }
    return std::nullopt;
}
