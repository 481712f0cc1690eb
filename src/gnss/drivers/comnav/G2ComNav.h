#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/StreamBuffer.h"

#include <QMutex>

#include <array>
#include <optional>

/// Receivers that take text commands ended by CR LF, answer each accepted command with a line beginning
/// "OK!", and stream binary logs framed by AA 44 12 beside text logs and NMEA. Raw recording and the
/// corrections the controller passes on travel in binary "$$" frames; the internal radio is set by "$$"
/// text sentences with an NMEA-style checksum.
///
/// A base sends its corrections by its own radio, modem or serial port, or by its first port to the
/// controller, which serves them to a caster.
class G2ComNav : public G2Base {
public:
    explicit G2ComNav(const G2ReceiverSettings& settings);
    ~G2ComNav() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2ComNav)

    static constexpr qsizetype kParseBufferSize = 40000;
    /// Longer than any text line of the receiver's: the version, the log list, a baseline or a radio reply.
    static constexpr qsizetype kLongestTextLine = 2048;
    /// The most data bytes of one correction frame.
    static constexpr qsizetype kCorrectionFrameData = 55;
    /// The receiver reads a source table from its caster slowly.
    static constexpr int kSourceTableTimeout = 120;
    static constexpr std::chrono::milliseconds kRadioStart{10000};
    static constexpr std::chrono::milliseconds kDataCallStart{5000};
    static constexpr std::chrono::milliseconds kCasterDisconnect{8000};
    static constexpr int kRadioReadAttempts = 4;

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    bool SetAntenna(QString* = nullptr) override { return true; }
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool QueryBaseInfo() override;
    bool RequestSatellites() override { return true; }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool, bool) override { return true; }
    bool SetOutputMode(int rateCode) override { return SharedSetOutputMode(rateCode); }
    bool SetConstellations(int mask) override;
    /// The NMEA sentences on the receiver's first port, which the Data port is.
    bool SetNMEAOutput(const NmeaOutput& output) override;
    bool GetNMEAOutput(NmeaOutput& output) override;
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    /// The receiver's own radio, read back into radioConfig() and programmed from there.
    [[nodiscard]] bool HasRadioSettings() const override;
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] int GetCapabilities() override;
    bool WriteCorrections(QByteArrayView bytes) override;
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool StopRawLogging() override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;

    /// `text` followed by "*hh", the XOR of all its characters.
    [[nodiscard]] static QByteArray AppendChecksum(QByteArrayView text);
    /// The radio set-up sentence for the radio as radioConfig() holds it, as a rover or a base; empty while
    /// the record lacks its frequency, protocol or power.
    [[nodiscard]] QByteArray radioSetup(bool rover);
    /// The receiver port named in base and rover commands: "com1", "com2" or "gprs".
    [[nodiscard]] QByteArray correctionPort() const;
    /// The serial number from the receiver's version log, without leading zeros.
    [[nodiscard]] QString serialNumber() const;

private:
    /// Each item of the buffer; true when one answered the pending command.
    bool parseBuffer(QByteArrayView pending);
    bool ParseTextLine(QByteArrayView line, QByteArrayView pending);
    bool ParseBinaryLog(quint16 id, quint16 week, quint32 milliseconds, QByteArrayView body,
                        QByteArrayView pending);
    void parseVersion(QByteArrayView line);
    void parseRadio(QByteArrayView line);
    void parseBaseline(QByteArrayView line);
    void parseSatelliteStatus(QByteArrayView body);
    void parseSourceTable(QByteArrayView body);
    /// Sends a radio sentence with its checksum, then the bare CR LF the radio expects.
    CommandResult sendRadio(QByteArrayView sentence, int attempts = 1);
    /// Asks the radio for its settings and puts what it answered into radioConfig().
    bool readRadio();
    /// Programs the radio with radioConfig(), as a rover or a base.
    bool programRadio(bool rover);
    /// The counted failures of the link's own steps; a negative number ends the link there.
    int startRadioLink(LinkOperation operation, bool& proceed);
    int startModemLink(LinkOperation operation, bool& proceed);
    int startSerialLink();
    /// The modem's network server, which pairs a base and its rovers by the base's serial number.
    int startNetServerLink(bool& proceed);
    int startInternet(bool& proceed);
    /// Every text that enters a command is free of control characters and of blanks, which part its fields.
    bool checkCommandTexts(std::initializer_list<QStringView> texts);
    void setCorrectionPort(QByteArrayView port);
    /// The trace shows `password` as "****", wherever it stands in what goes out.
    void keepOutOfTraces(const QString& password);

    StreamBuffer m_buffer{kParseBufferSize};
    /// Written by the parser, read by the operations.
    mutable QMutex m_fieldsMutex;
    QByteArray m_correctionPort = "com2";
    QString m_serial;
    /// The log list showed a binary log on the receiver's first port.
    bool m_com1BinaryLog = false;
    /// What the port settings and the log list told of the NMEA output on the first port.
    int m_nmeaBaud = 0;
    std::array<int, NmeaOutput::kSentences> m_nmeaRates{};
    /// The radio's last answer to its read-back: frequency in Hz, protocol and power digits.
    struct RadioReading {
        std::optional<double> frequency;
        int protocol = -1;
        int power = -1;
    };
    std::optional<RadioReading> m_radioReading;
    /// The net-server set-up runs: its login is answered by "OK!".
    std::atomic<bool> m_netServer = false;
};
