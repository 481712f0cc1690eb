#pragma once

#include "model/automap/AutomapCollectionTY.h"
#include "model/landxml/LXDocTY.h"
#include "model/points/CSvPnts.h"
#include "model/staking/StakingListTY.h"
#include "model/surfaces/ProjectSurfaces.h"

class CProjectFiles;

/// The data of the open project, from the start of opening until it is closed. Creating it empties the map
/// and gives the project its place there; then come loadFeatureCodes and openPoints, in that order.
class ProjectModel : public Service<ProjectModel> {
public:
    explicit ProjectModel(const QString& projectName);

    /// Makes sure that the automap file exists and reads it. After a failure, which has been shown, the
    /// project works without feature codes.
    void loadFeatureCodes(const CProjectFiles& files);
    /// Opens or creates the point database and loads every point. After a failure, which has been shown, the
    /// project cannot be used.
    [[nodiscard]] bool openPoints(const CProjectFiles& files);

    /// The alignment that the user works on, or null. Whoever erases an alignment clears this first.
    [[nodiscard]] const AlignmentTY* GetCurrentAlignment() const { return m_currentAlignment; }
    /// Highlights it on the map and returns the former one.
    const AlignmentTY* SetCurrentAlignment(const AlignmentTY* alignment);

    AutomapCollectionTY automap;
    LXDocTY document;
    CgPointsTY points;
    CSvPnts store{points};
    StakingListTY stakingList{points};
    ProjectSurfaces surfaces{document, store};

private:
    const AlignmentTY* m_currentAlignment = nullptr;
};
