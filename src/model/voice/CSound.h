#pragma once

#include <QBuffer>
#include <QObject>

#include <memory>

class QAudioSink;
class QAudioSource;
class VoiceFileWriter;

/// Records one voice note from the default microphone and plays it back. Every failure, a machine without
/// audio included, is shown to the user.
class CSound : public QObject {
    Q_OBJECT

public:
    explicit CSound(QString voiceFile);
    ~CSound() override;

    [[nodiscard]] bool VoiceFileExists() const;
    void DeleteVoiceFile();

    /// True when recording has started or was running. A failed start leaves no file behind.
    bool Record();
    /// True when playback has started or was running.
    bool Play();
    /// Ends recording or playback.
    void Stop();

    [[nodiscard]] bool isRecording() const { return m_microphone != nullptr; }

private:
    [[nodiscard]] bool isPlaying() const;
    void reportWriteFailure();

    QString m_voiceFile;
    std::unique_ptr<VoiceFileWriter> m_writer;
    std::unique_ptr<QAudioSource> m_microphone;
    QBuffer m_playback;
    std::unique_ptr<QAudioSink> m_speaker;
};
