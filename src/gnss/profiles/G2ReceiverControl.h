#pragma once

#include "gnss/data/G2DataNTRIPSourcetable.h"
#include "gnss/profiles/structRadioSetupG2.h"
#include "services/Service.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

/// A modem that a receiver reports it can use for its correction link.
struct G2MobileDevice {
    QString name;
    bool usable = false;   ///< may be chosen as the link's modem
    bool selected = false; ///< the receiver's choice
    bool sim = false;      ///< needs the SIM settings
};

/// What the profile pages ask of the GNSS manager and its connected receiver. The manager provides it;
/// while it does not exist, or no receiver is connected, the pages say so instead of acting. UI thread only.
class G2ReceiverControl : public Service<G2ReceiverControl> {
public:
    virtual ~G2ReceiverControl() = default;

    /// A receiver driver exists: a receiver is connected.
    [[nodiscard]] virtual bool hasReceiver() const = 0;
    /// Data flows from the connected receiver.
    [[nodiscard]] virtual bool IsReceiverActive() const = 0;
    /// Connects the receiver of the current profile; reports its own failures.
    virtual bool Connect(QWidget* parent) = 0;
    virtual void Disconnect() = 0;
    [[nodiscard]] virtual bool HasTiltSensor() const = 0;
    /// Gives the receiver the profile's antenna; false with the receiver's reason, when it gave one.
    virtual bool SetAntenna(QString& error) = 0;
    /// Gives the receiver the elevation mask of the active tolerance mode.
    virtual void SetElevationMask() = 0;

    // The correction link
    [[nodiscard]] virtual bool isLinkRunning() const = 0;
    virtual void clearLinkRunning() = 0;
    /// For a reference profile: a base start dialog has started the base.
    [[nodiscard]] virtual bool isBaseStarted() const = 0;
    /// Starts the link of the current profile under a wait box; false when it failed, which it reported.
    virtual bool StartLink() = 0;
    virtual bool StopLink() = 0;
    /// Whether RTCM transformation messages can come over the present link.
    [[nodiscard]] virtual bool AllowsTransformationMessages() = 0;
    virtual void SetRoverInputFormat(int format) = 0;
    /// Forgets the transformation messages received, so they are collected afresh over a new link.
    virtual void ResetTransformationMessages() = 0;

    /// The modems that the connected receiver reports; empty when it reports none.
    [[nodiscard]] virtual std::vector<G2MobileDevice> MobileDevices() = 0;
    /// Makes one of them the receiver's choice.
    virtual void SelectMobileDevice(int index) = 0;
    /// Reads the set-up of the receiver's radio or L-band service under a wait box; false when it could not.
    virtual bool ReadRadio(structRadioSetupG2& setup) = 0;
    /// Programs it back; reports its own failure.
    virtual bool ProgramRadio(const structRadioSetupG2& setup) = 0;

    // NTRIP casters
    /// Whether the receiver wants the user asked before the source table is fetched.
    [[nodiscard]] virtual bool AsksSourceTableChoice() const = 0;
    /// Fetches the caster's source table under a wait box; nothing when it failed, which it reported.
    virtual std::optional<std::vector<G2DataNTRIPMountpoint>> GetSourceTable(bool choice) = 0;
    /// True unless `gga` is set and the receiver has no position to send; then it says so.
    virtual bool CheckPositionForGGA(bool gga) = 0;
    /// Connects to the profile's stored mount point under a wait box; reports its own failures.
    virtual bool ConnectMountpoint() = 0;
};
