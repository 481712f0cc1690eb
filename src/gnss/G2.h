#pragma once

#include "gnss/base/G2Base.h"
#include "services/GnssBase.h"

#include <QObject>

#include <memory>

class CGPSPosition;

/// The GNSS manager: it makes the driver for the current receiver, connects and disconnects it, converts
/// each epoch to the grid and hands it on, by value, to whoever listens. One for the run; UI thread only.
class G2 : public QObject, public GnssBase {
    Q_OBJECT

public:
    /// An epoch older than this, or a receiver that has fallen silent, gives no current position.
    static constexpr std::chrono::milliseconds kStaleAfter{3000};

    G2();
    ~G2() override;
    [[nodiscard]] static G2* find() { return static_cast<G2*>(GnssBase::find()); }
    [[nodiscard]] static G2& instance() { return static_cast<G2&>(GnssBase::instance()); }

    /// What the next Connect uses; the profile code fills it from the current profile.
    void setReceiverSettings(const G2ReceiverSettings& settings) { m_settings = settings; }
    [[nodiscard]] const G2ReceiverSettings& receiverSettings() const { return m_settings; }
    /// The settings of the demo receiver: the shipped track, played over and over.
    [[nodiscard]] static G2ReceiverSettings demoSettings();

    /// Creates the driver and runs its connection behind a wait box, which reports a failure. With
    /// `showProgress` false it runs on this thread with no box and leaves the failure in `error`.
    bool Connect(bool showProgress = true, QString* error = nullptr);
    /// Stops the stream with `mode` 1, forgets the driver. Harmless when not connected.
    bool Disconnect(int mode = 1);
    [[nodiscard]] G2Base* driver() const { return m_driver.get(); }

    /// The latest epoch; false without a driver.
    bool GetData(G2Data& data) const;
    /// The latest epoch if it is current: the receiver sends, and the epoch is younger than kStaleAfter.
    [[nodiscard]] std::optional<G2Data> currentEpoch() const;
    /// 1 when the flag is not set; else whether the receiver has a position to send a caster.
    [[nodiscard]] bool CheckPositionForGGA(bool needed) const;


    // GnssBase
    [[nodiscard]] bool isConnected() const override { return m_driver != nullptr; }
    [[nodiscard]] bool IsReceiverActive() const override;
    [[nodiscard]] QString receiverText() const override;
    [[nodiscard]] QString GetSolutionText(int solution, bool shortForm = false) const override;
    [[nodiscard]] QDateTime epochTime() const override { return m_latest.position.time; }
    [[nodiscard]] double GetAntennaHeight(AntennaHeightKind kind) const override;
    void setEnteredAntennaHeight(double metres) override;
    [[nodiscard]] std::optional<RtcmTransformationUse> rtcmTransformation() override { return std::nullopt; }
    [[nodiscard]] bool acceptsSeedPosition() const override { return false; }
    bool SetSeedPosition(const G2DataPosGeod& position) override;
    bool OnGNSSCommand(GnssCommand command) override;
    [[nodiscard]] G2DataPosGeod measuredPosition() const override { return m_measuredPosition; }

signals:
    /// A new epoch with its grid position, or news without one (`newPosition` false).
    void epochArrived(const G2Data& data, bool newPosition);
    /// Connected, disconnected, or the stream stopped or resumed.
    void receiverStateChanged();

private:
    void onEpoch(G2Data data, bool newPosition);
    void convertToGrid(G2Data& data) const;
    void deriveMotion(G2Data& data) const;

    G2ReceiverSettings m_settings;
    std::unique_ptr<G2Base> m_driver;
    G2Data m_latest;
    G2Data m_previous;
    std::chrono::milliseconds m_latestAt{};
    double m_enteredAntennaHeight = 0.0;
    G2DataPosGeod m_measuredPosition;
};
