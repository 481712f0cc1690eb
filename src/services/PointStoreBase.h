#pragma once

#include "services/Service.h"
#include "services/StoreOptions.h"

#include <span>

class RollbackLog;
struct G2DataStatistics;

/// The open project's points, as the folders below model/ see them; find() is null without a project.
/// A pointer to a point holds until that point is deleted: keep its name instead. UI thread only.
class PointStoreBase : public Service<PointStoreBase> {
public:
    virtual ~PointStoreBase() = default;

    /// The point of exactly that name, or null.
    [[nodiscard]] virtual const CgPoint* GetPoint(const QString& name) const = 0;
    [[nodiscard]] std::optional<Pnt> GetPointCoords(const QString& name) const
    {
        const CgPoint* point = GetPoint(name);
        return point ? std::optional(point->getPnt()) : std::nullopt;
    }
    /// In the order they were first stored. Holds until a point is added or deleted.
    [[nodiscard]] virtual std::span<const CgPoint* const> points() const = 0;
    [[nodiscard]] int GetPointCount() const { return static_cast<int>(points().size()); }
    /// `name` when it is free, else the first free name after it in steps of the point id interval.
    [[nodiscard]] virtual QString NextFreePointName(const QString& name) const = 0;

    /// Bulk work that knows how many points at most are coming says so first: the store then sizes itself
    /// once for them rather than growing as they come.
    virtual void ExpectPoints(int /*more*/) {}
    /// Creates or updates the point named `point.name`. The caller journals it. A failed write has been shown
    /// to the user and has changed nothing.
    virtual bool StorePoint(const Pnt& point, const StoreOptions& options = {}) = 0;
    /// Stores a position taken from the map under the next point id, unless a point already lies there and
    /// the user wants such points reused. On success `point.name` names the one or the other.
    virtual bool StorePickedPoint(Pnt& point, const QString& note = {}) = 0;
    /// Runs the store and edit point dialog, under `title` when one is given; on success `point` is what was
    /// stored. The caller journals it. With the receiver's `occupation` the dialog stores a GNSS point: it
    /// offers its antenna height, which then changes the occupation too, and reports the occupation.
    virtual bool EditStorePoint(Pnt& point, StoreFlags flags, const QString& title = {},
                                G2DataStatistics* occupation = nullptr) = 0;
    /// Gives the point of exactly that name the geodetic position it was measured at. False when there is no
    /// such point or the record cannot be written.
    virtual bool SetGeodetic(const QString& name, const PointGeodetic& geodetic) = 0;
    /// Forgets the geodetic position of the point of exactly that name, once its coordinates no longer came
    /// from it. False when there is no such point or the record cannot be written; a point without one is
    /// left alone.
    virtual bool ClearGeodetic(const QString& name) = 0;

    /// Off: records are synced, and surfaces rebuilt, only when it is switched on again. Prefer PointBatch.
    /// Returns the former setting. New points may then gather in memory, to be written together.
    virtual bool SetFlushOnWrite(bool on) = 0;
    /// Whether new points wait in memory to be written.
    [[nodiscard]] virtual bool HasGathered() const { return false; }
    /// Writes them now. False when that failed: they have been told to the user and taken back, and the
    /// journal has dropped what it gathered after them.
    virtual bool WriteGathered() { return true; }

    /// The point table's file, which bulk work puts under its rollback log; empty without one.
    [[nodiscard]] virtual QString tablePath() const { return {}; }
    /// While bulk work runs, every write to the point table keeps what it overwrites in `log` first. Null
    /// ends that, after writing and syncing what the table holds.
    virtual bool SetRollbackLog(RollbackLog* /*log*/) { return true; }
};

/// For bulk work: the points stored or deleted while it lives are synced once, when it ends.
class PointBatch {
public:
    PointBatch() : m_store(PointStoreBase::find()), m_wasOn(m_store && m_store->SetFlushOnWrite(false)) {}
    ~PointBatch()
    {
        if (m_wasOn && m_store == PointStoreBase::find())
            m_store->SetFlushOnWrite(true);
    }
    Q_DISABLE_COPY_MOVE(PointBatch)

private:
    PointStoreBase* m_store;
    bool m_wasOn;
};
