#pragma once

#include "gnss/drivers/kerrow/G2KerrowFamily.h"
#include "gnss/drivers/kerrow/VrxBlocks.h"

#include "platform/base/Clock.h"

#include <QMutex>

#include <memory>
#include <mutex>

/// The first-generation receivers of the make: comma-separated text commands, each answered by "$R:" (or
/// "$R;") and a port prompt such as "COM3>", or refused by "$R?"; positions come as binary blocks, an epoch
/// at each end-of-epoch block. The receiver is given the antenna and reduces its heights itself.
///
/// Corrections of the controller's internet link leave by a second controller port, cabled to the board's
/// correction port: the command port stays a command port. The internal modem and UHF radio sit behind the
/// board's data ports: the driver routes its serial ports to them and talks to the modem in its own AT
/// commands, through whose TCP connections casters and servers are reached.
class G2Kerrow : public G2KerrowFamily {
public:
    explicit G2Kerrow(const G2ReceiverSettings& settings);
    ~G2Kerrow() override;
    Q_DISABLE_COPY_MOVE(G2Kerrow)

    bool Open() override;
    bool Configure() override;
    /// The antenna height, to the reference point for an antenna whose model the receiver holds (and then its
    /// report checked, `warning` filled when the receiver lacks the model), else to the phase centre.
    bool SetAntenna(QString* warning = nullptr) override;
    /// The receiver's 20-character code of the antenna of table id `antennaId`; "NULL" padded for none.
    [[nodiscard]] static QByteArray antennaModelCode(int antennaId);
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool StartOutput() override;
    bool SetConstellations(int constellations) override;
    [[nodiscard]] std::optional<int> GetConstellations() override;
    bool SetSeedPosition(const G2DataPosGeod& position, bool use) override;
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    /// The running base's position as the receiver holds it; nothing when no port sends corrections.
    [[nodiscard]] std::optional<G2DataPosGeod> QueryBasePosition() override;
    [[nodiscard]] int GetCapabilities() override;
    bool WriteCorrections(QByteArrayView bytes) override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;

    /// Sends `command` with CR LF, its verdict cleared first.
    CommandResult SendLine(QByteArrayView command, int timeoutSeconds = -1, int attempts = 1,
                           int pauseMs = 1000);
    bool SetRoverModes(QByteArrayView add, QByteArrayView remove) override;
    /// Restarts the navigation filter, and for most models the tracking, so that every satellite is
    /// acquired afresh.
    bool ResetRTKEngine() override;
    /// The two daisy-chain models handle several commands their own way.
    [[nodiscard]] bool isDaisyChainModel() const;
    /// The board port that carries corrections: "COM3" for profile port 0, else "COM2".
    [[nodiscard]] QByteArray correctionPort() const;
    [[nodiscard]] QByteArray roverModes() const;

    /// Routes the board's serial ports to its data ports, so that the controller talks straight to the
    /// internal modem or radio, or gives them back their saved modes; true when every command passed.
    bool RouteModemPorts(bool toDataPorts);
    /// Switches the internal modem on or off through the power controller, never two commands within 20 s.
    bool SwitchModemPower(bool on);
    /// Sets the three output lines that choose the internal device; true without action for a pattern
    /// other than 0-3.
    bool SetGpioLines(int pattern);
    /// Runs the rover link anew after the modem lost its connection; one at a time.
    int ReconnectThread();
    /// The modem the board has, by model: 1 the "at*e2" family, 2 one of the others (its kind follows from
    /// its answer), 0 none.
    [[nodiscard]] int modemFamily() const;
    /// 0 none known yet, 1 to 4 as the modem answered.
    [[nodiscard]] int modemKind() const { return m_modemKind; }

    // The profile's modem modes.
    static constexpr int kModemTcpClient = 4;
    static constexpr int kModemNtripServer = 16;
    static constexpr int kModemRelayServer = 64;
    static constexpr int kModemTcpServer = 128;

protected:
    CommandResult sendText(QByteArrayView command) override { return SendLine(command); }
    /// The internal radio that knows only its channel number.
    [[nodiscard]] bool reachesOwnRadio(int radio) const override { return radio == 0x800; }
    void underFieldsLock(const std::function<void()>& work) const override;
    /// The antenna goes into the log with its offsets, for the office's processing.
    [[nodiscard]] QList<QByteArray> loggingComments() const override
    {
        return {"setObserverComment, \"ANTENNA;ZLR_ZLR-3       NONE;0.114;0.094\""};
    }

private:
    struct PortModes {
        QByteArray input, output;
    };
    bool parseText(QByteArrayView text, CommandResult& result);
    void parseQueryReply(QByteArrayView text, QByteArrayView pending);
    void parsePower(QByteArrayView text);
    void parseBlock(QByteArrayView block, CommandResult& result, bool& recognised);
    /// Sends each, returning the number that did not pass.
    int sendAll(std::initializer_list<QByteArray> commands, int timeoutSeconds = -1);
    bool queryPowerController();
    bool restorePortModes();
    [[nodiscard]] PortModes portModes(int port) const;
    /// The correction output of a base, by the profile's format; the number of commands that failed.
    int startBaseOutput();
    /// The antenna height in force, measured to the antenna's reference point: that point stays at a fixed
    /// distance under the phase centre whatever height is entered.
    [[nodiscard]] double heightToReferencePoint() const;

    enum class OpenContext { Link, SourceTable, Mountpoint };
    void setModemTalk(bool on);
    bool wakeModem(int family);
    bool openModemTcp(const QString& address, int number, OpenContext context);
    bool loginTcpClient();
    bool familyOneSequence();
    bool familyTwoCall();
    bool familyFourCall();
    bool connectThroughModem(LinkOperation operation);
    bool modemSequence(LinkOperation operation);
    bool stopModem();
    bool modemSourceTable();
    bool startRadioLink(LinkOperation operation);
    /// Reads or sets the channel of the internal radio that knows only its channel number.
    bool accessChannelRadio(LinkOperation operation);
    /// Gives the board its ports back where the last link left them to an outside radio tool.
    void restorePortsFromRadioTool();
    /// The first error of an operation stands.
    void setModemError(TextId text);
    void setBasePortInput(const QByteArray& input);
    [[nodiscard]] QByteArray simReply() const;
    bool parseModemReply(QByteArrayView text, QByteArrayView pending, CommandResult& result);
    /// The internal radio's answer to a channel query or change.
    bool parseRadioChannel(QByteArrayView text, QByteArrayView pending, CommandResult& result);
    void parseReceivedText(QByteArrayView block);
    void startReconnect();
    void joinReconnect();

    VrxBlocks m_blocks;
    /// The controller port that the internet link's corrections leave by, to the receiver's correction port.
    CGPSSerial m_correctionOutput;
    std::atomic<int> m_replyStatus = int(CommandResult::NoReply);
    std::atomic<bool> m_configuring = false;
    /// The receiver took the antenna by its model and reduces from the reference point itself.
    std::atomic<bool> m_antennaKnown = false;
    /// What the receiver takes off its heights, as the height to the phase centre: the height it was last
    /// given, which a height entered since reaches only when the antenna is set again.
    std::atomic<double> m_heightTaken;
    bool m_portsLeftToRadioTool = false; ///< the operations' thread only
    /// Written by the parser, read by the operations: each guarded.
    mutable QMutex m_fieldsMutex;
    std::array<PortModes, 3> m_ports;
    int m_permitted = Constellation::Gps;

    // The internal modem.
    std::atomic<int> m_modemKind = 0;
    std::atomic<int> m_modemSignal = 0;
    std::atomic<Clock::Duration> m_lastModemPower{};
    std::atomic<bool> m_modemTalk = false; ///< the board's ports are routed to the modem
    std::atomic<bool> m_casterRequest = false;
    std::atomic<bool> m_reconnecting = false;
    std::atomic<bool> m_reconnectPending = false;
    std::atomic<bool> m_stopping = false;
    QByteArray m_simReply;               ///< guarded by m_fieldsMutex
    QByteArray m_basePortInput = "none"; ///< guarded by m_fieldsMutex
    QString m_modemAddress;              ///< guarded by m_fieldsMutex
    int m_modemPort = 0;                 ///< guarded by m_fieldsMutex
    std::mutex m_reconnectMutex;
    std::unique_ptr<QThread> m_reconnectThread;
};
