#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/NmeaSatellites.h"
#include "platform/base/TextCatalogue.h"

#include <functional>

/// The second-generation receivers of the "$J" command set, and the boards of other makes built on it.
/// Positions come in the receiver's binary message 1 ("$BIN", checked by its sum), an epoch each; NMEA adds
/// the deviations, the station and the satellites. Corrections come from the controller's internet link or
/// a second controller port, passed to the receiver's own port unchanged, from its L-band service, or, on the
/// card model, from the built-in GSM modem or UHF radio behind its third port, which the driver reaches by
/// relayed commands; a base sends them on its ports or by that radio.
class G2Hemisphere2 : public G2Base {
public:
    explicit G2Hemisphere2(const G2ReceiverSettings& settings);
    ~G2Hemisphere2() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Hemisphere2)

    static constexpr unsigned kMaxElevationMask = 60;
    static constexpr std::chrono::milliseconds kRtkStatusPeriod{1000};

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    bool SetBaudRate(int baud) override;
    bool SetAntenna(QString* = nullptr) override { return true; }
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool RequestSatellites() override;
    /// With the L-band link: the beam, the identity and the subscription.
    bool QueryBaseInfo() override;
    bool QueryLBandStatus() override { return QueryBaseInfo(); }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool, bool) override { return true; }
    /// "$JHP,STATIC,YES" for a static start of the position engine, "$JHP,STATIC,NO" for a moving one.
    bool SetStaticInit(bool staticStart) override;
    /// The base and rover work end with the link and the output; nothing is left to clear.
    bool ClearWorkMode() override { return true; }
    bool SetConstellations(int constellations) override;
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    bool StartRoverLink(LinkOperation operation) override;
    /// The card model's built-in UHF radio, when the profile's radio link uses it.
    [[nodiscard]] bool HasRadioSettings() const override;
    /// Whether the receiver takes its satellite service's corrections: the L-band record's service switch.
    [[nodiscard]] bool HasLBandConfig() const override;
    bool GetLBandConfig() override;
    bool SetLBandConfig() override;
    /// The L-band beam in the L-band record: its frequency and bit rate, as the receiver uses them (read) or
    /// as the record chooses (0 automatic, 1 the user's frequency, or a listed beam's).
    bool ReadLBandBeam();
    bool SetLBandBeam();
    [[nodiscard]] std::optional<int> GetConstellations() override;
    bool SetSeedPosition(const G2DataPosGeod& position, bool use) override;
    /// Restarts the RTK engine, or for L-band the precise-positioning engine.
    bool ResetRTKEngine() override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] std::optional<G2DataPosGeod> QueryBasePosition() override;
    [[nodiscard]] int GetCapabilities() override;
    bool WriteCorrections(QByteArrayView bytes) override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;

    // Raw recording in the receiver: on the card model's data card, on the others' flash.
    bool QueryMemory() override;
    bool ListFiles() override;
    bool GetLoggingStatus(QString& file) override;
    /// Records into `file` with ".bin" appended; false, with the file closed again, when the receiver
    /// refused.
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool StopRawLogging() override;
    /// "*" deletes every listed file.
    bool DeleteFiles(const QByteArray& name, int position) override;
    /// Whether a storage answers; the flash of the models without a card never does.
    bool QueryStorageConnected();
    /// The name the last recording start used.
    [[nodiscard]] QByteArray recordingName() const;

    /// Above kMaxElevationMask nothing is sent and the mask stands; false when the receiver refused it.
    bool SetElevationMaskValue(int degrees);
    /// The receiver port that the controller is on, as the receiver named it ("PORTA", ...).
    [[nodiscard]] QByteArray replyPort() const;
    /// Switches the card model's UHF radio on (and waits until it answers) or off; the number of commands
    /// that failed, 0 for success.
    int SetRadioPower(bool on);

    /// The GSM modem's state as its last status reply gave it.
    struct GsmStatus {
        int state = 0;
        int link = 0;
        int third = 0;
    };
    [[nodiscard]] GsmStatus gsmStatus() const;

    static constexpr quint32 kCardModel = 0x00040004;
    /// The radio model of the card model's built-in UHF radio.
    static constexpr int kInternalRadio = 0x1000000;
    static constexpr int kGsmPolls = 90;
    static constexpr int kDirectPolls = 45;
    static constexpr int kMountpointPolls = 30;

private:
    void parseBinary(QByteArrayView message);
    bool parseText(QByteArrayView text, CommandResult& result);
    void parseSentence(QByteArrayView text);
    /// The replies of the modem and radio behind port C; nothing when `text` is none of them.
    std::optional<CommandResult> parseRelayed(QByteArrayView text, const QByteArray& pending);
    std::optional<CommandResult> parseRadio(QByteArrayView text);
    void parseBeam(QByteArrayView text, const QByteArray& pending, bool sent);
    void parseSubscription(QByteArrayView text);
    /// The RTK engine's state of "$PSAT,RTKSTAT": the correction record's two status texts.
    void parseRtkStatus(QByteArrayView text);
    /// The L-band diagnostics: tracked frequency, lock and signal level.
    void parseDiagnostic(QByteArrayView text);
    /// The common RTK set-up: the number of counted commands that failed.
    int setUpRtk();
    /// Brings the card's modem onto the network, and for a direct TCP link to its server.
    bool connectGsm();
    /// Polls the modem's status up to `polls` times until `done` holds; false on a modem error unless
    /// `direct`. The wait box shows the stage of each state, or `waiting` for every one when it is given.
    bool pollGsm(int polls, const std::function<bool(const GsmStatus&)>& done, bool direct,
                 std::optional<TextId> waiting = std::nullopt);
    bool startLBandService();
    /// A receiver port for corrections, told the rate when it is a serial one.
    int routeCorrections();
    /// Where a rover takes the corrections of the controller's internet link: on the port the controller
    /// talks on, or through the profile's internet data port into the receiver's correction port. The
    /// number of commands that failed; 1 as well when the data port cannot be opened.
    int routeInternetCorrections();
    [[nodiscard]] bool forwardsOverControllerLink() const;
    [[nodiscard]] QByteArray storagePrefix() const;
    [[nodiscard]] QByteArray recordingPort() const;
    std::optional<CommandResult> parseStorage(QByteArrayView text, const QByteArray& pending);
    [[nodiscard]] bool isModel(std::initializer_list<quint32> models) const;

    NmeaSatellites m_satellites;
    mutable std::mutex m_fieldsMutex;
    QByteArray m_replyPort;
    GsmStatus m_gsm;
    std::atomic<bool> m_storageConnected = false;
    std::atomic<bool> m_listing = false;
    std::atomic<int> m_reportedConstellations = 0;
    QByteArray m_recordedFile; ///< guarded by m_fieldsMutex
    QByteArray m_recordingName;
    /// The beams the receiver listed, in its order.
    std::vector<G2DataLBandConfig::Beam> m_beams;
    std::optional<G2DataPosGeod> m_localBase; ///< the receiver's own base position; guarded by m_fieldsMutex
    std::optional<double> m_lastAge;
    CGPSSerial m_correctionOutput; ///< the internet data port, to the receiver's correction port
};
