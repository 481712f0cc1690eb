#pragma once

#include "platform/base/Encoding.h"
#include "platform/base/RollbackLog.h"
#include "raw/journal/RawFile.h"
#include "raw/replay/RawReplay.h"
#include "raw/replay/ReplayMode.h"
#include "raw/reports/StakeReport.h"
#include "services/JournalBase.h"
#include "services/PointStoreBase.h"
#include "services/StakeStat.h"
#include "services/TscStat.h"
#include "services/UnitSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class COrientate;

/// The project's raw journal: every record that the program appends, and the runs that read it back.
/// UI thread only. docs/file-formats.md describes the records.
///
/// Each record is appended and synced by itself, unless SetAutoFlush(false) gathers them. No record reaches
/// the file before the point store has written the new points that it may follow. Without a journal
/// file (no project open) the writers write nothing. A record that cannot be written is reported to the
/// user while a project is open. Lengths are in the project unit and angles in decimal degrees unless a
/// parameter says otherwise; kUndefined marks a value that is not known.
class CTDSRaw : public JournalBase {
public:
    /// What a record of the form "OP..,BP..,AR.." names where there is no point.
    static inline const QString kNoPoint = QStringLiteral("0");

    CTDSRaw();
    ~CTDSRaw() override;
    Q_DISABLE_COPY_MOVE(CTDSRaw)

    /// The journal in use, or null while there is none or a stand-in takes its place.
    [[nodiscard]] static CTDSRaw* find() { return dynamic_cast<CTDSRaw*>(JournalBase::find()); }
    [[nodiscard]] static CTDSRaw& instance() { return dynamic_cast<CTDSRaw&>(JournalBase::instance()); }

    // The file

    /// Uses this journal from now on, enciphered or plain; an empty path uses none. Closes the former one.
    /// An enciphered journal takes the key of the program settings.
    void SetRawFile(const QString& path, bool enciphered);
    [[nodiscard]] const QString& GetRawFile() const { return m_path; }
    [[nodiscard]] bool IsEncrypted() const { return m_encrypted; }
    /// Whether records are written: a journal file is assigned.
    [[nodiscard]] bool HasRawFile() const { return !m_path.isEmpty(); }
    /// Syncs what was gathered and lets go of the file.
    void Close();
    /// Forgets the file and everything remembered of the last records, as before a project is opened.
    void ResetState();
    bool SetAutoFlush(bool on) override;
    void PointsWritten() override { writeGathered(); }
    void PointsKept() override;
    void PointsDropped() override;
    /// Appends one record as it stands, but for line breaks, which become blanks, and an over-long end,
    /// which is cut. False when it was not written: no journal, or a failure that has been reported.
    bool WriteRawLine(const QString& line);
    /// The same for a record that is plain ASCII without line breaks: in bulk work it goes into the file's
    /// bytes as it stands.
    bool WriteRawLine(QByteArrayView ascii);
    /// Every record of the journal, the gathered ones written first; a journal that cannot be read is a
    /// failure.
    [[nodiscard]] Result<RawFile::Contents> ReadAll();
    /// The same, as the replay takes them.
    [[nodiscard]] Result<RawFile::Records> ReadRecords();
    /// Replaces the journal with edited records, after copying it to the next free "_bak<n>" name. On any
    /// failure the journal is left as it was and the status says why.
    Status SaveEditedFile(const QStringList& lines);

    // Angles and fields

    /// The journal text of an angle in the project's angle unit: "123.45060", radians or gons.
    [[nodiscard]] QString FormatAngle(double degrees, int secondsDecimals = -1) const;
    /// Degrees of a journal angle field in the project's unit.
    [[nodiscard]] std::optional<double> ParseAngle(QStringView text) const;

    // Job and settings

    /// The version note, with `versionNote`, then JB with the project's name and the time.
    void WriteJobHeader(bool versionNote = false);
    /// MO with the open project's units.
    void WriteMode() override;
    void WriteMode(const UnitSettings& units);
    void WriteNote(const QString& text) override;
    void WriteRecordCS(const QString& group, const QString& name) override;

    // Station setup

    /// OC with the setup-time note (unless `backsightOnly`), BK, and BR (unless `backsightOnly`).
    /// Without a backsight point the backsight is the azimuth alone.
    void WriteSetup(const Pnt& occupied, const std::optional<Pnt>& backsight, double backsightAzimuth,
                    const Shot& backsightReading, bool backsightOnly = false);
    /// LS and the whole of `setup`, the one in force; nothing without a station.
    void WriteCurrentSetup(const COrientate& setup);
    /// LS when either height differs from the last written by more than 0.0001, or with `force`.
    void WriteLineOfSight(double instrumentHeight, double targetHeight, bool force = false);

    // Total-station observations. The instrument height is the driver's; the target height the reading's.

    void WriteSideshot(const Pnt& occupied, const Pnt& foresight, const Shot& reading);
    /// `checkHeights` false leaves out the LS that a change of height would write.
    void WriteTraverseShot(const Pnt& occupied, const Pnt& foresight, const Shot& reading,
                           bool checkHeights = true);
    /// `stored` is the point that the stake shot stored, none when it stored none.
    void WriteStakeShot(const Pnt& occupied, const std::optional<Pnt>& stored, const Shot& reading);
    void WriteRecordOB(const Pnt& from, const Pnt& to, const Shot& shot) override;
    /// A multi-set reading; an undefined slope distance is left empty.
    void WriteRecordRB(const Pnt& occupied, const std::optional<Pnt>& backsight, const Shot& reading);
    void WriteRecordRF(const Pnt& occupied, const Pnt& foresight, const Shot& reading);
    void WriteRemoteElevation(const Pnt& occupied, const Shot& reading, double height);
    /// The short form when the slope distance is undefined.
    void WriteResection(const QString& knownPoint, const Shot& reading);
    void WriteRecordOF(const Shot& reading);
    void WriteVerticalAngleOffset(double zenith);
    void WriteRightAngleOffset(double angle);
    /// The extra records of a measurement mode, from the offsets and stake values of `stat`.
    void WriteModeRecords(const TscStat& stat, MeasureCode code);

    // Points

    void WriteStorePoint(const Pnt& point) override;
    void WriteStorePointPlain(const Pnt& point) override;
    void WriteAdjustedPoint(const Pnt& point) override;
    void WriteDeletePoint(const QString& name) override;
    void WriteCoordinateAveraging(const Pnt& mean, const AveragingRecord& averaging) override;
    /// One observation of an averaged point; `tag` is free text of the caller.
    void WritePointAverage(const QString& name, const QString& tag, const AveragedObservation& observation);

    // Stakeout, from the values that staking a point left in a StakeStat

    void WriteDesignPoint(const Pnt& design);
    void WriteStakeDeltas(const Pnt& design, const Pnt& staked);
    /// CF, with the station, offset direction and offset when `onAlignment`; nothing without a staked
    /// elevation. A design without elevation gives the null as its grade.
    void WriteRecordCF(const StakeStat& stake, bool onAlignment);
    /// OE: the station error and the offset error of a station-and-offset stake.
    void WriteRecordOE(const StakeStat& stake);
    void WriteRecordSL(const StakeStat& stake);
    void WriteRecordSR(const StakeStat& stake);
    /// The note that the reference-line stake composed.
    void WriteRefLineStakeNote(const QString& note);

    // The total station's target

    void WriteTargetNote() override;

    // GNSS and localisation

    void WriteGnssPoint(const GnssPointRecord& record) override;
    /// AH of the base, BP, and GS of the base point when there is one. Degrees; height in the project unit.
    void WriteBaseSetup(const std::optional<Pnt>& base, const AntennaRecord& antenna, double latitude,
                        double longitude, double height) override;
    /// The antenna note and AH; for a rover nothing when antenna and height are those of the last rover
    /// point.
    void WriteRecordAH(const AntennaRecord& antenna, bool rover);
    /// EP; lengths in the project unit.
    void WriteEpoch(const EpochRecord& epoch);
    /// BL; nothing for a zero baseline. Components and deviations in the project unit.
    void WriteRecordBL(const Pnt& point, const std::array<double, 3>& baseline, double sigmaNorth,
                       double sigmaEast, double sigmaVertical, int solutionMode);
    /// BP; the PN0 form without a point. Degrees; height in the project unit.
    void WriteRecordBP(const std::optional<Pnt>& point, double latitude, double longitude, double height);
    /// CV; nothing when all six are 0.
    void WriteRecordCV(const std::array<double, 6>& covariance, int satellites);
    void WriteRecordGS(const Pnt& point);
    void WriteRecordGK(const Pnt& point);
    /// GO; nothing while the slope distance is 0.
    void WriteRecordGO(const Pnt& point, const GnssPointRecord::Offset& offset);
    void WriteHorizontalAdjustment(const HorizontalAdjustment& adjustment) override;
    void WriteVerticalAdjustment(const VerticalAdjustment& adjustment, const QString& geoid) override;

    // Runs over the whole journal

    /// Uses the journal of a project that opens and replays it in `mode` (Restore, Recompute or
    /// RecomputeOverwrite). A journal that cannot be read is reported, and false; the journal stays in use.
    bool OpenAndProcess(const QString& path, bool enciphered, ReplayMode mode);
    /// Replays the whole journal in `mode`; false when it cannot be read.
    bool ProcessRawFile(ReplayMode mode);
    /// Computes the points again from the whole journal, replacing those that exist, as the raw editor asks;
    /// what the run met is for the caller to show. None when the journal cannot be read, which is reported.
    std::optional<RawReplay::Outcome> RecomputeAll();
    /// The GNSS quality recorded with the last measurement of the point; none when there is none.
    [[nodiscard]] std::optional<RawReplay::Quality> GetPointOfInterestStats(const QString& pointName);
    /// Empties the description when it is only the default one, which says nothing.
    static void ClearDefaultDescription(Pnt& point);
    /// Whether `line` reads as a record; checking changes nothing.
    [[nodiscard]] bool CheckRecord(QStringView line);
    /// Writes the cut sheet of `kind` for the whole journal to `path`, in the program's text encoding. A
    /// failure says which file and why.
    Status WriteStakeReport(const QString& path, StakeReport::Kind kind);
    /// Writes the journal as a QXF recorder file to `path`; `job` names the project in its header.
    Status ExportQxf(const QString& path, const QString& job);
    /// DT and TM of the first JB record replayed; empty before.
    [[nodiscard]] const QString& jobDate() const { return m_jobDate; }
    [[nodiscard]] const QString& jobTime() const { return m_jobTime; }

    std::optional<int> ReprocessGnssPoints() override;
    [[nodiscard]] QStringList GetReferencedNames() override;
    bool ProcessForExport() override;

private:
    friend class RawReplay;

    [[nodiscard]] Encoding newFileEncoding() const;
    // The program settings that shape records.
    [[nodiscard]] static bool timeStamped();
    [[nodiscard]] static bool includesNotes();
    [[nodiscard]] static bool epochNorthEast();
    void writeShot(const QString& code, const Pnt& occupied, const std::optional<Pnt>& foresight,
                   const Shot& reading, bool lineOfSight);
    void writeFollowingNote(const Pnt& point);
    /// A point's record, "<code><name>,N ...,E ...,EL...,--<description>".
    void writePointRecord(QLatin1StringView code, const Pnt& point);
    void writeTimeStamp();
    [[nodiscard]] double instrumentHeight() const;
    void reportWriteFailure(const Status& failure);
    void prepareFile();
    /// Replays the whole journal in `mode`; none when it cannot be read, which is reported.
    std::optional<RawReplay::Outcome> replayAll(ReplayMode mode);
    /// Appends the gathered records once the point store has written the points they follow.
    bool writeGathered();
    /// Bulk work begins: the journal and the point table go under the rollback log, so that a crash before
    /// it ends leaves both as they were before it.
    void beginBulk();
    /// Bulk work ended and is written and synced: the log goes.
    void endBulk();

    QString m_path;
    bool m_encrypted = false;
    std::unique_ptr<RawFile> m_file;
    bool m_prepared = false;
    bool m_flushEachLine = true;
    bool m_failureShown = false;
    /// How many bytes of the gathered records came while the point store had no new points waiting: those
    /// stay when it takes its points back.
    qsizetype m_keptOnDrop = 0;
    /// Room for the bytes of one record, kept from record to record.
    QByteArray m_asciiRecord;
    RollbackLog m_rollback;
    const PointStoreBase* m_rollbackStore = nullptr;

    Pnt m_lastStation;
    Pnt m_lastBacksight;
    double m_instrumentHeight = kUndefined;
    double m_targetHeight = kUndefined;
    double m_lastAntennaHeight = kUndefined;
    QString m_antennaName;
    double m_lastPrismOffset = kUndefined;
    bool m_lastApplyPrismOffset = true;
    QString m_jobDate;
    QString m_jobTime;
};
