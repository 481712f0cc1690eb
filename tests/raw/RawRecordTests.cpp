/*
 * Checks how raw journal lines fill a record, how a record becomes an export row, and how a
 * collection merges the lines that concern one point. parsed() feeds its lines to a single
 * CRawRecord, so later lines add to or replace what earlier ones left. specOf() gives
 * BuildExportLine its column numbers and time type. The closing tests hand a CgPoint to
 * UpdateFromPoint and check which GNSS values of the record survive when the stored point agrees
 * with it or differs.
 */
#include "platform/landxml/CgPoint.h"
#include "raw/records/CRawRecordCollection.h"
#include "support/Testing.h"
#include "ui/units/CSurveyUtility.h"

namespace {

CRawRecord parsed(const QStringList& lines)
{
    CRawRecord record;
    for (const QString& line : lines)
        record.ParseRawLine(line);
    return record;
}

RawExportSpec specOf(std::vector<int> fields, RawExportSpec::TimeType time = RawExportSpec::TimeType::Utc)
{
    return {.format =
                RawExportSpec::Format{.name = u"Test"_s, .fieldIds = std::move(fields), .timeType = time}};
}

} // namespace

TEST(RawRecord, FieldsAreFoundByPositionAndCode)
{
    // RH is one horizontal figure and fills both the north and the east precision; other lines
    // here give the two apart as RN and RE.
    const CRawRecord epoch =
        parsed({u"EP,TM09:30:05.5000,LA49.5,LN-117.25,HT500.0000,RH0.012,RV0.020,DH0.8"_s});
    EXPECT_EQ(epoch.m_time, u"09:30:05.5000"_s);
    EXPECT_DOUBLE_EQ(epoch.m_lon, -117.25);
    EXPECT_EQ(epoch.m_rmsNorth, u"0.012"_s);
    EXPECT_EQ(epoch.m_rmsEast, u"0.012"_s);
    EXPECT_EQ(epoch.m_rmsVert, u"0.020"_s);
    EXPECT_FALSE(epoch.IsPointRecord());

    // A lower-case field code is accepted, so pn10 names point 10. With the northing empty, the
    // easting behind it is left undefined too.
    const CRawRecord shifted = parsed({u"GS,pn10,,E 5.0"_s});
    EXPECT_EQ(shifted.m_pointId, u"10"_s);
    EXPECT_FALSE(defined(shifted.m_east));
    EXPECT_FALSE(defined(shifted.m_north));
    EXPECT_TRUE(shifted.IsPointRecord());

    // The record type is stricter than the field code: a lower-case sp makes no point record.
    EXPECT_FALSE(parsed({u"sp,PN1"_s}).IsPointRecord());
    // A sideshot names two points. The record takes its name from FP, the point sighted, not from
    // OP, the station.
    EXPECT_EQ(parsed({u"SS,OP1,FP100,AR1.00000,ZE90.00000,SD1.0000,--TREE, old"_s}).m_pointId, u"100"_s);

    // With GLONASS ahead of GPS neither count is taken, and both slots stay empty.
    const CRawRecord satellites = parsed({u"--GNSS Sat: GLONASS=5,GPS=7"_s});
    EXPECT_EQ(satellites.m_satellites, (std::array<QString, 2>{}));
    const CRawRecord antenna = parsed({u"--Antenna: Desc=Pole,True=2.000m"_s});
    EXPECT_EQ(antenna.m_antenna[1], u"2.000m"_s);
    EXPECT_TRUE(antenna.m_antenna[2].isEmpty());
}

TEST(RawRecord, TheRealTimeNoteIsReadByNameWhateverOptionalPairsItHolds)
{
    const CRawRecord record = parsed(
        {u"--GNSS Statistics RT: Obs=5,Solution=Fixed,SolutionTirvan=3,PDOPMax=1.50,SVMin=9,StdDevH=0.005m,"
         u"StdDevV=0.010m,MountPoint=RTCM3,Tilt=1.20,TiltCompensated=Yes"_s});
    EXPECT_EQ(record.m_rt.obs, u"5"_s);
    EXPECT_EQ(record.m_rt.pdopMax, u"1.50"_s);
    EXPECT_EQ(record.m_rt.svMin, u"9"_s);
    EXPECT_EQ(record.m_rt.mountPoint, u"RTCM3"_s);
    // No pair in the note supplies this one, so it stays empty instead of taking a neighbour's
    // value.
    EXPECT_TRUE(record.m_rt.refId.isEmpty());
}

TEST(RawRecord, TimesAndAnglesConvert)
{
    const auto [week0, seconds0] = CRawRecord::ToGpsWeekSeconds(1980, 1, 6, 0, 0, 0);
    EXPECT_EQ(week0, 0);
    EXPECT_EQ(seconds0, 17);
    const auto [week, seconds] = CRawRecord::ToGpsWeekSeconds(2018, 3, 9, 12, 0, 0);
    EXPECT_EQ(week, 1991);
    EXPECT_EQ(seconds, 475217);
    // The angle is packed as degrees, then two digits each of minutes and seconds, then the
    // decimals of the second: 49 15'23.456789" becomes 49.152345679, rounded at the ninth decimal.
    EXPECT_EQ(CRawRecord::FormatLatLon(49 + 15 / 60.0 + 23.456789 / 3600, true), u"49.152345679"_s);
    // The sign has to survive although the whole degrees are 0: half a degree south is 30 minutes,
    // -0.30.
    EXPECT_EQ(CRawRecord::FormatLatLon(-0.5, true), u"-0.300000000"_s);
    EXPECT_EQ(CRawRecord::FormatLatLon(kUndefined, true), QString());
}

TEST(RawRecord, AnExportLineHasEveryColumnAndItsDelimiter)
{
    CSurveyUtility utility;
    CRawRecord record =
        parsed({u"JB,NMJob,DT03-09-2018,TM12:00:00"_s, u"GS,PN7,N 10.0000,E 20.0000,EL3.0000,--CP"_s});
    // The job line's date and time are not the point's, so columns 32 and 33 stay empty until an
    // epoch is read. Their delimiters are still written.
    EXPECT_EQ(record.BuildExportLine(specOf({1, 2, 3, 4, 5, 32, 33})), u"7,10.000,20.000,3.000,CP,,"_s);
    EXPECT_EQ(record.BuildExportLine(specOf({1, 32, 33, 1}, RawExportSpec::TimeType::Gps)), u"7,,,7"_s);

    // The epoch brings only a time. The date exported next to it is the one that the JB line left
    // in the same record.
    record.ParseRawLine(u"EP,TM12:00:00.0000,LA1,LN2,HT3,RN0.1,RE0.1,RV0.1"_s);
    EXPECT_EQ(record.BuildExportLine(specOf({32, 33})), u"12:00:00.0000,03-09-2018"_s);
    EXPECT_EQ(record.BuildExportLine(specOf({32, 33}, RawExportSpec::TimeType::Gps)), u"475217,1991"_s);
    // A spec without a format gives no line at all, which differs from a line of empty columns.
    EXPECT_FALSE(record.BuildExportLine(RawExportSpec{}));

    record.ParseRawLine(u"--GNSS Statistics RT: Obs=10,Solution=Fixed"_s);
    // Start and stop are equal here, so there is no span to divide by and column 60 stays empty.
    record.ParseRawLine(u"--PP Time: StartWeek=1991,StartSec=100.0,StopWeek=1991,StopSec=100.0"_s);
    EXPECT_EQ(record.BuildExportLine(specOf({13, 60})), u"10,"_s);
    record.ParseRawLine(u"--PP Time: StartWeek=1991,StartSec=100.0,StopWeek=1991,StopSec=105.0"_s);
    // Column 60 agrees with 10 observations over 105 - 100 = 5 seconds, which is 2. Week 1991
    // begins on 4 March 2018 and 100 seconds are 0:1:40, written without leading zeros.
    EXPECT_EQ(record.BuildExportLine(specOf({60, 34, 35})), u"2,3-4-2018,0:1:40"_s);
}

TEST(RawRecordCollection, LinesBeforeAPointFillItsRecordAndAStoredCopyDoesNotReplaceIt)
{
    CRawRecordCollection records;
    records.ReadLines({u"--Antenna: Desc=Pole"_s, u"EP,TM01:02:03.0000,LA1,LN2,HT3,RN0.1,RE0.2,RV0.3"_s,
                       u"GS,PN7,N 1.0000,E 2.0000,EL3.0000,--CP"_s, u"PA,PN7,TI0"_s,
                       u"SP,PN7,N 1,E 2,EL3,--CP"_s, u"SS,OP1,FP8,AR1,ZE2,SD3,--"_s,
                       u"SP,PN8,N 1,E 2,EL3,--"_s, u"AP,PN8,N 1,E 2,EL3,--"_s});
    // The mean of 7 is a point of its own; the shot to 8 gives way to its adjustment, not to its copy.
    ASSERT_EQ(records.size(), 3);
    // PA turns the measurement into an observation of 7: the name moves from m_pointId to
    // m_avgPointId, which leaves 7 free for the mean that SP stores next.
    const CRawRecord& gnss = *records.at(0);
    EXPECT_TRUE(gnss.m_pointId.isEmpty());
    EXPECT_EQ(gnss.m_avgPointId, u"7"_s);
    EXPECT_EQ(gnss.m_time, u"01:02:03.0000"_s);
    EXPECT_EQ(records.at(1)->m_pointId, u"7"_s);
    const CRawRecord& adjusted = *records.at(2);
    EXPECT_EQ(adjusted.m_pointId, u"8"_s);
    // The antenna note stands before the first point and still applies to the last, while the
    // epoch's time belongs only to the point that followed it.
    EXPECT_EQ(adjusted.m_antenna[0], u"Pole"_s);
    EXPECT_EQ(adjusted.m_measType, u"Adjusted"_s);
    EXPECT_TRUE(adjusted.m_time.isEmpty());
    // An index one past the end gives null, not an out-of-range access.
    EXPECT_EQ(records.at(3), nullptr);
}

TEST(RawRecord, APointThatMovedLosesItsGnssPrecision)
{
    CRawRecord record = parsed({u"EP,TM01:00:00.0000,LA49.5,LN-117.25,HT500.0000,RN0.01,RE0.01,RV0.02"_s,
                                u"GS,PN7,N 10.0000,E 20.0000,EL3.0000,--CP"_s});
    CgPoint point;
    point.Init({.north = 10.0005, .east = 20, .elev = 3, .name = u"7"_s, .desc = u"CP"_s});
    // 10.0005 lies half a millimetre from the journalled 10.0000, so latitude and precisions still
    // describe this point.
    ASSERT_TRUE(record.UpdateFromPoint(point));
    EXPECT_EQ(record.m_rmsNorth, u"0.01"_s) << "within a millimetre it is the same place";
    // Half a metre is a real move: the measured latitude and precisions go, and the point's own
    // northing and note come in.
    point.Init({.north = 10.5, .east = 20, .elev = 3, .name = u"7"_s, .desc = u"CP"_s, .note = u"moved"_s});
    ASSERT_TRUE(record.UpdateFromPoint(point));
    EXPECT_TRUE(record.m_rmsNorth.isEmpty());
    EXPECT_FALSE(defined(record.m_lat));
    EXPECT_DOUBLE_EQ(record.m_north, 10.5);
    EXPECT_EQ(record.m_note, u"moved"_s);
}

// Adjusting the GNSS points to a localisation journals each one again, and that record takes the place of
// the measurement's: the point's own precisions (0.01, 0.01 and 0.02 m as imported) are the ones to give.
TEST(RawRecord, AnAdjustedGnssPointGivesThePrecisionsItHolds)
{
    CSurveyUtility utility;
    CRawRecordCollection records;
    records.ReadLines({u"EP,TM08:37:50.0000,LA48.99990000000,LN-117.00050000000,HT580.0000,RN0.0100,RE0.0100,"
                       u"RV0.0200,DH0.0,DV0.0,GM1,CL1"_s,
                       u"GS,PNP1,N 5427444.6648,E 499963.4287,EL580.0000,--CTL"_s,
                       u"AP,PNP1,N 1000.0025,E 1999.9982,EL549.9995,--CTL"_s});
    ASSERT_EQ(records.size(), 1);
    CgPoint point;
    point.Init({.north = 1000.0025, .east = 1999.9982, .elev = 549.9995, .name = u"P1"_s, .desc = u"CTL"_s});
    point.geodetic = PointGeodetic{.latitude = 48.9999,
                                   .longitude = -117.0005,
                                   .height = 580.0,
                                   .latitudeStdDev = 0.01,
                                   .longitudeStdDev = 0.01,
                                   .heightStdDev = 0.02};
    CRawRecord& adjusted = *records.at(0);
    // The AP line carries no precisions, so they come from the point's geodetic values, written
    // with four decimals.
    ASSERT_TRUE(adjusted.UpdateFromPoint(point));
    EXPECT_EQ((QStringList{adjusted.m_rmsNorth, adjusted.m_rmsEast, adjusted.m_rmsVert}),
              (QStringList{u"0.0100"_s, u"0.0100"_s, u"0.0200"_s}));
    EXPECT_DOUBLE_EQ(adjusted.m_lat, 48.9999);
}

// A point keeps its ellipsoidal height in metres; the journal gives it in the project's unit.
TEST(RawRecord, AFeetProjectsPointKeepsItsEpochsHeightAndPrecisions)
{
    CSurveyUtility utility;
    // The record is not handed this object, yet its height comes out in feet, so the utility must
    // exist and hold the unit before the calls below.
    utility.project.length = UnitLength::Foot;
    CRawRecord record = parsed({u"EP,TM01:00:00.0000,LA49.5,LN-117.25,HT328.0840,RN0.033,RE0.033,RV0.066"_s,
                                u"GS,PN7,N 10.0000,E 20.0000,EL3.0000,--CP"_s});
    CgPoint point;
    point.Init({.north = 10, .east = 20, .elev = 3, .name = u"7"_s, .desc = u"CP"_s});
    point.geodetic = PointGeodetic{.latitude = 49.5, .longitude = -117.25, .height = 100.0};
    ASSERT_TRUE(record.UpdateFromPoint(point));
    // 100 m / 0.3048 = 328.0840 ft, the epoch's HT. Compared without conversion, the two heights
    // would look like a move and cost the record its precisions.
    EXPECT_NEAR(record.m_height, 100.0 / 0.3048, 1e-6);
    EXPECT_EQ(record.m_rmsNorth, u"0.033"_s);
    EXPECT_EQ(record.m_rmsVert, u"0.066"_s);
}
