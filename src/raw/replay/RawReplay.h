#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"
#include "platform/landxml/CgPoint.h"
#include "platform/landxml/Enumerations.h"
#include "raw/journal/RawRecords.h"
#include "raw/replay/RawLine.h"
#include "raw/replay/ReplayMode.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class CProgressWnd;
class CTDSRaw;
struct TscStat;

/// One run of the journal's records through their handlers: the record processor.
///
/// A run is made for one mode. The handlers change the program's state (units, station setup, localisation,
/// points, averaging) only when the run applies them; a line that is only checked changes nothing.
class RawReplay {
public:
    /// What a whole run met.
    struct Outcome {
        bool problemsNoted = false; ///< points that could not be computed or converted were left as they were
        QStringList referencedNames;
        QString lastPointName;
        std::optional<QString> damage; ///< the journal ended in a record that could not be read
        int pointsComputed =
            0; ///< the points stored, or found stored as the journal gives them, in a recompute
        int gnssPointsConverted = 0; ///< the GNSS points that a re-processing gave new positions
    };
    /// The GNSS quality of the point that a PointQuality run looks for.
    struct Quality {
        bool found = false;
        QString solution;
        int satellitesMin = 0;
        double pdopMax = 0;
    };

    RawReplay(CTDSRaw& raw, ReplayMode mode);

    /// Runs the journal's lines, twice when an adjusted point asks for it, stepping `progress` if given.
    Outcome Run(const RawRecords& lines, CProgressWnd* progress = nullptr);
    /// For a PointQuality run.
    void SetPointOfInterest(const QString& name) { m_pointOfInterest = name; }
    [[nodiscard]] const Quality& pointQuality() const { return m_quality; }

    /// Whether an edited line reads as its record: every field has its code and every number parses.
    /// Nothing is changed.
    [[nodiscard]] static bool CheckLine(CTDSRaw& raw, QStringView line);

private:
    struct Handler;
    static const Handler kHandlers[];

    bool ProcessRecord(const QString& line);
    [[nodiscard]] bool stateRecords() const { return !m_gnssReprocess; }
    /// A run that applies the journal but stores nothing, as opening a project does: a point record gives it
    /// no more than the name of the last point.
    [[nodiscard]] bool namesOnly() const
    {
        return m_applied && !m_recompute && !m_gnssReprocess && !m_pointOfInterestMode && !m_collectNames &&
               !m_hexmlFeed;
    }
    void setLastPointName(const QString& name);
    [[nodiscard]] std::optional<double> angle(RawLine& line, qsizetype index, QStringView code);
    [[nodiscard]] Pnt pointOf(RawLine& line);
    /// Stores a point as the run gives it. The status that this run gave each point it stored is the point's
    /// mark in the store; a point that this run has not stored has none. With `keepKind` an existing point
    /// keeps its role and survey type, whatever the mark.
    void StoreProcessedPoint(Pnt point, bool computed, bool adjusted, int role, bool keepKind = false);
    /// Whether the store holds `name` as a point that a receiver measured.
    [[nodiscard]] static bool measuredByGnss(const QString& name);

    /// The point name, the shot and the description of a shot record (fields 2 to 6).
    struct ShotRecord {
        QString name;
        QString desc;
        Shot shot;
    };
    [[nodiscard]] ShotRecord readShot(RawLine& line, QStringView horizontalCode);
    /// Reduces a measured shot from the set-up in force and stores its point; false where it gave no
    /// position.
    bool StoreReducedShot(const ShotRecord& record);
    void AppendReferencedName(RawLine& line, qsizetype index, QStringView code);
    void scanLaterStores(const RawRecords& lines);
    void UpdateNextPointName() const;
    /// Gives the stored point the position of the last epoch or base record.
    void SetPointGeodetic(const QString& name);
    /// The position of the last epoch or base record, in metres; none before one.
    [[nodiscard]] std::optional<PointGeodetic> epochGeodetic() const;
    /// A GNSS shot journalled at `recorded` was measured at the last epoch's position.
    void noteGnssShot(const Pnt& recorded);
    /// The point stored as the average of its set takes the mean geodetic position of the set, when it has
    /// one.
    void RestoreAveragedGeodetic(const QString& name);

    // Handlers
    void onJob(RawLine& line);
    void onMode(RawLine& line);
    void onCoordSys(RawLine& line);
    void onGeodetic(RawLine& line);
    void onGnssOffset(RawLine& line);
    void onGnssReprocess(RawLine& line);
    /// After a re-processing, an AP record for each converted point that was averaged: the mean of its
    /// observations where they lie now, so that the point is not left at its last shot.
    void appendMovedAverages();
    void onPoint(RawLine& line);
    void onPointQuality(RawLine& line);
    void onDelete(RawLine& line);
    void onBacksight(RawLine& line);
    void onBacksightReading(RawLine& line);
    void onLineOfSight(RawLine& line);
    void onHorizontalAdjustment(RawLine& line);
    void onVerticalAdjustment(RawLine& line);
    void onControlPoint(RawLine& line);
    void onReferencePoint(RawLine& line);
    void onSideshot(RawLine& line);
    void onTraverse(RawLine& line);
    void onAzimuthShot(RawLine& line);
    void onNote(RawLine& line);
    void onAverage(RawLine& line);
    void onAveragingResidual(const QString& text);
    void onMovedObservation(const QString& text);
    void onScan(RawLine& line);
    void feedSurvey(RawLine& line);
    void feedSurveyNote(const QString& text);

    CTDSRaw& m_raw;
    bool m_applied = true;
    bool m_recompute = false;
    bool m_overwrite = false;
    bool m_gnssReprocess = false;
    bool m_pointOfInterestMode = false;
    bool m_collectNames = false;
    bool m_secondPass = false;
    bool m_secondPassNeeded = false;
    bool m_hexmlFeed = false;

    double m_instrumentHeight;
    double m_targetHeight;
    struct Geodetic {
        double latitude = kUndefined;
        double longitude = kUndefined;
        double height = kUndefined;
        double sigmaNorth = kUndefined;
        double sigmaEast = kUndefined;
        double sigmaVertical = kUndefined;
    } m_geodetic;
    Pnt m_gnssPosition;
    /// The coordinate averaging block being read: its method (0 outside a block, 1 weighted, 2 standard),
    /// and from its first residual note on the point, the label that starts each residual note and the
    /// indexes of the observations that the stored mean included.
    struct AveragingBlock {
        int method = 0;
        QString name;
        QString label;
        QList<int> included;
    } m_averaging;
    QString m_averagedPoint; ///< the point of the averaging block just read, while its record is read
    QString m_pointOfInterest;
    Quality m_last;
    Quality m_quality;

    qsizetype m_lineIndex = 0;
    /// The record, passed over in a namesOnly() run, that named the last point so far; -1 when none does.
    qsizetype m_namingLine = -1;
    /// The last line that stores each point name again: a deletion before it is not replayed.
    QHash<QString, qsizetype> m_lastStore;
    /// The points whose deletion was left out for that reason and that no record has stored since: the next
    /// store makes each a new point.
    QSet<QString> m_deletedInPlace;
    QSet<QString> m_computed; ///< the points that a recompute stored or found as the journal gives them
    /// Where in the store's order the point of the next record is likely to be: a journal mostly stores its
    /// points again in the order they were first stored.
    qsizetype m_storeHint = 0;
    QStringList m_appended;    ///< AP records of a GNSS re-processing, written after the run
    QSet<QString> m_converted; ///< the points that those AP records move
    /// Each converted point's GNSS shots, where the journal recorded them and where they lie now, in order.
    QHash<QString, QList<std::pair<Coord3, Coord3>>> m_convertedShots;
    QStringList m_convertedOrder; ///< the converted points in the order first met
    /// Each point's GNSS shots so far: where the journal recorded them, and where they were measured.
    QHash<QString, QList<std::pair<Coord3, PointGeodetic>>> m_gnssShots;
    Outcome m_outcome;
};
