#include "raw/reports/StakeReport.h"

#include "model/points/CSvPnts.h"
#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "raw/replay/RawLine.h"
#include "raw/reports/texts.h"
#include "roads/AlignmentTY.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"

#include <QDateTime>

#include <array>
#include <cmath>

namespace {

/// The word of an offset direction, from the three words of a report.
QString sideWord(int side, TextId centre, TextId right, TextId left)
{
    switch (side) {
    case StakeStat::Centre: return CLoadStr(centre);
    case StakeStat::Right: return CLoadStr(right);
    case StakeStat::Left: return CLoadStr(left);
    default: return {};
    }
}

/// VH is the rod's height above the hinge: below it (negative) the slope is filled, above it cut.
QString cutFillWord(double hingeVertical, TextId below, TextId above, TextId onGrade)
{
    return CLoadStr(hingeVertical < 0 ? below : hingeVertical > 0 ? above : onGrade);
}

double minus(double a, double b)
{
    return defined(a, b) ? a - b : kUndefined;
}

/// Four decimals; the null shows as nothing.
QString fixed4(double value)
{
    return defined(value) ? formatFixed(value, 4) : QString();
}

QString slope(double value)
{
    return formatFixed(value, 2) + u":1"_s;
}

/// The project shows easting before northing.
bool eastFirst()
{
    const auto* utility = CSurveyUtility::find();
    return utility && utility->axes()[0] == Axis::East;
}

/// The columns of a sheet that hold a northing or a northing's figure, each with the column of the easting
/// that pairs with it. Built northing first; a project that shows easting first gets each pair swapped, in
/// the header and in every row.
struct AxisColumns {
    StakeReport::Kind kind;
    std::array<std::pair<qsizetype, qsizetype>, 2> pairs;
};

const AxisColumns kAxisColumns[] = {
    // Design Northing, Design Easting; Delta Northing, Delta Easting.
    {.kind = StakeReport::Kind::Points, .pairs = {{{3, 4}, {6, 7}}}},
    {.kind = StakeReport::Kind::Alignment, .pairs = {{{5, 6}, {10, 11}}}},
    // Stored Northing, Stored Easting; the standard deviations of each.
    {.kind = StakeReport::Kind::Surface, .pairs = {{{4, 5}, {10, 11}}}},
    // Stored and Design Northing, then Stored and Design Easting.
    {.kind = StakeReport::Kind::ReferenceLine, .pairs = {{{9, 11}, {10, 12}}}},
};

/// The columns in the project's order of the axes.
void inProjectOrder(StakeReport::Kind kind, QStringList& columns)
{
    if (!eastFirst())
        return;
    for (const AxisColumns& sheet : kAxisColumns)
        if (sheet.kind == kind)
            for (const auto& [north, east] : sheet.pairs)
                if (east < columns.size())
                    columns.swapItemsAt(north, east);
}

/// The same line with its columns in the project's order.
QString inProjectOrder(StakeReport::Kind kind, const QString& line)
{
    QStringList columns = line.split(u',');
    inProjectOrder(kind, columns);
    return columns.join(u',');
}

/// A text of the journal as one column of a sheet: a comma in it would start another column, so it is
/// written as a semicolon.
QString column(QString text)
{
    return text.replace(u',', u';');
}

/// The description that ends a record: all of the line after its "--", commas and all.
QString lastDescription(QStringView line, qsizetype fallbackIndex, RawLine& fields)
{
    const qsizetype at = line.indexOf(u",--");
    if (at < 0)
        return fields.text(fallbackIndex, u"--");
    QString description = line.sliced(at + 3).toString();
    description.remove(u'\r').remove(u'\n');
    return description;
}

QString unitName()
{
    const auto* utility = CSurveyUtility::find();
    switch (utility ? SurveyUnits::GetUnitLenBase(utility->project.length) : UnitLength::Metre) {
    case UnitLength::Metre: return u"Metres"_s;
    // The deltas are decimal feet, whatever form the project shows feet in.
    case UnitLength::Foot: return u"ft"_s;
    case UnitLength::UsFoot: return u"usft"_s;
    default: return u"?"_s;
    }
}

} // namespace

StakeReport::StakeReport(Kind kind, std::span<const AlignmentTY* const> roads)
    : m_kind(kind), m_roads(roads.begin(), roads.end())
{
    const auto* utility = CSurveyUtility::find();
    m_decimals = utility ? utility->project.lengthPrecision : 3;
    writeHeader();
}

QString StakeReport::Build(Kind kind, const QStringList& journal, std::span<const AlignmentTY* const> roads)
{
    StakeReport report(kind, roads);
    for (const QString& line : journal)
        report.feed(line);
    report.finish();
    return report.text();
}

QString StakeReport::number(double value) const
{
    // A value the stake did not have, such as the cut or fill of a design without elevation, shows as
    // nothing.
    return defined(value) ? formatFixed(value, m_decimals) : QString();
}

void StakeReport::writeHeader()
{
    switch (m_kind) {
    case Kind::Points: m_text = inProjectOrder(m_kind, CLoadStr(Text::StakeReportPoints)) + u'\n'; break;
    case Kind::StationOffset: m_text = CLoadStr(Text::StakeReportStationOffset) + u'\n'; break;
    case Kind::Slopes: m_text = CLoadStr(Text::StakeReportSlopes) + u'\n'; break;
    case Kind::Alignment:
        m_text = inProjectOrder(m_kind, CLoadStr(Text::StakeReportAlignment)) + u'\n';
        break;
    case Kind::Deltas: {
        const QString plan = eastFirst() ? u"%1-E(x),%1-N(y)"_s : u"%1-N(y),%1-E(x)"_s;
        m_text = u"NAME,DESC,H-DELTA(%1),V-DELTA(%1),"_s.arg(unitName()) + plan.arg(u"DESIGN"_s) +
                 u",DESIGN-z,"_s + plan.arg(u"STAKED"_s) + u",STAKED-z\n"_s;
        break;
    }
    case Kind::Surface:
        m_text = inProjectOrder(
            m_kind,
            u"Actual Station, Actual Offset, OffsetDirection, Stored Point, Stored Northing, Stored Easting, "
            "Stored Elevation, Elevation from Surface, Cut(-)/Fill(+), As-Built Description, Standard "
            "Deviation Northing, Standard Deviation Easting, Standard Deviation Elevation, Time of "
            "Observation\n"_s);
        break;
    case Kind::PerDay:
        m_text =
            u"Date, Staked Out Points, Time of First Point, Time of Last Point, Timespan, Points//Hour\n"_s;
        break;
    case Kind::ReferenceLine:
        m_text = inProjectOrder(
            m_kind,
            u"Stored Station, Design Station, Stored Alignment Offset, Design Alignment OFfset, Stored Ref "
            "Line Offset (Hz), Design Ref Line Offset (Hz), Stored Ref Line Offset (Vt), Design Ref Line "
            "Offset (Vt), Stored Point #, Stored Northing, Design Northing, Stored Easting, Design Easting, "
            "Stored Elevation, Design Elevation, Cut(-)/Fill(+), As-Built Description, Alignment Name\n"_s);
        break;
    }
}

void StakeReport::feed(QStringView text)
{
    if (text.startsWith(u"--RefLineStake", Qt::CaseInsensitive)) {
        if (m_kind == Kind::ReferenceLine)
            WriteRefLineStakeRow(text);
        return;
    }
    RawLine line(text);
    const QString& code = line.code();
    const auto num = [&](qsizetype index, QStringView field, double& target) {
        if (const auto value = line.number(index, field))
            target = *value;
    };
    const auto whole = [&](qsizetype index, QStringView field, int& target) {
        if (const auto value = line.integer(index, field))
            target = *value;
    };
    StakeStat& s = m_stake;
    if (code == u"DP") {
        forget(line.text(1, u"PN"));
    } else if (code == u"JB") {
        m_jobDate = line.text(2, u"DT");
        if (m_reportDate.isEmpty()) {
            m_reportDate = m_jobDate;
            m_day = {};
            m_dayNames.clear();
        }
        if (m_reportDate != m_jobDate) {
            m_day = {};
            m_dayNames.clear();
        }
    } else if (code == u"CF") {
        if (line.has(1, u"ST")) {
            num(1, u"ST", s.station);
            whole(2, u"OD", s.offsetDirection);
            num(3, u"OL", s.offset);
            num(4, u"EL", s.elevation);
            num(5, u"GD", s.grade);
            num(4, u"EL", m_stakedElevation);
        } else {
            num(1, u"EL", s.elevation);
            num(2, u"GD", s.grade);
            num(1, u"EL", m_stakedElevation);
        }
    } else if (code == u"DE") {
        s.design.name = line.text(1, u"PN");
        num(2, u"N ", s.design.north);
        num(3, u"E ", s.design.east);
        num(4, u"EL", s.design.elev);
        s.design.desc = lastDescription(text, 5, line);
        m_designRead = true;
    } else if (code == u"SD") {
        num(1, u"ND", s.deltaNorth);
        num(2, u"ED", s.deltaEast);
        num(3, u"LD", s.deltaElevation);
    } else if (code == u"OE") {
        // The station error: the design station stays the one of the CF record.
        num(1, u"ST", s.stationError);
        num(2, u"OE", s.offsetError);
        m_stakeKind = StationOffset;
    } else if (code == u"SL" || code == u"SR") {
        num(1, u"ST", s.station);
        whole(2, u"OD", s.offsetDirection);
        num(3, u"EL", s.elevation);
        num(4, u"GD", s.grade);
        num(5, u"AS", s.aheadOnStation);
        num(6, u"HH", s.hingeHorizontal);
        num(7, u"VH", s.hingeVertical);
        num(8, u"HC", s.centreHorizontal);
        num(9, u"VC", s.centreVertical);
        whole(10, u"CF", s.cutFill);
        num(11, u"DS", s.designSlope);
        num(12, u"OB", s.observedSlope);
        if (code == u"SR")
            num(13, u"OL", s.offset);
        m_stakeKind = code == u"SR" ? SlopeWithOffset : Slope;
    } else if (code == u"SK" || code == u"GK") {
        s.staked.name = line.text(code == u"SK" ? 2 : 1, code == u"SK" ? u"FP" : u"PN");
        s.staked.desc = lastDescription(text, code == u"SK" ? 6 : 5, line);
        if (code == u"GK") {
            num(2, u"N ", m_recorded.north);
            num(3, u"E ", m_recorded.east);
            num(4, u"EL", m_recorded.elev);
        }
        countStaked(s.staked.name);
        writeRow();
        s.InitStakeStat();
        m_stakeKind = Point;
        m_designRead = false;
        m_stakedElevation = kUndefined;
        m_recorded = {};
    }
}

void StakeReport::finish()
{
    if (m_kind == Kind::PerDay)
        writeDays(true);
    for (const Row& row : m_rows)
        m_text += row.text;
    m_rows.clear();
}

void StakeReport::addRow(const QString& name, const QString& row)
{
    m_rows.push_back({.name = name, .text = row + u'\n'});
}

void StakeReport::forget(const QString& name)
{
    // An id that an undo freed is stored again by the next point: the rows before the deletion are the gone
    // point's, never the new one's.
    if (name.isEmpty())
        return;
    std::erase_if(m_rows, [&](const Row& row) { return row.name == name; });
    if (m_dayNames.removeOne(name))
        --m_day.count;
}

void StakeReport::writeDays(bool final)
{
    // The end of the journal closes the day before too: a journal that ends in the job record of a later day
    // with nothing staked since still has the earlier day's row.
    if (m_jobDate == m_reportDate) {
        m_saved = m_day;
    } else {
        if (m_saved.count > 0)
            addRow({}, dayRow(m_reportDate, m_saved));
        m_reportDate = m_jobDate;
        m_saved = m_day;
    }
    if (final && m_day.count > 0)
        addRow({}, dayRow(m_jobDate, m_day));
}

void StakeReport::countStaked(const QString& name)
{
    ++m_day.count;
    m_dayNames << name;
    const auto* store = CSvPnts::find();
    const CgPoint* point = store && !name.isEmpty() ? store->GetPoint(name) : nullptr;
    const QTime at = point ? QDateTime::fromString(point->timeStamp, Qt::ISODate).time() : QTime();
    if (!at.isValid())
        return;
    if (!m_day.first.isValid() || at < m_day.first)
        m_day.first = at;
    if (!m_day.last.isValid() || at > m_day.last)
        m_day.last = at;
}

QString StakeReport::dayRow(const QString& date, const DayTally& day)
{
    // The times are those of the stakes stored in the project; a stake only recorded, or one whose point is
    // gone, is counted without them. Points an hour need a span to divide by.
    QStringList row{date, QString::number(day.count)};
    if (day.first.isValid()) {
        const int seconds = day.first.secsTo(day.last);
        row << day.first.toString(u"HH:mm:ss") << day.last.toString(u"HH:mm:ss")
            << QTime(0, 0).addSecs(seconds).toString(u"HH:mm:ss")
            << (seconds > 0 ? formatFixed(day.count * 3600.0 / seconds, 1) : QString());
    } else {
        row << QString() << QString() << QString() << QString();
    }
    return row.join(u',');
}

Coord3 StakeReport::designPosition() const
{
    const Pnt& d = m_stake.design;
    const auto* store = CSvPnts::find();
    if (const CgPoint* point = store && !d.name.isEmpty() ? store->GetPoint(d.name) : nullptr)
        return {point->north, point->east, point->elev};
    return {d.north, d.east, d.elev};
}

Coord3 StakeReport::stakedPosition() const
{
    const StakeStat& s = m_stake;
    const Pnt& d = s.design;
    const Coord3 fromDeltas{minus(d.north, s.deltaNorth), minus(d.east, s.deltaEast),
                            defined(m_stakedElevation) ? m_stakedElevation : minus(d.elev, s.deltaElevation)};
    // The journal's figures are rounded: the point as stored is the staked one, unless it lies elsewhere, as
    // a later point of the same id does.
    const auto* store = CSvPnts::find();
    if (const CgPoint* point = store && !s.staked.name.isEmpty() ? store->GetPoint(s.staked.name) : nullptr) {
        // The design and the deltas are journalled to three decimals.
        constexpr double kRounding = 0.002;
        const bool elsewhere = defined(fromDeltas.north, fromDeltas.east) &&
                               (std::abs(point->north - fromDeltas.north) > kRounding ||
                                std::abs(point->east - fromDeltas.east) > kRounding);
        if (!elsewhere)
            return {point->north, point->east, point->elev};
    }
    if (m_recorded.IsDefined())
        return m_recorded;
    return fromDeltas;
}

QStringList StakeReport::stakedStationOffset(TextId centre, TextId right, TextId left) const
{
    const StakeStat& s = m_stake;
    // The cut or fill record gives the design station with the staked point's side and offset; the
    // station-and-offset record how far along the road the stake lies from its design.
    return {number(roadStation(s.station + s.stationError)), sideWord(s.offsetDirection, centre, right, left),
            number(s.offset)};
}

double StakeReport::roadStation(double station) const
{
    const StakeStat& s = m_stake;
    if (!defined(station, s.station) || !defined(s.design.north, s.design.east))
        return station;
    // The journal holds the design's station and coordinates to the millimetre or the thousandth of a foot,
    // so its foot on the road lies that near the recorded station; a road that passes the point elsewhere,
    // or not at all, is not the one staked.
    constexpr double kRecordedStation = 0.01;
    for (const AlignmentTY* road : m_roads) {
        const auto foot =
            road->getStationOffsetAtPnt({s.design.north, s.design.east}, StationReach::WithinOnly, s.station);
        if (foot && std::abs(foot->station - s.station) <= kRecordedStation)
            return road->InternalToDisplayStation(station);
    }
    return station;
}

void StakeReport::writeRow()
{
    const StakeStat& s = m_stake;
    const Pnt& d = s.design;
    const QStringList designCoordinates{number(d.north), number(d.east), number(d.elev)};
    QStringList row;
    switch (m_kind) {
    case Kind::Points:
        // A point staked along a line is a staked point too, with the line's point as its design.
        if (m_stakeKind == Point || m_stakeKind == StationOffset)
            row = QStringList{d.name, s.staked.name, number(s.deltaElevation)} + designCoordinates +
                  QStringList{number(s.deltaNorth), number(s.deltaEast), d.desc, s.staked.desc};
        break;
    case Kind::StationOffset:
        if (m_stakeKind == StationOffset)
            row = stakedStationOffset(Text::StationOffsetCentre, Text::StationOffsetRight,
                                      Text::StationOffsetLeft) +
                  QStringList{number(s.deltaElevation), number(s.elevation), number(s.grade), s.staked.desc};
        break;
    case Kind::Alignment: {
        const QStringList common =
            QStringList{d.name, s.staked.name} + designCoordinates + QStringList{number(s.elevation),
                                                                                 number(s.deltaElevation),
                                                                                 number(s.deltaNorth),
                                                                                 number(s.deltaEast),
                                                                                 d.desc,
                                                                                 s.staked.desc};
        if (m_stakeKind == Point)
            row = QStringList{QString(), QString(), QString()} + common;
        else if (m_stakeKind == StationOffset)
            row = stakedStationOffset(Text::AlignmentCentre, Text::AlignmentRight, Text::AlignmentLeft) +
                  common;
        break;
    }
    case Kind::Slopes: {
        const bool offset = m_stakeKind == SlopeWithOffset;
        if (m_stakeKind != Slope && !offset)
            break;
        row = {number(s.station),
               offset ? sideWord(s.offsetDirection, Text::SlopeOffsetCentre, Text::SlopeOffsetRight,
                                 Text::SlopeOffsetLeft)
                      : sideWord(s.offsetDirection, Text::SlopeCentre, Text::SlopeRight, Text::SlopeLeft),
               offset ? cutFillWord(s.hingeVertical, Text::SlopeOffsetFill, Text::SlopeOffsetCut,
                                    Text::SlopeOffsetOnGrade)
                      : cutFillWord(s.hingeVertical, Text::SlopeFill, Text::SlopeCut, Text::SlopeOnGrade),
               slope(s.designSlope),
               offset ? number(s.offset) : u"N/A"_s,
               s.staked.name,
               number(s.elevation),
               number(s.grade),
               number(s.aheadOnStation),
               number(s.hingeHorizontal),
               number(s.hingeVertical),
               number(s.centreHorizontal),
               number(s.centreVertical),
               slope(s.observedSlope),
               s.staked.desc};
        break;
    }
    case Kind::Deltas:
        // Every stake against a design point: a point, or a station and offset of a road.
        if (m_stakeKind == Point || m_stakeKind == StationOffset) {
            const Coord3 staked = stakedPosition();
            const bool east = eastFirst();
            // The journal's deltas and design are rounded to its decimals: the plan delta is that between the
            // design and the staked point as stored, as the stake screen gave it.
            const Coord3 design = designPosition();
            const bool positioned = defined(design.north, design.east) && defined(staked.north, staked.east);
            const double plan = positioned
                                    ? std::hypot(design.north - staked.north, design.east - staked.east)
                                : defined(s.deltaNorth, s.deltaEast) ? std::hypot(s.deltaNorth, s.deltaEast)
                                                                     : kUndefined;
            row = {d.name,
                   d.desc,
                   number(plan),
                   number(s.deltaElevation),
                   number(east ? d.east : d.north),
                   number(east ? d.north : d.east),
                   number(d.elev),
                   fixed4(east ? staked.east : staked.north),
                   fixed4(east ? staked.north : staked.east),
                   fixed4(staked.elev)};
        }
        break;
    case Kind::Surface: {
        // Only the stakes of a height anywhere, which have no design position; a stake of a point or of a
        // road has its own sheets. None lies on an alignment, so the station, offset and side are empty.
        if (m_stakeKind != Point || !m_designRead || d.IsDefined())
            break;
        const auto* utility = CSurveyUtility::find();
        const auto* store = CSvPnts::find();
        const CgPoint* point = store && !s.staked.name.isEmpty() ? store->GetPoint(s.staked.name) : nullptr;
        const Coord3 staked = stakedPosition();
        const auto deviation = [&](double PointGeodetic::*field) {
            return point && point->HasGeodetic() && utility
                       ? number(defined((*point->geodetic).*field)
                                    ? utility->fromMetres((*point->geodetic).*field)
                                    : kUndefined)
                       : QString();
        };
        // The surface under the stake is its design elevation; the cut or fill is the design less the
        // staked elevation, so a fill is positive.
        row = {QString(),
               QString(),
               QString(),
               s.staked.name,
               fixed4(staked.north),
               fixed4(staked.east),
               fixed4(staked.elev),
               number(defined(m_stakedElevation) ? s.grade : kUndefined),
               number(s.deltaElevation),
               s.staked.desc,
               deviation(&PointGeodetic::latitudeStdDev),
               deviation(&PointGeodetic::longitudeStdDev),
               deviation(&PointGeodetic::heightStdDev),
               point ? QString(point->timeStamp).replace(u'T', u' ') : QString()};
        break;
    }
    case Kind::PerDay: writeDays(false); return;
    case Kind::ReferenceLine: return;
    }
    if (row.isEmpty())
        return;
    for (QString& value : row)
        value = column(value);
    inProjectOrder(m_kind, row);
    addRow(s.staked.name, row.join(u','));
}

void StakeReport::WriteRefLineStakeRow(QStringView text)
{
    if (text.count(u',') != 18)
        return;
    RawLine line(QString(text.toString()).remove(u"--"_s));
    static constexpr const char16_t* kCodes[] = {u"SS", u"DS", u"SO", u"DO", u"SH", u"DH",
                                                 u"SV", u"DV", u"PN", u"SY", u"DY", u"SX",
                                                 u"DX", u"SZ", u"DZ", u"CF", u"DE", u"NM"};
    QStringList values;
    for (int i = 0; i < 18; ++i)
        values << line.text(i + 1, QStringView(kCodes[i]));
    // The stored point's id is the ninth field.
    const QString stored = values[8];
    inProjectOrder(m_kind, values);
    addRow(stored, values.join(u','));
}
