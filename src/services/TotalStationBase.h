#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"
#include "services/Service.h"

#include <optional>

class COrientate;

/// The total-station driver as the folders below instrument/ see it. UI thread only.
class TotalStationBase : public Service<TotalStationBase> {
public:
    virtual ~TotalStationBase() = default;

    /// Whether the instrument is connected and answers.
    [[nodiscard]] virtual bool CheckLink() const = 0;
    /// Whether the setup in force is complete enough to reduce shots.
    [[nodiscard]] virtual bool IsStationSetUp() const = 0;
    /// True while the instrument finds the point by itself, as a 3D distance meter does.
    [[nodiscard]] virtual bool IsAutoLocationOn() const = 0;

    [[nodiscard]] virtual bool CanSearch() const = 0;
    /// The station of the setup in force.
    [[nodiscard]] virtual std::optional<Pnt> occupiedPoint() const = 0;

    /// Whether a motorised instrument is connected and set up.
    [[nodiscard]] virtual bool canTurnToPoint() const = 0;
    /// Aims at the current target standing on `point`, under a progress window. A failure has been shown.
    /// With `keepVertical` only the horizontal angle turns: the vertical angle is the one the instrument
    /// reads now, 90 degrees when it cannot read it.
    virtual bool turnToPoint(Coord3 point, bool keepVertical = false) = 0;

    /// The nameless point that `shot` reaches from `setup`, or from the setup in force, with the project's
    /// scale and corrections. None without a distance or an oriented setup; no elevation when the station has
    /// none. With `keep` the shot becomes the job's last shot.
    [[nodiscard]] virtual std::optional<Pnt> ReduceShot(const Shot& shot, bool keep = false,
                                                        const COrientate* setup = nullptr) = 0;
};
