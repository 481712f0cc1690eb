// The setup, shot, point, stake and averaging records of CTDSRaw.

#include "instrument/profiles/CProfileT2.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "model/automap/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Encoding.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "raw/journal/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <QDateTime>

#include <algorithm>

namespace {

QString fixed(double value, int decimals)
{
    return formatFixed(value, decimals);
}

// The digits are formatted into a local buffer and appended from there, which spares a temporary
// text for each number. Only the returned length is taken, not the whole buffer.
void appendFixed(QString& text, double value, int decimals)
{
    FixedDigits digits;
    const qsizetype length = formatFixedInto(digits, value, decimals);
    text.append(QLatin1StringView(digits.data(), length));
}

/// Adds the ",N ...,E ...,EL..." fields in place: an import journals every point it stores.
void appendCoordinates(QString& text, const Pnt& point, int decimals = 4)
{
    text.append(u",N ");
    appendFixed(text, point.north, decimals);
    text.append(u",E ");
    appendFixed(text, point.east, decimals);
    text.append(u",EL");
    appendFixed(text, point.elev, decimals);
}

QString coordinates(const Pnt& point, int decimals = 4)
{
    QString text;
    appendCoordinates(text, point, decimals);
    return text;
}

// Gives the same layout as the byte path in writePointRecord, which falls back on it, so a change
// to the fields has to be made in both. The room of 64 is only a reservation; longer numbers still
// fit, at the price of another allocation.
QString pointRecord(QLatin1StringView code, const Pnt& point)
{
    constexpr qsizetype kCoordinatesRoom = 64;
    QString line;
    line.reserve(code.size() + point.name.size() + point.desc.size() + kCoordinatesRoom);
    line.append(code).append(point.name);
    appendCoordinates(line, point);
    return line.append(u",--").append(point.desc);
}

// The month comes before the day, and parts below ten get a leading zero, so 9:07:03 is written as
// TM09:07:03. An invalid time gives a fixed text of -1 values, which keeps both fields present.
QString nowFields()
{
    const QDateTime time = Clock::instance().now();
    const auto two = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    if (!time.isValid())
        return u"DT-1--1--1,TM-1:-1:-1"_s;
    return u"DT"_s + two(time.date().month()) + u'-' + two(time.date().day()) + u'-' +
           QString::number(time.date().year()) + u",TM"_s + two(time.time().hour()) + u':' +
           two(time.time().minute()) + u':' + two(time.time().second());
}

Pnt withoutDefaultDescription(Pnt point)
{
    CTDSRaw::ClearDefaultDescription(point);
    return point;
}

} // namespace

// Blanks the description only when it is the program's own default text; anything else stays. The
// point is changed in place, which is why the writers call this on a copy.
void CTDSRaw::ClearDefaultDescription(Pnt& point)
{
    if (IsLoadedText(point.desc, Text::DefaultFeatureName))
        point.desc.clear();
}

// Returns 0 when there is no instrument or no unit utility, so an LS record then holds HI0.000.
// The driver's height is converted from metres to the project unit.
double CTDSRaw::instrumentHeight() const
{
    const T2* driver = T2::find();
    const auto* utility = CSurveyUtility::find();
    if (!driver || !utility)
        return 0;
    return utility->fromMetres(driver->GetTargetHeight(TargetSource::InstrumentHeight));
}

// Has to be called directly before the record it dates. Does nothing when time stamps are switched
// off.
void CTDSRaw::writeTimeStamp()
{
    if (timeStamped())
        WriteJobHeader(false);
}

// Has to be called directly after the record of the point, since the note does not name the point
// it belongs to.
void CTDSRaw::writeFollowingNote(const Pnt& point)
{
    if (includesNotes() && !point.note.isEmpty())
        WriteNote(point.note);
}

// Station setup

void CTDSRaw::WriteSetup(const Pnt& occupied, const std::optional<Pnt>& backsight, double backsightAzimuth,
                         const Shot& backsightReading, bool backsightOnly)
{
    // With backsightOnly just the BK record is written; the occupied point, the setup time and the
    // BR reading are left out.
    if (!backsightOnly) {
        WriteRawLine(u"OC,OP"_s + occupied.name + coordinates(occupied) + u",--"_s + occupied.desc);
        WriteRawLine(u"--setup_time,"_s + nowFields());
    }
    // A backsight without a name is treated like none at all: the record gets kNoPoint, and below
    // an empty point is remembered.
    const QString backsightName = backsight && !backsight->name.isEmpty() ? backsight->name : kNoPoint;
    // The same circle reading goes into BC of the BK record and AR of the BR record, so it is
    // formatted once.
    const QString circle = FormatAngle(backsightReading.horizontal);
    WriteRawLine(u"BK,OP"_s + occupied.name + u",BP"_s + backsightName + u",BS"_s +
                 FormatAngle(backsightAzimuth) + u",BC"_s + circle);
    if (!backsightOnly)
        WriteRawLine(u"BR,OP"_s + occupied.name + u",BP"_s + backsightName + u",AR"_s + circle + u",ZE"_s +
                     FormatAngle(backsightReading.zenith) + u",SD"_s + fixed(backsightReading.slope, 4));
    // Remembered in both cases, after a backsightOnly call too, so the members always match the
    // setup journalled last.
    m_lastStation = occupied;
    m_lastBacksight = backsight && !backsight->name.isEmpty() ? *backsight : Pnt{};
}

void CTDSRaw::WriteCurrentSetup(const COrientate& setup)
{
    const std::optional<Pnt> occupied = setup.GetOccupiedPnt();
    if (!occupied)
        return;
    // Forced, so that a setup has its heights in front of it even when they equal those of the
    // setup before.
    WriteLineOfSight(instrumentHeight(), setup.backsightShot.targetHeight, true);
    WriteSetup(*occupied, setup.GetBacksightPnt(), setup.currentBacksightAzimuth(), setup.backsightShot);
}

// Writes an LS record when either height has changed, and then both heights together. Both are
// expected in the project unit.
void CTDSRaw::WriteLineOfSight(double instrumentHeight, double targetHeight, bool force)
{
    // An undefined last value counts as changed, so the first call writes. The comparison is with
    // the last height written, not the last one seen, so small steps add up: after 1.50000, a
    // height of 1.50006 is passed over and 1.50012 is written.
    const auto changed = [](double now, double last) {
        return !defined(last) || std::abs(now - last) > 0.0001;
    };
    if (!force && !changed(instrumentHeight, m_instrumentHeight) && !changed(targetHeight, m_targetHeight))
        return;
    WriteRawLine(u"LS,HI"_s + fixed(instrumentHeight, 3) + u",HR"_s + fixed(targetHeight, 3));
    // Set only after a record has gone out; updating them on a skipped call would let a slow drift
    // go unrecorded.
    m_instrumentHeight = instrumentHeight;
    m_targetHeight = targetHeight;
}

// Total-station observations

void CTDSRaw::writeShot(const QString& code, const Pnt& occupied, const std::optional<Pnt>& foresight,
                        const Shot& reading, bool lineOfSight)
{
    // The shot record has no field for the target height, so a changed one must be journalled as
    // an LS record before it.
    if (lineOfSight)
        WriteLineOfSight(instrumentHeight(), reading.targetHeight);
    // Without a foresight an empty point stands in, which leaves FP and the description blank. The
    // default description is removed on a copy.
    const Pnt point = foresight ? withoutDefaultDescription(*foresight) : Pnt{};
    writeTimeStamp();
    WriteRawLine(code + u",OP"_s + occupied.name + u",FP"_s + point.name + u",AR"_s +
                 FormatAngle(reading.horizontal) + u",ZE"_s + FormatAngle(reading.zenith) + u",SD"_s +
                 fixed(reading.slope, 4) + u",--"_s + point.desc);
    writeFollowingNote(point);
}

void CTDSRaw::WriteSideshot(const Pnt& occupied, const Pnt& foresight, const Shot& reading)
{
    writeShot(u"SS"_s, occupied, foresight, reading, true);
}

// With checkHeights false no LS record is written, even if the target height differs from the last
// one.
void CTDSRaw::WriteTraverseShot(const Pnt& occupied, const Pnt& foresight, const Shot& reading,
                                bool checkHeights)
{
    writeShot(u"TR"_s, occupied, foresight, reading, checkHeights);
}

// A stake shot whose point was not stored passes nullopt and gets an SK record with an empty FP
// field.
void CTDSRaw::WriteStakeShot(const Pnt& occupied, const std::optional<Pnt>& stored, const Shot& reading)
{
    writeShot(u"SK"_s, occupied, stored, reading, true);
}

// The horizontal angle goes out as an azimuth, AZ, not as the AR of the shot records. No heights,
// time stamp or point note go with it.
void CTDSRaw::WriteRecordOB(const Pnt& from, const Pnt& to, const Shot& shot)
{
    const Pnt point = withoutDefaultDescription(to);
    WriteRawLine(u"OB,OP"_s + from.name + u",FP"_s + point.name + u",AZ"_s + FormatAngle(shot.horizontal) +
                 u",ZE"_s + FormatAngle(shot.zenith) + u",SD"_s + fixed(shot.slope, 4) + u",--"_s +
                 point.desc);
}

namespace {

// A reading of angles alone has no slope; its SD field stays in the record but is empty.
QString optionalDistance(double slope)
{
    return defined(slope) ? fixed(slope, 4) : QString();
}

} // namespace

void CTDSRaw::WriteRecordRB(const Pnt& occupied, const std::optional<Pnt>& backsight, const Shot& reading)
{
    // One test decides both fields, so a nameless backsight gets kNoPoint and no description, even
    // if it has one.
    const bool named = backsight && !backsight->name.isEmpty();
    // The target height stands in the record's own HR field, so no LS record is needed before it,
    // and the remembered heights are not changed.
    WriteRawLine(u"RB,OP"_s + occupied.name + u",BP"_s + (named ? backsight->name : kNoPoint) + u",AR"_s +
                 FormatAngle(reading.horizontal) + u",ZE"_s + FormatAngle(reading.zenith) + u",SD"_s +
                 optionalDistance(reading.slope) + u",HR"_s + fixed(reading.targetHeight, 3) + u",--"_s +
                 (named ? backsight->desc : QString()));
}

void CTDSRaw::WriteRecordRF(const Pnt& occupied, const Pnt& foresight, const Shot& reading)
{
    // Built like RB, but the foresight's name and description go in as they are, a default
    // description included.
    WriteRawLine(u"RF,OP"_s + occupied.name + u",FP"_s + foresight.name + u",AR"_s +
                 FormatAngle(reading.horizontal) + u",ZE"_s + FormatAngle(reading.zenith) + u",SD"_s +
                 optionalDistance(reading.slope) + u",HR"_s + fixed(reading.targetHeight, 3) + u",--"_s +
                 foresight.desc);
}

void CTDSRaw::WriteRemoteElevation(const Pnt& occupied, const Shot& reading, double height)
{
    WriteRawLine(u"RE,OP"_s + occupied.name + u",FE"_s + fixed(height, 3) + u",ZE"_s +
                 FormatAngle(reading.zenith) + u",SD"_s + fixed(reading.slope, 4) + u",--Remote elev"_s);
}

void CTDSRaw::WriteResection(const QString& knownPoint, const Shot& reading)
{
    QString line = u"RS,PN"_s + knownPoint + u",CR"_s + FormatAngle(reading.horizontal);
    // Without a distance the zenith is left out along with it, and the record holds the direction
    // alone.
    if (defined(reading.slope))
        line += u",ZE"_s + FormatAngle(reading.zenith) + u",SD"_s + fixed(reading.slope, 4);
    WriteRawLine(line);
}

void CTDSRaw::WriteRecordOF(const Shot& reading)
{
    WriteRawLine(u"OF,AR"_s + FormatAngle(reading.horizontal) + u",ZE"_s + FormatAngle(reading.zenith) +
                 u",SD"_s + fixed(reading.slope, 4));
}

void CTDSRaw::WriteVerticalAngleOffset(double zenith)
{
    WriteRawLine(u"OF,ZE"_s + FormatAngle(zenith) + u",--Vert Angle Offset"_s);
}

void CTDSRaw::WriteRightAngleOffset(double angle)
{
    WriteRawLine(u"OF,OL"_s + FormatAngle(angle) + u",--Right Angle Offset"_s);
}

// Writes the records that a measuring mode adds to the ordinary ones. Modes not listed add
// nothing, so a new mode with records of its own needs a case here.
void CTDSRaw::WriteModeRecords(const TscStat& stat, MeasureCode code)
{
    const StakeStat& stake = stat.stake;
    const ShotOffsets& offsets = stat.offsets;
    switch (code) {
    case MeasureCode::HorizontalAngleOffset:
        // The offset modes begin with the underlying reading, and the records that follow hold
        // what was applied to it.
        WriteRecordOF(offsets.shot);
        WriteRightAngleOffset(offsets.direction);
        break;
    case MeasureCode::VerticalAngleOffset:
        WriteRecordOF(offsets.shot);
        WriteVerticalAngleOffset(offsets.zenith);
        break;
    case MeasureCode::DistanceOffset:
        WriteRecordOF(offsets.shot);
        // All three parts are written, zeros included, so a distance offset is always a group of
        // four OF records.
        WriteRawLine(u"OF,HD"_s + fixed(offsets.forward, 4) + u",--Horizontal Distance Offset"_s);
        WriteRawLine(u"OF,LR"_s + fixed(offsets.right, 4) + u",--Left / Right Offset"_s);
        WriteRawLine(u"OF,VD"_s + fixed(offsets.up, 4) + u",--Elevation Offset"_s);
        break;
    case MeasureCode::PlanarProjection:
        WriteNote(u"VS,PA"_s + stat.planePointA.name + u",PB"_s + stat.planePointB.name);
        break;
    case MeasureCode::StakePoint:
        // The order is the same for the stake modes: the stake's own record, then the design
        // point, then the deltas between the two. Staking by station and offset puts the OE errors
        // before the design point.
        WriteRecordCF(stake, false);
        WriteDesignPoint(stake.design);
        WriteStakeDeltas(stake.design, stake.staked);
        break;
    case MeasureCode::StakeStationOffset:
        WriteRecordCF(stake, true);
        WriteRecordOE(stake);
        WriteDesignPoint(stake.design);
        WriteStakeDeltas(stake.design, stake.staked);
        break;
    case MeasureCode::StakeSlope:
        // An offset of exactly 0 gives an SL record alone. Any other value gives SR, which also
        // holds the offset and is followed by the design point and the deltas.
        if (stake.offset == 0) {
            WriteRecordSL(stake);
        } else {
            WriteRecordSR(stake);
            WriteDesignPoint(stake.design);
            WriteStakeDeltas(stake.design, stake.staked);
        }
        break;
    default: break;
    }
}

// Points

void CTDSRaw::WriteStorePoint(const Pnt& point)
{
    // The time stamp goes before the record and the note after it. A default description is kept
    // here; WriteStorePointPlain is the variant that removes it.
    writeTimeStamp();
    writePointRecord("SP,PN"_L1, point);
    writeFollowingNote(point);
}

// An import journals every point it stores: a record of plain ASCII, the usual one, is set down as bytes,
// without a text on the way.
void CTDSRaw::writePointRecord(QLatin1StringView code, const Pnt& point)
{
    // Room for the longest record: each number may take the whole of its digits.
    constexpr qsizetype kFieldNames = 3 * 3 + 3;
    // The buffer is a member, so its memory can serve the next point again. It must be sized for
    // the worst case at once, because the writes below do not check for room and a later resize
    // could invalidate the pointers into it. The twelve bytes of kFieldNames are the four names of
    // three characters each; a new field must be added to this sum.
    m_asciiRecord.resize(code.size() + point.name.size() + point.desc.size() + kFieldNames +
                         3 * qsizetype(sizeof(FixedDigits)));
    char* const first = m_asciiRecord.data();
    char* out = std::copy(code.begin(), code.end(), first);
    // Moves out only on success; a text with other characters returns false and leaves the work to
    // the slower path. Line breaks become spaces, because a record has to stay on one line: a
    // description in two lines is written as one.
    const auto appendText = [&](const QString& text) {
        if (!copyIfAscii(text, out))
            return false;
        out = std::replace_copy_if(
            out, out + text.size(), out, [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return true;
    };
    // The name is a literal of three characters plus its closing zero, hence the array of four and
    // the copy of three. The digits are filled while the arguments are evaluated, before copy_n
    // reads them.
    const auto appendNumber = [&](const char(&field)[4], double value) {
        out = std::copy_n(field, 3, out);
        FixedDigits digits;
        out = std::copy_n(digits.data(), formatFixedInto(digits, value, 4), out);
    };
    if (appendText(point.name)) {
        appendNumber(",N ", point.north);
        appendNumber(",E ", point.east);
        appendNumber(",EL", point.elev);
        out = std::copy_n(",--", 3, out);
        // The description comes last, so a character outside ASCII may turn up when most of the
        // record is set. The bytes are then dropped, and nothing has been journalled yet.
        if (appendText(point.desc)) {
            // The view points into m_asciiRecord and holds only until the next record is built
            // there.
            WriteRawLine(QByteArrayView(first, out));
            return;
        }
    }
    // Reached when the name or the description is not plain ASCII; the record is built again from
    // the start as text.
    WriteRawLine(pointRecord(code, point));
}

void CTDSRaw::WriteStorePointPlain(const Pnt& point)
{
    WriteStorePoint(withoutDefaultDescription(point));
}

// Unlike WriteStorePoint this writes neither a time stamp nor the point's note.
void CTDSRaw::WriteAdjustedPoint(const Pnt& point)
{
    // A transformation journals every point it moves; most keep their description, and go without a copy.
    if (!IsLoadedText(point.desc, Text::DefaultFeatureName))
        writePointRecord("AP,PN"_L1, point);
    else
        writePointRecord("AP,PN"_L1, withoutDefaultDescription(point));
}

void CTDSRaw::WriteDeletePoint(const QString& name)
{
    WriteRawLine(u"DP,PN"_s + name);
}

void CTDSRaw::WritePointAverage(const QString& name, const QString& tag,
                                const AveragedObservation& observation)
{
    // The quality fields have a meaning for GNSS alone. Other methods leave them empty but keep
    // their names in the record, so its layout does not depend on the method.
    const bool gnss = observation.method == ObservationMethod::Gnss;
    // Any method other than these two is written as User.
    const char* method = gnss                                                    ? "GNSS"
                         : observation.method == ObservationMethod::TotalStation ? "TS"
                                                                                 : "User";
    const auto* utility = CSurveyUtility::find();
    // The deviations are in metres and need formatMetres. WriteCoordinateAveraging has values in
    // the project unit and so uses FormatLength in the lambda of the same name.
    const auto length = [&](double metres) {
        return utility ? utility->formatMetres(metres) : fixed(metres, 3);
    };
    const GnssQuality& quality = observation.quality;
    const Pnt& at = observation.position;
    WriteRawLine(
        u"PA,PN"_s + name + u",TI"_s + tag + u",MT"_s + QString::fromLatin1(method) + coordinates(at) +
        u",DT"_s + observation.timeStamp + u",PD"_s + (gnss ? fixed(quality.pdop, 2) : QString()) + u",SV"_s +
        (gnss ? QString::number(quality.satellites) : QString()) + u",DN"_s +
        (gnss ? length(quality.sigmaNorth) : QString()) + u",DE"_s +
        (gnss ? length(quality.sigmaEast) : QString()) + u",DZ"_s +
        (gnss ? length(quality.sigmaHeight) : QString()) + u",ST"_s + (gnss ? quality.solution : QString()));
}

// Journals how the mean came about, one note for each observation used, and then the mean itself
// as an SP record.
void CTDSRaw::WriteCoordinateAveraging(const Pnt& mean, const AveragingRecord& averaging)
{
    WriteNote(averaging.weighted ? u"Coordinate Averaging (Method:Weighted)"_s
                                 : u"Coordinate Averaging (Method:Standard)"_s);
    const auto* utility = CSurveyUtility::find();
    const auto length = [&](double value) {
        return utility ? utility->FormatLength(value) : fixed(value, 3);
    };
    for (std::size_t i = 0; i < averaging.observations.size(); ++i) {
        const AveragedObservation& observation = averaging.observations[i];
        // An observation left out still takes up its index: with point P and the second of three
        // unused, the labels are P and P.2.
        if (!observation.used)
            continue;
        // A given point name labels the observations, with a number from the second on. Without
        // one each observation goes by its own name and gets no number.
        QString label = averaging.pointName.isEmpty() ? observation.position.name : averaging.pointName;
        if (!averaging.pointName.isEmpty() && i != 0)
            label += u'.' + QString::number(i);
        const Pnt& at = observation.position;
        // A residual is the mean minus the observation, so a mean of 100.010 against 100.000 shows
        // 0.010. The height part is left empty when either elevation is undefined.
        WriteNote(
            CLoadStr(Text::AveragingResidual) + label +
            CLoadStr(Text::AveragingDeltaNorth).replace(u"%1"_s, length(mean.north - at.north)) +
            CLoadStr(Text::AveragingDeltaEast).replace(u"%1"_s, length(mean.east - at.east)) +
            CLoadStr(Text::AveragingDeltaElev)
                .replace(u"%1"_s, defined(mean.elev, at.elev) ? length(mean.elev - at.elev) : QString()));
    }
    WriteStorePoint(mean);
}

// Stakeout

void CTDSRaw::WriteDesignPoint(const Pnt& design)
{
    // An undefined elevation is written as 0 in this record, on the copy only. WriteStakeDeltas
    // gets the design as it was and can still see that the elevation is missing.
    Pnt point = withoutDefaultDescription(design);
    if (!defined(point.elev))
        point.elev = 0;
    WriteRawLine(u"DE,PN"_s + point.name + coordinates(point, 3) + u",--"_s + point.desc);
}

void CTDSRaw::WriteStakeDeltas(const Pnt& design, const Pnt& staked)
{
    // Design minus staked, so the sign points from the stake to the design: 100.000 against 99.950
    // gives 0.050, the stake lying too far south. The subtraction is done only when both values
    // are defined.
    const auto delta = [](double a, double b) { return fixed(defined(a, b) ? a - b : kUndefined, 3); };
    // Without both elevations there is no height difference: the field holds the file's null, as the plan
    // deltas do, never a made-up 0.
    WriteRawLine(u"SD,ND"_s + delta(design.north, staked.north) + u",ED"_s + delta(design.east, staked.east) +
                 u",LD"_s + delta(design.elev, staked.elev));
}

void CTDSRaw::WriteRecordCF(const StakeStat& stake, bool onAlignment)
{
    // Without a staked elevation there is no record at all, whereas a missing design elevation
    // affects only the GD field.
    if (!defined(stake.staked.elev))
        return;
    // A design without elevation has no grade: the field holds the file's null, never a made-up 0, and the
    // station, side and offset of a stake on a road without a profile are still recorded.
    const double grade = defined(stake.design.elev) ? stake.design.elev : kUndefined;
    // On an alignment the station, side and offset precede the elevation and the grade; a plain
    // point has just the last two.
    if (!onAlignment)
        WriteRawLine(u"CF,EL"_s + fixed(stake.staked.elev, 4) + u",GD"_s + fixed(grade, 4));
    else
        WriteRawLine(u"CF,ST"_s + fixed(stake.station, 3) + u",OD"_s +
                     QString::number(stake.offsetDirection) + u",OL"_s + fixed(stake.offset, 3) + u",EL"_s +
                     fixed(stake.staked.elev, 4) + u",GD"_s + fixed(grade, 4));
}

void CTDSRaw::WriteRecordOE(const StakeStat& stake)
{
    // How far the stake lies from its design: along the road, and out from the centre line.
    WriteRawLine(u"OE,ST"_s + fixed(stake.stationError, 3) + u",OE"_s + fixed(stake.offsetError, 3));
}

namespace {

// Holds the fields that SL and SR share, so both change together. It starts without a comma, which
// the caller's record code supplies. The two slopes have six decimals where the lengths have
// three, as a slope is multiplied by a distance.
QString slopeFields(const StakeStat& stake)
{
    return u"ST"_s + fixed(stake.station, 3) + u",OD"_s + QString::number(stake.offsetDirection) + u",EL"_s +
           fixed(stake.elevation, 3) + u",GD"_s + fixed(stake.grade, 3) + u",AS"_s +
           fixed(stake.aheadOnStation, 3) + u",HH"_s + fixed(stake.hingeHorizontal, 3) + u",VH"_s +
           fixed(stake.hingeVertical, 3) + u",HC"_s + fixed(stake.centreHorizontal, 3) + u",VC"_s +
           fixed(stake.centreVertical, 3) + u",CF"_s + QString::number(stake.cutFill) + u",DS"_s +
           fixed(stake.designSlope, 6) + u",OB"_s + fixed(stake.observedSlope, 6);
}

} // namespace

void CTDSRaw::WriteRecordSL(const StakeStat& stake)
{
    WriteRawLine(u"SL,"_s + slopeFields(stake));
}

void CTDSRaw::WriteRecordSR(const StakeStat& stake)
{
    // The offset closes the record and is what sets SR apart from SL; WriteModeRecords chooses SR
    // only when it is not 0.
    WriteRawLine(u"SR,"_s + slopeFields(stake) + u",OL"_s + fixed(stake.offset, 3));
}

void CTDSRaw::WriteRefLineStakeNote(const QString& note)
{
    WriteNote(note);
}

// The target

void CTDSRaw::WriteTargetNote()
{
    T2* driver = T2::find();
    if (!driver)
        return;
    const double offset = driver->GetPrismOffset();
    const bool apply = driver->GetTsProfile().applyPrismOffsets;
    // A note is written only when the offset or its use has changed since the last one, compared
    // exactly. Switching to another target with the same offset writes nothing.
    if (offset == m_lastPrismOffset && apply == m_lastApplyPrismOffset)
        return;
    m_lastPrismOffset = offset;
    m_lastApplyPrismOffset = apply;
    const CTarget& target = driver->targets().GetCurrentTarget(driver->targetSide());
    // The driver's offset is in metres and shown in millimetres: -0.0344 becomes -34.4. A target's
    // PrismConstant, used below, is printed as millimetres without a factor.
    QString text = CLoadStr(Text::PrismConstantNote).replace(u"%1"_s, fixed(offset * 1000.0, 1));
    // The first case applies only when the note flag and the use of offsets are both on, and it
    // goes before a named target.
    if (driver->GetTargetNoteFlag() && apply) {
        text += u"0.0mm"_s;
    } else if (!target.Name.isEmpty()) {
        // Replaces the text begun above, so the note of a named target shows the target's own
        // constant and not the driver's offset.
        text = CLoadStr(Text::TargetNoteLabel) + target.Name + u"  "_s +
               CLoadStr(target.Type == TargetType::Prism ? Text::TargetNoteConstant
                                                         : Text::TargetNoteReflectorless) +
               u": "_s + fixed(target.PrismConstant, 1) + u"mm"_s;
    } else {
        text += CLoadStr(Text::PrismConstantNotApplied);
    }
    WriteNote(text);
}
