// The GNSS, coordinate-system and localisation records of CTDSRaw.

#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "ui/units/CSurveyUtility.h"

#include <cmath>

namespace {

QString fixed(double value, int decimals)
{
    return formatFixed(value, decimals);
}

// N and E carry a space after the letter and EL does not, so north 100, east 200 and elevation 5
// give ",N 100.0000,E 200.0000,EL5.0000". The text starts with its own comma, so it follows a name
// directly.
QString coordinates(const Pnt& point)
{
    return u",N "_s + fixed(point.north, 4) + u",E "_s + fixed(point.east, 4) + u",EL"_s +
           fixed(point.elev, 4);
}

// An undefined value is handed back untouched, because scaling it could turn it into a number that
// later defined() tests take for a real one. Without a utility the metres pass through
// unconverted.
double fromMetres(double metres)
{
    const auto* utility = CSurveyUtility::find();
    return utility && defined(metres) ? utility->fromMetres(metres) : metres;
}

/// A length held in the project unit, as the user sees it.
QString lengthText(double value)
{
    const auto* utility = CSurveyUtility::find();
    return utility ? utility->FormatLength(value) : fixed(value, 3);
}

// Takes metres, unlike lengthText, which expects a value already in the project unit. Swapping the
// two would convert a length twice or not at all.
QString metresText(double metres)
{
    const auto* utility = CSurveyUtility::find();
    return utility ? utility->formatMetres(metres) : fixed(metres, 3);
}

QString geodeticText(double degrees, UnitAngle unit)
{
    const auto* utility = CSurveyUtility::find();
    return utility ? utility->FormatAngle(degrees, {.to = unit}) : fixed(degrees, 9);
}

// The limit itself does not count as zero: 0.0009 is near zero, 0.001 is not.
bool nearZero(double value)
{
    return std::abs(value) < 0.001;
}

// Expects the record's own values in metres, as metresText does the conversion. The solution
// number, reference and tilt parts appear only when they are set, while MountPoint is written even
// when it is empty.
QString realTimeNote(const GnssPointRecord& record)
{
    if (!record.realTime)
        return u"GNSS Statistics RT: Not Active"_s;
    const GnssPointRecord::RealTime& rt = *record.realTime;
    const EpochRecord& epoch = record.epoch;
    QString note =
        u"GNSS Statistics RT: Obs="_s + QString::number(rt.observations) + u",Solution="_s + rt.solution;
    if (rt.brandSolution)
        note += u",SolutionTirvan="_s + QString::number(*rt.brandSolution);
    // The horizontal deviation is the root of the summed squares of north and east: 0.003 and
    // 0.004 give 0.005.
    note += u",PDOPMax="_s + fixed(rt.pdopMax, 2) + u",SVMin="_s + QString::number(record.satellitesMin) +
            u",StdDevH="_s + metresText(std::hypot(epoch.sigmaNorth, epoch.sigmaEast)) + u",StdDevV="_s +
            metresText(epoch.sigmaVertical);
    if (rt.reference)
        note += u",RefID="_s + rt.reference->id + u",RefLat="_s +
                geodeticText(rt.reference->latitude, UnitAngle::Latitude) + u",RefLon="_s +
                geodeticText(rt.reference->longitude, UnitAngle::Longitude) + u",RefHgt="_s +
                metresText(rt.reference->height) + u",RefFormat="_s + rt.reference->format;
    note += u",MountPoint="_s + rt.mountPoint;
    // Compensation by the receiver takes precedence: a tilt that is also present is then left out,
    // angle included.
    if (rt.tiltCompensatedByReceiver)
        note += u",TiltCompensated=LedmoreQTC"_s;
    else if (rt.tilt)
        note += u",Tilt="_s + fixed(rt.tilt->angle, 2) + u",TiltCompensated="_s +
                (rt.tilt->compensated ? u"Yes"_s : u"No"_s);
    return note;
}

QString postProcessingNote(const GnssPointRecord& record)
{
    if (!record.postProcessing)
        return u"GNSS Statistics PP: Not Active"_s;
    const GnssPointRecord::PostProcessing& pp = *record.postProcessing;
    // Milliseconds become minutes with one decimal, so 90000 is written as 1.5min.
    return u"GNSS Statistics PP: File="_s + pp.file + u",Time="_s + fixed(pp.milliseconds / 60000.0, 1) +
           u"min,SVMin="_s + QString::number(pp.satellitesMin);
}

// Has three results: a fixed text without a model, an empty text for a model without a mark, and
// the full line otherwise. WriteRecordAH tests for the first two cases again and adds its own note
// about the height.
QString antennaNote(const AntennaRecord& antenna)
{
    if (!antenna.model)
        return u"Antenna: No information"_s;
    const AntennaRecord::Model& model = *antenna.model;
    if (!model.mark)
        return {};
    // The two heights are in the project unit and go through lengthText, while the offsets are
    // printed as millimetres without conversion. The NGS name is cut to 20 characters.
    return u"Antenna: Desc="_s + model.description + u",True="_s + lengthText(antenna.reducedHeight) +
           u",Meas="_s + lengthText(antenna.measuredHeight) + u",ARP_V="_s + fixed(model.mark->vertical, 1) +
           u"mm,ARP_H="_s + fixed(model.mark->horizontal, 1) + u"mm,NGS_ID=\""_s + model.ngsId.left(20) +
           u"\",NGS_L1="_s + fixed(model.l1Offset, 1) + u"mm,NGS_L2="_s + fixed(model.l2Offset, 1) + u"mm"_s;
}

// The point is taken by value, so the description is cleared on a copy and the caller's point
// keeps its own.
Pnt withoutDefaultDescription(Pnt point)
{
    CTDSRaw::ClearDefaultDescription(point);
    return point;
}

} // namespace

// Writes the whole group for one point in a fixed order: the notes, the antenna, the epoch, the
// baseline, the covariance, the offset and finally the point itself. Baseline, covariance and
// offset records drop out when they hold only zeros.
void CTDSRaw::WriteGnssPoint(const GnssPointRecord& record)
{
    WriteNote(realTimeNote(record));
    WriteNote(postProcessingNote(record));
    if (const auto& occupation = record.occupation)
        WriteNote(u"PP Time: StartWeek="_s + QString::number(occupation->startWeek) + u",StartSec="_s +
                  fixed(occupation->startSecond, 1) + u",StopWeek="_s +
                  QString::number(occupation->stopWeek) + u",StopSec="_s + fixed(occupation->stopSecond, 1));
    if (record.toleranceOverridden)
        WriteNote(u"GNSS stored point exceeds tolerance - user overrode tolerance control"_s);
    // As a rover record this is written only when the antenna differs from the last one
    // journalled, so a run of points with one pole height yields a single AH.
    WriteRecordAH(record.antenna, true);

    // The notes above convert from metres by themselves, so the conversion happens on a copy.
    // WriteRecordBL below takes its deviations from this copy and must not convert them again. The
    // covariance goes out as it came.
    EpochRecord epoch = record.epoch;
    epoch.height = fromMetres(epoch.height);
    epoch.sigmaNorth = fromMetres(epoch.sigmaNorth);
    epoch.sigmaEast = fromMetres(epoch.sigmaEast);
    epoch.sigmaVertical = fromMetres(epoch.sigmaVertical);
    WriteEpoch(epoch);
    WriteRecordBL(
        record.point,
        {fromMetres(record.baseline[0]), fromMetres(record.baseline[1]), fromMetres(record.baseline[2])},
        epoch.sigmaNorth, epoch.sigmaEast, epoch.sigmaVertical, epoch.solutionMode);
    WriteRecordCV(record.covariance, record.satellitesMin);

    const GnssPointRecord::Offset& offset = record.offset;
    WriteRecordGO(record.point, offset);
    // Keyed distances win over the measured slope. Only when both are near zero and the slope is
    // not are they derived from it: slope 2 at zenith 60 gives horizontal 1.732 and vertical
    // 1.000. The zenith is in degrees, hence the factor for sin and cos.
    double horizontal = offset.keyedHorizontal;
    double vertical = offset.keyedVertical;
    if (!nearZero(offset.slopeDistance) && nearZero(horizontal) && nearZero(vertical)) {
        const double zenith = offset.zenith * M_PI / 180.0;
        horizontal = offset.slopeDistance * std::sin(zenith);
        vertical = offset.slopeDistance * std::cos(zenith);
    }
    // One component is enough, so a purely vertical offset is noted too, with HD near zero.
    if (!nearZero(horizontal) || !nearZero(vertical))
        WriteNote(u"User Entered GNSS Offset,PN"_s + record.point.name + u",AZ"_s +
                  FormatAngle(offset.azimuth) + u",HD"_s + fixed(horizontal, 4) + u",VD"_s +
                  fixed(vertical, 4) + u",--"_s);

    // A point gets one of the two records, never both. WriteRecordGK puts a time stamp before its
    // record, WriteRecordGS does not.
    if (record.staked)
        WriteRecordGK(record.point);
    else
        WriteRecordGS(record.point);
}

// Without a base point the BP record still goes out, under the name kNoPoint, and the closing GS
// record is left out. Latitude, longitude and height are written as passed, without conversion.
void CTDSRaw::WriteBaseSetup(const std::optional<Pnt>& base, const AntennaRecord& antenna, double latitude,
                             double longitude, double height)
{
    WriteRecordAH(antenna, false);
    WriteRecordBP(base, latitude, longitude, height);
    if (base)
        WriteRecordGS(*base);
}

void CTDSRaw::WriteRecordAH(const AntennaRecord& antenna, bool rover)
{
    const QString description = antenna.model ? antenna.model->description : QString();
    if (rover) {
        // Both the height and the description must equal the remembered ones, compared exactly,
        // for the record and its notes to be skipped. A base antenna never gets here: it is
        // written each time and leaves the remembered rover antenna alone, so the next rover point
        // is still compared with the last rover.
        if (antenna.reducedHeight == m_lastAntennaHeight && description == m_antennaName)
            return;
        m_lastAntennaHeight = antenna.reducedHeight;
        m_antennaName = description;
    }
    WriteNote(antennaNote(antenna));
    // Without the antenna's model the height was taken as entered, vertical to the mark.
    if (!antenna.model || !antenna.model->mark)
        WriteNote(u"Antenna: No model applied, height taken as entered and vertical to the mark"_s);
    // DC tells the two apart: 2 for the rover, 1 for the base. MA holds the height as measured and
    // RA the reduced one.
    WriteRawLine(u"AH,DC"_s + (rover ? u"2"_s : u"1"_s) + u",MA"_s + fixed(antenna.measuredHeight, 3) +
                 u",ME2,RA"_s + fixed(antenna.reducedHeight, 3));
}

// Heights and deviations are written as passed, so the caller converts them first, as
// WriteGnssPoint does.
void CTDSRaw::WriteEpoch(const EpochRecord& epoch)
{
    writeTimeStamp();
    // The time is one number packed as hhmmss.ssss. For 134507.25 the hours are floor(13.450725) =
    // 13, the rest is 4507.25, the minutes are 45 and the seconds 7.25, written as 13:45:07.2500.
    // The seconds are padded to seven characters, point included.
    const double t = epoch.timeOfDay;
    const double hours = std::floor(t * 0.0001);
    const double rest = t - hours * 10000;
    const double minutes = std::floor(rest * 0.01);
    const double seconds = rest - minutes * 100;
    QString line = u"EP,TM"_s + formatZeroPadded(hours, 2) + u':' + formatZeroPadded(minutes, 2) + u':' +
                   formatZeroPadded(seconds, 7, 4) + u",LA"_s + fixed(epoch.latitude, 11) + u",LN"_s +
                   fixed(epoch.longitude, 11) + u",HT"_s + fixed(epoch.height, 4);
    // A position without a precision (a point read from a file that gave none) leaves the field empty.
    const auto sigma = [](double value) { return defined(value) ? fixed(value, 4) : QString(); };
    // Either two separate deviations or one horizontal value. The combined one needs both parts,
    // as 0.03 and 0.04 give 0.0500; if one is undefined the field stays empty, since hypot would
    // otherwise work on a value that is no number of the survey.
    if (epochNorthEast())
        line += u",RN"_s + sigma(epoch.sigmaNorth) + u",RE"_s + sigma(epoch.sigmaEast);
    else
        line += u",RH"_s + sigma(defined(epoch.sigmaNorth, epoch.sigmaEast)
                                     ? std::hypot(epoch.sigmaNorth, epoch.sigmaEast)
                                     : kUndefined);
    WriteRawLine(line + u",RV"_s + sigma(epoch.sigmaVertical) + u",DH"_s + fixed(epoch.hdop, 1) + u",DV"_s +
                 fixed(epoch.vdop, 1) + u",GM"_s + QString::number(epoch.solutionMode) + u",CL1"_s);
}

void CTDSRaw::WriteRecordBL(const Pnt& point, const std::array<double, 3>& baseline, double sigmaNorth,
                            double sigmaEast, double sigmaVertical, int solutionMode)
{
    // Only a baseline that is exactly zero on all three axes is skipped; one non-zero component is
    // enough for a record.
    if (baseline[0] == 0 && baseline[1] == 0 && baseline[2] == 0)
        return;
    // Commas separate the fields of a record, so they are taken out of the description, which
    // would otherwise spill into the fields after it. They go before the cut, so the 200
    // characters kept are all text: "a,b" becomes "ab".
    WriteRawLine(u"BL,DCROVER,PN"_s + point.name + u",DX"_s + fixed(baseline[0], 4) + u",DY"_s +
                 fixed(baseline[1], 4) + u",DZ"_s + fixed(baseline[2], 4) + u",--"_s +
                 // The description is not the last field here, so it may not take the room of those after it.
                 QString(point.desc).remove(u',').left(200) + u",GM"_s + QString::number(solutionMode) +
                 u",CL1,HP"_s + fixed(std::hypot(sigmaNorth, sigmaEast), 3) + u",VP"_s +
                 fixed(sigmaVertical, 3));
}

void CTDSRaw::WriteRecordBP(const std::optional<Pnt>& point, double latitude, double longitude, double height)
{
    WriteRawLine(u"BP,PN"_s + (point ? point->name : kNoPoint) + u",LA"_s + fixed(latitude, 11) + u",LN"_s +
                 fixed(longitude, 11) + u",HT"_s + fixed(height, 4) + u",SG0"_s);
}

void CTDSRaw::WriteRecordCV(const std::array<double, 6>& covariance, int satellites)
{
    // A covariance of nothing but zeros carries no information, so no record is written.
    if (std::ranges::all_of(covariance, [](double value) { return value == 0; }))
        return;
    // These names pair by index with the array, which holds the upper triangle row by row.
    // Changing the order on one side alone would label the values wrongly.
    static constexpr const char16_t* kNames[] = {u",XX", u",XY", u",XZ", u",YY", u",YZ", u",ZZ"};
    QString line = u"CV,DCROVER,SV"_s + QString::number(satellites) + u",SC1"_s;
    // Eleven decimals are needed for values this small: with four, 0.000004 would read as zero.
    for (std::size_t i = 0; i < covariance.size(); ++i)
        line += QString::fromUtf16(kNames[i]) + fixed(covariance[i], 11);
    WriteRawLine(line);
}

void CTDSRaw::WriteRecordGS(const Pnt& point)
{
    const Pnt plain = withoutDefaultDescription(point);
    // The note, if there is one, must come straight after the record it belongs to, so nothing may
    // be written in between.
    WriteRawLine(u"GS,PN"_s + plain.name + coordinates(plain) + u",--"_s + plain.desc);
    writeFollowingNote(plain);
}

void CTDSRaw::WriteRecordGK(const Pnt& point)
{
    const Pnt plain = withoutDefaultDescription(point);
    writeTimeStamp();
    WriteRawLine(u"GK,PN"_s + plain.name + coordinates(plain) + u",--"_s + plain.desc);
    writeFollowingNote(plain);
}

void CTDSRaw::WriteRecordGO(const Pnt& point, const GnssPointRecord::Offset& offset)
{
    // This test is exact, unlike nearZero in WriteGnssPoint: a slope of 0.0005 still gets a GO
    // record, but no offset is derived from it for the note.
    if (offset.slopeDistance == 0)
        return;
    WriteRawLine(u"GO,PN"_s + point.name + u",AZ"_s + FormatAngle(offset.azimuth) + u",ZE"_s +
                 FormatAngle(offset.zenith) + u",SD"_s + fixed(offset.slopeDistance, 4) + u",HI"_s +
                 fixed(offset.instrumentHeight, 3) + u",HR"_s + fixed(offset.targetHeight, 3) + u",--"_s);
}

void CTDSRaw::WriteHorizontalAdjustment(const HorizontalAdjustment& a)
{
    // The scale has ten decimals because it acts on whole coordinates: rounding it costs at most
    // 0.00000000005, which moves a coordinate of 1,000,000 by 0.00005, below the four decimals
    // kept for lengths.
    WriteRawLine(u"HA,N "_s + fixed(a.originNorth, 4) + u",E "_s + fixed(a.originEast, 4) + u",TH"_s +
                 fixed(a.shiftNorth, 4) + u",TE"_s + fixed(a.shiftEast, 4) + u",RT"_s + fixed(a.rotation, 9) +
                 u",SC"_s + fixed(a.scale, 10));
}

// The geoid's name closes the record and is written as given; an empty one leaves GN without a
// value.
void CTDSRaw::WriteVerticalAdjustment(const VerticalAdjustment& a, const QString& geoid)
{
    WriteRawLine(u"VA,PV3,N "_s + fixed(a.originNorth, 4) + u",E "_s + fixed(a.originEast, 4) + u",LZ"_s +
                 fixed(a.shift, 4) + u",SO"_s + fixed(a.slopeNorth, 5) + u",SA"_s + fixed(a.slopeEast, 5) +
                 u",GN"_s + geoid);
}
