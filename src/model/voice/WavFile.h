#pragma once

#include <QAudioFormat>
#include <QByteArray>

#include <optional>

/// Uncompressed sound as a WAV file holds it.
struct WavSound {
    QAudioFormat format;
    QByteArray samples;
};

/// What voice notes are recorded in: 11025 Hz, 8 bits, one channel.
[[nodiscard]] QAudioFormat voiceNoteFormat();

/// The 44 bytes that precede `dataSize` bytes of integer samples.
[[nodiscard]] QByteArray wavHeader(const QAudioFormat& format, quint32 dataSize);

/// Reads 8-, 16- or 32-bit PCM, skipping chunks it does not know. Nothing for any other file.
[[nodiscard]] std::optional<WavSound> parseWav(const QByteArray& file);
