/*
 * Checks a voice note from recording to reading back. Two tests send sound through a
 * VoiceFileWriter in the order start, write if there is sound, finish, then read the file through
 * TempHome, compare its header at fixed offsets and hand it to parseWav. The test between them
 * calls SoundConverter directly, where three samples are enough to show the scaling.
 */
#include "model/voice/VoiceFileWriter.h"
#include "model/voice/WavFile.h"
#include "support/Testing.h"

#include <QtEndian>

namespace {

// The offset is not checked, so a test asserts the file size before it reads fields.
quint16 word(const QByteArray& file, qsizetype at)
{
    return qFromLittleEndian<quint16>(file.constData() + at);
}

quint32 dword(const QByteArray& file, qsizetype at)
{
    return qFromLittleEndian<quint32>(file.constData() + at);
}

} // namespace

TEST(VoiceNote, MicrophoneSoundIsWrittenAsEightBitMonoAt11025Hz)
{
    // One second of 44.1 kHz 16-bit stereo whose channels cancel: silence, mixed down.
    QAudioFormat microphone;
    microphone.setSampleRate(44100);
    microphone.setChannelCount(2);
    microphone.setSampleFormat(QAudioFormat::Int16);
    QByteArray sound;
    // 44100 frames of 4 bytes make 176400 bytes, which the loop below writes as 176 pieces of 1001
    // and a last one of 224.
    for (int frame = 0; frame < 44100; ++frame)
        for (const qint16 sample : {qint16(16000), qint16(-16000)})
            sound.append(reinterpret_cast<const char*>(&sample), sizeof sample);

    const QString path = TempHome::path(u"note.wav"_s);
    VoiceFileWriter writer(path, microphone);
    ASSERT_TRUE(writer.start());
    // Pieces that split frames and samples, as a microphone may deliver them.
    for (qsizetype at = 0; at < sound.size(); at += 1001)
        ASSERT_EQ(writer.write(sound.mid(at, 1001)), std::min<qsizetype>(1001, sound.size() - at));
    ASSERT_TRUE(writer.finish()) << writer.errorString().toStdString();

    const QByteArray file = TempHome::read(u"note.wav"_s);
    ASSERT_EQ(file.size(), 44 + 11025);
    EXPECT_EQ(file.left(4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself: 44 + 11025 - 8 = 36
    // + 11025.
    EXPECT_EQ(dword(file, 4), 36u + 11025u);
    EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(dword(file, 16), 16u);
    EXPECT_EQ(word(file, 20), 1u);      // PCM
    EXPECT_EQ(word(file, 22), 1u);      // channels
    EXPECT_EQ(dword(file, 24), 11025u); // sample rate
    EXPECT_EQ(dword(file, 28), 11025u); // bytes a second
    EXPECT_EQ(word(file, 32), 1u);      // bytes a frame
    EXPECT_EQ(word(file, 34), 8u);      // bits a sample
    EXPECT_EQ(file.mid(36, 4), "data");
    EXPECT_EQ(dword(file, 40), 11025u);
    // Eight-bit WAV samples are unsigned, so silence is 128 and not 0.
    EXPECT_EQ(file.mid(44), QByteArray(11025, char(128)));

    const std::optional<WavSound> read = parseWav(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->format, voiceNoteFormat());
}

TEST(VoiceNote, FullScaleReachesTheEndsOfTheEightBitRange)
{
    QAudioFormat microphone;
    microphone.setSampleRate(11025);
    microphone.setChannelCount(1);
    microphone.setSampleFormat(QAudioFormat::Int16);
    QByteArray sound;
    for (const qint16 sample : {qint16(32767), qint16(-32768), qint16(0)})
        sound.append(reinterpret_cast<const char*>(&sample), sizeof sample);
    SoundConverter converter(microphone, voiceNoteFormat());
    // 32767 becomes 255, -32768 becomes 0 and 0 becomes 128. The length has to be given because
    // the literal holds a zero byte.
    EXPECT_EQ(converter.convert(sound), QByteArray("\xff\x00\x80", 3));
}

TEST(VoiceNote, ARecordingStoppedAtOnceIsAnEmptySoundAndOnlyRiffWaveFilesArePlayed)
{
    const QString path = TempHome::path(u"empty.wav"_s);
    VoiceFileWriter writer(path, voiceNoteFormat());
    ASSERT_TRUE(writer.start());
    ASSERT_TRUE(writer.finish()) << writer.errorString().toStdString();
    const QByteArray file = TempHome::read(u"empty.wav"_s);
    ASSERT_EQ(file.size(), 44);
    EXPECT_EQ(dword(file, 4), 36u);
    EXPECT_EQ(dword(file, 40), 0u);
    const std::optional<WavSound> read = parseWav(file);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->samples.isEmpty());

    QByteArray notRiff = file;
    // The new tag is as long as the old one, so nothing else in the file moves and the refusal
    // comes from the tag alone.
    notRiff.replace(0, 4, "RIFX");
    EXPECT_FALSE(parseWav(notRiff));
    QByteArray notWave = file;
    notWave.replace(8, 4, "AVI ");
    EXPECT_FALSE(parseWav(notWave));
}
