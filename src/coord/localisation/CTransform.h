#pragma once

#include "coord/localisation/Localisation.h"
#include "platform/geometry/Pnt.h"
#include "services/JournalRecords.h"
#include "services/Service.h"

/// The localisation in force in the open project, kept in its ".loc" file and noted in its journal.
/// The screens that change it are in coord/dialogs/LocalisationTools.h. UI thread only.
class CTransform : public Service<CTransform> {
public:
    [[nodiscard]] const Localisation& current() const { return m_current; }
    [[nodiscard]] bool IsSimilarityOrHelmert() const
    {
        return m_current.method != Localisation::Method::None;
    }
    /// True while the project's coordinates are the grid of its projection: no plane similarity and no scale
    /// to the ground.
    [[nodiscard]] bool onProjectionGrid() const
    {
        return m_current.method != Localisation::Method::Similarity && m_current.scale.combined() == 1.0;
    }

    /// From the coordinate system's grid to the site, both in the project's unit.
    [[nodiscard]] Coord3 TransformGrid(Coord3 grid) const;
    /// From the site back to the coordinate system's grid, both in the project's unit: TransformGrid undone.
    [[nodiscard]] Coord3 ToGrid(Coord3 site) const;
    /// The whole way from a GNSS position to project coordinates.
    Result<Coord3> toProject(const GeoPos& position) const;
    [[nodiscard]] GeoPos ApplyHelmert(const GeoPos& position, CTransHelmert::Direction direction) const;

    /// No localisation, without a trace in any file: for when the project changes.
    void clear();
    /// For a project that opens, before its journal is replayed. A file that cannot be read is set aside, and
    /// the failure says so.
    Status LoadLocFile();
    /// For a project that has opened, and so knows its coordinate system: fits a file that held only control.
    Status finishLoading();

    // Each of these saves the file and journals a change. After a failure the former localisation holds.
    Status change(const Localisation& changed);
    Status Reset();
    Status ImportLocFile(const QString& path);
    struct SinglePointOptions {
        bool scale = false;  ///< to ground distances
        bool rotate = false; ///< to true north
    };
    /// Makes `position` come out as `local`, which is in the project's unit.
    Status LocaliseOnSinglePoint(const Pnt& local, const GeoPos& position, SinglePointOptions options);

    /// Computes every GNSS point of the project again. The station and its backsight may move, so the setup
    /// is dropped. Gives the number of GNSS points computed again; nothing when the journal cannot be read.
    std::optional<int> AdjustGnssPoints();

    void WriteRawText() const;
    /// The VA record, which also carries the job's geoid.
    void writeVerticalAdjustment() const;

    // A journal's records restore the localisation only in a project that has no ".loc" file. Adjustments are
    // in metres; `grid` is in the project's unit; `use` is the DM field.
    Status ApplyRawControlRecord(const QString& pointName, int use);
    Status ApplyRawPositionRecord(const QString& pointName, Coord3 grid);
    Status ApplyRawHorizontalAdjustment(const HorizontalAdjustment& adjustment);
    Status ApplyRawVerticalAdjustment(const VerticalAdjustment& adjustment);

private:
    Status SaveLocFile(const Localisation& localisation) const;
    CCtrlPnt* replayedPair(const QString& pointName);
    Status saveReplayed();

    Localisation m_current;
    bool m_fileWins = false;
    std::optional<Localisation> m_unfitted;
    Status m_writable; ///< failed while an unreadable file is in the way
};

/// Between the project's unit and the metres in which a localisation works.
[[nodiscard]] Coord3 inMetres(Coord3 position);
[[nodiscard]] Coord3 inProjectUnit(Coord3 position);
/// Makes a project point the local side of the pair.
void takeLocalPoint(CCtrlPnt& pair, const Pnt& point);
