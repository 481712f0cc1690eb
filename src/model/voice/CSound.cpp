/*
 * Records a voice note into its file and plays it back. Samples run from the microphone through
 * the writer to the file, and back through parseWav and a converter into a memory buffer that the
 * speaker reads. Record and Play each call Stop first, so the two never run together.
 */
#include "model/voice/CSound.h"

#include "model/points/PointAttachments.h"
#include "model/voice/VoiceFileWriter.h"
#include "model/voice/WavFile.h"
#include "model/voice/texts.h"
#include "ui/dialogs/CPrompt.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

// The preferred format may be invalid, so callers test the result.
QAudioFormat nearestFormat(const QAudioDevice& device, const QAudioFormat& wanted)
{
    return device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
}

} // namespace

CSound::CSound(QString voiceFile) : m_voiceFile(std::move(voiceFile)) {}

CSound::~CSound()
{
    Stop();
}

bool CSound::VoiceFileExists() const
{
    return QFile::exists(m_voiceFile);
}

void CSound::DeleteVoiceFile()
{
    // Stopping may still write to the file, so it comes before the deletion.
    Stop();
    deleteAttachment(m_voiceFile);
}

bool CSound::Record()
{
    if (isRecording())
        return true;
    Stop();

    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    const QAudioFormat format = nearestFormat(device, voiceNoteFormat());
    if (!device.isNull() && format.isValid()) {
        m_writer = std::make_unique<VoiceFileWriter>(m_voiceFile, format);
        // No microphone exists yet, so the file is removed directly instead of through Stop.
        if (!m_writer->start()) {
            QFile::remove(m_voiceFile);
            reportWriteFailure();
            return false;
        }
        m_microphone = std::make_unique<QAudioSource>(device, format);
        m_microphone->start(m_writer.get());
        if (m_microphone->error() == QAudio::NoError)
            return true;
        DeleteVoiceFile();
    }
    Prompt::message(Text::VoiceMicrophoneTitle, CLoadStr(Text::VoiceNoMicrophone));
    return false;
}

bool CSound::Play()
{
    if (isPlaying())
        return true;
    Stop();

    QFile file(m_voiceFile);
    const std::optional<WavSound> sound =
        file.open(QIODevice::ReadOnly) ? parseWav(file.readAll()) : std::nullopt;
    if (!sound) {
        Prompt::message(Text::VoicePlayFileTitle, CLoadStr(Text::VoiceFileUnreadable) + u' ' + m_voiceFile);
        return false;
    }

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = nearestFormat(device, sound->format);
    if (!device.isNull() && format.isValid()) {
        // The buffer takes new data only while closed, which Stop has seen to.
        m_playback.setData(SoundConverter(sound->format, format).convert(sound->samples));
        m_playback.open(QIODevice::ReadOnly);
        m_speaker = std::make_unique<QAudioSink>(device, format);
        m_speaker->start(&m_playback);
        if (m_speaker->error() != QAudio::OpenError)
            return true;
    }
    Prompt::message(Text::VoiceSpeakerTitle, CLoadStr(Text::VoiceNoSpeaker));
    return false;
}

// The speaker goes before the buffer it reads, and the microphone before the writer finishes, so
// no samples arrive late.
void CSound::Stop()
{
    m_speaker.reset();
    m_playback.close();
    if (!isRecording())
        return;
    m_microphone->stop();
    m_microphone.reset();
    if (!m_writer->finish())
        reportWriteFailure();
}

bool CSound::isPlaying() const
{
    // A sound that has run out leaves this state, so Play then starts it again from the beginning.
    return m_speaker && m_speaker->state() == QAudio::ActiveState;
}

// Reads the error from m_writer, which must therefore still exist.
void CSound::reportWriteFailure()
{
    Prompt::message(Text::VoiceRecordFileTitle,
                    QStringLiteral("%1 %2\n%3")
                        .arg(CLoadStr(Text::VoiceFileUnwritable), m_voiceFile, m_writer->errorString()));
}
