#pragma once

#include "model/voice/SoundConverter.h"

#include <QFile>

/// Takes sound as a microphone delivers it and streams it into a voice-note file.
class VoiceFileWriter : public QIODevice {
public:
    VoiceFileWriter(const QString& path, const QAudioFormat& microphoneFormat);

    /// Creates the file. errorString() tells why this or finish() failed.
    [[nodiscard]] bool start();
    /// Completes the header and closes the file; false when any of the sound could not be written.
    [[nodiscard]] bool finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool check(bool written);

    QFile m_file;
    SoundConverter m_converter;
    quint32 m_dataSize = 0;
    bool m_failed = false;
};
