/*
 * Turns journal records into comma-joined baseline rows and supplies the line of column names.
 * WriteCstRows walks the records in their given order and hands each to BuildCstRecord, which
 * filters it, converts its texts to metres and degrees with the two parse functions and joins the
 * columns. Both parse functions answer 0 for empty text, so a missing number becomes a zero and
 * does not stop the row. The rover sensor name survives from row to row and from call to call, so
 * an export that should find its own name needs a fresh object.
 */
#include "exchange/ascii/CExportXyzCst.h"

#include "coord/Geodesy.h"
#include "exchange/ascii/CAsciiOutEngine.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "services/PointStoreBase.h"
#include "ui/units/CSurveyUtility.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Index into the record's m_antenna texts; the entry there is written, in metres, as the rover's
// antenna height.
constexpr int kAntennaMeasured = 2;

QString fixedOf(double value, int decimals)
{
    return formatFixed(value, decimals);
}

// Minutes and seconds take two digits in either case. Nine hours, five minutes and seven seconds
// give "09:05:07" with padHours and "9:05:07" without it.
QString clockText(int hours, int minutes, int seconds, bool padHours)
{
    return (padHours ? QString::number(hours).rightJustified(2, u'0') : QString::number(hours)) + u':' +
           QString::number(minutes).rightJustified(2, u'0') + u':' +
           QString::number(seconds).rightJustified(2, u'0');
}

} // namespace

QString CExportXyzCst::headerLine()
{
    // The names as office software expects them, spelling included.
    // clang-format off
    static const char* const kPieces[] = {
        "Job Name(ref),Point ID(ref),Sensor Type(ref),Sensor Serial Number(ref),Antenna Name(ref),Antenna Serial No.(ref),Antenna Height(Ref),",
        "WGS84 Pos Cartesian X(ref),WGS84 Pos Cartesian Y(ref),WGS84 Pos Cartesian Z(ref),Job Name(rov),Point ID(rov),Sensor Type(rov),",
        "Sensor Serial Number(rov),Antenna Name(rov),Antenna Serial No.(rov),Antenna Hegiht(rov),WGS84 Pos Cartesian X(rov),WGS84 Pos Cartesian Y(rov),",
        "WGS84 Pos Cartesian Z(rov),WGS84 Baseline dX,WGS84 Baseline dY,WGS84 Baseline dZ,Slope Distance, First Common Epoch,",
        "Last Common Epoch,Duration,Max Number of Common Sat.,Baseline Cofactor Qxx,Baseline Cofactor Qxy,Baseline Cofactor Qxz,",
        "Baseline Cofactor Qyy,Baseline Cofactor Qyz,Baseline Cofactor Qzz,Standard Deviation Slope Distance,Baseline Mean Unit Error,Num of GPS Sat. Used,Num of GLONASS Sat.Used",
    };
    // clang-format on
    QString line;
    // Each piece but the last ends with its own comma, so plain concatenation is enough; a new
    // piece must keep that or two names run together.
    for (const char* piece : kPieces)
        line += QLatin1String(piece);
    return line;
}

double CExportXyzCst::ParseNumber(const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    QString number = text;
    // Drops a single trailing unit letter, so "12.5m" is read as "12.5". The empty check has to
    // come first, because back() needs a character.
    if (!number.back().isDigit())
        number.chop(1);
    return leadingDouble(number);
}

// The separators do not matter, since just the digit runs are read: 48°07'30.25"N gives 48, 07, 30
// and 25, which is 48 + 7/60 + 30.25/3600 = 48.12507 degrees.
double CExportXyzCst::ParseAngleText(const QString& text)
{
    static const QRegularExpression digits(u"\\d+"_s);
    QStringList runs;
    for (auto match = digits.globalMatch(text); match.hasNext();)
        runs << match.next().captured();
    // Plain decimal degrees such as 48.125 have two runs and end here with 0.
    if (runs.size() < 3)
        return 0.0;
    const double seconds =
        runs.size() > 3 ? leadingDouble(QString(runs[2] + u'.' + runs[3])) : leadingDouble(runs[2]);
    const double degrees = leadingDouble(runs[0]) + leadingDouble(runs[1]) / 60.0 + seconds / 3600.0;
    // The hemisphere, which the digits alone lose.
    const bool negative = text.contains(u'-') || text.contains(u'S', Qt::CaseInsensitive) ||
                          text.contains(u'W', Qt::CaseInsensitive);
    // The sign is applied to the finished sum, so that minutes and seconds add to the size of the
    // angle: S 33 30 00 is -33.5, not -32.5.
    return negative ? -degrees : degrees;
}

QStringList CExportXyzCst::WriteCstRows(const CRawRecordCollection& records, const CAsciiOutSpec& spec,
                                        const QString& jobName)
{
    QStringList rows;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // A record that gives no row is skipped without a message, so the index of a row does not
        // lead back to its record.
        if (const std::optional<QString> row = BuildCstRecord(*records.at(i), spec, jobName))
            rows << *row;
    }
    return rows;
}

// The filters on range, time, point and position all return before m_roverSensor is touched, so a
// skipped record cannot name the sensor for the rows that follow.
std::optional<QString> CExportXyzCst::BuildCstRecord(const CRawRecord& record, const CAsciiOutSpec& spec,
                                                     const QString& jobName)
{
    const bool all = spec.range.compare(u"All"_s, Qt::CaseInsensitive) == 0;
    if (!all && !CAsciiOutEngine::IsPointInRange(record.m_pointId, spec.range))
        return std::nullopt;
    const PointStoreBase* store = PointStoreBase::find();
    // Without a point store no record passes, and the export has no rows.
    if (!record.HasTime() || record.m_pointId.isEmpty() || !store || !store->GetPoint(record.m_pointId))
        return std::nullopt;
    if (!defined(record.m_lat) || !defined(record.m_lon))
        return std::nullopt;

    // The precision index is the number of decimals here.
    const int decimals = spec.precision;
    // The field settings are taken from a copy, so the caller's spec keeps its own angle format.
    CAsciiOutSpec decimal = spec;
    decimal.angleFormat = 0;
    const RawExportSpec fields = CAsciiOutEngine::recordSpecOf(decimal, CAsciiOutFormat{});

    // The first record that gets here names the sensor for the later rows. An empty m_model counts
    // as a name too, since the dashes alone mark it as not yet set.
    if (m_roverSensor == u"----"_s)
        m_roverSensor = record.m_model;

    // The journal holds lengths in the project's unit; earth-centred coordinates are in metres.
    const auto* utility = CSurveyUtility::find();
    // Without a CSurveyUtility the lengths pass through unchanged.
    const auto metres = [utility](double length) { return utility ? utility->toMetres(length) : length; };

    // A record without a reference position has none: zeros, never the previous row's.
    Ecef reference;
    const double referenceLat = ParseAngleText(record.m_rt.refLat);
    const double referenceLon = ParseAngleText(record.m_rt.refLon);
    // ParseAngleText answers 0 for a text it cannot split, so the conversion runs when both angles
    // are non-zero.
    if (referenceLat != 0.0 && referenceLon != 0.0)
        reference =
            GeodeticToGeocentric({referenceLat, referenceLon, metres(ParseNumber(record.m_rt.refHgt))});
    const double height = defined(record.m_height) ? metres(record.m_height) : 0.0;
    const Ecef rover = GeodeticToGeocentric({record.m_lat, record.m_lon, height});

    const double dx = metres(ParseNumber(record.m_baseline[0]));
    const double dy = metres(ParseNumber(record.m_baseline[1]));
    const double dz = metres(ParseNumber(record.m_baseline[2]));
    const double slope = std::sqrt(dx * dx + dy * dy + dz * dz);

    const QString date = record.GetFieldText(33, &fields).replace(u'-', u'/');
    const qsizetype point = record.m_time.indexOf(u'.');
    const QString firstTime = point < 0 ? QString() : record.m_time.left(point);
    const int duration = static_cast<int>(ParseNumber(record.m_ppTime[3]) - ParseNumber(record.m_ppTime[1]));
    const QStringList clock = record.m_time.split(u':');
    // The end is the start plus the duration, with carries from seconds to minutes to hours. From
    // 10:59:50 and 75 seconds come 65 seconds, then 59 + 1 + 1 = 61 minutes, then 11 hours:
    // 11:01:05.
    int endSeconds = static_cast<int>(clock.value(2).toDouble()) + duration % 60;
    int endMinutes = clock.value(1).toInt() + duration / 60 % 60 + endSeconds / 60;
    const int endHours = clock.value(0).toInt() + duration / 3600 + endMinutes / 60;
    // Reduced after both carries have been taken; earlier, the carried minute or hour would be
    // lost.
    endSeconds %= 60;
    endMinutes %= 60;

    const int satellites = static_cast<int>(ParseNumber(record.m_rt.svMin));
    // The total is halved, with the odd one going to the first share: 9 gives 5 and 4. The two
    // columns therefore add up to the satellite count.
    const int gps = (satellites + 1) / 2;
    const double hp = ParseNumber(record.m_hPrec);
    const double vp = ParseNumber(record.m_vPrec);

    // The columns are found by position, so the dashes and blanks hold the places of values that
    // are not filled in. There are 28 here and four after the cofactors, which leaves six
    // cofactors for the 38 names.
    QStringList columns{jobName,
                        record.m_rt.refId,
                        u"--------"_s,
                        u"-----"_s,
                        u"--------"_s,
                        u"--------"_s,
                        u"-----"_s,
                        fixedOf(reference.x, 8),
                        fixedOf(reference.y, 8),
                        fixedOf(reference.z, 8),
                        jobName,
                        record.GetPointIdText(&fields),
                        m_roverSensor,
                        u"-----"_s,
                        m_roverSensor,
                        QString(10, u' '),
                        fixedOf(metres(ParseNumber(record.m_antenna[kAntennaMeasured])), decimals),
                        fixedOf(rover.x, 8),
                        fixedOf(rover.y, 8),
                        fixedOf(rover.z, 8),
                        fixedOf(dx, 8),
                        fixedOf(dy, 8),
                        fixedOf(dz, 8),
                        fixedOf(slope, decimals),
                        date + u' ' + firstTime,
                        date + u' ' + clockText(endHours, endMinutes, endSeconds, true),
                        clockText(duration / 3600, duration / 60 % 60, duration % 60, false),
                        QString::number(satellites)};
    for (const QString& cofactor : record.m_covariance)
        columns << cofactor;
    // The two precisions are combined as a root of squares: 0.003 and 0.004 give 0.005000.
    columns << fixedOf(ParseNumber(record.m_covScale), decimals) << fixedOf(std::sqrt(hp * hp + vp * vp), 6)
            << QString::number(gps) << QString::number(satellites - gps);
    return columns.join(u',');
}
