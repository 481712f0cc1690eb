#pragma once

#include "services/G2DataStatistics.h"
#include "services/Service.h"

#include <QDateTime>
#include <QString>

#include <optional>

class CRTCMTransformaitonMessages;

/// What the GNSS measure button does. The numbers are those of the observation strip's modes.
enum class GnssCommand {
    Point = 15,
    Stake = 17,
    CheckShot = 26,
    Topo = 32,
    PositionOnly = 33, ///< Stores nothing; see GnssBase::measuredPosition().
    Continuous = 34,
    Offset = 35,
    TiltOffset = 36,
    TiltObservation = 37,
    Shake = 38,
    ControlPoint = 39,
    ControlPosition = 40,
    BaseOnKnownPoint = 41,
    BaseAutonomous = 42,
    BaseAutonomousLocal = 43,
    AutoStorePoint = 44,
};

/// The RTCM transformation messages of the running correction link, and which groups to apply.
struct RtcmTransformationUse {
    CRTCMTransformaitonMessages* messages = nullptr;
    bool datum = false;
    bool projection = false;
    bool geoid = false;
};

/// The GNSS manager as the folders below it see it. For the UI thread only.
class GnssBase : public Service<GnssBase> {
public:
    virtual ~GnssBase() = default;

    [[nodiscard]] virtual bool isConnected() const = 0;
    /// True while data flows from the connected receiver.
    [[nodiscard]] virtual bool IsReceiverActive() const = 0;
    /// Make and model of the current profile's receiver.
    [[nodiscard]] virtual QString receiverText() const = 0;
    /// The name of a Solution class.
    [[nodiscard]] virtual QString GetSolutionText(int solution, bool shortForm = false) const = 0;
    /// The time of the latest epoch, UTC; invalid without one.
    [[nodiscard]] virtual QDateTime epochTime() const = 0;

    /// The current profile's antenna height in metres.
    [[nodiscard]] virtual double GetAntennaHeight(AntennaHeightKind kind) const = 0;
    /// False when the profile's antenna or its measure-to point is unknown: the height as entered is then
    /// taken as vertical to the mark, with no offsets.
    [[nodiscard]] virtual bool appliesAntennaModel() const = 0;
    /// Sets the height as entered, in the current profile and its stored copy.
    virtual void setEnteredAntennaHeight(double metres) = 0;

    /// Nothing unless a correction link runs and the profile asks for its transformation messages.
    [[nodiscard]] virtual std::optional<RtcmTransformationUse> rtcmTransformation() = 0;

    [[nodiscard]] virtual bool acceptsSeedPosition() const = 0;
    virtual bool SetSeedPosition(const G2DataPosGeod& position) = 0;

    /// Runs a measurement with its dialogs; false when it was refused or cancelled.
    virtual bool OnGNSSCommand(GnssCommand command) = 0;
    /// The result of the last GnssCommand::PositionOnly.
    [[nodiscard]] virtual G2DataPosGeod measuredPosition() const = 0;

    /// True while GnssCommand::Continuous stores the rover's positions as it moves.
    [[nodiscard]] virtual bool isContinuousStoring() const { return false; }
    /// Stops continuous storing; harmless when it does not run.
    virtual void EndContinuousStoring() {}
};
