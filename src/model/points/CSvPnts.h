#pragma once

#include "model/points/CgPointsTY.h"
#include "services/PointStoreBase.h"

#include <QObject>
#include <QStringList>

/// Which points FindNearestPoint considers. The point a connected total station stands on never counts.
struct NearestPointFilter {
    QString skipName;
    SurveyRole role = SurveyRole::None; ///< None for any.
    bool skipStaked = false;            ///< Staked points, and those stored while staking.
};

/// The point store: the one way to store, rename and delete the open project's points. It keeps the figures,
/// the staking list, the attachments, the station setup, the surface and the map in step with them.
class CSvPnts : public QObject, public PointStoreBase {
    Q_OBJECT

public:
    /// Gives the new position of a point, or nothing when it has none.
    using GridTransform = std::function<std::optional<Coord3>(Coord3)>;

    explicit CSvPnts(CgPointsTY& points);
    ~CSvPnts() override;

    /// Null while no project is open, and while a stand-in of another kind serves as the point store.
    [[nodiscard]] static CSvPnts* find() { return dynamic_cast<CSvPnts*>(PointStoreBase::find()); }
    [[nodiscard]] static CSvPnts& instance() { return static_cast<CSvPnts&>(PointStoreBase::instance()); }
    [[nodiscard]] CgPointsTY& pointSet() const { return m_points; }

    // Finding

    [[nodiscard]] const CgPoint* GetPoint(const QString& name) const override;
    [[nodiscard]] std::span<const CgPoint* const> points() const override { return m_points.points(); }
    [[nodiscard]] bool PointExists(const QString& name, LookupMode mode = LookupMode::Lenient) const;
    [[nodiscard]] const CgPoint* GetFirstPoint() const;
    [[nodiscard]] const CgPoint* GetLastPoint() const;
    /// The neighbour in storage order; null at the ends and for an unknown name. Both give the first point
    /// for an empty name.
    [[nodiscard]] const CgPoint* GetNextPoint(const QString& name) const { return neighbour(name, 1); }
    [[nodiscard]] const CgPoint* GetPrevPoint(const QString& name) const { return neighbour(name, -1); }
    /// By horizontal distance.
    [[nodiscard]] const CgPoint* FindNearestPoint(Coord2 position,
                                                  const NearestPointFilter& filter = {}) const;

    // Names. PointNameRules.h tells why one is refused.

    [[nodiscard]] static bool ValidatePointName(const QString& name);
    /// Whether the name lies in the range of automatic point ids.
    [[nodiscard]] static bool IsPointInList(const QString& name);
    [[nodiscard]] QString NextFreePointName(const QString& name) const override;

    // Changing

    void ExpectPoints(int more) override { m_points.ExpectPoints(more); }
    bool StorePoint(const Pnt& point, const StoreOptions& options = {}) override;
    bool StorePickedPoint(Pnt& point, const QString& note = {}) override;
    bool EditStorePoint(Pnt& point, StoreFlags flags, const QString& title = {},
                        G2DataStatistics* occupation = nullptr) override;
    bool SetGeodetic(const QString& name, const PointGeodetic& geodetic) override;
    bool ClearGeodetic(const QString& name) override;
    bool SetFlushOnWrite(bool on) override;
    [[nodiscard]] bool HasGathered() const override { return m_points.hasGathered(); }
    bool WriteGathered() override { return m_points.WriteGathered(); }
    [[nodiscard]] QString tablePath() const override { return m_points.tablePath(); }
    bool SetRollbackLog(RollbackLog* log) override { return m_points.SetRollbackLog(log); }
    /// False when no point has the old name, one has the new name, or the record cannot be written.
    bool RenamePoint(const QString& oldName, const QString& newName);
    /// Deletes a point with its figure nodes, GIS attributes, photo and voice note; the caller journals it.
    /// With `confirm` the user is asked first if the station setup depends on the point.
    bool DeletePoint(const QString& name, bool confirm = false);
    /// Whether the point may go: asks the user when the station setup depends on it, and is true otherwise.
    [[nodiscard]] bool ConfirmDeletion(const QString& name) const;
    /// Asks, then takes back the last store and journals it. Goes back ten. A new point is deleted, and the
    /// next point id then starts from the name undone; a store over a stored point, a re-measure kept by
    /// overwriting or an edit, puts that point back as it was.
    void UndoLastPoint();
    /// Moves the points, journals each as adjusted and reports how many there were. A point without an
    /// elevation stays without; one for which `transform` gives nothing stays where it is.
    void BatchEditPoints(const QStringList& names, const GridTransform& transform);

    /// Whether the surface built from the project's points includes this one.
    [[nodiscard]] static bool isSurfacePoint(const CgPoint& point);

signals:
    /// A new point that belongs to the project's surface was stored, outside a batch.
    void surfacePointAdded(const CgPoint& point);
    /// The project's surface must be built again.
    void surfaceOutdated();

private:
    [[nodiscard]] const CgPoint* neighbour(const QString& name, int step) const;
    /// From `start` in steps of `step`, the first number that no point is named.
    [[nodiscard]] qint64 firstUntakenNumber(qint64 start, int step) const;
    bool transformPoint(const QString& name, const GridTransform& transform);
    /// A store that Undo can take back: the name, and the point as it was when the store went over it.
    struct UndoableStore {
        QString name;
        std::optional<CgPoint> former;
    };
    void RememberStore(UndoableStore store);
    /// Writes the point back as it was, and journals it so that a recompute ends with it too.
    bool putBack(const CgPoint& former);
    /// What decided whether a point belonged to the surface, before it was stored again.
    struct FormerPlace {
        Coord3 at;
        DtmAttribute dtm = DtmAttribute::None;
        QString code;
    };
    [[nodiscard]] static bool isSurfacePlace(const FormerPlace& place);
    void updateSurface(const std::optional<FormerPlace>& before, const CgPoint& after);
    void outdateSurface();
    /// The figures hold copies of their points: one that moved redraws them, at the batch's end in a batch.
    void redrawFiguresAfterMove();
    /// Lets go of points whose records were taken back, as a deletion would.
    void forgetDropped(const QStringList& names);

    CgPointsTY& m_points;
    mutable qsizetype m_lookupHint = 0; ///< where GetPoint looks first
    QList<UndoableStore> m_stores;      ///< The most recent first.
    bool m_inBatch = false;
    bool m_surfaceOutdatedInBatch = false;
    bool m_figuresMovedInBatch = false;
};
