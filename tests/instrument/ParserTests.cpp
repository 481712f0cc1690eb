#include "instrument/models/TsModelTable.h"
#include "instrument/protocols/CommandText.h"
#include "instrument/protocols/FieldDecoders.h"
#include "instrument/protocols/ReplyFields.h"
#include "instrument/protocols/ReplyParser.h"
#include "support/Testing.h"

#include <random>

namespace {

/// One family's parser with the state it fills.
struct Bench {
    explicit Bench(ModelCode model)
        : row(*TsModelTable::find(model)), parser(makeReplyParser(row.entry().family))
    {
    }
    explicit Bench(ReplyFamily family) : parser(makeReplyParser(family)) {}

    bool hears(const QByteArray& command, const QByteArray& reply)
    {
        ReplyContext context{.row = row,
                             .state = state,
                             .profile = profile,
                             .command = command,
                             .metresPerProjectUnit = metresPerProjectUnit,
                             .nowMs = nowMs,
                             .hasHandheldListener = listening};
        const bool answered = parser->parse(reply, context);
        effects = context.effects;
        return answered;
    }

    ModelRow row;
    std::unique_ptr<ReplyParser> parser;
    InstrumentState state;
    CProfileT2 profile;
    double metresPerProjectUnit = 1;
    qint64 nowMs = 0;
    bool listening = false;
    ReplyEffects effects;
};

/// A reply to a command, and what it should leave.
template <typename Expected>
struct Case {
    ModelCode model;
    const char* command;
    const char* reply;
    Expected expected;
};

TEST(ModelTable, EveryRowHasAParserAndItsOwnNameAndValidCheckDigits)
{
    QSet<QString> names;
    for (const ModelEntry& entry : builtInModels()) {
        names.insert(QLatin1String(entry.name));
        if (isModelOneOf(entry.code, TsModel::None, TsModel::Manual))
            continue;
        EXPECT_TRUE(makeReplyParser(entry.family)) << entry.name;
        EXPECT_FALSE(TsModelTable::makeName(makeOf(entry.code)).isEmpty()) << entry.name;
    }
    EXPECT_EQ(names.size(), 57);
    EXPECT_THAT(TsModelTable::modelsOf(0x20000000),
                testing::ElementsAre(TsModel::DistoA6, TsModel::Disto3D, TsModel::DistoS910));

    // The check characters that are worked out agree with those in the table.
    EXPECT_EQ(Bench(TsModel::VarnetVR1).row[Slot::Connect].text, AppendXor("C51"));
    EXPECT_EQ(Bench(TsModel::VarnetVR1).row[Slot::SecondarySearch].text, AppendSum100("\002Kt"));
    EXPECT_EQ(Bench(TsModel::CtNewSeries).row[Slot::AngleRead].text, ctFrame("?HAN") + ctFrame("?VAN"));
}

TEST(Fields, AMalformedFieldGivesNoValueRatherThanZero)
{
    EXPECT_EQ(fieldNumber("-0012.500"), -12.5);
    for (const char* bad : {"", " 1", "1e3", "-", "1.2.3", "12-4", "nan"})
        EXPECT_EQ(fieldNumber(bad), std::nullopt) << bad;

    EXPECT_NEAR(*DecodeAngleText("HHD", "123.45.305"), 123.758472, 1e-6);
    EXPECT_EQ(DecodeAngleText("HHM", "1600"), 90);
    EXPECT_EQ(DecodeAngleText("HHD", "123.45"), std::nullopt);
    EXPECT_EQ(DecodeAngleText("HHX", "123"), std::nullopt);
    EXPECT_NEAR(*DecodeFixedAngle("1000000", 'g'), 90, 1e-9);
    EXPECT_EQ(DecodeFixedAngle("12345x0", 'd'), std::nullopt);
    EXPECT_NEAR(*DecodeFixedDistance("001234567", 'f'), 37.6296, 1e-4);

    EXPECT_FALSE(Bench(TsModel::CtNewSeries).hears(ctFrame("?HAN"), "TCHAN HA:0123??060x"));
    EXPECT_FALSE(Bench(TsModel::NorvikBasic).hears("a", "HHD123.45VVD088.30.15SLM45.678"));
}

TEST(Parsers, InstrumentErrorsEndTheWaitWithTheirStatus)
{
    const Case<TsOutcome> cases[] = {
        {TsModel::TpsRobot, "%R1Q,2108,2108:", "%R1P,0,2108:1284,1,1,12", {TsStatus::TiltOutOfRange, 1284}},
        {TsModel::TpsRobot, "%R1Q,2117,2117:", "%R1P,0,2117:1284,1,1,12", {}},
        {TsModel::TpsRobot, "%R1Q,17030,17030:", "%R1P,0,17030:27", {TsStatus::NotLicensed, 27}},
        {TsModel::TpsGsi, "GET/M/WI31\r\n", "@E139", {TsStatus::NoDistance, 139}},
        {TsModel::WildGsi8, "p\r\n", "@E158", {TsStatus::TiltOutOfRange}},
        {TsModel::Flinta20, "meas/all\r\n", "@E155", {TsStatus::NoDistance}},
        {TsModel::NorvikN20, "02020\n", "\nEr:Target is too close\r", {TsStatus::NoDistance, 2}},
        {TsModel::PellamPR1, "*TBON\r\n", "E575\r", {TsStatus::SearchFailed}},
        {TsModel::PellamP30, "Ea\r\n", "Ea 0000,0,1.5,0,E200,88.3015,123.4506\r", {TsStatus::NoDistance}},
        {TsModel::ZarnZ10, "Ea\r\n", "Ea 0000,0,1.5,0,45.678,E115,123.4506\r", {TsStatus::TiltOutOfRange}},
        {TsModel::VarnetVR1, "C10066\003", "021", {TsStatus::Error}},
    };
    for (const auto& each : cases) {
        Bench bench(each.model);
        EXPECT_TRUE(bench.hears(each.command, each.reply)) << each.reply;
        EXPECT_EQ(bench.state.outcome, each.expected) << each.reply;
    }
}

TEST(Parsers, AReplyToAnotherRequestChangesNothing)
{
    Bench robot(TsModel::TpsRobot);
    robot.state.outcome = {TsStatus::Error};
    EXPECT_FALSE(robot.hears("%R1Q,2108,2108:30000,1\r\n", "%R1P,0,6021:0,0"));
    EXPECT_EQ(robot.state.outcome.status, TsStatus::Error);

    Bench onboard(TsModel::NorvikOnboard);
    EXPECT_FALSE(onboard.hears("/Dc 0.0000\r\n", "Ef 456780,3186150,4455060,0\r"));
    EXPECT_TRUE(onboard.state.pushed.isComplete());
}

TEST(Parsers, RepliesAdaptTheRowToTheInstrument)
{
    Bench robot(TsModel::TpsRobot);
    EXPECT_TRUE(robot.hears("%R1Q,5035,5035:", "%R1P,0,5035:0,100,0"));
    EXPECT_FALSE(robot.row.hasAny({Slot::LaserPointerOn, Slot::GuideLightHigh}));
    EXPECT_EQ(robot.profile.search.Mode, SearchMode::Window);
    EXPECT_FALSE(robot.row.edmMode(5).command.isPresent() || robot.row.edmMode(6).command.isPresent());
    Bench nova(TsModel::Nova);
    EXPECT_TRUE(nova.hears("%R1Q,5035,5035:", "%R1P,0,5035:0,100,0"));
    EXPECT_TRUE(nova.row.edmMode(5).command.isPresent() && nova.row.edmMode(6).command.isPresent())
        << "this model measures without a prism whatever it reports";
    EXPECT_TRUE(robot.hears("%R1Q,5004,5004:", "%R1P,0,5004:0,\"TCA1800\""));
    EXPECT_EQ(robot.row[Slot::AtrOn].text, "%R1Q,9018,9018:1\r\n");
    EXPECT_EQ(robot.row.edmModeName(3), "IR Tracking");

    // A warning refuses a command as an error does.
    Bench gsi(TsModel::TpsGsi);
    EXPECT_TRUE(gsi.hears("SET/36/0\r\n", "@W127"));
    EXPECT_FALSE(gsi.row.hasAny({Slot::LaserPointerOn, Slot::LaserPointerOff}));
    EXPECT_TRUE(gsi.state.outcome.isOk());
    // An instrument that refuses the motor configuration, or the extended set after its password, has no
    // motors: it neither turns, nor aims, nor searches.
    Bench unmotorised(TsModel::TpsGsi);
    ASSERT_TRUE(unmotorised.row.hasAny({Slot::Turn}) && unmotorised.row.values().motorised);
    EXPECT_TRUE(unmotorised.hears("CONF/151\r\n", "@W127"));
    Bench withoutPassword(TsModel::TpsGsi);
    EXPECT_TRUE(withoutPassword.hears("{password}\r\n", "@W127") &&
                withoutPassword.hears("GSI/EXTEND\r\n", "@W127"));
    for (const Bench* bench : {&unmotorised, &withoutPassword}) {
        EXPECT_FALSE(bench->row.hasAny({Slot::Turn, Slot::AtrOff, Slot::AtrOn, Slot::Search}));
        EXPECT_FALSE(bench->row.values().motorised);
    }
    Bench gsi8(TsModel::WildGsi8);
    EXPECT_TRUE(gsi8.hears("u\r\n", "@E127"));
    EXPECT_EQ(gsi8.row[Slot::Distance].text, "B\r\n");

    Bench slashD(TsModel::ZarnZ10);
    EXPECT_TRUE(slashD.hears("Dq\r\n", "Dq 0,1,1"));
    EXPECT_FALSE(slashD.row.hasAny({Slot::LevelOn, Slot::LevelOff, Slot::GuideLightHigh}));
    EXPECT_FALSE(slashD.row.edmMode(3).command.isPresent() || slashD.row.edmMode(8).command.isPresent());

    Bench classic(TsModel::VarnetV20);
    EXPECT_TRUE(classic.hears("ZB1041\003", "006") && classic.hears("Z34093\003", "006"));
    EXPECT_EQ(classic.row.edmMode(0).command.text, "ZB0040\003Z34093\003");

    // 1000000 is 100.0000 in packed degrees and 90 degrees in gon.
    Bench slashB(TsModel::PellamP30);
    slashB.profile.applyPrismOffsets = false;
    EXPECT_TRUE(slashB.hears("B\r\n", "B 0,0,0,-30,1,0,0,1,2,3,4,0\r"));
    EXPECT_TRUE(slashB.hears("", "0 1000000 2000000\r"));
    EXPECT_DOUBLE_EQ(slashB.state.shot.zenith, 100) << "the unit stays while prism offsets are not applied";
    EXPECT_FALSE(slashB.row[Slot::PrismConstant].isPresent());
    slashB.profile.applyPrismOffsets = true;
    EXPECT_TRUE(slashB.hears("B\r\n", "B 0,0,0,-30,1,0,0,1,2,3,4,0\r"));
    EXPECT_TRUE(slashB.hears("", "0 1000000 2000000\r"));
    EXPECT_DOUBLE_EQ(slashB.state.shot.zenith, 90);
}

TEST(Parsers, ALostDistanceIsNotKept)
{
    Bench robot(TsModel::VarnetVR1);
    robot.state.continuous = true;
    EXPECT_TRUE(robot.hears("C12064\003", "Q+000456780m08830150-00100000d00010000"));
    EXPECT_EQ(robot.state.pushed.hz, 359);
    EXPECT_TRUE(robot.state.pushed.isComplete() && robot.state.isLocked());
    EXPECT_TRUE(robot.hears("C12064\003", "Q+*00456780m08830150+12345060d00010000"));
    EXPECT_FALSE(robot.state.pushed.isComplete());
}

// Each unit that a reply names, in metres: feet of 0.3048 m, US survey feet of 1200/3937 m, and the
// distance meter's inches in thirty-seconds.
TEST(Parsers, DistancesInEveryUnitTheRepliesName)
{
    const Case<double> cases[] = {
        {TsModel::TpsGsi, "GET/M/WI31\r\n", "31..00+00456780 ", 456.78},
        {TsModel::TpsGsi, "GET/M/WI31\r\n", "31..01+00456780 ", 139.226544},
        {TsModel::TpsGsi, "GET/M/WI31\r\n", "31..06+00456780 ", 45.678},
        {TsModel::TpsGsi, "GET/M/WI31\r\n", "31..07+00456780 ", 13.9226544},
        {TsModel::TpsGsi, "GET/M/WI31\r\n", "31..08+00456780 ", 4.5678},
        {TsModel::VarnetV20, "C067\003", "?000012345m", 12.345},
        {TsModel::VarnetV20, "C067\003", "?000012345f", 3.762756},
        {TsModel::VarnetV20, "C067\003", "(0000123456m", 12.3456},
        {TsModel::DistoA6, "", "31..00+00012345", 12.345},
        {TsModel::DistoA6, "", "31..01+00012345", 37.62756},
        {TsModel::DistoA6, "", "31..02+00012345", 31.3563},
        {TsModel::DistoA6, "", "31..03+00012308", 3.13055},
        {TsModel::DistoA6, "", "31..05+00012345", 123.45},
        {TsModel::DistoA6, "", "31..06+00012345", 1.2345},
        {TsModel::DistoA6, "", "31..07+00012345", 0.3762756},
        {TsModel::DistoA6, "", "31..08+00012345", 0.12345},
        {TsModel::DistoA6, "", "31..09+00050600", 1.6764},
        {TsModel::TruPulse360, "", "$PLTIT,HV,10.0,Y,,,,,,*00", 9.144},
        {TsModel::TruPulse360, "", "$PLTIT,HV,10.0,F,,,,,,*00", 3.048},
    };
    for (const auto& each : cases) {
        Bench bench(each.model);
        bench.hears(each.command, each.reply);
        const bool handheld = IsDistoClassCode(each.model) || each.model == TsModel::TruPulse360;
        EXPECT_NEAR(handheld ? bench.state.handheld.distance : bench.state.shot.distance, each.expected, 1e-7)
            << each.reply;
    }

    // Until the instrument tells its unit, a distance is in thousandths of the project unit.
    Bench ct(TsModel::CtNewSeries);
    ct.metresPerProjectUnit = kReplyMetresPerFoot;
    const struct {
        const char* condition;
        double metres;
    } units[] = {{nullptr, 0.3048},
                 {"TCCND:xxxxxxxxx3Fx", 0.3048006096},
                 {"TCCND:xxxxxxxxxIx", 0.3048},
                 {"TCCND:xxxxxxxxx5Nx", 0.3048},
                 {"TCCND:xxxxxxxxxMx", 0.1}};
    for (const auto& unit : units) {
        if (unit.condition) {
            EXPECT_TRUE(ct.hears(ctFrame("?CND"), unit.condition));
        }
        EXPECT_TRUE(ct.hears("DISTANCE", "ME1 SD:1000 HT:0 PC:0x"));
        EXPECT_NEAR(ct.state.shot.distance, unit.metres, 1e-9) << unit.condition;
    }
}

// 123.4530 is 123°45'30" = 123.7583333°, 90°30'15" is 90.5041667°, 123°45'06" is 123.7516667°; 100 gon and
// 1600 mil are 90°.
TEST(Parsers, AnglesInEveryUnitTheRepliesName)
{
    const Case<std::pair<double, double>> cases[] = {
        {TsModel::EltaR, "FMW\r\n", "Hz|123.4530|V1|90.0000|DMS", {123.7583333333, 90}},
        {TsModel::EltaR, "FMW\r\n", "Hz|123.4530|V1|90.0000", {123.7583333333, 90}},
        {TsModel::EltaR, "FMW\r\n", "Hz|100.0|V1|50.0|grd", {90, 45}},
        {TsModel::EltaR, "FMW\r\n", "Hz|1600|V1|800|mil", {90, 45}},
        {TsModel::EltaR, "FMW\r\n", "Hz|45.5|V1|90.25|deg", {45.5, 90.25}},
        {TsModel::Flinta20, "meas/angle_gon\r\n", "100,50", {90, 45}},
        {TsModel::PellamBasic, "\021", "12345 900000 1234530", {123.7583333333, 90}},
        {TsModel::ZarnZ10, "", "\r\nEf 123450 324000 36000 0\r", {1, 9}},
        {TsModel::WildGsi8, "p\r\n", "21..12+10000000 22..12+05000000", {90, 45}},
        {TsModel::VarnetV20, "C067\003", "<0903015+1234506", {123.7516666667, 90.5041666667}},
        {TsModel::VarnetV20, "C067\003", "<0903015-1234506", {236.2483333333, 90.5041666667}},
        {TsModel::VarnetV20, "C067\003", "<0903015-0000000", {0, 90.5041666667}},
    };
    for (const auto& each : cases) {
        Bench bench(each.model);
        EXPECT_TRUE(bench.hears(each.command, each.reply)) << each.reply;
        EXPECT_NEAR(bench.state.shot.hz, each.expected.first, 1e-9) << each.reply;
        EXPECT_NEAR(bench.state.shot.zenith, each.expected.second, 1e-9) << each.reply;
    }

    // A full measurement needs its distance as well; the distance-angles line only answers its own request.
    EXPECT_FALSE(Bench(TsModel::EltaR).hears("FMS\r\n", "Hz|123.4530|V1|90.0000"));
    EXPECT_FALSE(Bench(TsModel::PellamBasic).hears("\022", "12345 900000 1234530"));
    Bench feet(TsModel::PellamBasic);
    Bench metres(TsModel::Ftd02);
    feet.metresPerProjectUnit = metres.metresPerProjectUnit = kReplyMetresPerFoot;
    EXPECT_TRUE(feet.hears("\021", "12345 900000 1234530") && metres.hears("\021", "12345 900000 1234530"));
    EXPECT_NEAR(feet.state.shot.distance, 3.762756, 1e-9);
    EXPECT_NEAR(metres.state.shot.distance, 12.345, 1e-9);
}

TEST(Parsers, InformationAndSettingsLines)
{
    Bench text(TsModel::Flinta20);
    EXPECT_TRUE(text.hears("get/display_illumination\r\n", "0"));
    EXPECT_EQ(text.state.settings.Illumination, 5) << "0 is the instrument's off";
    EXPECT_TRUE(text.hears("get/display_illumination\r\n", "3"));
    EXPECT_EQ(text.state.settings.Illumination, 3);

    Bench slashD(TsModel::ZarnZ10);
    EXPECT_TRUE(slashD.hears("/Dp 9\r\n", "Dp 9,1234"));
    EXPECT_THAT(slashD.state.infoLine(InfoLine::Firmware).toStdString(), testing::HasSubstr("123.4"));
    EXPECT_TRUE(slashD.hears("/Dm 4\r\n", "Dm 4,0,0,0"));
    EXPECT_TRUE(slashD.state.laserPointerOn && slashD.state.settings.LaserPointerOff == 0);

    // Each battery step is a fifth of the charge; each class of the robotic ETX a quarter.
    Bench ct(TsModel::CtNewSeries);
    EXPECT_TRUE(ct.hears(ctFrame("?BAT"), "TCBAT:4x"));
    EXPECT_THAT(ct.state.infoLine(InfoLine::Battery).toStdString(), testing::HasSubstr("80"));
    Bench etx(TsModel::VarnetVR1);
    EXPECT_TRUE(etx.hears("C51071\003", "Q1000"));
    EXPECT_THAT(etx.state.infoLine(InfoLine::Battery).toStdString(), testing::HasSubstr("75"));
    EXPECT_FALSE(etx.hears("C51071\003", "Q4000"));
}

// The instrument's own lines on the information screen, as each family names them. A "/B" instrument leaves
// out a version it sends empty; the first "*ST" robot sends its serial as text, the second as a number.
TEST(Parsers, InstrumentInformationOfEachFamily)
{
    Bench slashB(TsModel::PellamP30);
    EXPECT_TRUE(slashB.hears("A\r\n", "A,P30,123456,,2.10"));
    EXPECT_THAT(slashB.state.info, testing::ElementsAre(u"Model: P30"_s, u"Instrument Number: 123456"_s, "",
                                                        u"EDM Version: 2.10"_s, "", "", "", ""));

    Bench firstRobot(TsModel::PellamPR1);
    EXPECT_TRUE(firstRobot.hears("A\r\n", "A PR1 S-0077 1.0 2.0"));
    EXPECT_THAT(firstRobot.state.info,
                testing::ElementsAre(u"Model: PR1"_s, u"Serial Number: S-0077"_s, u"ROM Version: 1.0"_s,
                                     u"EDM Version: 2.0"_s, "", "", "", ""));
    Bench secondRobot(TsModel::PellamPR2);
    EXPECT_TRUE(secondRobot.hears("A\r\n", "A,PR2,00123,1.0,2.0"));
    EXPECT_EQ(secondRobot.state.infoLine(InfoLine::Serial), u"Serial Number: 123"_s);

    // Battery label 13 counts fifths of the charge.
    Bench labels(ReplyFamily::LabelRobotic);
    EXPECT_TRUE(labels.hears("RG,157", "157=\"RX5\"") && labels.hears("RG,55", "55=40123") &&
                labels.hears("RG,201", "201=\"2.1.0\"") && labels.hears("RG,13", "13=4"));
    EXPECT_THAT(labels.state.info,
                testing::ElementsAre(u"Model: RX5"_s, u"Serial Number: 40123"_s, u"Firmware: 2.1.0"_s, "",
                                     u"Battery: 80%"_s, "", "", ""));
    EXPECT_FALSE(labels.hears("RG,202", "202=1"));
}

// The distance meter's keys: code 15 is the fourth direction clockwise, 135°. The meter is told that its
// value was taken only while something takes it.
TEST(Parsers, TheDistanceMetersDirectionKeys)
{
    for (const bool listening : {false, true}) {
        Bench disto(TsModel::DistoA6);
        disto.listening = listening;
        EXPECT_FALSE(disto.hears("", "50..00+00000015")) << "the key is pressed unasked";
        EXPECT_EQ(disto.state.handheld.direction, 135);
        EXPECT_EQ(disto.state.handheld.orientationIndex, 4);
        EXPECT_TRUE(disto.effects.handheldDirection);
        EXPECT_EQ(disto.effects.writes.size(), listening ? 1U : 0U);
    }
    Bench disto(TsModel::DistoA6);
    EXPECT_FALSE(disto.hears("", "50..00+00000005"));
    EXPECT_FALSE(defined(disto.state.handheld.direction) || disto.effects.handheldDirection);
}

TEST(Parsers, TiltAndAtmosphere)
{
    Bench slashD(TsModel::ZarnZ10);
    EXPECT_TRUE(slashD.hears("Ee\r\n", "Ee 0,0,0,0,90.0000,0.0000,0.0224,359.5736\r"));
    EXPECT_NEAR(slashD.state.tilt.second, 0.04, 1e-9);
    EXPECT_TRUE(slashD.hears("Ea\r\n", "Ea 0000,0,1.500,0,45.678,88.3015,123.4506\r"));
    EXPECT_EQ(slashD.state.outcome.status, TsStatus::TiltOutOfRange);

    // The "/B" and "*ST" tilt replies carry the two axes in fields 7 and 8 as D.MMSS: 0°02'24" is 0.04° and
    // 359°57'36" is -0.04° once wrapped. The "*ST" robots store both negated, with the circle in fields 5
    // and 6.
    Bench slashB(TsModel::PellamP30);
    EXPECT_TRUE(slashB.hears("Ee\r\n", "Ee 0 0 0 0 90.0000 0.0000 0.0224 359.5736"));
    EXPECT_NEAR(slashB.state.tilt.first, 0.04, 1e-9);
    EXPECT_NEAR(slashB.state.tilt.second, -0.04, 1e-9);
    EXPECT_EQ(slashB.state.outcome.status, TsStatus::Ok);
    EXPECT_TRUE(slashB.hears("Ee\r\n", "Ee,0,0,0,0,90.0000,0.0000,0.0224,E115"));
    EXPECT_EQ(slashB.state.outcome.status, TsStatus::TiltOutOfRange) << "the second axis is beyond its range";
    EXPECT_FALSE(slashB.hears("Ee\r\n", "Ee,0,0,0,90.0000,0.0000,0.0224,359.5736")) << "eight fields";

    Bench st(TsModel::PellamPR1);
    EXPECT_TRUE(st.hears("Ee\r\n", "Ee,0,0,0,0,88.3015,123.4506,0.0224,359.5736"));
    EXPECT_NEAR(st.state.shot.zenith, 88.504166667, 1e-8);
    EXPECT_NEAR(st.state.shot.hz, 123.751666667, 1e-8);
    EXPECT_NEAR(st.state.tilt.first, -0.04, 1e-9);
    EXPECT_NEAR(st.state.tilt.second, 0.04, 1e-9);
    EXPECT_EQ(st.state.outcome.status, TsStatus::Ok);
    EXPECT_TRUE(st.hears("Ee\r\n", "Ee,0,0,0,0,x,123.4506,0.0224,359.5736"));
    EXPECT_FALSE(defined(st.state.shot.hz) || defined(st.state.shot.zenith));
    EXPECT_EQ(st.state.outcome.status, TsStatus::TiltOutOfRange);

    // The text-command instrument sends radians with the opposite sign: 0.001 rad is 0.0572958°.
    Bench text(TsModel::Flinta20);
    EXPECT_TRUE(text.hears("meas/tilt_all\r\n", "0.001,-0.0005"));
    EXPECT_NEAR(text.state.tilt.first, -0.0572957795, 1e-9);
    EXPECT_NEAR(text.state.tilt.second, 0.0286478898, 1e-9);
    EXPECT_FALSE(text.hears("meas/tilt_all\r\n", "0.001,-0.0005,0"));
    EXPECT_TRUE(text.hears("meas/tilt_all\r\n", "@E103"));
    EXPECT_FALSE(defined(text.state.tilt.first) || defined(text.state.tilt.second));
    EXPECT_EQ(text.state.outcome.status, TsStatus::Error);

    Bench numeric(TsModel::NorvikN20);
    numeric.hears("", "Y_leveling_ -0\xDF 01' 12\"\r");
    EXPECT_NEAR(numeric.state.tilt.second, -0.02, 1e-9);
    EXPECT_TRUE(numeric.hears("f", "TEF+68PRM 760PPM-003\r"));
    EXPECT_EQ(numeric.state.settings, (InstrumentSettings{20, 1013.25, -3}));
}

// Through the remote-control radio the robotic ETX instrument relays its angle strings: 088°30'15.0" and
// 123°45'06.0" with the lock digit 1; a string in a unit it does not name gives no angles.
TEST(Parsers, RelayedAnglesOfTheRoboticEtxInstrument)
{
    Bench relayed(TsModel::VarnetVR1);
    relayed.profile.radio.SetConnection(static_cast<int>(RadioKind::RemoteControl));
    EXPECT_TRUE(relayed.hears("Angle\003", "Q08830150+12345060000000d0100000"));
    EXPECT_NEAR(relayed.state.shot.zenith, 88.504166667, 1e-8);
    EXPECT_NEAR(relayed.state.shot.hz, 123.751666667, 1e-8);
    EXPECT_TRUE(relayed.state.outcome.isOk() && relayed.state.isLocked());

    Bench unknownUnit(TsModel::VarnetVR1);
    unknownUnit.profile.radio.SetConnection(static_cast<int>(RadioKind::RemoteControl));
    EXPECT_FALSE(unknownUnit.hears("Angle\003", "Q08830150+12345060000000x0100000"));
    EXPECT_EQ(unknownUnit.state.outcome.status, TsStatus::NoAngles);
    EXPECT_FALSE(defined(unknownUnit.state.shot.hz));
}

// The lock and radio state: lock digit 1 ends the wait locked; radio digit 1 switches the radio on through
// the secondary port, and 2 switches it off again, while the wait goes on.
TEST(Parsers, TheRoboticEtxLockAndRadioState)
{
    Bench robot(TsModel::VarnetVR1);
    const auto secondaryWrites = [&robot] {
        QByteArrayList written;
        for (const auto& write : robot.effects.writes)
            if (write.link == LinkIndex::Secondary)
                written.append(write.bytes);
        return written;
    };
    EXPECT_FALSE(robot.hears("C56064\003", "Q1000000"));
    EXPECT_EQ(secondaryWrites(), QByteArrayList{"\002I0172\003"});
    EXPECT_FALSE(robot.hears("C56064\003", "Q1000000"));
    EXPECT_TRUE(secondaryWrites().isEmpty()) << "already on";
    EXPECT_FALSE(robot.hears("C56064\003", "Q2000000"));
    EXPECT_EQ(secondaryWrites(), QByteArrayList{"\002I0071\003"});
    EXPECT_TRUE(robot.hears("C56064\003", "Q0100000"));
    EXPECT_TRUE(robot.state.isLocked() && robot.state.outcome.isOk());
}

// 12.3000 and 91.0000 are packed degrees: 12.5 and 91; 100 ft is 30.48 m.
TEST(Parsers, AnAnswerWaitsForItsOwnReply)
{
    Bench st(TsModel::PellamPR1);
    EXPECT_FALSE(st.hears("*SJ\r\n", "\x06")) << "the search is only acknowledged";
    EXPECT_TRUE(st.hears("*SJ\r\n", "OK\r"));
    EXPECT_TRUE(st.hears("Ea\r\n", "Ea 1000,0,0,0,100,90.0000,10.0000\r"));
    EXPECT_DOUBLE_EQ(st.state.shot.distance, 30.48);
    EXPECT_FALSE(st.hears("", "*ST 5 80 12.3000 91.0000 50.000\r")) << "a status line answers nothing";
    EXPECT_EQ(std::tuple(st.state.pushed.hz, st.state.pushed.zenith, st.state.pushed.distance),
              std::tuple(12.5, 91.0, 50.0));
    EXPECT_TRUE(st.state.newData && st.state.isLocked());

    // After "e" a record gives the angles alone.
    Bench numeric(TsModel::NorvikN20);
    EXPECT_TRUE(numeric.hears("e", "HHD123.45.00VVD088.30.15SLM45.678"));
    EXPECT_EQ(numeric.state.pushed.hz, 123.75);
    EXPECT_FALSE(defined(numeric.state.pushed.distance) || numeric.state.newData);
    EXPECT_FALSE(numeric.hears("a", "HHD123.45.00HHD12.00.00VVD088.30.15SLM45.678"))
        << "two horizontal angles";
    // The battery code of a record counts with its distance, or with the angles alone that were asked for.
    for (const char* command : {"", "e"}) {
        Bench battery(TsModel::NorvikN20);
        EXPECT_TRUE(battery.hears(command, "HHD123.45.00VVD088.30.15SLM--BAT1"));
        EXPECT_EQ(battery.state.battery.level, *command ? BatteryClass::Low : BatteryClass::Unknown);
    }

    // For two seconds after a search starts, the instrument may still report the one before.
    Bench etx(TsModel::VarnetVR1);
    etx.state.searchStartedMs = 1000;
    etx.nowMs = 2500;
    EXPECT_FALSE(etx.hears("C50070\003", "Q100000"));
    etx.nowMs = 3500;
    EXPECT_TRUE(etx.hears("C50070\003", "Q100000"));
    EXPECT_TRUE(etx.state.outcome.isOk());

    // The information takes three replies: the acknowledgement, the model and the serial number.
    Bench fixed(TsModel::MarlowM1);
    for (int request = 0; request < 2; ++request) {
        EXPECT_FALSE(fixed.hears("IZZZ\003\r\n", "006"));
        EXPECT_FALSE(fixed.hears("IZZZ\003\r\n", "M1"));
        EXPECT_TRUE(fixed.hears("IZZZ\003\r\n", "S99"));
        EXPECT_FALSE(fixed.hears("IZZZ\003\r\n", "S99")) << "nothing more was asked";
    }
    EXPECT_THAT(fixed.state.info,
                testing::ElementsAre(u"Model: M1"_s, u"Serial Number: S99"_s, "", "", "", "", "", ""));
    EXPECT_TRUE(fixed.hears("J+1234567d\003\r\n", "006"));
}

TEST(Parsers, LabelFamilies)
{
    for (const ReplyFamily family : {ReplyFamily::Label, ReplyFamily::LabelSimple}) {
        Bench bench(family);
        EXPECT_TRUE(bench.hears("WG,21=0", ">"));
        EXPECT_FALSE(bench.hears("RG,7", "7=90.3x"));
        EXPECT_TRUE(bench.hears("RG,7", "7=10.3000") && bench.hears("RG,8", "8=90.3000") &&
                    bench.hears("RG,9", "9=12.345"));
        EXPECT_EQ(std::tuple(bench.state.pushed.hz, bench.state.pushed.zenith, bench.state.pushed.distance),
                  std::tuple(10.5, 90.5, 12.345));
    }
    // A list of labels is published whole or not at all.
    Bench list(ReplyFamily::Label);
    EXPECT_FALSE(list.hears("RG,A", "7=10.3x,8=90.3000,9=12.345"));
    EXPECT_FALSE(defined(list.state.pushed.hz) || defined(list.state.pushed.distance));
    EXPECT_TRUE(list.hears("RG,A", "7=10.3000,8=90.3000,9=12.345"));
    EXPECT_EQ(std::tuple(list.state.pushed.hz, list.state.pushed.zenith, list.state.pushed.distance),
              std::tuple(10.5, 90.5, 12.345));

    Bench robot(ReplyFamily::LabelRobotic);
    EXPECT_TRUE(robot.hears("WG,13=1\004", "158.1224"));
    EXPECT_EQ(robot.state.outcome.status, TsStatus::SearchFailed);
    EXPECT_TRUE(robot.hears("Angle", "A,166=100,165=200"));
    EXPECT_EQ(robot.state.shot.hz, 180);
    EXPECT_TRUE(robot.hears("RG,32", "32=13") && robot.state.isLocked());
    // A distance asked for alone; a zero is no distance.
    EXPECT_TRUE(robot.hears("RG,9", "9=12.345"));
    EXPECT_EQ(robot.state.shot.distance, 12.345);
    EXPECT_FALSE(robot.hears("RG,9", "9=0"));
}

TEST(Parsers, NoiseNeverMakesAReading)
{
    const QByteArray commands[] = {"",
                                   "Ea\r\n",
                                   "Ee\r\n",
                                   "Ef\r\n",
                                   "a",
                                   "C067\003",
                                   "C067\003\r\n",
                                   "C12064\003",
                                   "C32066\003",
                                   "u\r\n",
                                   "GET/M/WI31\r\n",
                                   "FMS\r\n",
                                   "meas/all\r\n",
                                   "DISTANCE",
                                   "RG,9",
                                   "\002Y91\003",
                                   "%R1Q,2108,2108:"};
    const QByteArray starts[] = {"",   "Q",          "?",  "(",          "<",
                                 "*",  "@",          "Ea", "Ef",         "Y",
                                 "31", "X_leveling", "TC", "$PLTIT,HV,", "%R1P,0,2108:0"};
    std::mt19937 random(1);
    for (auto family = ReplyFamily::GeoCom; family <= ReplyFamily::LabelSimple;
         family = static_cast<ReplyFamily>(static_cast<int>(family) + 1)) {
        Bench bench(family);
        for (int round = 0; round < 2000; ++round) {
            QByteArray noise = starts[random() % std::size(starts)];
            for (auto size = random() % 67; size > 0; --size)
                noise += static_cast<char>(random());
            bench.hears(commands[random() % std::size(commands)], noise);
            ASSERT_FALSE(bench.state.shot.isComplete()) << noise.toHex().constData();
        }
    }
}

} // namespace
