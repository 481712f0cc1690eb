#pragma once

#include "instrument/ts/TsPart.h"

#include <array>

/// A reading near `aim`, the angles and slope distance to a design point, as a demonstration instrument would
/// give it while the point is staked: each of the three `draws`, from 0 to 1, gives an error e = 1.2 t r - t,
/// with t 1.2 times the stake `tolerance`, that moves the angles by the angle that e subtends at the slope
/// distance and the distance by e. The tolerance and the distance are in the same unit.
[[nodiscard]] Shot nearStakeShot(const Shot& aim, double tolerance, const std::array<double, 3>& draws);

/// Takes one observation: by the model's commands, from the readings it pushes, or from the user.
class TsMeasurer : public TsPart {
public:
    using TsPart::TsPart;

    MeasureKind defaultKind = MeasureKind::Distance;

    std::optional<Shot> Measure(MeasureKind kind, CProgressWnd* progress, bool fineAdjust);
    [[nodiscard]] int modelTimeout() const;
    /// Whether a streaming model's last reading is too old to be used.
    [[nodiscard]] bool isStreamStale() const;

private:
    /// One measurement under way. Its steps return false after reporting why.
    struct Job {
        bool wantsDistance;
        CProgressWnd* progress;
        bool fineAdjust;
        TsReading reading;
    };

    bool enterManually(Job& job);
    /// While a point is staked with the demonstration instrument: a reading near it to offer.
    [[nodiscard]] static std::optional<Shot> demoStakeReading();
    bool takePushed(Job& job);
    bool startPushing(Job& job);
    void awaitFirstReading();
    bool command(Job& job);
    bool searchFirst(Job& job);
    bool aim(Job& job);
    bool runSteps(Job& job);
    bool ReadAngles(Job& job);
    bool MeasureDistance(Job& job);
    bool MeasureFull(Job& job);
    bool prepareDistance(Job& job);
    std::optional<Shot> complete(const Job& job);
    [[nodiscard]] int distanceTimeout() const;
};
