#pragma once

#include "platform/base/Defined.h"
#include "platform/base/TextCatalogue.h"
#include "platform/geometry/Coord.h"
#include "services/StakeStat.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <span>
#include <vector>

class AlignmentTY;

/// The cut sheets: comma-separated rows of the staked points that a journal holds. A point's stake records
/// (DE, SD, CF, OE, SL, SR) are gathered until the SK or GK that closes it writes its row. A later DP record
/// of the staked point (the point undone or deleted) takes its rows out again.
class StakeReport {
public:
    /// The report kinds that the cut-sheet dialog offers.
    enum class Kind {
        Points = 1,
        StationOffset = 2,
        Alignment = 3,
        Slopes = 12,
        Deltas = 16,
        Surface = 18,
        PerDay = 20,
        ReferenceLine = 24,
    };

    /// `roads` are the roads that the stakes may lie on: the journal records a road stake by its continuous
    /// station, which the sheets write as the station of the road (after its equations) that the design
    /// point lies on at that station. A stake on no road of them keeps the journal's number.
    explicit StakeReport(Kind kind, std::span<const AlignmentTY* const> roads = {});

    /// The rows of a whole journal, the header first; every row ends in LF.
    [[nodiscard]] static QString Build(Kind kind, const QStringList& journal,
                                       std::span<const AlignmentTY* const> roads = {});

    void feed(QStringView line);
    /// Ends the report: the last day of a per-day report, and the rows after the header.
    void finish();
    [[nodiscard]] const QString& text() const { return m_text; }

private:
    void writeHeader();
    void writeRow();
    void writeDays(bool final);
    /// Counts the staked point `name` in the day's tally, with the time it was stored at when the project
    /// has it.
    void countStaked(const QString& name);
    void WriteRefLineStakeRow(QStringView line);
    [[nodiscard]] QString number(double value) const;
    /// Where the design point lies: the project's point of its name, else the journal's design record.
    [[nodiscard]] Coord3 designPosition() const;
    /// Appends a row of the sheet, of the staked point `name` (empty for a row of no one point).
    void addRow(const QString& name, const QString& row);
    /// The staked point is gone: its rows and its count leave the sheet.
    void forget(const QString& name);
    /// Where the staked point was stored: the project's point of its name, else the coordinates its record
    /// gives, else the design less the deltas (the staked elevation of the cut or fill record before that).
    [[nodiscard]] Coord3 stakedPosition() const;
    /// The staked station and offset of a station-and-offset stake: the design station moved on by how far
    /// the stake lies along the road, and the staked point's own offset.
    [[nodiscard]] QStringList stakedStationOffset(TextId centre, TextId right, TextId left) const;
    /// The road's own station of the continuous station `station` on the road of the stake's design;
    /// `station` itself when no road has the design point at its recorded station.
    [[nodiscard]] double roadStation(double station) const;

    Kind m_kind;
    std::vector<const AlignmentTY*> m_roads;
    int m_decimals;
    StakeStat m_stake;
    enum StakeKind { Point = 1, StationOffset = 2, Slope = 4, SlopeWithOffset = 8 };
    int m_stakeKind = Point;
    bool m_designRead = false;             ///< the point had a design record
    double m_stakedElevation = kUndefined; ///< of its cut or fill record
    Coord3 m_recorded;                     ///< where the GNSS record of the staked point puts it
    QString m_jobDate;
    QString m_reportDate;
    /// The stakes of one day: how many, and the times of the first and the last stored one.
    struct DayTally {
        int count = 0;
        QTime first;
        QTime last;
    };
    [[nodiscard]] static QString dayRow(const QString& date, const DayTally& day);
    DayTally m_day;
    QStringList m_dayNames; ///< the staked points counted in m_day
    DayTally m_saved;
    QString m_text;
    struct Row {
        QString name;
        QString text;
    };
    std::vector<Row> m_rows;
};
