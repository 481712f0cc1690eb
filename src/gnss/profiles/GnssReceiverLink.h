#pragma once

#include "gnss/base/G2Types.h"
#include "gnss/data/G2DataLBandConfig.h"
#include "gnss/data/G2DataRadioConfig.h"
#include "gnss/profiles/G2ReceiverControl.h"

class G2Base;

/// The profile pages' way to the GNSS manager and its connected receiver: before each link task the driver
/// gets the settings of the current profile as the pages left it. UI thread only.
class GnssReceiverLink : public G2ReceiverControl {
public:
    [[nodiscard]] bool hasReceiver() const override;
    [[nodiscard]] bool IsReceiverActive() const override;
    bool Connect(QWidget* parent) override;
    void Disconnect() override;
    [[nodiscard]] bool HasTiltSensor() const override;
    bool SetAntenna(QString& error) override;
    void SetElevationMask() override;
    [[nodiscard]] bool isLinkRunning() const override;
    void clearLinkRunning() override;
    [[nodiscard]] bool isBaseStarted() const override;
    bool StartLink() override;
    bool StopLink() override;
    [[nodiscard]] bool AllowsTransformationMessages() override;
    void SetRoverInputFormat(int format) override;
    void ResetTransformationMessages() override;
    [[nodiscard]] std::vector<G2MobileDevice> MobileDevices() override;
    void SelectMobileDevice(int index) override;
    bool ReadRadio(structRadioSetupG2& setup) override;
    bool ProgramRadio(const structRadioSetupG2& setup) override;
    [[nodiscard]] bool AsksSourceTableChoice() const override;
    std::optional<std::vector<G2DataNTRIPMountpoint>> GetSourceTable(bool choice) override;
    bool CheckPositionForGGA(bool gga) override;
    bool ConnectMountpoint() override;

    /// The driver's radio record as the radio page's set-up record, and the page's choices back into it.
    [[nodiscard]] static structRadioSetupG2 setupOf(const G2DataRadioConfig& radio);
    static void applySetup(const structRadioSetupG2& setup, G2DataRadioConfig& radio);
    /// The same for an L-band beam that the driver keeps in its L-band record: frequency and rate.
    [[nodiscard]] static structRadioSetupG2 setupOf(const G2DataLBandConfig& lband);
    static void applySetup(const structRadioSetupG2& setup, G2DataLBandConfig& lband);

private:
    /// The connected driver with the current profile's settings; null without one.
    G2Base* driver() const;
    /// The same for an operation on the receiver's radio; null without one; a driver that cannot
    /// is said.
    G2Base* radioDriver() const;
};
