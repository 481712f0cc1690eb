#pragma once

#include "model/points/PointNameIndex.h"
#include "platform/base/Clock.h"
#include "platform/base/Status.h"
#include "platform/landxml/CgPoint.h"
#include "platform/landxml/NamedElement.h"
#include "platform/scene/SceneSegment.h"
#include "services/StoreOptions.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <span>
#include <vector>

class RollbackLog;

class AutomapCollectionTY;
class CCgPointDB;
class DbfStatus;
struct FeatureControl;
struct MapLabelCanvas;

/// A set of named points and their markers and labels on the map: a "CgPoints" group of a LandXML file, or,
/// over the point database, the project's own points. Those are changed through CSvPnts.
///
/// Memory follows the disk: an operation whose record cannot be written tells the user and changes nothing.
/// A pointer to a point holds until that point is removed.
class CgPointsTY : public QObject, public NamedElement {
public:
    /// Coordinates that differ by no more than this are the same place.
    static constexpr double kCoordinateTolerance = 0.0001;

    CgPointsTY();
    ~CgPointsTY() override;

    QString code; ///< These three are what a LandXML group declares for its points.
    DtmAttribute dtmAttribute = DtmAttribute::None;
    int zoneNumber = 0;

    // The points

    /// In the order they were first stored. Holds until a point is added or removed.
    [[nodiscard]] std::span<const CgPoint* const> points() const { return m_order; }
    [[nodiscard]] int GetPointCount() const { return static_cast<int>(m_order.size()); }
    [[nodiscard]] const CgPoint* Lookup(const QString& pointName,
                                        LookupMode mode = LookupMode::Lenient) const;
    [[nodiscard]] const CgPoint* FindPoint(const Pnt& point) const { return Lookup(point.name); }
    /// The point of exactly that name, looked for first at `hint`, a place in points(), which then becomes
    /// the place after the point found. Work that goes through the points in the order they were stored thus
    /// finds each where it looks first.
    [[nodiscard]] const CgPoint* LookupFrom(qsizetype& hint, const QString& pointName) const;
    /// Gives `visit` the name of every point, as a QStringView, in no particular order, sooner than going
    /// through points() would.
    template <class Visit>
    void forEachName(Visit&& visit) const
    {
        m_entries.forEachName(std::forward<Visit>(visit));
    }
    /// Sizes the points and the table's index of names for `more` points to come.
    void ExpectPoints(int more);
    /// The first point whose three coordinates are within kCoordinateTolerance of these.
    [[nodiscard]] const CgPoint* FindPointAt(Coord3 position) const;
    /// The nearest point that `accept` lets through; of equally near ones the first.
    [[nodiscard]] const CgPoint* nearest(Coord3 position, DistanceMode mode,
                                         const std::function<bool(const CgPoint&)>& accept) const;
    /// The nearest point, unless it is further away than `maximumDistance`.
    [[nodiscard]] const CgPoint* FindNearestPoint(double maximumDistance, Coord3 position,
                                                  DistanceMode mode) const;
    [[nodiscard]] const CgPoint* FindPointByKey(SceneKey marker) const;

    // The database

    /// Opens the table, or creates it when there is none, and loads every point. A failure has been shown.
    [[nodiscard]] bool OpenDatabase(const QString& path);
    [[nodiscard]] bool isDatabaseBacked() const { return m_database != nullptr; }
    /// Off for bulk work; on again syncs what was written. Returns the former setting.
    ///
    /// While it is off, added points are in memory at once but gather there until enough have come, or
    /// anything else is written, and then go out in one write. Should that fail, they are taken back from
    /// memory too, `dropped` hears of them, and the journal drops what it gathered after them.
    bool SetFlushOnWrite(bool on);
    /// Writes the added points that are gathered; false when they were taken back.
    bool WriteGathered();
    /// The table's file; empty when none is open.
    [[nodiscard]] QString tablePath() const;
    /// See PointStoreBase::SetRollbackLog; a failure has been shown.
    bool SetRollbackLog(RollbackLog* log);
    [[nodiscard]] bool hasGathered() const;
    /// Told of the points taken back after a failed write, once they are gone from the set.
    std::function<void(const QStringList&)> dropped;

    /// Updates the point of exactly that name, or adds the point with the present time stamp: `existing` is
    /// the point of exactly that name, looked up by the caller, or null when there is none. Once a write has
    /// failed, the medium is not trusted with new points until the database is opened again.
    bool WriteRecord(const CgPoint& point, const CgPoint* existing);
    /// Replaces the point of exactly that name by a changed copy; false when there is none.
    bool UpdateRecord(const CgPoint& point);
    bool RenameRecord(const QString& oldName, const QString& newName);
    bool RemovePoint(const QString& pointName);

    // Marks: work that goes through many points may leave a small value on each, for its own use while it
    // runs. One such work at a time.

    /// Every point's mark is 0 again.
    void ClearMarks();
    /// The mark of a point of this set: 0 unless one was set since the marks were last cleared. A point
    /// removed and stored again has none.
    [[nodiscard]] quint8 mark(const CgPoint& point) const;
    void setMark(const CgPoint& point, quint8 value);

    /// The local time, as 2024-03-05T14:07:09.
    [[nodiscard]] static QString MakeTimeStamp();

    // The map

    /// Draws the set, from now on, in a child of `parent` and labels it.
    void CreateSegment(const SceneSegment& parent);
    [[nodiscard]] const SceneSegment& segment() const { return m_segment; }
    /// Draws every point again, after a setting that decides its look has changed.
    void RefreshFeatures();

    // LandXML

    void ReadAttributes(const XmlAttributes& attributes);
    /// Adds a point to a set without a database, or replaces the one of its name.
    void SetAt(CgPoint point);
    /// Gives points that only refer to another their coordinates.
    void resolveReferences(const PointLookup& findPoint);
    void toXml(XmlWriter& out) const;

private:
    static constexpr int kMarkRoundBits = 24;
    struct Entry : CgPoint {
        SceneKey marker;
        int order = 0; ///< the place in m_order
        // Packed with the mark into what the order leaves of eight bytes.
        mutable quint32 markRound : kMarkRoundBits = 0; ///< the mark holds while this is m_markRound
        mutable quint32 mark : 8 = 0;
    };
    [[nodiscard]] static Entry& entryOf(const CgPoint* point)
    {
        return const_cast<Entry&>(static_cast<const Entry&>(*point));
    }
    /// A blank entry, in the place of a removed one where there is one.
    [[nodiscard]] Entry& newEntry();
    /// Holds and draws a point whose name the set does not hold yet.
    void addNew(CgPoint&& point);
    /// The same, for a name whose hash in the index is known.
    void addNew(CgPoint&& point, size_t nameHash);
    /// Takes the point out of the index and the order, and frees its place.
    void forget(Entry& entry);

    [[nodiscard]] DbfStatus LoadAllPoints();
    [[nodiscard]] Entry* find(const QString& pointName);
    /// SetAt() for a point whose name has that hash in the index.
    void setAt(CgPoint point, size_t nameHash);
    /// Writes the entry's point anew as `point`, then holds and draws that.
    bool rewrite(Entry& entry, const CgPoint& point);
    void DrawCoord(Entry& entry);
    void redrawCode(const QString& changedCode);
    void eraseMarker(const Entry& entry);
    bool written(const DbfStatus& status, const QString& pointName);
    /// Takes the points that the database dropped out of memory and tells the journal and `dropped`; gives
    /// the points whose rewrites it took back the values it holds again, and says so with `reason`.
    /// Gives the number of points dropped.
    qsizetype forgetDropped(const QString& reason = {});
    /// MakeTimeStamp for bulk work, taken again only when the second has passed.
    QString batchTimeStamp();
    void report(const QString& message);

    /// The feature that drew the last code, while the library that gave it has not changed.
    struct StyleOfCode {
        const AutomapCollectionTY* library = nullptr;
        quint64 revision = 0;
        QString code;
        const FeatureControl* feature = nullptr;
    };
    [[nodiscard]] const FeatureControl& featureOf(const AutomapCollectionTY& library, const QString& code);

    PointNameIndex<Entry> m_entries;
    /// The points live in blocks that never move; a removed point's place goes to the next new one.
    std::vector<std::unique_ptr<Entry[]>> m_blocks;
    qsizetype m_lastBlockSize = 0;
    qsizetype m_usedInLastBlock = 0;
    std::vector<Entry*> m_vacant;
    quint32 m_markRound = 1;
    StyleOfCode m_lastStyle;
    std::vector<const CgPoint*> m_order;
    /// Built when first asked for, then kept.
    mutable QHash<SceneKey, const CgPoint*> m_pointByMarker;
    mutable bool m_markersIndexed = false;
    SceneSegment m_segment;

    std::unique_ptr<CCgPointDB> m_database;
    bool m_flushOnWrite = true;
    bool m_writeFailed = false;
    bool m_reportedInBatch = false;
    QString m_batchStamp;
    Clock::Duration m_batchStampUntil{};
};
