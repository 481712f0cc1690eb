#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/DollarFrame.h"
#include "gnss/drivers/common/NmeaSatellites.h"

#include <condition_variable>
#include <mutex>
#include <thread>

/// Receivers whose controller speaks "$$" frames, with a GNSS board of one of two kinds behind it: a GSOF
/// board (programmed with STX application files, reporting GSOF) or a board of the AA 44 12 logs (programmed
/// with text commands). Board commands travel in "RZ" frames, module commands (radio, modem) in "VS"
/// frames, and the board's output arrives in "RG" frames, of which the controller sends a metered number
/// per request: the Bump thread asks again in time.
class G2CHC : public G2Base {
public:
    enum class Board { Unknown = 0, Gsof = 1, NovAtel = 2 };

    explicit G2CHC(const G2ReceiverSettings& settings);
    ~G2CHC() override;
    Q_DISABLE_COPY_MOVE(G2CHC)

    static constexpr quint8 kOutputCount = 100;
    static constexpr quint8 kController = 8;
    static constexpr quint8 kModule = 11;
    /// Data bytes per "RZ" or "VD" frame.
    static constexpr qsizetype kChunk = 55;
    static constexpr std::chrono::milliseconds kBumpPeriod{10000};

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    bool SetAntenna(QString* error = nullptr) override;
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool QueryBaseInfo() override { return true; }
    bool RequestSatellites() override { return true; }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool, bool) override { return true; }
    bool SetOutputMode(int rateCode) override;
    bool GetLoggingStatus(QString& file) override;
    bool MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& description) override;
    bool GetSourceTable() override { return SharedGetSourceTable(); }
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool StartRoverLink(LinkOperation operation) override;
    /// The receiver's own radio is read and programmed through the controller.
    [[nodiscard]] bool HasRadioSettings() const override
    {
        return settings().correctionMode == CorrectionLink::Radio;
    }
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    /// The receiver is not asked: the position its base was started on, as sent.
    [[nodiscard]] std::optional<G2DataPosGeod> QueryBasePosition() override { return m_basePosition; }
    [[nodiscard]] bool Flag37() override { return true; }
    [[nodiscard]] int GetCapabilities() override;
    bool WriteCorrections(QByteArrayView bytes) override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;
    void StreamInterrupted() override;

    /// A controller frame to `destination` with the routing of the profile's port.
    [[nodiscard]] QByteArray frame(QByteArrayView code, quint8 destination, QByteArrayView data) const;
    CommandResult SendFrame(QByteArrayView code, quint8 destination, QByteArrayView data, int timeout = -1,
                            int attempts = 1);
    /// The '@' frame of a module command.
    [[nodiscard]] static QByteArray BuildModemFrame(quint8 id, QByteArrayView payload);
    [[nodiscard]] static QByteArray BuildEventRecord(quint8 type, quint32 week, double seconds,
                                                     const G2DataPosGeod& position, QByteArrayView data);
    [[nodiscard]] static QByteArray BuildGsofOutputRecord(quint8 subRecordType, int rateCode);
    /// An STX application-file packet holding `records`; empty when they do not fit one packet.
    [[nodiscard]] static QByteArray BuildAppFilePacket(QByteArrayView records, bool withFileHeader = true);
    bool ProgramOutputs();
    bool DisableBaseOutputs(quint8 port);

    [[nodiscard]] Board board() const { return m_board; }
    [[nodiscard]] int radioKind() const { return m_radioKind; }
    [[nodiscard]] int outputCountdown() const { return m_countdown; }

private:
    bool parseFrame(QByteArrayView frame, QByteArrayView pending, CommandResult& result);
    void parseOutput(QByteArrayView data);
    void parseMetered(QByteArrayView data);
    void parseStx(QByteArrayView packet);
    void parseGsof(QByteArrayView report);
    void parseLog(QByteArrayView bytes);
    void parseSentence(QByteArrayView line);
    bool parseIdentification(QByteArrayView data, CommandResult& result);
    bool parseModule(QByteArrayView data, CommandResult& result);
    /// The radio's read-backs into the radio record; false for another reply.
    bool parseRadio(quint8 id, QByteArrayView data);
    /// Programs the radio from the radio record; false when the record lacks a value or the radio refused.
    bool programRadio();
    void completeItem();
    CommandResult sendBoardText(QByteArrayView text, int timeout = -1);
    CommandResult sendModule(quint8 id, QByteArrayView payload, int timeout = -1, int attempts = 1);
    CommandResult sendAppFile(QByteArrayView records);
    bool startModemNtrip();
    /// Routes the corrections: the frames that every link but the modem begins with; the failures.
    int selectLink(quint8 source, quint8 port);

    void bumpLoop();
    void signalBump(int event);

    std::atomic<Board> m_board = Board::Unknown;
    std::atomic<int> m_radioKind = 0;
    std::atomic<int> m_countdown = 0;
    std::atomic<int> m_expectedModuleState = -1;
    /// Set by the sending thread, taken by the parser: a new request begins afresh.
    std::atomic<bool> m_resetAccumulation = false;
    std::atomic<bool> m_resetIdentification = false;

    // The parser's own state: the port's thread only.
    DollarFrame::Splitter m_splitter;
    QByteArray m_accumulated;
    int m_accumulatedKind = 0;
    QByteArray m_pages;
    QByteArray m_identification;
    int m_identificationPart = 0;
    std::vector<int> m_usedPrns;
    NmeaSatellites m_satellites;

    QDateTime m_occupationStart;
    std::optional<G2DataPosGeod> m_basePosition;
    QString m_baseStation;

    std::mutex m_bumpMutex;
    std::condition_variable m_bumpWake;
    int m_bumpEvents = 0;
    std::thread m_bumpThread;
};
