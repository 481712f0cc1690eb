#pragma once

#include "gnss/data/G2Data.h"
#include "gnss/profiles/structToleranceG2.h"
#include "services/G2DataStatistics.h"

#include <chrono>
#include <vector>

/// The occupation of one point: judges each epoch against a tolerance mode and averages the accepted ones.
///
/// The real-time part accepts an epoch only when it meets every limit, in a fixed order whose first failure
/// becomes the status text; it is done when enough epochs were accepted and their weighted mean is precise
/// enough. The post-processing part times the occupation by the satellites in view. UI thread only.
class G2Occupation {
public:
    /// `referenceId` is the station the rover must take corrections from; -1 any.
    void StartOccupation(const structToleranceG2& tolerance, int referenceId = -1,
                         bool referenceProfile = false);
    /// Advances by one epoch and copies the statistics out. True when the occupation is complete: the
    /// real-time part is on and done, or the post-processing part is on and done.
    bool UpdateOccupation(const G2Data& epoch, G2DataStatistics& statistics, bool manualStart,
                          bool shake = false);
    [[nodiscard]] const G2DataStatistics& statistics() const { return m_statistics; }
    [[nodiscard]] const structToleranceG2& tolerance() const { return m_tolerance; }

    /// The weighted mean of `epochs` with its standard deviations; nothing for no epoch.
    [[nodiscard]] static std::optional<G2DataPosGeod> AverageEpochs(const std::vector<G2DataPosGeod>& epochs);

private:
    void updateRealTime(const G2Data& epoch, bool shake);
    [[nodiscard]] std::optional<QString> rejection(const G2Data& epoch) const;
    /// False when the mean or its grid position cannot be had; the status says which.
    bool accept(const G2Data& epoch);
    void updatePostProcessing(const G2Data& epoch, bool manualStart);

    structToleranceG2 m_tolerance;
    int m_referenceId = -1;
    bool m_referenceProfile = false;
    G2DataStatistics m_statistics;
    std::vector<G2DataPosGeod> m_accepted;
    std::vector<G2DataPosGeod> m_postProcessed;
    int m_rejectedRun = 0;
    int m_tiltEpochs = 0; ///< accepted epochs with a tilt reading
    std::optional<std::chrono::milliseconds> m_postProcessStart;
};
