#pragma once

#include "instrument/ts/TsPart.h"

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
    bool takePushed(Job& job);
    bool startPushing(Job& job);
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
