#pragma once

#include "platform/base/Defined.h"
#include "raw/records/RawExportSpec.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct CgPoint;

/// A point as the exports read it from the journal: the point line (GS, GK, SP, AP, SS, TR) and what the
/// lines before it said about it (epoch, GNSS statistics, antenna, baseline, covariance, averaging).
///
/// Parsing never clears a member: a line sets only what its fields give. Fields are found by position and
/// checked by their code; a field that does not match is skipped. Numbers are unset (kUndefined) until read.
class CRawRecord {
public:
    /// The journal line's fields: token 0 is the code; a note's token 1 is its label up to and with ":",
    /// and the name=value pairs after it follow. Empty pieces are dropped. None for a line of fewer than 2
    /// characters.
    [[nodiscard]] static std::optional<QStringList> SplitRecordFields(QStringView line);
    /// The value of the token at `position` when its first two characters are `code` in any letter case;
    /// an empty code takes the whole trimmed token.
    [[nodiscard]] static std::optional<QString> GetCodedField(const QStringList& tokens, qsizetype position,
                                                              QStringView code);
    /// The value of a name=value token at `position` when the name is `name` in any letter case. A token that
    /// is not one pair gives an empty value.
    [[nodiscard]] static std::optional<QString> GetNamedField(const QStringList& tokens, qsizetype position,
                                                              QStringView name);

    /// Reads one line into the record. `previous` is the record added to the list last. False only for a line
    /// of fewer than two characters.
    bool ParseRawLine(QStringView line, CRawRecord* previous = nullptr);
    /// Takes over what stays in force from one point to the next: antenna, mount point, job date, log rate.
    void CopyContextFrom(const CRawRecord* previous);
    /// Refreshes the record from a project point; moved coordinates drop the geodetic values and precisions.
    bool UpdateFromPoint(const CgPoint& point);
    void SetAveragedCoordinates(double east, double north, double elevation);

    [[nodiscard]] bool IsPointRecord() const { return m_isPointRecord; }
    void SetPointRecord(bool on) { m_isPointRecord = on; }
    [[nodiscard]] bool HasTime() const { return !m_time.isEmpty(); }

    /// The id as exported: an averaged measurement with `includeAveraged` gives "<id> AVGMEAS:<n>".
    [[nodiscard]] QString GetPointIdText(const RawExportSpec* layout = nullptr) const;
    /// Export field 1 to 60; empty for another id or without a layout.
    [[nodiscard]] QString GetFieldText(int fieldId, const RawExportSpec* layout) const;
    /// One row of the export layout; none when the layout carries no format.
    [[nodiscard]] std::optional<QString> BuildExportLine(const RawExportSpec& layout);
    void ComputeDisplayCoordinates();

    /// Packed DDD.MMSSsssss, or "%.11f"; empty when unset.
    [[nodiscard]] static QString FormatLatLon(double degrees, bool packed);
    struct GpsTime {
        int week = 0;
        int seconds = 0;
    };
    /// GPS time of a calendar time, with GPS time a fixed 17 s ahead.
    [[nodiscard]] static GpsTime ToGpsWeekSeconds(int year, int month, int day, int hour, int minute,
                                                  int second);
    [[nodiscard]] static bool IsLeapYear(int year);

    QString m_pointId;
    double m_north = kUndefined;
    double m_east = kUndefined;
    double m_elev = kUndefined;
    std::array<double, 3> m_display{kUndefined, kUndefined, kUndefined};
    QString m_desc;
    QString m_note;
    double m_lat = kUndefined;
    double m_lon = kUndefined;
    double m_height = kUndefined; ///< ellipsoidal, in the project's length unit
    QString m_rmsNorth, m_rmsEast, m_rmsVert;

    /// Of the "GNSS Statistics RT:" note.
    struct RealTime {
        QString obs, solution, pdopMax, svMin, stdDevH, stdDevV, refId, refLat, refLon, refHgt, refFormat,
            mountPoint;
    } m_rt;
    /// Of the "Antenna:" note, as written.
    std::array<QString, 8> m_antenna;
    QString m_time;
    QString m_jobDate;
    /// StartWeek, StartSec, StopWeek, StopSec of the "PP Time:" note.
    std::array<QString, 4> m_ppTime;
    QString m_measType;
    std::array<QString, 3> m_baseline;
    std::array<QString, 2> m_satellites; ///< GPS, GLONASS
    QString m_hPrec, m_vPrec;
    std::array<QString, 6> m_covariance;
    QString m_model;
    QString m_covScale;
    QString m_avgPointId;
    int m_avgCount = 0;
    double m_avgNorth = kUndefined;
    double m_avgEast = kUndefined;
    double m_avgElev = kUndefined;
    QString m_logRate;
    bool m_isPointRecord = false;

private:
    [[nodiscard]] bool isAveraged() const;
    [[nodiscard]] QString number(double value, const RawExportSpec& layout) const;
    [[nodiscard]] QString FormatGpsWeekDate(bool stop, const RawExportSpec& layout) const;
    [[nodiscard]] QString FormatGpsSeconds(const QString& text, const RawExportSpec& layout) const;
    [[nodiscard]] QString logRate(const RawExportSpec& layout) const;
    void parseNote(const QStringList& tokens);
};
