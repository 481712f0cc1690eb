#pragma once

#include "gnss/drivers/kerrow/G2KerrowFamily.h"
#include "gnss/drivers/kerrow/VrxBlocks.h"

#include <mutex>
#include <optional>

/// The second generation of the make: the same text commands and binary blocks as the first, spoken over
/// the receiver's own port (Bluetooth "BT01" or a cable), whose name it tells in its prompt. Commands for
/// the GNSS board behind it go with "fwd,Gnss_receiver,". Corrections come from a radio on its COM1 or the
/// controller's internet link through the same port, or by its cellular modem (a data call, a TCP link or an
/// NTRIP caster); a base sends on COM1 or by the modem.
class G2Kerrow2 : public G2KerrowFamily {
public:
    explicit G2Kerrow2(const G2ReceiverSettings& settings);
    ~G2Kerrow2() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Kerrow2)

    static constexpr std::chrono::milliseconds kWakeTime{250};

    bool Open() override;
    bool Configure() override;
    bool SetAntenna(QString* warning = nullptr) override;
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool StartOutput() override;
    bool SetConstellations(int constellations) override;
    bool SetSeedPosition(const G2DataPosGeod& position, bool use) override;
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] int GetCapabilities() override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;

    /// Sends `command` with CR LF, waking the port first while the internet link shares it.
    CommandResult SendLine(QByteArrayView command, int timeoutSeconds = -1);
    /// The same for the GNSS board behind the receiver's own controller.
    CommandResult SendForwarded(QByteArrayView command, int timeoutSeconds = -1);
    bool SetRoverModes(QByteArrayView add, QByteArrayView remove) override;
    bool SetSatelliteUsage();
    bool ResetRTKEngine() override;
    /// Connects the controller's port straight through to the device on COM1 (a radio to read or program), or
    /// gives both ports back the modes they had; true when every command passed.
    bool SetDaisyChain(bool on);
    /// The receiver port the controller talks to, as its prompt named it ("BT01"); empty before.
    [[nodiscard]] QByteArray portName() const;

    /// A password as the receiver takes it: its quotes, dollars, ampersands and commas in the receiver's own
    /// escapes, at most 199 bytes.
    [[nodiscard]] static QByteArray EscapeParameter(const QString& text);
    /// The modem's status as the receiver last reported it.
    struct CellularStatus {
        quint8 first = 0, second = 0;
        quint8 state = 0; ///< 0 off, 1 starting, 2 standing by, 3 connecting, 4 connected, 254 failed
        quint8 error = 0; ///< with state 254
    };
    /// Nothing before the first report, or when the parser holds it too long.
    [[nodiscard]] std::optional<CellularStatus> GetCellularStatus() const;

    // The profile's modem modes.
    static constexpr int kDataCall = 2;
    static constexpr int kTcpClient = 4;
    static constexpr int kNtripClient = 8; ///< its mount point is connected by ConnectMountpoint
    static constexpr int kTcpServer = 128;
    static constexpr int kDynamicDns = 256;
    static constexpr int kNtripServer = 512;

protected:
    CommandResult sendText(QByteArrayView command) override { return SendLine(command); }
    CommandResult sendToBoard(QByteArrayView command) override { return SendForwarded(command); }
    void underFieldsLock(const std::function<void()>& work) const override;

private:
    bool parseText(QByteArrayView text, CommandResult& result);
    void parseBattery(QByteArrayView block);
    void parseCellular(QByteArrayView block);
    void parseIpParameters(QByteArrayView text);
    bool setCorrectionBaud();
    /// The antenna height the receiver was given: to the reference point of an antenna it knows by its model,
    /// else to the phase centre.
    [[nodiscard]] double givenAntennaHeight() const;
    bool startCellular(LinkOperation operation);
    /// Until the modem is connected; false, with the reason in lastError(), when it failed or took too long.
    bool waitForCellular();
    /// The receiver port of the modem's corrections for a rover; empty for a mode that has none.
    [[nodiscard]] QByteArray modemInput() const;
    /// Sends each, returning the number that did not pass.
    int sendAll(std::initializer_list<QByteArray> commands);
    int forwardAll(std::initializer_list<QByteArray> commands);
    /// The base's output commands for the format on `port`; the number that failed, 1 for no format.
    int startBaseOutput(const QByteArray& port, QByteArray& input);

    VrxBlocks m_blocks;
    std::atomic<int> m_replyStatus = int(CommandResult::NoReply);
    mutable std::mutex m_fieldsMutex;
    QByteArray m_portName;
    QByteArray m_ipParameters;
    QString m_serverAddress; ///< where rovers reach the modem's server, as the receiver said
    struct PortModes {
        QByteArray input, output;
    };
    PortModes m_com1, m_bt01; ///< as the receiver gave them before the daisy chain
    static constexpr std::chrono::milliseconds kCellWait{100};
    mutable std::timed_mutex m_cellMutex;
    std::optional<CellularStatus> m_cell;
};
