/*
 * Plays the instrument's side of each protocol family to the driver and checks the bytes it sends
 * and the values it reads. A table gives each family a model, its replies and the command that
 * sets its circle; Scripted turns such rules into a peer on port 4, and EveryFamily runs one
 * connect, measure and set-circle pass over the whole table. The other tests put rules of their
 * own in front of a family's to reach a single behaviour: turning, searching, radios, passwords,
 * prisms or a silent instrument. They call play() before connect(), since connecting already needs
 * the replies.
 */
#include "DriverTest.h"

#include "instrument/link/CGPSSerial.h"
#include "instrument/link/PortTable.h"
#include "instrument/protocols/CommandText.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"

namespace {

using namespace std::string_view_literals;

/// What an instrument answers to the commands that begin so; the first rule that fits counts.
struct Rule {
    // An empty prefix fits every command, so such a rule has to come last. A command that is a
    // single zero byte needs the sv suffix: without it the literal would become an empty view and
    // fit everything.
    std::string_view command;
    // An empty reply keeps the instrument silent for that command, where a later catch-all rule
    // would have answered.
    std::string_view reply;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Dialect {
    const char* name;
    ModelCode model;
    // The replies give the same shot in each family's own form. 137.501852 gon times 0.9 is
    // 123.751667°, 149.862205 feet are 45.678 m, and EtxClassic counts its circle the other way:
    // 360° less 123°45'06" is 236°14'54", sent as 2361454.
    std::vector<Rule> rules;
    // It carries the angle in the family's unit: 123.4506 as degrees, minutes and seconds,
    // 137.50185 in gon, 12375167 as decimal degrees without the point, or 2.159874 in radians.
    std::string_view setCircle; ///< the command for 123°45'06"; empty where the circle cannot be set
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Dialect;
// failures then name the family instead of dumping its bytes.
void PrintTo(const Dialect& dialect, std::ostream* out)
{
    *out << dialect.name;
}

constexpr auto kAck = "\006"sv;
// An octal escape takes at most three digits, so this is the byte 6, the text 006 and the byte 3.
constexpr auto kEtxAck = "\006006\003"sv;
constexpr auto kCtAck = "\001TC\002\006\003=\004\r\n"sv;
constexpr auto kStStatus = "*ST1 0,80,123.4506,88.3015,E200\r\n"sv;
constexpr auto kSetShot = "Ea 0000,0,1.500,0,45.678,88.3015,123.4506\r\n"sv;
// Fields without a decimal point: 0045678 is the distance in millimetres, 0883015 and 1234506 are
// degrees, minutes and seconds.
constexpr auto kPlainShot = "0045678 0883015 1234506 \r\n"sv;

// Every dialect reports 123°45'06", 88°30'15" and 45.678 m.
const Dialect kDialects[] = {
    {"Gsi",
     TsModel::TpsGsi,
     {{"CONF/151", "0151/0001\r\n"},
      {"GET/I/WI13", "*13....+000000000TCRu405 \r\n"},
      {"GET/I/WI61", "61...4+00000100 \r\n"},
      {"GET/M/WI21", "21.324+12345060 \r\n"},
      {"GET/M/WI22", "*22.324+0000000008830150 \r\n"},
      {"GET/M/WI31", "31..06+00456780 \r\n"},
      {"", "?\r\n"}},
     "PUT/21...3+12375167 \r\n"},
    {"Gsi8", TsModel::WildGsi8, {{"", "21.102+13750185 22.104+08830150 31..00+00045678 \r\n"}}},
    {"TextCommand",
     TsModel::Flinta20,
     {{"set", "?\r\n"}, {"meas/all", "45.678,137.501852,98.337963\r\n"}, {"get", "1\r\n"}},
     "set/hz_angle/2.159874\r\n"},
    {"St",
     TsModel::PellamPR1,
     {{"B\r", "\006B 0,0,0,-30,0,0,0,1,2,3,4,0\r\n"},
      {"Ea", kSetShot},
      {"*ST1", kStStatus},
      {"*DHA", "\006OK\r\n"},
      {"", kAck}},
     "*ST0\r\n/Dc 123.4506\r\n*ST1\r\n"},
    {"SlashB",
     TsModel::PellamP60,
     {{"\0"sv, kPlainShot},
      {"C\r", "C 0\r\n"},
      {"B\r", "B 0,0,0,-30,1,0,0,1,2,3,4,0\r\n"},
      {"Ea", "Ea  0100, 0, 1.500, 0,  45.678, 98.337963, 137.501852 \r\n"},
      {"", kAck}},
     "/Dc 137.50185\r\n"},
    {"SlashDWithEa",
     TsModel::ZarnZ10,
     {{"\0"sv, kPlainShot},
      {"Ee", "Ee 0000,0,1.500,0,88.3015,123.4506,0.0010,0.0005\r\n"},
      {"Ea", kSetShot},
      {"", kAck}},
     "/Dc 123.4506\r\n"},
    {"NumericCode",
     TsModel::NorvikN20,
     {{"03900", "123456\r\n"},
      {"0202", "HHD123.45.060VVD088.30.15SLM45.678BAT3\r\n"},
      {"+00", ""},
      {"", "i\r\n"}},
     "01031\r\n123.4506\r\n"},
    {"NumericBasic", TsModel::NorvikBasic, {{"", "HHG137.50.1852VVC88.504167SLF149.862205\r\n"}}},
    {"FixedField",
     TsModel::MarlowM1,
     {{"C067", "?+00045678m0883015+1234506d+00045662t60+00+00091\003\r\n"}, {"", "\006006\003\r\n"}},
     "J074\003\r\nJ+1234506d050\003\r\n"},
    {"EtxClassic",
     TsModel::Ostrel300R,
     {{"C067", "?+00045678m0883015-2361454d+00045662\003"}, {"\006", ""}, {"", kEtxAck}},
     "J074\003J+1234506d050\003"},
    {"EtxRobotic",
     TsModel::VarnetVR1,
     {{"C51", "Q0000\003"},
      {"C56", "\025021\003"},
      {"C32", "Q08830150+12345060+00100-00050d00000000\003"},
      {"C12", "Q+*00000000m08830150+12345060d00000000\003"},
      {"C10", "Q+000456780m000000000000000000000000000000000000000000000000000000\003"},
      {"", kEtxAck}},
     "ZB1+1234506d081\003"},
    {"CtFrame",
     TsModel::CtNewSeries,
     {{"\001CT\002?BAT", "\001TC\002BAT:4\003x\004\r\n"},
      {"\001CT\002?CND", "\001TC\002CND:000000000M0\003x\004\r\n"},
      {"\001CT\002?HAN", "\001TC\002HAN HA:012345060\003x\004\r\n"},
      {"\001CT\002?VAN", "\001TC\002VAN VA:008830150\003x\004\r\n"},
      {"DISTANCE", "\001TC\002ME1 SD:000456780 HT:0 PC:0\003x\004\r\n"},
      {"", kCtAck}},
     "\001CT\002!HAN1234506\003Y\004\r\n"},
    {"Elta",
     TsModel::EltaR,
     {{"FM", "For M5|SD     45.678 m   |Hz  123.45060 DMS |V1   88.30150 DMS |\r\n"}, {"!K", "Q\r\n"}},
     "!KHz   |        123.4506 DMS \r\n"},
    {"DistanceAngles", TsModel::PellamBasic, {{"\022", "\r\n"}, {"", kPlainShot}}},
    {"DistanceAnglesMetres", TsModel::Ftd02, {{"", kPlainShot}}},
    {"TruAngle",
     TsModel::TruAngle,
     {{"#ID", "#ID,TruAngle,1.2,010203*00\r\n"},
      {"$GO", "$PLTIT,HV,45.66,M,123.751667,D,1.495833,D,45.678,M*00\r\n"}}},
};

/// An instrument that follows the rules, and sends its replies three bytes at a time.
class Scripted : public DriverTest {
protected:
    void play(ModelCode model, const std::vector<Rule>& rules)
    {
        // Port 4 is the one that useModel gives the primary link, so the driver opens the peer's
        // device.
        ASSERT_TRUE(succeeded(PortTable::assign(4, peer.devicePath())));
        // Replies arrive in pieces, so the driver has to collect bytes up to the end of a reply
        // instead of trusting one read.
        peer.setChunkSize(3);
        const char separator = TsModelTable::find(model)->wire.separator;
        // The rules are captured by value because callers pass temporaries, and the handler lives
        // on after this method returns.
        peer.setHandler([this, rules, separator](QByteArray& pending) {
            while (!pending.isEmpty()) {
                // Models without a separator have everything pending taken as one command. With
                // one, the separator stays on the command, which lets a rule such as "B\r" tell
                // the bare command from longer ones.
                const qsizetype end = separator == '\0' ? -1 : pending.indexOf(separator);
                const std::string command = pending.left(end < 0 ? pending.size() : end + 1).toStdString();
                pending.remove(0, std::ssize(command));
                const auto rule = std::ranges::find_if(
                    rules, [&](const Rule& each) { return command.starts_with(each.command); });
                // A command that no rule fits gets no reply, and the driver runs into its
                // time-out.
                if (rule != rules.end())
                    peer.send(QByteArray(rule->reply.data(), std::ssize(rule->reply)));
            }
        });
        // Set on each call, since one test may play handheld devices and total stations need the
        // other type.
        app.settings.instrumentType =
            IsDistoClassCode(model) ? InstrumentType::Disto : InstrumentType::TotalStation;
    }

    // The test's own rules go in front of the family's and so override them, as the first fit
    // counts. The model must have an entry in kDialects, because the search result is dereferenced
    // unchecked.
    static std::vector<Rule> rulesOf(ModelCode model, std::vector<Rule> first = {})
    {
        std::ranges::copy(std::ranges::find(kDialects, model, &Dialect::model)->rules,
                          std::back_inserter(first));
        return first;
    }

    ScriptedPeer peer;
};

class EveryFamily : public Scripted, public testing::WithParamInterface<Dialect> {};

TEST_P(EveryFamily, ConnectsMeasuresAndSetsItsCircle)
{
    const Dialect& dialect = GetParam();
    play(dialect.model, dialect.rules);
    // Only models with a delay in their table row get shortened waits; the others keep their full
    // time-outs.
    if (TsModelTable::find(dialect.model)->delayMs > 0)
        clock.expireWaitsAfter(1s);
    ASSERT_TRUE(connect(dialect.model));

    // This instrument sends its distance unasked, once it has been told to measure.
    QTimer distanceMeter;
    // The CtFrame entry keeps this distance under a word that none of its commands begins with, so
    // the handler does not send it. The timer does, and it starts only after connecting, so the
    // greeting is not mixed with distances.
    if (const auto rule = std::ranges::find(dialect.rules, "DISTANCE", &Rule::command);
        rule != dialect.rules.end()) {
        QObject::connect(&distanceMeter, &QTimer::timeout, [&, rule] { peer.send(rule->reply.data()); });
        distanceMeter.start(100ms);
    }
    expectTheShot(driver.Measure());

    // An empty command in the table also states that the driver must report the circle as not
    // settable.
    ASSERT_EQ(driver.CanSetHorizontalAngle(), !dialect.setCircle.empty());
    if (driver.CanSetHorizontalAngle()) {
        EXPECT_TRUE(driver.SetHorizontalAngle(kHz));
        EXPECT_THAT(peer.received().toStdString(), testing::HasSubstr(dialect.setCircle));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryFamily, testing::ValuesIn(kDialects),
                         [](const auto& row) { return row.param.name; });

TEST_F(Scripted, ATurnNeedsTheReplyToTheTurnItself)
{
    play(TsModel::PellamPR1, rulesOf(TsModel::PellamPR1));
    ASSERT_TRUE(connect(TsModel::PellamPR1));
    EXPECT_EQ(driver.targets().currentIndex(TargetSide::Foresight), 46);
    EXPECT_TRUE(driver.TurnToAngles(-10, 90.5, true, driver.ShowProgress()));
    // The angles go out as whole degrees, minutes and seconds: -10° is brought into the circle as
    // 350°00'00", and 90.5° becomes 090°30'00".
    EXPECT_TRUE(peer.received().endsWith("*DHA3500000VA0903000\r\n*ST1\r\n"));

    // The turn is now acknowledged with the bare byte only, without the OK that reports on the
    // turn, and must count as failed.
    play(TsModel::PellamPR1, rulesOf(TsModel::PellamPR1, {{"*DHA", kAck}}));
    EXPECT_FALSE(withoutWaiting([this] { return driver.TurnToAngles(10, 90, true, driver.ShowProgress()); }));
    driver.HideProgress();

    bool pressed = false;
    QObject::connect(&driver, &T2::measureKeyPressed, [&] { pressed = true; });
    // The instrument sends this unasked, as when its measure key is pressed; the driver has to
    // pass it on as a signal.
    peer.send("*RCA\r\n");
    EXPECT_TRUE(eventually([&] { return pressed; }));
}

// The "*ST" robot's joystick: left at the second speed turns at +13, up at the third at -16 (up is negative
// for it); letting go sends both rates zero and goes back to the measure program.
TEST_F(Scripted, TheStFamilysJoystickTurnsAtItsSpeedsAndStopsWithItsMeasureProgram)
{
    play(TsModel::PellamPR1, rulesOf(TsModel::PellamPR1));
    ASSERT_TRUE(connect(TsModel::PellamPR1));
    // The final "*ST1" expected below holds only for the single measure program; the continuous
    // one would end in "*ST3".
    ASSERT_FALSE(driver.state().continuous);
    driver.MoveJoystick(JoystickDirection::Left, 2);
    EXPECT_TRUE(peer.waitFor("*ST0\r\n*JH+13V+00\r\n"));
    driver.MoveJoystick(JoystickDirection::Up, 3);
    EXPECT_TRUE(peer.waitFor("*ST0\r\n*JH+00V-16\r\n"));
    driver.MoveJoystick(JoystickDirection::None, 0);
    EXPECT_TRUE(peer.waitFor("*ST0\r\n*JH+00V+00\r\n*ST1\r\n"));
}

TEST_F(Scripted, TheRoboticEtxFamilyTurnsByDifferencesAndSearchesByPolling)
{
    play(TsModel::VarnetVR1, rulesOf(TsModel::VarnetVR1, {{"C50", "Q000000\003"}}));
    ASSERT_TRUE(connect(TsModel::VarnetVR1));
    EXPECT_TRUE(driver.HasLaserPointer() && driver.HasReflectorlessMode()) << "confirmed while connecting";
    EXPECT_TRUE(driver.TurnToAngles(kHz + 200, kZenith + 5));
    // The turn is sent as differences from the current direction. Zenith plus 5° goes out as
    // -0050000, with the sign reversed, and 200° to one side as 160° to the other, -1600000.
    EXPECT_TRUE(peer.received().contains(AppendXor("T10-0050000-1600000d")));

    driver.MoveJoystick(JoystickDirection::Up, 2);
    EXPECT_TRUE(peer.waitFor(AppendXor("T1C+085+000")));

    // useModel left the secondary port empty, which this search needs, so it fails with a text
    // that says so.
    EXPECT_FALSE(driver.Search());
    EXPECT_THAT(driver.GetOperationErrorText()->text.toStdString(), testing::HasSubstr("secondary port"));

    // Only the replies change; the connection stays. C50 now answers with a leading 1 instead of
    // 0, which lets the search succeed.
    play(TsModel::VarnetVR1, rulesOf(TsModel::VarnetVR1, {{"C50", "Q100000\003"}}));
    driver.GetTsProfile().search = {.Mode = SearchMode::Window, .RangeVert = 20};
    EXPECT_TRUE(withoutWaiting([this] { return driver.Search(); }));
    // One command starts the search, and the state is then asked for at least twice.
    EXPECT_TRUE(peer.received().contains(AppendXor("ZC400100015d0") + "T34083\003C50070\003C50070\003"));
}

// A radio search once, with the radio on the instrument's own port: the radio's search command goes out on
// that port (at the radio's speed), then the instrument is asked whether the search found the prism.
TEST_F(Scripted, TheRoboticEtxRadioSearchGoesOutOnTheSharedPort)
{
    play(TsModel::VarnetVR1,
         rulesOf(TsModel::VarnetVR1, {{"\002Kt", "\002\00608\003"}, {"ZRC", "QR00003\003"}}));
    ASSERT_TRUE(connect(TsModel::VarnetVR1));
    // Both links with the same port setting make the port a shared one. This has to follow
    // connect(), which empties the secondary link.
    driver.SetPortSetting(LinkIndex::Secondary, driver.GetTsProfile().GetPortSetting(LinkIndex::Primary));
    driver.GetTsProfile().search.Mode = SearchMode::RadioOnce;
    peer.clearReceived();
    EXPECT_TRUE(driver.Search());
    const QByteArray sent = peer.received();
    const auto radio = sent.indexOf("\002Kt93\003");
    // A missing command gives -1, and any later position would then pass the comparison below, so
    // the test stops here.
    ASSERT_GE(radio, 0) << sent.toStdString();
    EXPECT_GT(sent.indexOf("ZRC000000075\003"), radio);
}

// The window is sent in degrees, minutes and seconds, "d.mmss": 30° as 30.0000 and 45.5° as 45.3000. A full
// circle is the widest window, 360.0000, and so is anything wider.
TEST_F(Scripted, TheStFamilySearchesAFullCircleAsTheWidestWindow)
{
    // Without these two rules the catch-all would answer with the bare acknowledgement and no OK.
    play(TsModel::PellamPR1, rulesOf(TsModel::PellamPR1, {{"*SJ", "\006OK\r\n"}, {"*TBON", "\006OK\r\n"}}));
    ASSERT_TRUE(connect(TsModel::PellamPR1));
    const struct {
        double horizontal;
        double vertical;
        const char* window;
    } windows[] = {
        {360, 30, "360.0000,30.0000"}, {400, 45.5, "360.0000,45.3000"}, {30, 360, "30.0000,360.0000"}};
    for (const auto& each : windows) {
        driver.GetTsProfile().search = {
            .Mode = SearchMode::Window, .RangeHorz = each.horizontal, .RangeVert = each.vertical};
        // Each search is judged from its first byte, so what the previous one sent must be gone.
        peer.clearReceived();
        EXPECT_TRUE(driver.Search());
        EXPECT_THAT(
            peer.received().toStdString(),
            testing::StartsWith("*ST0\r\n*/PA 1,0," + std::string(each.window) + "\r\n*SJ000000\r\n"));
    }
}

// The silence watch marks the link down, but the instrument may still be streaming: it is told to stop.
TEST_F(Scripted, DisconnectingStopsTheStFamilyAfterItFellSilent)
{
    play(TsModel::PellamPR1, rulesOf(TsModel::PellamPR1));
    ASSERT_TRUE(connect(TsModel::PellamPR1));
    // The instrument still takes in what is sent but answers nothing from here on.
    peer.setHandler([](QByteArray& pending) { pending.clear(); });
    // The condition never holds, so this simply gives exchanges already under way 100 ms to finish
    // before the clock jumps.
    clock.waitUntil([] { return false; }, 100ms);
    clock.advance(9s);
    ASSERT_TRUE(eventually([this] { return !driver.CheckLink(); }));
    peer.clearReceived();
    withoutWaiting([this] {
        driver.Disconnect();
        return true;
    });
    EXPECT_TRUE(peer.waitFor("*ST0\r\n"));
}

// Each command of this family ends in the measure program that is on: "*ST1" single, "*ST3" continuous.
TEST_F(Scripted, TheStFamilyLeavesEachCommandInTheMeasureProgramThatIsOn)
{
    play(TsModel::PellamPR1, rulesOf(TsModel::PellamPR1));
    ASSERT_TRUE(connect(TsModel::PellamPR1));
    driver.SetMeasureProgram(true);
    // Switching the program rewrites the stored command texts themselves, so later reads end in
    // the right program without further care.
    EXPECT_EQ(driver.model()[Slot::AngleRead].text, "*ST0\r\nEe\r\n*ST3\r\n");
    peer.clearReceived();
    driver.SetAtr(true);
    EXPECT_TRUE(peer.waitFor("*ST0\r\n*TBSP\r\n*R\r\n*ST3\r\n*ST0\r\n*/PA 1,0,1.3000,1.3000\r\n*ST3\r\n"));
    EXPECT_TRUE(driver.state().atrOn);

    driver.SetMeasureProgram(false);
    EXPECT_EQ(driver.model()[Slot::AngleRead].text, "*ST0\r\nEe\r\n*ST1\r\n");
    peer.clearReceived();
    driver.SetAtr(false);
    EXPECT_TRUE(peer.waitFor("*ST0\r\n*/PA 0,0,1.3000,1.3000\r\n*ST1\r\n"));
}

// A prism of the user's is set as type 0 with its constant in millimetres; the reflectorless modes take none.
TEST_F(Scripted, TheTextCommandFamilyTakesTheUsersPrismAndNoneWithoutAReflector)
{
    play(TsModel::Flinta20, rulesOf(TsModel::Flinta20));
    ASSERT_TRUE(connect(TsModel::Flinta20));
    CTarget& target = driver.GetCurrentTarget(TargetSide::Foresight);
    target.Manufacturer = TargetFamily::Generic;
    target.Define = CTarget::kUserPrism;
    target.PrismConstant = -34.4;
    ASSERT_EQ(driver.GetEdmModeIndex(), 0);

    peer.clearReceived();
    // With false the side changes in the driver alone; the exact comparison below would show any
    // command sent for it.
    EXPECT_TRUE(driver.SelectTarget(TargetSide::Backsight, false));
    EXPECT_EQ(driver.targetSide(), TargetSide::Backsight);
    EXPECT_TRUE(driver.SelectTarget(TargetSide::Foresight, true));
    EXPECT_TRUE(peer.waitFor("set/edm_mode/0\r\nset/prism_type/0\r\nset/prism_cons/-34.4\r\n"));
    // Waiting proves that the commands arrive, and this comparison that nothing else was sent.
    EXPECT_EQ(peer.received(), "set/edm_mode/0\r\nset/prism_type/0\r\nset/prism_cons/-34.4\r\n");

    ASSERT_TRUE(driver.SetTargetType(2, false));
    peer.clearReceived();
    EXPECT_TRUE(driver.SelectTarget(TargetSide::Foresight, true));
    EXPECT_EQ(peer.received(), "set/edm_mode/7\r\n");

    // In the prism mode with no prism defined there is nothing to set, so not even the mode is
    // sent.
    target.Define = CTarget::kNoPrism;
    ASSERT_TRUE(driver.SetTargetType(0, false));
    peer.clearReceived();
    EXPECT_TRUE(driver.SelectTarget(TargetSide::Foresight, true));
    EXPECT_EQ(peer.received(), "");
}

TEST_F(Scripted, RadiosAreSetUpBeforeTheInstrumentIsWoken)
{
    const struct {
        ModelCode model;
        CRadio radio;
        // The first bytes sent while connecting: the radio's commands, then C51, the first one to
        // the instrument. Channel 11 appears in them as hexadecimal 0B.
        const char* opening;
    } cases[] = {
        {TsModel::VarnetVR2, {RadioKind::InstrumentRadio, 11}, "SLC0BC51071\003"},
        {TsModel::VarnetVR1, {RadioKind::Modem, 7}, "\002V440\003\002\00608\003\002V30742\003C51071\003"},
        {TsModel::VarnetVR1,
         {RadioKind::RemoteControl},
         "N078\003\002O81\003\002\00608\003N078\003C51071\003"},
    };
    // The last rule stays silent on the driver's own acknowledgement, which the family's catch-all
    // would otherwise answer.
    const std::vector<Rule> radio{{"SLC", "OK"},
                                  {"\002V4", "\002V500\003"},
                                  {"\002V3", "\002\00608\003"},
                                  {"\002O", "\002O0200\003"},
                                  {"\002\006", ""}};
    for (const auto& each : cases) {
        // The second robotic model has no entry in the table and borrows the rules of the first.
        play(each.model, rulesOf(TsModel::VarnetVR1, radio));
        driver.GetTsProfile().radio = each.radio;
        peer.clearReceived();
        ASSERT_TRUE(connect(each.model));
        EXPECT_THAT(peer.received().toStdString(), testing::StartsWith(each.opening));
        driver.Disconnect();
    }
    EXPECT_FALSE(driver.IsMotorised()) << "the remote-control unit has no joystick";

    driver.GetTsProfile().radio = {RadioKind::RadioPack};
    ui.run([this] { driver.Connect(); });
    ui.answer("No communication", "Continue");
}

TEST_F(Scripted, TheGsiPasswordComesFromTheProfileAndStaysOutOfTheTrace)
{
    play(TsModel::TpsGsi, rulesOf(TsModel::TpsGsi, {{"POSIT", "@W127\r\n"}}));
    ASSERT_TRUE(connect(TsModel::TpsGsi));
    // The profile holds no password yet, so the driver sends its default one after the wake-up.
    EXPECT_TRUE(peer.received().contains("a\r\nQUILTRAM\r\n"));

    CGPSSerial::setTracing(true);
    driver.GetTsProfile().instrumentPassword = u"sesame"_s;
    EXPECT_FALSE(driver.TurnToAngles(10, 90)) << "a refused turn is no success";
    EXPECT_TRUE(peer.received().endsWith("sesame\r\nGSI/EXTEND\r\nSET/40/2\r\nPOSIT/A/10.0000/90.0000\r\n"));
    const QByteArray trace = *readFile(Paths::dataFile(u"TraceTS.txt"_s));
    // Shows that tracing was on; without this an empty trace would also pass the check for the
    // password.
    EXPECT_TRUE(trace.contains("GSI/EXTEND"));
    EXPECT_FALSE(trace.contains("sesame"));
}

TEST_F(Scripted, ASilentInstrumentIsWokenTenTimesUnlessTheUserCancels)
{
    play(TsModel::TpsGsi, {});
    // Connect is called directly in this test, because the user has to act while it is still
    // running.
    useModel(TsModel::TpsGsi);
    ui.stopAtProgress();
    bool ended = false;
    ui.run([&] { ended = !driver.Connect(); });
    // Cancelling only after the first wake-up has arrived makes the count below exact: one sent,
    // and none after the cancel.
    ui.waitUntil([this] { return !peer.received().isEmpty(); });
    ui.tap("Cancel");
    ui.waitUntil([&] { return ended; });
    EXPECT_EQ(peer.received(), "a\r\n");

    peer.clearReceived();
    // The short time-out lets all ten attempts go by quickly.
    clock.expireWaitsAfter(5ms);
    ui.run([this] { driver.Connect(); });
    ui.answer("No communication", "Continue");
    EXPECT_TRUE(peer.waitFor(QByteArray("a\r\n").repeated(10)));
}

TEST_F(Scripted, HandheldDevicesReportUnaskedInTheProjectUnit)
{
    const struct {
        ModelCode model;
        std::string_view greeting;
        const char* reading;
        // In the project's feet: 3.048 m are 10 feet, and 10 yards are 30.
        double feet;
        // Undefined where the device leaves its direction field blank.
        double direction;
    } devices[] = {
        {TsModel::DistoA6, "?\r\n", "5000..+00000015 \r\n31..09+00050600 \r\n", 5.5, 135},
        {TsModel::Impulse, "$PLTIT,HV,,,,,,,,*00\r\n", "$PLTIT,HV,3.048,M,,,0.0,D,3.048,M*00\r\n", 10,
         kUndefined},
        {TsModel::TruPulse360, "$ID,1,TP360*00\r\n", "$PLTIT,HV,10,Y,271.5,D,0.0,D,10,Y*00\r\n", 30, 271.5},
    };
    utility.project.length = UnitLength::Foot;
    int readings = 0;
    QObject::connect(&driver, &T2::handheldDistanceRead, [&] { ++readings; });
    for (const auto& device : devices) {
        play(device.model, {{"", device.greeting}});
        ASSERT_TRUE(connect(device.model));
        EXPECT_EQ(driver.Measure(MeasureKind::Angles), std::nullopt) << "it has no command for angles";
        // Silenced before the reading is sent, so that the driver's confirmations do not draw the
        // greeting again.
        peer.setHandler([](QByteArray& pending) { pending.clear(); });
        peer.send(device.reading);
        // The count is taken and reset in one step, so the next device cannot pass on this one's
        // reading.
        ASSERT_TRUE(eventually([&] { return std::exchange(readings, 0) > 0; }));
        EXPECT_NEAR(driver.GetTargetRecord().distance, device.feet, 1e-9);
        EXPECT_EQ(driver.GetTargetRecord().direction, device.direction);
        driver.Disconnect();
    }
    // The received bytes are not cleared between devices, so they still begin with those sent to
    // the first.
    EXPECT_TRUE(peer.received().startsWith("cfm\r\ncfm\r\ncfm\r\n")) << "the greeting and two confirmations";
}

} // namespace
