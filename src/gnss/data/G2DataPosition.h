#pragma once

#include "gnss/data/G2DataTilt.h"
#include "platform/base/Strings.h"
#include "services/G2DataStatistics.h"

#include <QDateTime>

#include <array>
#include <optional>

/// Which clock a receiver's epoch time was given in.
enum class TimeBase { Utc = 1, Gps = 2 };

/// Seconds by which GPS time runs ahead of UTC, unless a setting says otherwise.
inline constexpr int kDefaultLeapSeconds = 18;

/// One epoch's position as a receiver reported it: WGS84 degrees and metres above the ellipsoid, at the
/// ground mark once the antenna height has been taken off.
struct G2DataPosition {
    QDateTime time; ///< UTC; invalid until the receiver has told the time
    TimeBase timeBase = TimeBase::Utc;
    int leapSeconds = 0;    ///< taken off the receiver's GPS time to give `time`
    G2DataPosGeod geodetic; ///< with the receiver's north, east and vertical deviations
    bool hasDeviations = false;
    int solution = Solution::None;
    int satellites = 0;
    double pdop = 0.0; ///< 0 while unknown

    /// The antenna height that was taken off `geodetic.height`, in metres; nothing while the height is still
    /// that of the antenna.
    std::optional<double> antennaHeightApplied;
    AntennaHeightKind antennaHeightKind = AntennaHeightKind::PhaseCentre;
    /// The receiver gave its altitude above its geoid without the geoid's separation: `geodetic.height` holds
    /// that altitude until the GNSS manager places it on the ellipsoid.
    bool heightAboveGeoid = false;
    /// Why `geodetic.height` is undefined, for the surveyor; empty while it is known.
    QString heightNote;

    std::optional<double> speed;  ///< over ground, m/s
    std::optional<double> course; ///< degrees clockwise from true north

    std::array<double, 3> baseline{}; ///< dX, dY, dZ to the reference station, metres
    std::array<double, 9> covariance{};
    int status = 0; ///< the make's own status word
    /// The pole's tilt and heading from the receiver's sensor, with its warning or error.
    GnssTiltReading tilt;

    /// The grid position of the epoch in metres; nothing when it could not be converted.
    std::optional<G2DataPosGrid> grid;

    [[nodiscard]] bool hasPosition() const { return solution != Solution::None; }
    [[nodiscard]] bool HasTiltWarning() const { return tilt.warning; }
    [[nodiscard]] QString GetTiltWarningText() const { return tilt.warningText; }
    [[nodiscard]] bool HasTiltError() const { return tilt.error; }
    [[nodiscard]] QString GetTiltErrorText() const { return tilt.errorText; }
    [[nodiscard]] QDateTime GetTime() const { return time; }
    [[nodiscard]] QString GetTimeBaseText() const { return timeBase == TimeBase::Gps ? u"GPS"_s : u"UTC"_s; }
    /// `time` in the given base; GPS time is turned into UTC with `leapSeconds`.
    void SetTime(const QDateTime& time, TimeBase base, int leapSeconds = kDefaultLeapSeconds);
    /// The time as the receiver told it, in the base that GetTimeBaseText names.
    [[nodiscard]] QDateTime GetTimeInBase() const { return time.addSecs(leapSeconds); }
    /// The direction in which the pole leans, in degrees clockwise from the sensor's heading: 360 minus the
    /// angle of atan2(tiltX, tiltY), below 360.
    [[nodiscard]] double GetTiltDirection() const;
    /// Moves the epoch from the ground mark below the antenna (the pole taken off vertically) to the tip of
    /// the leaning pole, whose length is the antenna height that was taken off, from the tilt and the
    /// heading; `heightOffset` (metres) is added to the height. Only when `apply`, the tilt and heading are
    /// valid, the antenna height was taken off, and it was not done for this epoch already. True when moved.
    bool ApplyTiltCorrection(bool apply, double heightOffset = 0.0);
};
