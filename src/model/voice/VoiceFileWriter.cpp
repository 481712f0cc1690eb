#include "model/voice/VoiceFileWriter.h"

#include "model/voice/WavFile.h"

#include <unistd.h>

VoiceFileWriter::VoiceFileWriter(const QString& path, const QAudioFormat& microphoneFormat)
    : m_file(path), m_converter(microphoneFormat, voiceNoteFormat())
{
}

bool VoiceFileWriter::start()
{
    return open(WriteOnly) &&
           check(m_file.open(WriteOnly | Unbuffered) && m_file.write(wavHeader(voiceNoteFormat(), 0)) > 0);
}

bool VoiceFileWriter::finish()
{
    check(m_file.seek(0) && m_file.write(wavHeader(voiceNoteFormat(), m_dataSize)) > 0 &&
          ::fsync(m_file.handle()) == 0);
    m_file.close();
    return !m_failed;
}

qint64 VoiceFileWriter::writeData(const char* data, qint64 size)
{
    const QByteArray samples = m_converter.convert({data, size});
    if (!m_failed && check(m_file.write(samples) == samples.size()))
        m_dataSize += static_cast<quint32>(samples.size());
    return size;
}

bool VoiceFileWriter::check(bool written)
{
    if (!written && !std::exchange(m_failed, true))
        setErrorString(m_file.errorString());
    return written;
}
