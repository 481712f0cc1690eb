#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/G2CorrectionServerList.h"
#include "platform/geometry/Coord.h"
#include "services/GnssBase.h"

#include <QObject>

#include <functional>
#include <memory>

class CGPSPosition;

/// The GNSS manager: it makes the driver for the current receiver, connects and disconnects it, converts
/// each epoch to the grid and hands it on, by value, to whoever listens. One for the run; UI thread only.
class G2 : public QObject, public GnssBase {
    Q_OBJECT

public:
    /// What a profile's `Port.Baud` may hold besides a rate.
    static constexpr int kModelBaud = 0;
    static constexpr int kAutomaticBaud = 1;

    /// An epoch older than this, or a receiver that has fallen silent, gives no current position.
    static constexpr std::chrono::milliseconds kStaleAfter{3000};

    G2();
    ~G2() override;
    [[nodiscard]] static G2* find() { return static_cast<G2*>(GnssBase::find()); }
    [[nodiscard]] static G2& instance() { return static_cast<G2&>(GnssBase::instance()); }

    /// The profiles, each kind's selection and the model and antenna tables; its sections of the settings
    /// file are attached while the manager lives.
    [[nodiscard]] CGPSConfig& config() { return m_config; }
    [[nodiscard]] const CGPSConfig& config() const { return m_config; }
    /// The default profile and the sample profiles.
    void ResetDefaults();

    /// Uses these settings for the next Connect in place of the current profile's.
    void setReceiverSettings(const G2ReceiverSettings& settings) { m_override = settings; }
    /// What Connect uses: the override, else the current profile of the program's instrument type.
    [[nodiscard]] G2ReceiverSettings receiverSettings();
    /// Those of the connected receiver.
    [[nodiscard]] const G2ReceiverSettings& connectedSettings() const { return m_settings; }
    /// What a driver needs of a profile. A demo profile plays the shipped track.
    [[nodiscard]] G2ReceiverSettings settingsOf(const structProfileG2& profile) const;

    /// What makes the driver for a receiver: the driver table's CreateDriver unless set, as a simulator of
    /// a make does. An empty one restores the table.
    using DriverFactory = std::function<std::unique_ptr<G2Base>(const G2ReceiverSettings&)>;
    void setDriverFactory(DriverFactory factory) { m_driverFactory = std::move(factory); }

    /// Selects the profile of the program's instrument type, creates the driver and runs its connection
    /// behind a wait box, which reports a failure. With `showProgress` false it runs on this thread with no
    /// box and leaves the failure in `error`.
    bool Connect(bool showProgress = true, QString* error = nullptr);
    /// Stops the stream with `mode` 1, forgets the driver. Harmless when not connected.
    bool Disconnect(int mode = 1);
    [[nodiscard]] G2Base* driver() const { return m_driver.get(); }

    /// The latest epoch; false without a driver.
    bool GetData(G2Data& data) const;
    /// The latest epoch if it is current: the receiver sends, and the epoch is younger than kStaleAfter.
    [[nodiscard]] std::optional<G2Data> currentEpoch() const;
    /// Where the map draws an epoch: its position in the project's coordinates and unit; nothing without a
    /// fix or a grid position.
    [[nodiscard]] std::optional<Coord3> mapPosition(const G2Data& data) const;
    /// Whether a base can be set up on the receiver: one is connected and sends no corrections yet. While
    /// its base sends them, how it was started stands until the link is stopped.
    [[nodiscard]] bool IsBaseReady() const { return m_driver && !m_driver->isLinkActive(); }
    /// 1 when the flag is not set; else whether the receiver has a position to send a caster.
    [[nodiscard]] bool CheckPositionForGGA(bool needed) const;

    [[nodiscard]] G2CorrectionServerList& correctionServers() { return m_servers; }

    // GnssBase
    [[nodiscard]] bool isConnected() const override { return m_driver != nullptr; }
    [[nodiscard]] bool IsReceiverActive() const override;
    [[nodiscard]] QString receiverText() const override;
    [[nodiscard]] QString GetSolutionText(int solution, bool shortForm = false) const override;
    [[nodiscard]] QDateTime epochTime() const override { return m_latest.position.time; }
    [[nodiscard]] double GetAntennaHeight(AntennaHeightKind kind) const override;
    [[nodiscard]] bool appliesAntennaModel() const override { return m_config.appliesAntennaModel(); }
    void setEnteredAntennaHeight(double metres) override;
    /// The connected driver's messages while its correction link runs and the current profile uses them.
    [[nodiscard]] std::optional<RtcmTransformationUse> rtcmTransformation() override;
    /// A receiver on its L-band link that reports the correction age: its precise solution takes a seed.
    [[nodiscard]] bool acceptsSeedPosition() const override;
    bool SetSeedPosition(const G2DataPosGeod& position) override;
    /// While continuous storing runs, any command stops it; GnssCommand::Continuous does nothing more.
    bool OnGNSSCommand(GnssCommand command) override;
    [[nodiscard]] bool isContinuousStoring() const override { return m_continuous.has_value(); }
    void EndContinuousStoring() override;
    /// The GNSS task menu; nothing while the screens are not there.
    void ShowTaskMenu();
    /// Centres the map on the current epoch's position in the project's coordinates; false without a
    /// current position or a map.
    bool PanMapToPosition() const;
    [[nodiscard]] G2DataPosGeod measuredPosition() const override { return m_measuredPosition; }

    /// Puts a position whose height the receiver gave above its geoid onto the ellipsoid, with the job's
    /// geoid model. Without a model, or outside it, the height becomes undefined and `heightNote` says why.
    static void PlaceOnEllipsoid(G2DataPosition& position);
    void setMeasuredPosition(const G2DataPosGeod& position) { m_measuredPosition = position; }

signals:
    /// A new epoch with its grid position, or news without one (`newPosition` false).
    void epochArrived(const G2Data& data, bool newPosition);
    /// Connected, disconnected, or the stream stopped or resumed.
    void receiverStateChanged();

private:
    /// Stops the driver's links before destroying it.
    void releaseDriver();
    /// Takes what the connected receiver cannot serve out of the configuration's model row, and adds what
    /// it serves beyond it.
    void applyReceiverOffer();
    void onEpoch(G2Data data, bool newPosition);
    void convertToGrid(G2Data& data) const;
    /// Puts a position that the receiver reduced with an antenna height since changed under the height in
    /// force now.
    void reduceWithHeightInForce(G2DataPosition& position) const;
    /// A sound for a change of the solution class.
    void announceSolution(const G2DataPosition& before, const G2DataPosition& now) const;
    /// The rover's track on the map.
    void showOnMap(const G2Data& data) const;
    void deriveMotion(G2Data& data) const;
    void journalHeightNote(const G2DataPosition& position);
    /// Starts continuous storing; false, having said why, without a receiver or a project.
    bool StartContinuousStoring();
    /// Stores `data` when the current tolerance mode accepts it and it lies far enough, or late enough,
    /// after the point stored last.
    void storeContinuously(const G2Data& data);
    [[nodiscard]] bool isDueForStoring(const G2Data& data) const;

    CGPSConfig m_config;
    G2CorrectionServerList m_servers;
    std::optional<G2ReceiverSettings> m_override;
    G2ReceiverSettings m_settings; ///< of the connected receiver
    std::unique_ptr<G2Base> m_driver;
    DriverFactory m_driverFactory;
    G2Data m_latest;
    G2Data m_previous;
    std::chrono::milliseconds m_latestAt{};
    G2DataPosGeod m_measuredPosition;
    QString m_journalledHeightNote;      ///< so that the journal tells each loss of the height once
    bool m_offerFollowsReceiver = false; ///< the driver's changes to the offer reach the model row
    bool m_measuring = false;            ///< a measurement dialog is open
    /// The point stored last while continuous storing runs: none before the first of the run.
    struct ContinuousRun {
        std::optional<G2DataPosition> lastStored;
    };
    std::optional<ContinuousRun> m_continuous;
    bool m_storingContinuously = false; ///< a point is being stored; epochs meanwhile are passed over
};
