/*
 * Gathers the journal lines that belong to one measurement into a record and turns that record
 * into one delimited export line. ParseRawLine splits a line into tokens, picks the fields by the
 * two-character code and adds them to what earlier lines left; notes go on to parseNote.
 * UpdateFromPoint then lays the stored point's present values over the parsed ones.
 * BuildExportLine computes the display coordinates first and then asks GetFieldText for each field
 * id of the format. Averaging and unit conversion come from services that may be absent, and each
 * use has a fallback.
 */
#include "raw/records/CRawRecord.h"

#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "raw/records/texts.h"
#include "services/PointAveragingBase.h"
#include "ui/units/CSurveyUtility.h"

#include <QDate>

#include <cmath>

namespace {

/// A point's own precisions are written as the journal writes an epoch's.
constexpr int kPrecisionDecimals = 4;

// Empty parts are dropped, so "a,,b" gives two pieces and the fields after a gap move one position
// forward. The field readers therefore compare the code or name at a position before they use its
// value.
QStringList piecesOf(QStringView text, QChar delimiter)
{
    QStringList pieces;
    for (const QStringView piece : text.split(delimiter, Qt::SkipEmptyParts))
        pieces << piece.toString();
    return pieces;
}

// No value leaves the member as an earlier line set it, while an empty text is a value and clears
// it. The field readers rely on this difference.
void take(std::optional<QString> value, QString& member)
{
    if (value)
        member = std::move(*value);
}

void takeNumber(std::optional<QString> value, double& member)
{
    if (value)
        member = leadingDouble(*value);
}

/// The name=value pairs of a note, by name in any letter case.
std::optional<QString> pairNamed(const QStringList& tokens, QStringView name)
{
    // Token 0 is the record code and token 1 the note's label, so the pairs begin at 2. The first
    // pair of the name wins.
    for (qsizetype i = 2; i < tokens.size(); ++i) {
        const QStringList pair = piecesOf(tokens[i].trimmed(), u'=');
        if (pair.size() == 2 && pair[0].compare(name, Qt::CaseInsensitive) == 0)
            return pair[1];
        // "RefID=" splits into a single piece because the empty part is dropped. It counts as
        // found with an empty value, whereas "RefID" without the sign is passed over.
        if (pair.size() == 1 && tokens[i].trimmed().compare(name.toString() + u'=', Qt::CaseInsensitive) == 0)
            return QString();
    }
    return std::nullopt;
}

} // namespace

// Token 0 is the two-character code and the fields follow from position 1, which is the numbering
// ParseRawLine uses. A comma straight after the code is skipped. Fewer than two characters are no
// record.
std::optional<QStringList> CRawRecord::SplitRecordFields(QStringView line)
{
    if (line.size() < 2)
        return std::nullopt;
    QString text = line.toString();
    text.remove(u'\r').remove(u'\n');
    QStringList tokens{text.left(2)};
    QStringView rest = QStringView(text).mid(2);
    if (rest.startsWith(u','))
        rest = rest.mid(1);
    if (tokens[0] != u"--") {
        tokens << piecesOf(rest, u',');
        return tokens;
    }
    // A note is divided at its first colon and blank, so commas in the label do no harm: "--GNSS
    // Sat: GPS=7,GLONASS=5" becomes "--", "GNSS Sat:", "GPS=7" and "GLONASS=5". Without that
    // divider the whole text is one token, and ParseRawLine leaves such a note alone.
    const qsizetype colon = rest.indexOf(u": ");
    if (colon < 0) {
        tokens << rest.toString();
        return tokens;
    }
    tokens << rest.left(colon).toString() + u':';
    tokens << piecesOf(rest.mid(colon + 2), u',');
    return tokens;
}

// Gives the value behind a code, as "5000.0" from "N 5000.0" for the code "N ". A missing position
// or another code gives nothing, a code without a value an empty text, and an empty code the whole
// token.
std::optional<QString> CRawRecord::GetCodedField(const QStringList& tokens, qsizetype position,
                                                 QStringView code)
{
    if (position < 0 || position >= tokens.size())
        return std::nullopt;
    const QString token = tokens[position].trimmed();
    if (code.isEmpty())
        return token;
    // The codes "N " and "E " end in a blank, which trimming may have taken from a token without value.
    const QString padded = token.size() < code.size() ? token.leftJustified(code.size(), u' ') : token;
    if (padded.left(code.size()).compare(code, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return padded.mid(code.size()).trimmed();
}

// Reads a name=value pair at a fixed position. A different name gives nothing, so the member keeps
// its value; a token that does not split into exactly two parts gives an empty text whatever its
// name, which clears the member.
std::optional<QString> CRawRecord::GetNamedField(const QStringList& tokens, qsizetype position,
                                                 QStringView name)
{
    if (position < 0 || position >= tokens.size())
        return std::nullopt;
    const QStringList pair = piecesOf(tokens[position].trimmed(), u'=');
    if (pair.size() != 2)
        return QString();
    if (pair[0].compare(name, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return pair[1];
}

// Adds one line to the record, so calling it for several lines builds up one measurement. Codes
// are matched in upper case only. An unknown code changes nothing and still returns true; false
// means only that the line was too short to split.
bool CRawRecord::ParseRawLine(QStringView line, CRawRecord* previous)
{
    const std::optional<QStringList> split = SplitRecordFields(line);
    if (!split)
        return false;
    const QStringList& t = *split;
    const QString& code = t[0];
    if (code == u"EP") {
        take(GetCodedField(t, 1, u"TM"), m_time);
        takeNumber(GetCodedField(t, 2, u"LA"), m_lat);
        takeNumber(GetCodedField(t, 3, u"LN"), m_lon);
        takeNumber(GetCodedField(t, 4, u"HT"), m_height);
        // An epoch has either one horizontal precision, which then stands for north and east alike
        // and puts RV at 6, or separate RN and RE, which move RV to 7.
        if (const auto rh = GetCodedField(t, 5, u"RH")) {
            m_rmsNorth = m_rmsEast = *rh;
            take(GetCodedField(t, 6, u"RV"), m_rmsVert);
        } else {
            take(GetCodedField(t, 5, u"RN"), m_rmsNorth);
            take(GetCodedField(t, 6, u"RE"), m_rmsEast);
            take(GetCodedField(t, 7, u"RV"), m_rmsVert);
        }
    } else if (code == u"GS" || code == u"GK") {
        take(GetCodedField(t, 1, u"PN"), m_pointId);
        takeNumber(GetCodedField(t, 2, u"N "), m_north);
        takeNumber(GetCodedField(t, 3, u"E "), m_east);
        takeNumber(GetCodedField(t, 4, u"EL"), m_elev);
        take(GetCodedField(t, 5, u"--"), m_desc);
        m_measType = CLoadStr(code == u"GS" ? Text::MeasTypeGnss : Text::MeasTypeGnssStake);
        m_isPointRecord = true;
    } else if (code == u"SP" || code == u"AP") {
        take(GetCodedField(t, 1, u"PN"), m_pointId);
        m_measType = CLoadStr(code == u"SP" ? Text::MeasTypeStored : Text::MeasTypeAdjusted);
        m_isPointRecord = true;
    } else if (code == u"SS" || code == u"TR") {
        take(GetCodedField(t, 2, u"FP"), m_pointId);
        m_measType = CLoadStr(code == u"SS" ? Text::MeasTypeSideshot : Text::MeasTypeTraverse);
        m_isPointRecord = true;
    } else if (code == u"JB") {
        take(GetCodedField(t, 2, u"DT"), m_jobDate);
    } else if (code == u"BL") {
        take(GetCodedField(t, 3, u"DX"), m_baseline[0]);
        take(GetCodedField(t, 4, u"DY"), m_baseline[1]);
        take(GetCodedField(t, 5, u"DZ"), m_baseline[2]);
        take(GetCodedField(t, 9, u"HP"), m_hPrec);
        take(GetCodedField(t, 10, u"VP"), m_vPrec);
    } else if (code == u"CV") {
        take(GetCodedField(t, 3, u"SC"), m_covScale);
        static constexpr const char16_t* kElements[] = {u"XX", u"XY", u"XZ", u"YY", u"YZ", u"ZZ"};
        for (int i = 0; i < 6; ++i)
            take(GetCodedField(t, 4 + i, QStringView(kElements[i])), m_covariance[i]);
    } else if (code == u"PA") {
        const std::optional<QString> name = GetCodedField(t, 1, u"PN");
        const std::optional<QString> tag = GetCodedField(t, 2, u"TI");
        // With the tag 0 and the point name of the previous record, the line changes that record
        // instead of this one: its name moves from m_pointId to m_avgPointId. isAveraged and
        // GetPointIdText look at both members, so the name can still be found there. Otherwise
        // name and count are stored here.
        if (name && tag && *tag == u"0" && previous && previous->GetPointIdText() == *name) {
            previous->m_pointId.clear();
            previous->m_avgPointId = *name;
        } else {
            take(name, m_avgPointId);
            if (tag)
                m_avgCount = leadingInt(*tag);
        }
    } else if (code == u"--" && t.size() >= 3) {
        parseNote(t);
    }
    return true;
}

void CRawRecord::parseNote(const QStringList& t)
{
    const QString& label = t[1];
    const auto is = [&](QStringView text) { return label.compare(text, Qt::CaseInsensitive) == 0; };
    // Walks names and members in step from token `first`. The position moves on even where a name
    // does not match, so these notes need their fields in the listed order, and `members` must
    // have room for as many entries as there are names.
    const auto named = [&](std::initializer_list<const char16_t*> names, auto&& members, qsizetype first) {
        qsizetype position = first;
        for (const char16_t* name : names)
            take(GetNamedField(t, position++, QStringView(name)), *members++);
    };
    if (is(u"GNSS Statistics RT:")) {
        // Optional pairs (the receiver's own solution code, the tilt) move the later ones, so go by name.
        RealTime& rt = m_rt;
        const std::pair<const char16_t*, QString*> pairs[] = {
            {u"Obs", &rt.obs},       {u"Solution", &rt.solution},   {u"PDOPMax", &rt.pdopMax},
            {u"SVMin", &rt.svMin},   {u"StdDevH", &rt.stdDevH},     {u"StdDevV", &rt.stdDevV},
            {u"RefID", &rt.refId},   {u"RefLat", &rt.refLat},       {u"RefLon", &rt.refLon},
            {u"RefHgt", &rt.refHgt}, {u"RefFormat", &rt.refFormat}, {u"MountPoint", &rt.mountPoint}};
        for (const auto& [name, member] : pairs)
            take(pairNamed(t, QStringView(name)), *member);
    } else if (is(u"Antenna:")) {
        named({u"Desc", u"True", u"Meas", u"ARP_V", u"ARP_H", u"NGS_ID", u"NGS_L1", u"NGS_L2"},
              m_antenna.begin(), 2);
    } else if (is(u"PP Time:")) {
        named({u"StartWeek", u"StartSec", u"StopWeek", u"StopSec"}, m_ppTime.begin(), 2);
    } else if (is(u"GNSS Sat:")) {
        named({u"GPS", u"GLONASS"}, m_satellites.begin(), 2);
    } else if (is(u"GNSS Raw Data Logging Started:")) {
        take(GetNamedField(t, 3, u"Rate"), m_logRate);
    } else if (is(u"Instrument Selected:")) {
        take(GetNamedField(t, 4, u"Model"), m_model);
    }
}

// Takes over what holds for several measurements in a row: antenna, mount point, job date and
// logging rate. The values are replaced even by empty ones, so this belongs before the record's
// own lines are parsed.
void CRawRecord::CopyContextFrom(const CRawRecord* previous)
{
    if (!previous)
        return;
    m_antenna = previous->m_antenna;
    m_rt.mountPoint = previous->m_rt.mountPoint;
    m_jobDate = previous->m_jobDate;
    m_logRate = previous->m_logRate;
}

bool CRawRecord::UpdateFromPoint(const CgPoint& point)
{
    const Pnt value = point.getPnt();
    m_pointId = value.name;
    m_desc = value.desc;
    m_note = value.note;
    // A value that the record never had does not count as moved; one that it had and the point
    // lacks does. The comparison needs the old members, so it runs before they are overwritten.
    const auto moved = [](double set, double now, double tolerance) {
        return defined(set) && (!defined(now) || std::abs(set - now) >= tolerance);
    };
    const bool changed = moved(m_north, value.north, 0.001) || moved(m_east, value.east, 0.001) ||
                         moved(m_elev, value.elev, 0.001);
    m_north = value.north;
    m_east = value.east;
    m_elev = value.elev;
    // The position and precisions from the journal belonged to the old coordinates, so they are
    // dropped before the point's own are considered.
    if (changed) {
        m_lat = m_lon = m_height = kUndefined;
        m_rmsNorth.clear();
        m_rmsEast.clear();
        m_rmsVert.clear();
    }
    const auto* averaging = PointAveragingBase::find();
    // A point with an averaging set does not hand over its geodetic position; the record keeps the
    // one it has, or none if the grid coordinates moved.
    if (point.geodetic && !(averaging && averaging->HasSet(m_pointId))) {
        const PointGeodetic& geo = *point.geodetic;
        // The point holds its height in metres; the journal's epochs, and so the record, in the project's
        // unit.
        const auto* utility = CSurveyUtility::find();
        const double height = utility && defined(geo.height) ? utility->fromMetres(geo.height) : geo.height;
        // After the clearing above, latitude, longitude and height are undefined and cannot count
        // as moved, which is why `changed` is tested again below. The tolerance of 1e-6 degrees is
        // about 0.11 m in latitude.
        const bool geodeticChanged = moved(m_lat, geo.latitude, 1e-6) || moved(m_lon, geo.longitude, 1e-6) ||
                                     moved(m_height, height, 0.001);
        m_lat = geo.latitude;
        m_lon = geo.longitude;
        m_height = height;
        // A point moved in the grid (a localisation applied) or given another position keeps the precisions
        // it holds itself; one that holds none has none. So does a record that knows none of the point's
        // measurement: an adjusted point's record, which replaces its measurement's, or a point that the
        // journal does not hold.
        const bool noPrecisions = m_rmsNorth.isEmpty() && m_rmsEast.isEmpty() && m_rmsVert.isEmpty();
        if (changed || geodeticChanged || noPrecisions) {
            const auto precision = [utility](double metres) {
                if (!defined(metres))
                    return QString();
                return formatFixed(utility ? utility->fromMetres(metres) : metres, kPrecisionDecimals);
            };
            m_rmsNorth = precision(geo.latitudeStdDev);
            m_rmsEast = precision(geo.longitudeStdDev);
            m_rmsVert = precision(geo.heightStdDev);
        }
    }
    return true;
}

// East comes first here, unlike the export, which writes north, east, elevation.
void CRawRecord::SetAveragedCoordinates(double east, double north, double elevation)
{
    m_avgEast = east;
    m_avgNorth = north;
    m_avgElev = elevation;
}

bool CRawRecord::isAveraged() const
{
    // Without the averaging service no record is averaged. Empty names are left out, so a record
    // without an id cannot match.
    const auto* averaging = PointAveragingBase::find();
    if (!averaging)
        return false;
    const QStringList names = averaging->averagedPointNames();
    const auto has = [&](const QString& name) {
        return !name.isEmpty() && names.contains(name, Qt::CaseInsensitive);
    };
    return has(m_pointId) || has(m_avgPointId);
}

// The plain id, unless the layout asks for averages and the point is averaged; then the count is
// added, as in "101 AVGMEAS:3". The averaged name stands in where PA handling cleared the id.
QString CRawRecord::GetPointIdText(const RawExportSpec* layout) const
{
    if (!layout || !layout->includeAveraged || !isAveraged())
        return m_pointId;
    return (m_pointId.isEmpty() ? m_avgPointId : m_pointId) + u" AVGMEAS:"_s + QString::number(m_avgCount);
}

// Fills m_display, which fields 2 to 4 read, so it has to run again after the coordinates change.
// Without the utility the order is north, east, elevation.
void CRawRecord::ComputeDisplayCoordinates()
{
    const auto* utility = CSurveyUtility::find();
    for (int i = 0; i < 3; ++i)
        m_display[i] =
            utility ? utility->coordAt(i, m_north, m_east, m_elev) : std::array{m_north, m_east, m_elev}[i];
}

QString CRawRecord::number(double value, const RawExportSpec& layout) const
{
    return defined(value) ? formatFixed(value, layout.decimals) : QString();
}

QString CRawRecord::FormatLatLon(double degrees, bool packed)
{
    if (!defined(degrees))
        return {};
    if (!packed)
        return formatFixed(degrees, 11);
    // The angle is rounded once, to whole units of 0.00001 second, and then split in integers, so
    // neither seconds nor minutes can come out as 60. 42.5125 degrees gives 15304500000 units,
    // hence 42, 30 and 4500000, written "42.304500000". The sign is added apart because the
    // degrees may be 0: -0.5 gives "-0.300000000".
    const qint64 units = std::llround(std::abs(degrees) * 3600.0 * 1e5);
    const qint64 whole = units / (3600 * 100000LL);
    const qint64 minutes = units / (60 * 100000LL) % 60;
    const qint64 seconds = units % (60 * 100000LL);
    return (degrees < 0 ? u"-"_s : QString()) + QString::number(whole) + u'.' +
           QString::number(minutes).rightJustified(2, u'0') +
           QString::number(seconds).rightJustified(7, u'0');
}

bool CRawRecord::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Counts days from the start of 1980, so dates before the GPS epoch are outside its range. `day`
// counts from 1 and the epoch is day 6, so taking off six days fits both. 2016-01-01 00:00:00 has
// 13149 days before it, lies 13144 days after the epoch and gives week 1877, second 432017.
CRawRecord::GpsTime CRawRecord::ToGpsWeekSeconds(int year, int month, int day, int hour, int minute,
                                                 int second)
{
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    qint64 days = 0;
    for (int y = 1980; y < year; ++y)
        days += IsLeapYear(y) ? 366 : 365;
    for (int m = 1; m < month && m <= 12; ++m)
        days += kMonthDays[m - 1] + (m == 2 && IsLeapYear(year) ? 1 : 0);
    // The GPS epoch is 1980-01-06 00:00:00; GPS time is taken to be 17 s ahead.
    const qint64 total = days * 86400 + ((day * 24LL + hour) * 60 + minute) * 60 + second - (6 * 86400 - 17);
    return {static_cast<int>(total / 604800), static_cast<int>(total % 604800)};
}

// Elements 0 and 1 of m_ppTime are the start's week and seconds, 2 and 3 the stop's. GPS time
// shows the week number, other time types the date: week 1877 with 432000 seconds is five days
// into the week, "1-1-2016". Without a format, week or seconds the week's text is returned as it
// is.
QString CRawRecord::FormatGpsWeekDate(bool stop, const RawExportSpec& layout) const
{
    const QString& weekText = m_ppTime[stop ? 2 : 0];
    const QString& secondsText = m_ppTime[stop ? 3 : 1];
    if (!layout.format || weekText.isEmpty() || secondsText.isEmpty())
        return weekText;
    const int week = leadingInt(weekText);
    const int days = static_cast<int>(leadingDouble(secondsText)) / 86400;
    if (week < 0 || layout.format->timeType == RawExportSpec::TimeType::Gps)
        return QString::number(week);
    const QDate date = QDate(1980, 1, 6).addDays(7LL * week + days);
    return QString::number(date.month()) + u'-' + QString::number(date.day()) + u'-' +
           QString::number(date.year());
}

QString CRawRecord::FormatGpsSeconds(const QString& text, const RawExportSpec& layout) const
{
    if (!layout.format || layout.format->timeType != RawExportSpec::TimeType::Utc || text.isEmpty())
        return text;
    // The remainder drops the whole days of the week: 93784 leaves 7384 and gives "2:3:4", without
    // leading zeros.
    const int r = static_cast<int>(leadingDouble(text)) % 86400;
    return QString::number(r / 3600) + u':' + QString::number(r % 3600 / 60) + u':' + QString::number(r % 60);
}

// A rate from the journal comes first; otherwise it is worked out as observations per second. 600
// observations in 120 s give "5" and 60 give 0.5, written with the layout's decimals; from 1 on it
// is rounded to a whole number. Seconds restart each week, so a span across the week's end is not
// positive and gives an empty text.
QString CRawRecord::logRate(const RawExportSpec& layout) const
{
    if (!m_logRate.isEmpty() || m_rt.obs.isEmpty() || m_ppTime[1].isEmpty() || m_ppTime[3].isEmpty())
        return m_logRate;
    const double span = leadingDouble(m_ppTime[3]) - leadingDouble(m_ppTime[1]);
    if (span <= 0)
        return {};
    const double rate = leadingInt(m_rt.obs) / span;
    return rate < 1.0 ? formatFixed(rate, layout.decimals) : QString::number(static_cast<int>(rate + 0.5));
}

// The ids are the numbers a format lists, so an existing one must keep its meaning. Runs of ids
// index an array by their distance from the first, and must stay as long as the array part they
// read. An unknown id gives an empty text.
QString CRawRecord::GetFieldText(int id, const RawExportSpec* specPointer) const
{
    if (!specPointer)
        return {};
    const RawExportSpec& layout = *specPointer;
    const RealTime& rt = m_rt;
    switch (id) {
    case 1: return m_pointId;
    case 2:
    case 3:
    case 4: return number(m_display[id - 2], layout);
    case 5: return m_desc;
    case 6: return m_note;
    case 7: return FormatLatLon(m_lat, layout.packedAngles);
    case 8: return FormatLatLon(m_lon, layout.packedAngles);
    case 9: return number(m_height, layout);
    case 10: return m_rmsNorth;
    case 11: return m_rmsEast;
    case 12: return m_rmsVert;
    case 13: return rt.obs;
    case 14: return rt.solution;
    case 15: return rt.pdopMax;
    case 16: return rt.svMin;
    case 17: return rt.stdDevH;
    case 18: return rt.stdDevV;
    case 19: return rt.refId;
    case 20: return rt.refLat;
    case 21: return rt.refLon;
    case 22: return rt.refHgt;
    case 23: return rt.refFormat;
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31: return m_antenna[id - 24];
    case 32: return m_time;
    case 33: return HasTime() ? m_jobDate : QString();
    case 34: return FormatGpsWeekDate(false, layout);
    case 35: return FormatGpsSeconds(m_ppTime[1], layout);
    case 36: return FormatGpsWeekDate(true, layout);
    case 37: return FormatGpsSeconds(m_ppTime[3], layout);
    case 38: return m_measType;
    case 39:
    case 40:
    case 41: return m_baseline[id - 39];
    case 42:
    case 43: return m_satellites[id - 42];
    case 44: return m_hPrec;
    case 45: return m_vPrec;
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51: return m_covariance[id - 46];
    case 52: return m_model;
    case 53: return m_covScale;
    case 54: return m_avgPointId;
    case 55: return QString::number(m_avgCount);
    case 56: return number(m_avgNorth, layout);
    case 57: return number(m_avgEast, layout);
    case 58: return number(m_avgElev, layout);
    case 59: return rt.mountPoint;
    case 60: return m_logRate;
    default: return {};
    }
}

std::optional<QString> CRawRecord::BuildExportLine(const RawExportSpec& layout)
{
    ComputeDisplayCoordinates();
    if (!layout.format)
        return std::nullopt;
    const RawExportSpec::Format& format = *layout.format;
    const bool averaged = layout.includeAveraged && isAveraged();
    const bool gpsTime = format.timeType == RawExportSpec::TimeType::Gps;
    std::optional<CRawRecord::GpsTime> gps;
    // Week and seconds need both a clock of three parts and a date in the order month-day-year. If
    // either is missing, `gps` stays empty and fields 32 and 33 are written empty, not in another
    // time system.
    if (gpsTime) {
        const QStringList clock = piecesOf(m_time, u':');
        const QStringList date = piecesOf(GetFieldText(33, &layout), u'-');
        if (clock.size() == 3 && date.size() == 3)
            gps = ToGpsWeekSeconds(leadingInt(date[2]), leadingInt(date[0]), leadingInt(date[1]),
                                   leadingInt(clock[0]), leadingInt(clock[1]), leadingInt(clock[2]));
    }
    QString line;
    for (std::size_t i = 0; i < format.fieldIds.size(); ++i) {
        const int id = format.fieldIds[i];
        QString text = GetFieldText(id, &layout);
        if (id == 5 && format.name == CLoadStr(Text::FormatWithNote) && !m_note.isEmpty())
            text += u':' + m_note;
        else if (id == 1)
            text = GetPointIdText(&layout);
        else if ((id == 32 || id == 33) && gpsTime)
            text = gps ? QString::number(id == 33 ? gps->week : gps->seconds) : QString();
        else if (id == 60 && text.isEmpty())
            text = logRate(layout);
        line += text;
        // The delimiter depends on the position alone, so an empty field still keeps its column.
        if (i + 1 < format.fieldIds.size())
            line += layout.delimiter;
    }
    // The averaged coordinates follow the format's own fields, even if it already lists them as 56
    // to 58. Undefined ones are left empty between their delimiters.
    if (averaged) {
        if (!line.isEmpty())
            line += layout.delimiter;
        line += number(m_avgNorth, layout) + layout.delimiter + number(m_avgEast, layout) + layout.delimiter +
                number(m_avgElev, layout);
    }
    return line;
}
