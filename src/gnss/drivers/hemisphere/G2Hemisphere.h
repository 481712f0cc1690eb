#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/NmeaEpoch.h"
#include "gnss/drivers/common/NmeaSatellites.h"

/// The first-generation receivers of the make: run by "$J" text commands, each acknowledged by "$>" or by
/// its own "$>J..." reply, and streaming NMEA with the "$RD1" L-band diagnostic. Corrections come from SBAS
/// or the L-band service, each a receiver application of its own that the driver switches to.
///
/// An epoch is published at GST, which the receiver sends after its GGA: without GST no position reaches the
/// program.
class G2Hemisphere : public G2Base {
public:
    explicit G2Hemisphere(const G2ReceiverSettings& settings);
    ~G2Hemisphere() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Hemisphere)

    /// The receiver takes no elevation mask above this, degrees.
    static constexpr unsigned kMaxElevationMask = 60;
    /// The receiver restarts into another application; it answers again after this.
    static constexpr std::chrono::milliseconds kApplicationSwitch{3000};
    /// How long the link may stay silent, the receiver streaming once a second.
    static constexpr std::chrono::seconds kInactivityLimit{5};

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    bool SetAntenna(QString* = nullptr) override { return true; }
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool QueryBaseInfo() override;
    bool QueryLBandStatus() override { return QueryBaseInfo(); }
    /// The L-band beam's frequency and rate, read and programmed while the L-band link is the profile's.
    [[nodiscard]] bool HasLBandConfig() const override
    {
        return settings().correctionMode == CorrectionLink::LBand;
    }
    bool GetLBandConfig() override;
    bool SetLBandConfig() override;
    bool RequestSatellites() override { return true; }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool, bool) override { return true; }
    /// The board keeps no base or rover work to leave.
    bool ClearWorkMode() override { return true; }
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int) override { return true; }
    /// Nothing to set: the model serves rovers only.
    bool StartBase(const G2DataPosGeod&, const QString&) override { return true; }
    [[nodiscard]] int GetCapabilities() override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;

    /// Sends the mask, degrees; false for one above kMaxElevationMask or when the receiver refused it.
    bool SetElevationMaskValue(int degrees);
    /// The applications the receiver reported, -1 before it did.
    [[nodiscard]] int currentApplication() const { return m_currentApplication; }
    [[nodiscard]] int lbandApplication() const { return m_lbandApplication; }
    [[nodiscard]] int sbasApplication() const { return m_sbasApplication; }

private:
    bool parseReply(QByteArrayView line);
    void parseApplications(QByteArrayView line);
    void parseIdentity(QByteArrayView line);
    void parseBeam(QByteArrayView line);
    void parseSubscription(QByteArrayView line);
    void parseSentence(QByteArrayView line);
    void parseDiagnostic(QByteArrayView line);
    /// Switches to the application `number` and sends `source`, its differential source; Pass when both
    /// took.
    CommandResult switchApplication(int number, QByteArrayView source);

    NmeaEpoch m_nmea;
    NmeaSatellites m_satellites;
    std::atomic<int> m_currentApplication = -1;
    std::atomic<int> m_lbandApplication = -1;
    std::atomic<int> m_sbasApplication = -1;
    std::atomic<bool> m_outputOn = false;
};
