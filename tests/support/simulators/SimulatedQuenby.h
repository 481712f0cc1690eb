#pragma once

#include "support/ScriptedPeer.h"
#include "support/simulators/GsofPackets.h"

#include <QList>
#include <QSet>

/// A receiver of the "$$" controller module on a pseudo-terminal, with a board of either kind: it answers
/// module frames as the module does, STX packets as the GSOF board (0x06, or the answer packet) and text
/// commands as the text board ("<OK", "#VERSIONA"). The data of the GI frames collect in `corrections()`.
///
///     SimulatedQuenby receiver(7);               // enters itself as port 7
///     receiver.send(SimulatedQuenby::gsofEpoch({}));
class SimulatedQuenby {
public:
    struct Frame {
        QByteArray code;
        QByteArray payload;
    };
    struct Packet {
        quint8 type = 0;
        QByteArray data; ///< after the application file's header, for type 100
    };
    using Epoch = GsofPackets::Epoch;
    /// A file of the receiver's memory.
    struct File {
        QByteArray name; ///< 8 characters at most
        QByteArray extension;
        quint32 size = 0;
        quint16 date = 0; ///< as the FAT counts
        quint16 time = 0;
    };

    explicit SimulatedQuenby(int port);

    /// The GSOF board's port index that it tells in its 0x4B answer (the packet's byte 10 less 1).
    void setGsofPort(quint8 index);
    /// The module stays silent on frames of `code`; the board on text commands starting with it.
    void ignore(const QByteArray& code);
    /// The GSOF board refuses the next packets (0x15); the text board answers "<ERROR:Invalid Message ID".
    void refuse(bool refuse);
    /// What the FC answer says is being recorded; empty: nothing.
    void setRecording(const QByteArray& name);
    /// The next recording-status answers, one name each, before setRecording's again.
    void queueRecordingAnswers(const QList<QByteArray>& names);
    void setFiles(const QList<File>& files);
    /// The module's settings bytes: work mode, link, channel, power, link rate.
    void setModuleSettings(quint8 workMode, quint8 link, quint8 channel, quint8 power, quint8 rate);
    /// Whatever it answers, `bytes` follow in the same write.
    void appendToAnswers(const QByteArray& bytes);
    void send(const QByteArray& bytes) { m_line.send(bytes); }

    [[nodiscard]] QList<Frame> frames() const;
    [[nodiscard]] QList<Frame> framesOf(const QByteArray& code) const;
    [[nodiscard]] QList<Packet> packets() const;
    [[nodiscard]] QList<QByteArray> texts() const;
    /// The data of the GI frames, in order, and the frames' sizes.
    [[nodiscard]] QByteArray corrections() const;
    [[nodiscard]] QList<qsizetype> correctionFrameSizes() const;
    void clear();
    [[nodiscard]] ScriptedPeer& line() { return m_line; }

    /// A module frame from the receiver ("$$", or "&&" with `ampersands`).
    [[nodiscard]] static QByteArray frame(const QByteArray& code, const QByteArray& payload,
                                          bool ampersands = false);
    /// The GSOF report of one epoch in one page: records 1, 12 and 2.
    [[nodiscard]] static QByteArray gsofEpoch(const Epoch& epoch) { return GsofPackets::epoch(epoch); }
    [[nodiscard]] static QByteArray stx(quint8 type, const QByteArray& data)
    {
        return GsofPackets::stx(type, data);
    }
    /// A tilt frame (KB, 8 bytes): the two tilts in hundredths of a degree with their signs, the heading.
    [[nodiscard]] static QByteArray tilt(bool aPositive, quint16 a, bool bNegative, quint16 b,
                                         quint16 heading);

private:
    void answer(QByteArray& pending);
    [[nodiscard]] QByteArray replyTo(const Frame& frame);
    [[nodiscard]] QByteArray replyToPacket(const Packet& packet) const;
    [[nodiscard]] QByteArray replyToText(const QByteArray& text) const;
    [[nodiscard]] QByteArray moduleInfo() const;
    [[nodiscard]] QByteArray filePage(int offset) const;

    QList<Frame> m_frames;
    QList<Packet> m_packets;
    QList<QByteArray> m_texts;
    QByteArray m_corrections;
    QList<qsizetype> m_correctionSizes;
    QSet<QByteArray> m_ignored;
    quint8 m_gsofPort = 0;
    bool m_refuse = false;
    QByteArray m_recording;
    QList<QByteArray> m_recordingAnswers;
    QList<File> m_files;
    std::array<quint8, 5> m_settings{1, 0, 3, 0x81, 2};
    QByteArray m_appended;
    ScriptedPeer m_line; ///< last: its thread stops before what its handler reads goes
};
