/*
 * Supplies compile-time constants that ModelRow copies when a model is chosen. A command list is
 * applied first and a change list after it, so the later entry for a slot wins, and a slot named
 * in neither stays absent. Distance modes are not merged that way: a row has one list of them, and
 * a mode's position is its index, so inserting a mode renumbers those behind it. A text may hold
 * several commands in sending order. Frames with check digits are written out complete, so an
 * edited frame needs its check worked out again.
 */
#pragma once

// What each family of total stations is sent, listed once for all its models: the commands by slot, the
// distance modes and the values a model of the family starts from. A model's row names its family's lists
// and what it changes. Control bytes in framed commands are octal: \001 SOH, \002 STX, \003 ETX, \004 EOT,
// \006 ACK. Only the model table includes this.

#include "instrument/models/TsModelRows.h"

#include <algorithm>
#include <array>

namespace TsFamilies {

using namespace std::string_view_literals;

// In a change list this removes the family's command together with its text. ModelRow cannot bring
// it back with enable, which needs a text; the slot has to be given a new command with store.
constexpr CommandEntry kAbsent{};
// Names the last value of a distance mode, so that an entry does not end in a bare true.
constexpr bool kReflectorless = true;

// The entry keeps a view and not a copy, so the text must outlive it, as a literal does. A plain
// literal is measured up to its first zero byte; one that contains zeros needs the sv suffix.
constexpr CommandEntry stored(std::string_view text)
{
    return {text, Availability::Stored};
}

// Without a text the entry only says that the command exists and has to be composed when it is
// needed. A text is given where a fixed command starts readings that then keep coming, as in the
// Slash-D loops.
constexpr CommandEntry runTime(std::string_view text = {})
{
    return {text, Availability::RunTime};
}

/// A command that is offered only once the instrument has confirmed the option it needs.
constexpr CommandEntry dormant(std::string_view text)
{
    // The text is kept while the command is marked absent, so enable in ModelRow can offer it
    // later without knowing the wording.
    return {text, Availability::None};
}

/// The entries of several lists, one list after another, for models whose list is made of shared parts.
template <typename Entry, std::size_t... Sizes>
constexpr std::array<Entry, (Sizes + ...)> joined(const Entry (&... parts)[Sizes])
{
    // The parts must be plain arrays. A result of this function is a std::array and cannot be
    // passed in again, so longer combinations start from the single parts each time.
    std::array<Entry, (Sizes + ...)> all{};
    // The fold copies the parts from left to right, each starting where the one before ended:
    // parts of 3 and 2 entries fill positions 0 to 2 and 3 to 4. If two parts name the same slot,
    // ModelRow ends up with the entry of the later part.
    auto next = all.begin();
    ((next = std::ranges::copy(parts, next).out), ...);
    return all;
}

constexpr WireFormat kPlainCr{FramingMode::PrintableLine, '\0', "\r"};
constexpr WireFormat kCrLines{FramingMode::PrintableLine, '\n', "\r"};
constexpr WireFormat kLfLines{FramingMode::PrintableLine, '\n', "\n"};
// Both values are ETX, the byte that ends each command frame of the ETX families.
constexpr WireFormat kEtxFrames{FramingMode::PrintableLine, '\003', "\003"};
constexpr WireFormat kUnterminated{FramingMode::PrintableLine, '\0', ""};
// This format and the next match kPlainCr and kCrLines except for the framing mode.
constexpr WireFormat kWholeCr{FramingMode::Line, '\0', "\r"};
constexpr WireFormat kWholeCrLines{FramingMode::Line, '\n', "\r"};
// Besides the carriage return, the last value holds the bytes ACK (\x06) and NAK (\x15).
constexpr WireFormat kAckLines{FramingMode::Line, '\n', "\r\x06\x15"};

// The modes are 32, 64, 128 and 256, so the mask is 480. The radio searches and the *ST family's
// own search are left out.
constexpr unsigned kGeoComSearches =
    searchModes({SearchMode::Window, SearchMode::PowerRight, SearchMode::PowerLeft, SearchMode::PowerWindow});

// GeoCOM family

constexpr ModelValues kGeoComValues{.connectPreDelaySec = 1,
                                    .observationFlag = true,
                                    .angleTimeoutSec = 6,
                                    .fullTimeoutSec = 10,
                                    .searchTimeoutSec = 180,
                                    .searchModes = kGeoComSearches,
                                    .trackingStartTimeoutSec = 5,
                                    .turnTimeoutSec = 30,
                                    .alwaysSendEdmMode = true,
                                    .motorised = true,
                                    .infoTimeoutSec = 2};

// A request has the form %R1Q,number,id:arguments. GeoCOM returns the id with the reply; here it
// repeats the command number, so a reply shows which command it answers. Search, Turn and
// SetHorizontalAngle have no fixed text and are composed at run time. BasicPoll is the text of
// SingleProgram followed by that of TiltRead, so look at it too when one of those changes.
// SearchStop is a bare c and not a numbered request.
constexpr SlotEntry kGeoComCommands[] = {
    {Slot::Connect, stored("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n%R1Q,2024,2024:0\r\n%R1Q,5004,5004:\r\n")},
    {Slot::Init, stored("%R1Q,109,109:0\r\n%R1Q,5004,5004:\r\n%R1Q,5035,5035:\r\n%R1Q,5003,5003:\r\n")},
    {Slot::TiltRead, stored("%R1Q,2003,2003:1\r\n")},
    {Slot::LevelOn, stored("%R1Q,5043,5043:1\r\n")},
    {Slot::LevelOff, stored("%R1Q,5043,5043:0\r\n")},
    {Slot::AngleRead, stored("%R1Q,2107,2107:1\r\n")},
    {Slot::PreDistance, stored("%R1Q,2008,2008:1,1\r\n")},
    {Slot::FullMeasure, stored("%R1Q,2108,2108:30000,1\r\n")},
    {Slot::LaserPointerOff, stored("%R1Q,1004,1004:0\r\n")},
    {Slot::LaserPointerOn, stored("%R1Q,1004,1004:1\r\n")},
    {Slot::GuideLightOff, stored("%R1Q,1059,1059:0\r\n")},
    {Slot::GuideLightLow, stored("%R1Q,1059,1059:1\r\n")},
    {Slot::GuideLightMedium, stored("%R1Q,1059,1059:2\r\n")},
    {Slot::GuideLightHigh, stored("%R1Q,1059,1059:3\r\n")},
    {Slot::Search, runTime()},
    {Slot::SearchStop, stored("c\r\n")},
    {Slot::TrackingStop, stored("%R1Q,18007,18007:0\r\n")},
    {Slot::TrackingStart, stored("%R1Q,18007,18007:1\r\n%R1Q,9037,9037:0.00,0.00,0\r\n%R1Q,9013,9013:\r\n")},
    {Slot::StatusPoll, stored("%R1Q,6021,6021:\r\n")},
    {Slot::AtrOff, stored("%R1Q,18005,18005:0\r\n")},
    {Slot::AtrOn, stored("%R1Q,18005,18005:1\r\n")},
    {Slot::AtrQuery, stored("%R1Q,18006,18006:\r\n")},
    {Slot::FineAdjust, stored("%R1Q,9037,9037:0.07,0.07,0\r\n")},
    {Slot::Turn, runTime()},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::SingleProgram, stored("%R1Q,2008,2008:0,1\r\n")},
    {Slot::QuickDistance, stored("%R1Q,2117,2117:\r\n")},
    {Slot::BasicPoll, stored("%R1Q,2008,2008:0,1\r\n%R1Q,2003,2003:1\r\n")},
    {Slot::Info,
     stored("%R1Q,5004,5004:\r\n%R1Q,5003,5003:\r\n%R1Q,110,110:\r\n%R1Q,5034,5034:\r\n%R1Q,5039,5039:\r\n")},
    {Slot::CompensatorOff, stored("%R1Q,2006,2006:0\r\n")},
    {Slot::CompensatorOn, stored("%R1Q,2006,2006:1\r\n")},
};

// The number sent with 2020 is not the list index: index 0 sends 2, index 1 sends 4 and index 3
// sends 1. Both reflectorless modes first send the text of TrackingStop and then choose the mode,
// so tracking is off before the mode changes. ModelRow::isTapeMode finds index 3 by the word Tape
// in its name.
constexpr EdmEntry kGeoComEdmModes[] = {
    {"IR Standard", "IR Std", stored("%R1Q,2020,2020:2\r\n")},
    {"IR Standard Long", "IR StdL", stored("%R1Q,2020,2020:4\r\n")},
    {"IR Fast", "IR Fast", stored("%R1Q,2020,2020:3\r\n")},
    {"IR Tape", "IR Tape", stored("%R1Q,2020,2020:1\r\n")},
    {"IR Tracking", "IR Trk", runTime()},
    {"RL Standard", "RL Std", stored("%R1Q,18007,18007:0\r\n%R1Q,2020,2020:5\r\n"), kReflectorless},
    {"RL Tracking", "RL Trk", stored("%R1Q,18007,18007:0\r\n%R1Q,2020,2020:8\r\n"), kReflectorless},
};

// Equal to kGeoComValues except that alwaysSendEdmMode keeps its default. In these initialisers
// the members must follow the order of their declaration in ModelValues, and a member that is not
// named takes its default.
constexpr ModelValues kTps1100Values{.connectPreDelaySec = 1,
                                     .observationFlag = true,
                                     .angleTimeoutSec = 6,
                                     .fullTimeoutSec = 10,
                                     .searchTimeoutSec = 180,
                                     .searchModes = kGeoComSearches,
                                     .trackingStartTimeoutSec = 5,
                                     .turnTimeoutSec = 30,
                                     .motorised = true,
                                     .infoTimeoutSec = 2};

// The family's Connect without its last request, 5004. The slots not named here stay as the family
// has them.
constexpr SlotEntry kTps1100Changes[] = {
    {Slot::Connect, stored("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n%R1Q,2024,2024:0\r\n")},
};

// Differs from kGeoComEdmModes in two ways: tracking is an ordinary stored command, and the
// reflectorless modes do not stop tracking first. The indexes agree, so 5 is RL Standard in both
// lists.
constexpr EdmEntry kTps1100EdmModes[] = {
    {"IR Standard", "IR Std", stored("%R1Q,2020,2020:2\r\n")},
    {"IR Standard Long", "IR StdL", stored("%R1Q,2020,2020:4\r\n")},
    {"IR Fast", "IR Fast", stored("%R1Q,2020,2020:3\r\n")},
    {"IR Tape", "IR Tape", stored("%R1Q,2020,2020:1\r\n")},
    {"IR Tracking", "IR Trk", stored("%R1Q,2020,2020:6\r\n")},
    {"RL Standard", "RL Std", stored("%R1Q,2020,2020:5\r\n"), kReflectorless},
    {"RL Tracking", "RL Trk", stored("%R1Q,2020,2020:8\r\n"), kReflectorless},
};

// BasicPoll reads with 2003 alone, without the 2008 request that the family sends before it.
// QuickDistance uses 2108 in place of 2117. ContinuousProgram is not in the family's list and is
// added with the text of PreDistance.
constexpr SlotEntry kIconRobot60Changes[] = {
    {Slot::Connect, stored("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n")},
    {Slot::ContinuousProgram, stored("%R1Q,2008,2008:1,1\r\n")},
    {Slot::QuickDistance, stored("%R1Q,2108,2108:5000,1\r\n")},
    {Slot::BasicPoll, stored("%R1Q,2003,2003:1\r\n")},
    {Slot::Init, kAbsent},
    {Slot::SearchStop, kAbsent},
};

// Models with these values measure through Distance and not through FullMeasure, so the distance
// timeout is named and the full one is left at its default.
constexpr ModelValues kFlexLineValues{
    .angleTimeoutSec = 6, .distanceTimeoutSec = 10, .alwaysSendEdmMode = true, .infoTimeoutSec = 2};

/// What a GeoCOM model without motors, target recognition or a combined measurement lacks.
constexpr SlotEntry kGeoComUnmotorised[] = {
    {Slot::FullMeasure, kAbsent},  {Slot::Search, kAbsent},        {Slot::SearchStop, kAbsent},
    {Slot::TrackingStop, kAbsent}, {Slot::TrackingStart, kAbsent}, {Slot::AtrOff, kAbsent},
    {Slot::AtrOn, kAbsent},        {Slot::AtrQuery, kAbsent},      {Slot::FineAdjust, kAbsent},
    {Slot::Turn, kAbsent},         {Slot::SingleProgram, kAbsent}, {Slot::QuickDistance, kAbsent},
};

// A list of its own because a motorised model can lack these commands too: kBrisko80Changes joins
// it without kGeoComUnmotorised.
constexpr SlotEntry kGeoComWithoutLevel[] = {
    {Slot::LevelOn, kAbsent},
    {Slot::LevelOff, kAbsent},
};

// Moves the measurement from FullMeasure to Distance with the same 2108 request. The lists built
// from this one also join kGeoComUnmotorised, which clears FullMeasure; without that a row would
// offer both slots.
constexpr SlotEntry kFlexLineOwn[] = {
    {Slot::Connect, stored("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n%R1Q,2024,2024:0\r\n")},
    {Slot::Init, stored("%R1Q,109,109:0\r\n%R1Q,5004,5004:\r\n")},
    {Slot::Distance, stored("%R1Q,2108,2108:30000,1\r\n")},
    {Slot::StatusPoll, kAbsent},
    {Slot::BasicPoll, kAbsent},
};

// The two parts name different slots, so their order does not matter. A slot added to both would
// take its entry from the second part.
constexpr auto kFlexLineChanges = joined(kFlexLineOwn, kGeoComUnmotorised);

// There is no tracking mode, so RL Standard moves up to index 4, where kGeoComEdmModes has IR
// Tracking. An index taken from one list must not be used with the other.
constexpr EdmEntry kFlexLineEdmModes[] = {
    {"IR Standard", "IR Std", stored("%R1Q,2020,2020:2\r\n")},
    {"IR Standard Long", "IR StdL", stored("%R1Q,2020,2020:4\r\n")},
    {"IR Fast", "IR Fast", stored("%R1Q,2020,2020:3\r\n")},
    {"IR Tape", "IR Tape", stored("%R1Q,2020,2020:1\r\n")},
    {"RL Standard", "RL Std", stored("%R1Q,18007,18007:0\r\n%R1Q,2020,2020:5\r\n"), kReflectorless},
};

// The changes of kFlexLineChanges plus the removal of the level commands.
constexpr auto kIconBuilderChanges = joined(kFlexLineOwn, kGeoComWithoutLevel, kGeoComUnmotorised);

// Sets observationFlag in addition to what kFlexLineValues sets.
constexpr ModelValues kIconBuilder60Values{.observationFlag = true,
                                           .angleTimeoutSec = 6,
                                           .distanceTimeoutSec = 10,
                                           .alwaysSendEdmMode = true,
                                           .infoTimeoutSec = 2};

// StatusPoll and BasicPoll send the same 2003 request as TiltRead, while kFlexLineOwn removes both
// polls. Init is removed, so there is no set-up step after Connect.
constexpr SlotEntry kIconBuilder60Own[] = {
    {Slot::Connect, stored("%R1Q,111,111:1\r\n%R1Q,0,0:\r\n")},
    {Slot::Distance, stored("%R1Q,2108,2108:30000,1\r\n")},
    {Slot::StatusPoll, stored("%R1Q,2003,2003:1\r\n")},
    {Slot::BasicPoll, stored("%R1Q,2003,2003:1\r\n")},
    {Slot::Init, kAbsent},
};

constexpr auto kIconBuilder60Changes = joined(kIconBuilder60Own, kGeoComWithoutLevel, kGeoComUnmotorised);

// Number 4 selects a reflectorless mode here and IR Standard Long in kGeoComEdmModes, so modes
// cannot be matched between the lists by the number they send. ModelRow::isTapeMode finds index 2
// by the word Foil; under another name the entry would no longer count as tape.
constexpr EdmEntry kBrisko20EdmModes[] = {
    {"IR-Default", "IR Def", stored("%R1Q,2020,2020:2\r\n")},
    {"IR-Quick", "IR Qck", stored("%R1Q,2020,2020:3\r\n")},
    {"Foil", "Foil", stored("%R1Q,2020,2020:1\r\n")},
    {"RL-Default", "RL Def", stored("%R1Q,2020,2020:5\r\n"), kReflectorless},
    {"RL-Long Range", "RL Long", stored("%R1Q,2020,2020:4\r\n"), kReflectorless},
};

// The family's values without the delay before connecting.
constexpr ModelValues kBrisko80Values{.observationFlag = true,
                                      .angleTimeoutSec = 6,
                                      .fullTimeoutSec = 10,
                                      .searchTimeoutSec = 180,
                                      .searchModes = kGeoComSearches,
                                      .trackingStartTimeoutSec = 5,
                                      .turnTimeoutSec = 30,
                                      .alwaysSendEdmMode = true,
                                      .motorised = true,
                                      .infoTimeoutSec = 2};

// Takes the shorter Connect from kTps1100Changes and drops the level commands. The search,
// tracking and turning slots stay, in line with the motorised flag in kBrisko80Values.
constexpr auto kBrisko80Changes = joined(kTps1100Changes, kGeoComWithoutLevel);

// The family's Init without its first request, 109; the other three keep their order.
constexpr SlotEntry kBrisko90Changes[] = {
    {Slot::Init, stored("%R1Q,5004,5004:\r\n%R1Q,5035,5035:\r\n%R1Q,5003,5003:\r\n")},
};

// GSI family

constexpr ModelValues kGsiValues{.connectTries = 10,
                                 .angleTimeoutSec = 2,
                                 .distanceTimeoutSec = 10,
                                 .searchTimeoutSec = 30,
                                 .searchModes = searchModes({SearchMode::Window}),
                                 .turnTimeoutSec = 30,
                                 .alwaysSendEdmMode = true,
                                 .prismPauseSec = 0.4,
                                 .targetNote = true,
                                 .motorised = true,
                                 .infoTimeoutSec = 3};

// AngleRead sends SET/160/0 and then asks for words 21 and 22; Distance sends the same SET before
// word 31. The guide light levels use two settings side by side: low is 81/0 with 35/1, medium
// 81/1 with 35/2 and high 81/2 with 35/3, so change both when editing a level. The blank before
// the line end in PrismConstant closes the GSI word and must stay.
constexpr SlotEntry kGsiCommands[] = {
    {Slot::Connect, stored("a\r\n")},
    {Slot::Init, stored("{password}\r\nGSI/EXTEND\r\nCONF/151\r\nGET/I/WI13\r\nGET/I/WI61\r\n")},
    {Slot::TiltRead, stored("GET/I/WI61\r\nGET/I/WI62\r\n")},
    {Slot::LevelOn, stored("SET/102/1\r\n")},
    {Slot::LevelOff, stored("SET/102/0\r\n")},
    {Slot::AngleRead, stored("SET/160/0\r\nGET/M/WI21\r\nGET/M/WI22\r\n")},
    {Slot::Distance, stored("SET/160/0\r\nGET/M/WI31\r\n")},
    {Slot::LaserPointerOff, stored("SET/36/0\r\n")},
    {Slot::LaserPointerOn, stored("SET/36/1\r\n")},
    {Slot::GuideLightOff, stored("SET/80/0\r\nSET/35/0\r\n")},
    {Slot::GuideLightLow, stored("SET/80/1\r\nSET/81/0\r\nSET/35/1\r\n")},
    {Slot::GuideLightMedium, stored("SET/80/1\r\nSET/81/1\r\nSET/35/2\r\n")},
    {Slot::GuideLightHigh, stored("SET/80/1\r\nSET/81/2\r\nSET/35/3\r\n")},
    {Slot::Search, runTime()},
    {Slot::AtrOff, stored("SET/158/0\r\n")},
    {Slot::AtrOn, stored("SET/158/1\r\n")},
    {Slot::Turn, runTime()},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::PrismConstant, stored("PUT/58...8+00000000 \r\n")},
    {Slot::Info, stored("CONF/90\r\nGET/I/WI13\r\nGET/I/WI12\r\n")},
};

// Manual Setting sends SET/160/0 and none of the SET/161 choices, so it leaves setting 161 as it
// is on the instrument.
constexpr EdmEntry kGsiEdmModes[] = {
    {"IR Standard", "IR Std", stored("SET/161/0\r\n")},
    {"IR Fast", "IR Fast", stored("SET/161/1\r\n")},
    {"RL Long", "RL Long", stored("SET/161/6\r\n"), kReflectorless},
    {"RL Standard", "RL Std", stored("SET/161/7\r\n"), kReflectorless},
    {"Manual Setting", "Manual", stored("SET/160/0\r\n")},
};

// GSI-8 family

constexpr ModelValues kGsi8Values{.angleTimeoutSec = 6, .distanceTimeoutSec = 10, .alwaysSendEdmMode = true};

// Connect and AngleRead both send p, so connecting already asks for a reading. The list has no
// Init, and no set-up follows.
constexpr SlotEntry kGsi8Commands[] = {
    {Slot::Connect, stored("p\r\n")},
    {Slot::AngleRead, stored("p\r\n")},
    {Slot::Distance, stored("u\r\n")},
};

// Disto family

constexpr ModelValues kDistoValues{.connectPreDelaySec = 2,
                                   .connectTries = 5,
                                   .angleTimeoutSec = 6,
                                   .distanceTimeoutSec = 10,
                                   .alwaysSendEdmMode = true};

// Connect is the only slot filled here, so a model of this family offers another command only if
// its own changes add one.
constexpr SlotEntry kDistoCommands[] = {
    {Slot::Connect, stored("cfm\r\n")},
};

// *ST family

constexpr ModelValues kStValues{.connectTries = 4,
                                .angleTimeoutSec = 6,
                                .fullTimeoutSec = 10,
                                .searchTimeoutSec = 60,
                                .searchModes = searchModes({SearchMode::Window, SearchMode::Remote}),
                                .trackingStartTimeoutSec = 5,
                                .turnTimeoutSec = 30,
                                .alwaysSendEdmMode = true,
                                .targetNote = true,
                                .motorised = true,
                                .infoTimeoutSec = 3};

constexpr SlotEntry kStCommands[] = {
    {Slot::Connect, stored("*ST0\r\n")},
    {Slot::Init, stored("B\r\n")},
    {Slot::TiltRead, stored("Ee\r\n")},
    {Slot::LevelOn, stored("*ST0\r\n")},
    {Slot::LevelOff, stored("*ST1\r\n")},
    {Slot::AngleRead, stored("*ST0\r\nEe\r\n*ST1\r\n")},
    {Slot::PostDistance, stored("\x12*ST1\r\n")},
    {Slot::FullMeasure, stored("Ea\r\n")},
    {Slot::LaserPointerOff, stored("*ST0\r\n*/PF 2,1\r\n*GLOFF\r\n*ST1\r\n")},
    {Slot::LaserPointerOn, stored("*ST0\r\n*/PF 2,1\r\n*GLON\r\n*ST1\r\n")},
    {Slot::GuideLightOff, stored("*ST0\r\n*/PF 1,3\r\n*GLOFF\r\n*ST1\r\n")},
    {Slot::GuideLightHigh, stored("*ST0\r\n*/PF 1,3\r\n*GLON\r\n*ST1\r\n")},
    {Slot::Search, runTime()},
    {Slot::SearchStop, stored("*R\r\n*ST1\r\n")},
    {Slot::TrackingStop, stored("*ST0\r\n*TBSP\r\n*R\r\n*ST1\r\n")},
    {Slot::TrackingStart, stored("*ST0\r\n*TBON\r\n*ST1\r\n")},
    {Slot::StatusPoll, runTime()},
    {Slot::AtrOff, stored("*ST0\r\n*/PA 0,0,1.3000,1.3000\r\n*ST1\r\n")},
    {Slot::AtrOn, stored("*ST0\r\n*/PA 1,0,1.3000,1.3000\r\n*ST1\r\n")},
    {Slot::Turn, runTime()},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::SingleProgram, stored("*ST0\r\nXa\r\n*ST1\r\n")},
    {Slot::ContinuousProgram, stored("*ST0\r\nXd\r\n*ST3\r\n")},
    {Slot::QuickDistance, runTime()},
    {Slot::BasicPoll, runTime()},
    {Slot::PrismTarget, stored("*ST0\r\n/C 0\r\n*ST1\r\n")},
    {Slot::ReflectorlessTarget, stored("*ST0\r\n/C 2\r\n*ST1\r\n")},
    {Slot::Info, stored("*ST0\r\nA\r\n*ST1\r\n")},
    {Slot::Disconnect, stored("*ST0\r\n")},
};

// Fine and rapid send the same text for both targets: index 0 and index 3 are both Xa. The target
// is chosen by PrismTarget (/C 0) and ReflectorlessTarget (/C 2) in kStCommands, so the text of a
// mode does not switch it.
constexpr EdmEntry kStEdmModes[] = {
    {"IR Fine", "IR Fine", stored("Xa\r\n")},
    {"IR Rapid", "IR Rpd", stored("Xc\r\n")},
    {"IR Tracking", "IR Trk", runTime()},
    {"RL Fine", "RL Fine", stored("Xa\r\n"), kReflectorless},
    {"RL Rapid", "RL Rpd", stored("Xc\r\n"), kReflectorless},
};

// Slash-B family

constexpr ModelValues kSlashBValues{.angleTimeoutSec = 6,
                                    .fullTimeoutSec = 10,
                                    .alwaysSendEdmMode = true,
                                    .prismOnRequestOnly = true,
                                    .targetNote = true,
                                    .infoTimeoutSec = 3};

// Connect and AngleRead send one zero byte. The sv suffix gives that text a length of 1; without
// it the literal would be measured as empty. Init ends with /C 0, so the target is set once before
// the first distance mode is chosen.
constexpr SlotEntry kSlashBCommands[] = {
    {Slot::Connect, stored("\0"sv)},
    {Slot::Init, stored("C\r\nB\r\n/C 0\r\n")},
    {Slot::AngleRead, stored("\0"sv)},
    {Slot::PostDistance, stored("\x12")},
    {Slot::FullMeasure, stored("Ea\r\n")},
    {Slot::GuideLightOff, stored("*GLOFF\r\n")},
    {Slot::GuideLightHigh, stored("*GLON\r\n")},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::Info, stored("A\r\n")},
};

// The dormant modes carry their target in the text, /C 2 for reflectorless and /C 1 for sheet,
// ahead of the fine or rapid choice. They sit in pairs, 2 to 3 and 4 to 5, so
// ModelRow::enableEdmModes can offer one target without the other.
constexpr EdmEntry kSlashBEdmModes[] = {
    {"IR Fine", "IR Fine", stored("Xa\r\n")},
    {"IR Rapid", "IR Rpd", stored("Xc\r\n")},
    {"RL Fine", "RL Fine", dormant("/C 2\r\nXa\r\n"), kReflectorless},
    {"RL Rapid", "RL Rpd", dormant("/C 2\r\nXc\r\n"), kReflectorless},
    {"Sheet Fine", "Sht Fine", dormant("/C 1\r\nXa\r\n")},
    {"Sheet Rapid", "Sht Rpd", dormant("/C 1\r\nXc\r\n")},
};

// Adds Ej to the family's Info, which sends A alone.
constexpr SlotEntry kPellamP50Changes[] = {
    {Slot::Info, stored("A\r\nEj\r\n")},
};

// Equal to kSlashBValues except that alwaysSendEdmMode keeps its default.
constexpr ModelValues kTavrinT1Values{.angleTimeoutSec = 6,
                                      .fullTimeoutSec = 10,
                                      .prismOnRequestOnly = true,
                                      .targetNote = true,
                                      .infoTimeoutSec = 3};

// Init shrinks to B and sets no target; each mode in kTavrinT1EdmModes names its own. The guide
// light is removed, and the tilt can be read.
constexpr SlotEntry kTavrinT1Changes[] = {
    {Slot::Init, stored("B\r\n")},
    {Slot::TiltRead, stored("Ee\r\n")},
    {Slot::GuideLightOff, kAbsent},
    {Slot::GuideLightHigh, kAbsent},
};

// The target numbers are not those of kSlashBEdmModes: here /C 1 is non-prism and /C 2 is sheet,
// there /C 2 is reflectorless and /C 1 is sheet. Do not copy texts between the two lists. Each
// mode starts with its target, so a change of mode also switches the target.
constexpr EdmEntry kTavrinT1EdmModes[] = {
    {"Prism Fine[s]", "P Fine[s]", stored("/C 0\r\nXa\r\n")},
    {"Non-Prism Fine[s]", "NP Fine[s]", stored("/C 1\r\nXa\r\n"), kReflectorless},
    {"Sheet Fine[s]", "Sht Fine[s]", stored("/C 2\r\nXa\r\n")},
};

// No info timeout is named, as kCrelbyC1Changes removes the Info slot.
constexpr ModelValues kCrelbyC1Values{.angleTimeoutSec = 6,
                                      .fullTimeoutSec = 10,
                                      .alwaysSendEdmMode = true,
                                      .prismOnRequestOnly = true,
                                      .targetNote = true};

// BasicPoll sends the same zero byte as the family's AngleRead and needs the sv suffix for the
// same reason. LevelOn and LevelOff use the *ST0 and *ST1 texts of the *ST family.
constexpr SlotEntry kCrelbyC1Changes[] = {
    {Slot::Init, stored("B\r\n")},       {Slot::TiltRead, stored("Ee\r\n")},
    {Slot::LevelOn, stored("*ST0\r\n")}, {Slot::LevelOff, stored("*ST1\r\n")},
    {Slot::BasicPoll, stored("\0"sv)},   {Slot::GuideLightOff, kAbsent},
    {Slot::GuideLightHigh, kAbsent},     {Slot::Info, kAbsent},
};

// The target is written without a blank, /C2, unlike the /C 2 of kSlashBEdmModes, though the
// numbers mean the same. All six modes are offered from the start, and each sets its target first.
constexpr EdmEntry kCrelbyC1EdmModes[] = {
    {"IR Fine", "IR Fine", stored("/C0\r\nXa\r\n")},
    {"IR Rapid", "IR Rpd", stored("/C0\r\nXc\r\n")},
    {"RL Fine", "RL Fine", stored("/C2\r\nXa\r\n"), kReflectorless},
    {"RL Rapid", "RL Rpd", stored("/C2\r\nXc\r\n"), kReflectorless},
    {"Sheet Fine", "Sht Fine", stored("/C1\r\nXa\r\n")},
    {"Sheet Rapid", "Sht Rpd", stored("/C1\r\nXc\r\n")},
};

// Encoder and FTD families

constexpr ModelValues kEncoderValues{.angleTimeoutSec = 6, .fullTimeoutSec = 10, .alwaysSendEdmMode = true};

// Each text is a single byte without a line end. For Connect and AngleRead that is a zero byte, so
// the sv suffix must stay.
constexpr SlotEntry kEncoderCommands[] = {
    {Slot::Connect, stored("\0"sv)},
    {Slot::AngleRead, stored("\0"sv)},
    {Slot::PostDistance, stored("\x12")},
    {Slot::FullMeasure, stored("\x11")},
};

// Names the distance timeout in place of the full one, to go with kPellamEncoderChanges, where the
// measurement runs through Distance.
constexpr ModelValues kPellamEncoderValues{
    .angleTimeoutSec = 6, .distanceTimeoutSec = 10, .alwaysSendEdmMode = true};

// The byte that the family sends for FullMeasure is sent for Distance here. Both entries are
// needed: with the first alone a row would offer the two slots side by side.
constexpr SlotEntry kPellamEncoderChanges[] = {
    {Slot::Distance, stored("\x11")},
    {Slot::FullMeasure, kAbsent},
};

// ETX robotic family

constexpr ModelValues kEtxRoboticValues{
    .angleTimeoutSec = 4,
    .distanceTimeoutSec = 10,
    .distanceResend = true,
    .searchTimeoutSec = 90,
    .searchResend = true,
    .searchModes = searchModes({SearchMode::Window, SearchMode::RadioOnce, SearchMode::RadioPolled}),
    .turnTimeoutSec = 30,
    .turnResend = true,
    .alwaysSendEdmMode = true,
    .targetNote = true,
    .motorised = true,
    .infoTimeoutSec = 4};

// The three digits before ETX are the exclusive-or of the bytes ahead of them, in decimal. For C51
// the bytes are 67, 53 and 49: 67 xor 53 is 118, and 118 xor 49 is 71, hence C51071. Frames that
// start with STX have two digits instead, the byte sum including STX, modulo 100. For Kt that is 2
// + 75 + 116 = 193, hence 93. A frame whose contents change needs new digits.
constexpr SlotEntry kEtxRoboticCommands[] = {
    {Slot::Connect, stored("C51071\003")},
    {Slot::SecondaryWake, stored("\002Y91\003")},
    {Slot::Init,
     stored("ZB52031\003ZD33600040\003ZB21027\003ZBA1104\003ZBA2107\003ZBA0105\003C56064\003ZH00018\003")},
    {Slot::SecondaryInit, stored("\002I0172\003")},
    {Slot::TiltRead, stored("C32066\003")},
    {Slot::AngleRead, stored("C32066\003")},
    {Slot::Distance, stored("C10066\003")},
    {Slot::PostDistance, stored("ZB21027\003")},
    {Slot::GuideLightOff, stored("ZD50027\003")},
    {Slot::GuideLightHigh, stored("ZD51026\003")},
    {Slot::Search, runTime()},
    {Slot::SearchStop, stored("T1C+000+000038\003")},
    {Slot::SecondarySearch, stored("\002Kt93\003")},
    {Slot::SecondarySearchStop, stored("\002Kn87\003")},
    {Slot::TrackingStop, stored("T30087\003")},
    {Slot::StatusPoll, stored("C12064\003")},
    {Slot::FineAdjust, stored("T40080\003")},
    {Slot::Turn, runTime()},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::SingleProgram, runTime()},
    {Slot::ContinuousProgram, runTime()},
    {Slot::QuickDistance, runTime()},
    {Slot::BasicPoll, runTime()},
    {Slot::PrismConstant, stored("ZP1+00016\003")},
    {Slot::Info, stored("C51071\003")},
};

// The reflectorless modes send ZBA1 and then a frame of a prism mode: fine uses that of IR Fine
// 0.2mm, coarse that of IR Coarse 10mm. They stay dormant at indexes 5 and 6, behind the prism
// modes.
constexpr EdmEntry kEtxRoboticShortRangeEdmModes[] = {
    {"IR Fine 0.2mm", "IR F0.2", stored("ZB23025\003")},
    {"IR Fine 1mm", "IR F1", stored("ZB24030\003")},
    {"IR Coarse 1mm", "IR C1", stored("ZB21027\003")},
    {"IR Coarse 10mm", "IR C10", stored("ZB22024\003")},
    {"IR Tracking", "IR Trk", runTime()},
    {"RL Fine", "RL Fine", dormant("ZBA1104\003ZB23025\003"), kReflectorless},
    {"RL Coarse", "RL Crs", dormant("ZBA1104\003ZB22024\003"), kReflectorless},
};

// The same two modes as the short-range pair, with ZBA2 in front in place of ZBA1.
constexpr EdmEntry kEtxRoboticLongRangeEdmModes[] = {
    {"RL Long Fine", "RLL Fine", dormant("ZBA2107\003ZB23025\003"), kReflectorless},
    {"RL Long Coarse", "RLL Crs", dormant("ZBA2107\003ZB22024\003"), kReflectorless},
};

// The long-range modes land at 7 and 8, right after the short-range pair at 5 and 6. Calling
// enableEdmModes(5, 6) therefore offers the short range alone, and enableEdmModes(5, 8) offers
// both.
constexpr auto kEtxRoboticEdmModes = joined(kEtxRoboticShortRangeEdmModes, kEtxRoboticLongRangeEdmModes);

// Like kEtxRoboticValues with two differences: only the window search is offered, mask 32 instead
// of 5152 (32 + 1024 + 4096), and a pause is set for writing.
constexpr ModelValues kVarnetVR2Values{.angleTimeoutSec = 4,
                                       .distanceTimeoutSec = 10,
                                       .distanceResend = true,
                                       .searchTimeoutSec = 90,
                                       .searchResend = true,
                                       .searchModes = searchModes({SearchMode::Window}),
                                       .turnTimeoutSec = 30,
                                       .turnResend = true,
                                       .alwaysSendEdmMode = true,
                                       .targetNote = true,
                                       .motorised = true,
                                       .infoTimeoutSec = 4,
                                       .writePauseSec = 0.2};

// Init drops the ZBA2, C56 and ZH00 frames. SearchStop begins with T30, the family's TrackingStop,
// and ends with ZB52, the frame that also opens Init. The four secondary slots are removed, and
// kVarnetVR2Values offers no radio search.
constexpr SlotEntry kVarnetVR2Changes[] = {
    {Slot::Init, stored("ZB52031\003ZD33600040\003ZB21027\003ZBA1104\003ZBA0105\003")},
    {Slot::SearchStop, stored("T30087\003T1C+000+000038\003ZB52031\003")},
    {Slot::SecondaryWake, kAbsent},
    {Slot::SecondaryInit, kAbsent},
    {Slot::SecondarySearch, kAbsent},
    {Slot::SecondarySearchStop, kAbsent},
    {Slot::FineAdjust, kAbsent},
    {Slot::BasicPoll, kAbsent},
};

// ETX classic family

constexpr ModelValues kEtxClassicValues{
    .angleTimeoutSec = 4, .distanceTimeoutSec = 10, .alwaysSendEdmMode = true};

// The check digits work as in kEtxRoboticCommands. With one byte of contents the check is that
// byte's own code: < is 60, hence <060, and C is 67, hence C067. AngleRead sends the Connect frame
// and then the Distance frame. The guide light entries are dormant until they are enabled.
constexpr SlotEntry kEtxClassicCommands[] = {
    {Slot::Connect, stored("<060\003")},
    {Slot::Init, stored("ZB1041\003ZB0040\003Z34093\003Z32091\003ZA1042\003TMP073\003")},
    {Slot::AngleRead, stored("<060\003C067\003")},
    {Slot::Distance, stored("C067\003")},
    {Slot::PostDistance, stored("Z12089\003")},
    {Slot::GuideLightOff, dormant("ZA0043\003")},
    {Slot::GuideLightHigh, dormant("ZA1042\003")},
    {Slot::SetHorizontalAngle, runTime()},
};

// The prism modes are single bytes with their check, ( being 40 and ? being 63. The reflectorless
// modes send ZB1 and then Z34 for fine or Z32 for coarse, all of them frames that Init sends as
// well.
constexpr EdmEntry kEtxClassicEdmModes[] = {
    {"IR Fine", "IR Fine", stored("(040\003")},
    {"IR Coarse", "IR Crs", stored("?063\003")},
    {"RL Fine", "RL Fine", dormant("ZB1041\003Z34093\003"), kReflectorless},
    {"RL Coarse", "RL Crs", dormant("ZB1041\003Z32091\003"), kReflectorless},
};

// The values of kEtxClassicValues plus a one-second delay before a distance.
constexpr ModelValues kVarnetV30Values{
    .angleTimeoutSec = 4, .distanceTimeoutSec = 10, .distancePreDelaySec = 1, .alwaysSendEdmMode = true};

// The full timeout replaces the distance one, since kOstrel300RChanges moves the measurement to
// FullMeasure.
constexpr ModelValues kOstrel300RValues{
    .angleTimeoutSec = 4, .fullTimeoutSec = 10, .alwaysSendEdmMode = true};

// C067 moves from Distance to FullMeasure, so Distance has to be cleared. Connect and AngleRead
// use Z10 where the family sends the < frame; its bytes 90, 49 and 48 give the check 91.
constexpr SlotEntry kOstrel300RChanges[] = {
    {Slot::Connect, stored("Z10091\003")},
    {Slot::Init, stored("Z34093\003Z32091\003")},
    {Slot::AngleRead, stored("Z10091\003C067\003")},
    {Slot::FullMeasure, stored("C067\003")},
    {Slot::Distance, kAbsent},
    {Slot::PostDistance, kAbsent},
};

// Init in kOstrel300RChanges sends both of these frames, fine first and coarse second.
constexpr EdmEntry kOstrel300REdmModes[] = {
    {"IR Fine", "IR Fine", stored("Z34093\003")},
    {"IR Coarse", "IR Crs", stored("Z32091\003")},
};

// Numeric-code family

constexpr ModelValues kNumericCodeValues{.angleTimeoutSec = 4,
                                         .distanceTimeoutSec = 10,
                                         .fullTimeoutSec = 10,
                                         .targetNote = true,
                                         .infoTimeoutSec = 2,
                                         .hasInstrumentSettings = true};

// In Init, \xFF is followed by \n, which ends the escape; a hex digit there would be read as part
// of it. PrismConstant ends in a zero byte that only the sv suffix keeps. PostDistance,
// PrismTarget and ReflectorlessTarget all send 02019. AngleRead and BasicPoll are a bare e without
// a line end.
constexpr SlotEntry kNumericCodeCommands[] = {
    {Slot::Connect, stored("03900\n")},
    {Slot::Init, stored("00101\n\xFF\n77777\nSetting2:1:1:0:01:1:0:1:0:1:1:0:0:1:0:3:0:3:0:0:0:0:0\nSetting4:"
                        "0:0:0:0\nSetting6:0:0\n02240\n02214\n")},
    {Slot::TiltRead, runTime()},
    {Slot::LevelOn, stored("02210\n02222\n")},
    {Slot::LevelOff, stored("s02211\n")},
    {Slot::AngleRead, stored("e")},
    {Slot::PostDistance, stored("02019\n")},
    {Slot::FullMeasure, runTime()},
    {Slot::LaserPointerOff, stored("02201\n")},
    {Slot::LaserPointerOn, stored("02200\n")},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::BasicPoll, stored("e")},
    {Slot::PrismTarget, stored("02019\n")},
    {Slot::ReflectorlessTarget, stored("02019\n")},
    {Slot::PrismConstant, stored("02301\n+00\0"sv)},
    {Slot::Info, stored("03900\n02240\n")},
    {Slot::Disconnect, stored("02211\n")},
};

// Precise, standard and rapid shot send the same text for a target, 02102 for the prism and 02104
// without one. The text does not tell them apart, so the index has to. The continuous modes add
// 02013.
constexpr EdmEntry kNumericCodeEdmModes[] = {
    {"Prism Precise", "P Prc", stored("02102\n")},
    {"Prism Standard", "P Std", stored("02102\n")},
    {"Prism Rapid (shot)", "P Rpd(s)", stored("02102\n")},
    {"Prism Rapid (cont)", "P Rpd(c)", stored("02102\n02013\n")},
    {"Ref Less Precise", "R Prc", stored("02104\n"), kReflectorless},
    {"Ref Less Standard", "R Std", stored("02104\n"), kReflectorless},
    {"Ref Less Rapid (shot)", "R Rpd(s)", stored("02104\n"), kReflectorless},
    {"Ref Less Rapid (cont)", "R Rpd(c)", stored("02104\n02013\n"), kReflectorless},
};

// Names the full timeout and no distance timeout, matching kNorvikBasicChanges, which measures
// through FullMeasure.
constexpr ModelValues kNorvikBasicValues{
    .angleTimeoutSec = 4, .fullTimeoutSec = 10, .alwaysSendEdmMode = true};

// Connect and FullMeasure get one-letter commands, and AngleRead is the one slot that keeps the
// family's text. The family's other slots are removed one by one, so a slot added to
// kNumericCodeCommands also reaches a model with these changes unless it is removed here.
constexpr SlotEntry kNorvikBasicChanges[] = {
    {Slot::Connect, stored("e")},
    {Slot::FullMeasure, stored("a")},
    {Slot::Init, kAbsent},
    {Slot::TiltRead, kAbsent},
    {Slot::LevelOn, kAbsent},
    {Slot::LevelOff, kAbsent},
    {Slot::PostDistance, kAbsent},
    {Slot::LaserPointerOff, kAbsent},
    {Slot::LaserPointerOn, kAbsent},
    {Slot::SetHorizontalAngle, kAbsent},
    {Slot::BasicPoll, kAbsent},
    {Slot::PrismTarget, kAbsent},
    {Slot::ReflectorlessTarget, kAbsent},
    {Slot::PrismConstant, kAbsent},
    {Slot::Info, kAbsent},
    {Slot::Disconnect, kAbsent},
};

// Slash-D family

constexpr ModelValues kSlashDValues{.angleTimeoutSec = 6,
                                    .fullTimeoutSec = 60,
                                    .prismOnRequestOnly = true,
                                    .targetNote = true,
                                    .infoTimeoutSec = 3,
                                    .hasInstrumentSettings = true};

// Connect is a zero byte and needs the sv suffix. PreDistance repeats the text of TiltRead, so the
// tilt is asked for ahead of a distance. AngleRead and BasicPoll are single bytes without a line
// end.
constexpr SlotEntry kSlashDCommands[] = {
    {Slot::Connect, stored("\0"sv)},
    {Slot::Init, stored("Dq\r\n/Do 2,1\r\n")},
    {Slot::TiltRead, stored("Ee\r\n")},
    {Slot::LevelOn, stored("/Dn 1,1\r\n")},
    {Slot::LevelOff, stored("/Dn 1,0\r\n")},
    {Slot::AngleRead, stored("\x13")},
    {Slot::PreDistance, stored("Ee\r\n")},
    {Slot::PostDistance, stored("\x12")},
    {Slot::FullMeasure, stored("Ef\r\n")},
    {Slot::LaserPointerOff, stored("/Dn 4,1\r\n")},
    {Slot::LaserPointerOn, stored("/Dn 4,0\r\n")},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::BasicPoll, stored("\x13")},
    {Slot::PrismConstant, stored("/Do 1,0\r\n")},
    {Slot::Info, stored("A\r\n/Dp 8\r\n/Dp 9\r\n")},
};

// A Slash-D model offers single readings to each target and, on some models, readings in a loop.

constexpr EdmEntry kSlashDPrism[] = {
    {"Prism - Fine", "P Fine", stored("/Do 0,0\r\nXa\r\n")},
    {"Prism - Average", "P Avg", stored("/Do 0,0\r\nXb\r\n")},
    {"Prism - Coarse", "P Crs", stored("/Do 0,0\r\nXc\r\n")},
};

// The loop texts are the fine and coarse texts plus Ef, the family's FullMeasure command, so
// choosing a loop mode also starts the measurement. Run-time marks that further readings arrive
// without being asked for.
constexpr EdmEntry kSlashDPrismLoops[] = {
    {"Prism - Loop Fine", "P LFine", runTime("/Do 0,0\r\nXa\r\nEf\r\n")},
    {"Prism - Loop Coarse", "P LCrs", runTime("/Do 0,0\r\nXc\r\nEf\r\n")},
};

// The reflector is target 2 and carries the reflectorless flag, as the no-prism modes do; the
// prism, target 0, goes without it.
constexpr EdmEntry kSlashDReflector[] = {
    {"Reflector - Fine", "R Fine", stored("/Do 0,2\r\nXa\r\n"), kReflectorless},
    {"Reflector - Average", "R Avg", stored("/Do 0,2\r\nXb\r\n"), kReflectorless},
    {"Reflector - Coarse", "R Crs", stored("/Do 0,2\r\nXc\r\n"), kReflectorless},
};

constexpr EdmEntry kSlashDReflectorLoops[] = {
    {"Reflector - Loop Fine", "R LFine", runTime("/Do 0,2\r\nXa\r\nEf\r\n"), kReflectorless},
    {"Reflector - Loop Coarse", "R LCrs", runTime("/Do 0,2\r\nXc\r\nEf\r\n"), kReflectorless},
};

// No prism is target 1, although kSlashDEdmModes places these modes after those of target 2. The
// target number therefore does not follow from the index.
constexpr EdmEntry kSlashDNoPrism[] = {
    {"No Prism - Fine", "NP Fine", stored("/Do 0,1\r\nXa\r\n"), kReflectorless},
    {"No Prism - Average", "NP Avg", stored("/Do 0,1\r\nXb\r\n"), kReflectorless},
    {"No Prism - Coarse", "NP Crs", stored("/Do 0,1\r\nXc\r\n"), kReflectorless},
};

constexpr EdmEntry kSlashDNoPrismLoops[] = {
    {"No Prism - Loop Fine", "NP LFine", runTime("/Do 0,1\r\nXa\r\nEf\r\n"), kReflectorless},
    {"No Prism - Loop Coarse", "NP LCrs", runTime("/Do 0,1\r\nXc\r\nEf\r\n"), kReflectorless},
};

// The parts add up to 3 + 2 + 3 + 2 + 3 + 2 = 15 modes, exactly ModelRow::kEdmModeCount, so there
// is no room for another. Prism modes take 0 to 4, reflector modes 5 to 9 and no-prism modes 10 to
// 14.
constexpr auto kSlashDEdmModes = joined(kSlashDPrism, kSlashDPrismLoops, kSlashDReflector,
                                        kSlashDReflectorLoops, kSlashDNoPrism, kSlashDNoPrismLoops);

// Differs from kSlashDValues only in the full timeout, 10 seconds against 60.
constexpr ModelValues kZarnZ10Values{.angleTimeoutSec = 6,
                                     .fullTimeoutSec = 10,
                                     .prismOnRequestOnly = true,
                                     .targetNote = true,
                                     .infoTimeoutSec = 3,
                                     .hasInstrumentSettings = true};

// FullMeasure is Ea in place of Ef, and AngleRead and BasicPoll send a zero byte in place of \x13.
// The guide light slots are not in the family's list and are added with levels 0 to 3.
constexpr SlotEntry kZarnZ10Changes[] = {
    {Slot::AngleRead, stored("\0"sv)},
    {Slot::FullMeasure, stored("Ea\r\n")},
    {Slot::GuideLightOff, stored("/Dn 2,0\r\n")},
    {Slot::GuideLightLow, stored("/Dn 2,1\r\n")},
    {Slot::GuideLightMedium, stored("/Dn 2,2\r\n")},
    {Slot::GuideLightHigh, stored("/Dn 2,3\r\n")},
    {Slot::BasicPoll, stored("\0"sv)},
};

// Without loops the 9 modes close up: reflector modes take 3 to 5 and no-prism modes 6 to 8. Index
// 3 is a prism loop in kSlashDEdmModes, so indexes do not carry over.
constexpr auto kZarnZ10EdmModes = joined(kSlashDPrism, kSlashDReflector, kSlashDNoPrism);

// The reflector has no loops here, which gives 13 modes with the loops at 3 to 4 and 11 to 12.
constexpr auto kZarnZ40EdmModes =
    joined(kSlashDPrism, kSlashDPrismLoops, kSlashDReflector, kSlashDNoPrism, kSlashDNoPrismLoops);

// Equal to kSlashDValues apart from a full timeout of 30 seconds.
constexpr ModelValues kNorvikN40Values{.angleTimeoutSec = 6,
                                       .fullTimeoutSec = 30,
                                       .prismOnRequestOnly = true,
                                       .targetNote = true,
                                       .infoTimeoutSec = 3,
                                       .hasInstrumentSettings = true};

// Connects with Ee, the family's TiltRead text, in place of the zero byte.
constexpr SlotEntry kNorvikOnboardChanges[] = {
    {Slot::Connect, stored("Ee\r\n")},
};

// Sends the same texts at the same indexes as kSlashDEdmModes. Only names differ: the coarse loops
// at 4, 9 and 14 are called Track. This list also fills all 15 places.
constexpr EdmEntry kNorvikOnboardEdmModes[] = {
    {"Prism - Fine", "P Fine", stored("/Do 0,0\r\nXa\r\n")},
    {"Prism - Average", "P Avg", stored("/Do 0,0\r\nXb\r\n")},
    {"Prism - Coarse", "P Crs", stored("/Do 0,0\r\nXc\r\n")},
    {"Prism - Loop Fine", "P LFine", runTime("/Do 0,0\r\nXa\r\nEf\r\n")},
    {"Prism - Track", "P Track", runTime("/Do 0,0\r\nXc\r\nEf\r\n")},
    {"Reflector - Fine", "R Fine", stored("/Do 0,2\r\nXa\r\n"), kReflectorless},
    {"Reflector - Average", "R Avg", stored("/Do 0,2\r\nXb\r\n"), kReflectorless},
    {"Reflector - Coarse", "R Crs", stored("/Do 0,2\r\nXc\r\n"), kReflectorless},
    {"Reflector - Loop Fine", "R LFine", runTime("/Do 0,2\r\nXa\r\nEf\r\n"), kReflectorless},
    {"Reflector - Track", "R Track", runTime("/Do 0,2\r\nXc\r\nEf\r\n"), kReflectorless},
    {"No Prism - Fine", "NP Fine", stored("/Do 0,1\r\nXa\r\n"), kReflectorless},
    {"No Prism - Average", "NP Avg", stored("/Do 0,1\r\nXb\r\n"), kReflectorless},
    {"No Prism - Coarse", "NP Crs", stored("/Do 0,1\r\nXc\r\n"), kReflectorless},
    {"No Prism - Loop Fine", "NP LFine", runTime("/Do 0,1\r\nXa\r\nEf\r\n"), kReflectorless},
    {"No Prism - Track", "NP Track", runTime("/Do 0,1\r\nXc\r\nEf\r\n"), kReflectorless},
};

// The family's Init with A added at the end, the request that Info begins with.
constexpr SlotEntry kCrelbyC2Init[] = {
    {Slot::Init, stored("Dq\r\n/Do 2,1\r\nA\r\n")},
};

// kZarnZ10Changes has no Init, so it cannot undo the one placed before it.
constexpr auto kCrelbyC2Changes = joined(kCrelbyC2Init, kZarnZ10Changes);

// No-prism modes come before reflector modes, the other way round from kZarnZ10EdmModes. Index 3
// is No Prism - Fine here and Reflector - Fine there.
constexpr auto kCrelbyC2EdmModes = joined(kSlashDPrism, kSlashDNoPrism, kSlashDReflector);

// Fixed-field family

constexpr ModelValues kFixedFieldValues{
    .angleTimeoutSec = 4, .fullTimeoutSec = 10, .alwaysSendEdmMode = true};

// Each frame has a line end after its ETX. An octal escape takes at most three digits, so \006006
// is the ACK byte followed by its check 006. Connect and AngleRead send three frames that finish
// with this ACK; for a measurement the steps are split, with C067 in FullMeasure and the ACK in
// PostDistance.
constexpr SlotEntry kFixedFieldCommands[] = {
    {Slot::Connect, stored("Z10091\003\r\nC067\003\r\n\006006\003\r\n")},
    {Slot::AngleRead, stored("Z10091\003\r\nC067\003\r\n\006006\003\r\n")},
    {Slot::PreDistance, stored("Z34093\003\r\n")},
    {Slot::PostDistance, stored("\006006\003\r\n")},
    {Slot::FullMeasure, stored("C067\003\r\n")},
    {Slot::SetHorizontalAngle, runTime()},
};

constexpr ModelValues kWrenfoldW1Values{.angleTimeoutSec = 4,
                                        .distanceTimeoutSec = 10,
                                        .fullTimeoutSec = 10,
                                        .alwaysSendEdmMode = true,
                                        .infoTimeoutSec = 4};

// Clears the family's slots except SetHorizontalAngle, which stays a run-time command. A cleared
// slot offers nothing until a command is stored for it in the ModelRow.
constexpr SlotEntry kWrenfoldW1Changes[] = {
    {Slot::Connect, kAbsent},      {Slot::AngleRead, kAbsent},   {Slot::PreDistance, kAbsent},
    {Slot::PostDistance, kAbsent}, {Slot::FullMeasure, kAbsent},
};

// The modes have names but no texts, so enableEdmModes leaves them absent.
// ModelRow::storeEdmCommands makes them available from index 0 on: given three commands, it offers
// Prism Fine, Prism Coarse and Reflectorless Fine.
constexpr EdmEntry kWrenfoldW1EdmModes[] = {
    {"Prism Fine", "IR Fine", kAbsent},
    {"Prism Coarse", "IR Crs", kAbsent},
    {"Reflectorless Fine", "RL Fine", kAbsent, kReflectorless},
    {"Reflectorless Coarse", "RL Crs", kAbsent, kReflectorless},
    {"Sheet Fine", "Sheet Fine", kAbsent},
    {"Sheet Coarse", "Sheet Crs", kAbsent},
    {"Reflectorless Repeat", "RL Repeat", kAbsent, kReflectorless},
    {"Reflectorless Track", "RL Track", kAbsent, kReflectorless},
};

// Takes away the one run-time command of the family and keeps its stored ones.
constexpr SlotEntry kTavrinT2Changes[] = {
    {Slot::SetHorizontalAngle, kAbsent},
};

// CT-frame family

constexpr ModelValues kCtFrameValues{
    .angleTimeoutSec = 6, .distanceTimeoutSec = 10, .alwaysSendEdmMode = true, .infoTimeoutSec = 2};

// The character after ETX is a check: the sum of the bytes from C to ETX, modulo 64, plus 32. For
// ?BAT the sum is 434, which leaves 50 and gives 82, the letter R. For ?VAN the sum is 448, which
// leaves 0 and gives 32, a space; that space is the check and must not be trimmed. In \0039 the
// escape ends after three digits, so the 9 is the check for $DOF.
constexpr SlotEntry kCtFrameCommands[] = {
    {Slot::Connect, stored("\001CT\002?BAT\003R\004\r\n")},
    {Slot::Init,
     stored("\001CT\002?CND\003P\004\r\n\001CT\002!TGTR\003^\004\r\n\001CT\002!TGTN\003Z\004\r\n")},
    {Slot::AngleRead, stored("\001CT\002?HAN\003R\004\r\n\001CT\002?VAN\003 \004\r\n")},
    {Slot::Distance, runTime()},
    {Slot::PostDistance, stored("\001CT\002$DOF\0039\004\r\n")},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::Info, stored("\001CT\002?BAT\003R\004\r\n\001CT\002?SER\003%\004\r\n")},
};

// Both prism modes send $DNX before $MSR or $TRK. The reflectorless modes have no text, so
// enabling them has no effect until a command has been stored for them.
constexpr EdmEntry kCtFrameEdmModes[] = {
    {"IR Fine", "IR Fine", stored("\001CT\002$DNX\003J\004\r\n\001CT\002$MSR\003R\004\r\n")},
    {"IR Coarse", "IR Crs", stored("\001CT\002$DNX\003J\004\r\n\001CT\002$TRK\003Q\004\r\n")},
    {"RL Fine", "RL Fine", kAbsent, kReflectorless},
    {"RL Coarse", "RL Crs", kAbsent, kReflectorless},
};

// Each query is followed by a frame whose contents are a single ACK, and Connect sends that frame
// alone. Its bytes from C to ETX add up to 162, which leaves 34 modulo 64, and 34 + 32 is 66, the
// letter B. The AngleRead literal is broken after the space that is the check for ?VAN; the halves
// join without a gap, so the space has to stay.
constexpr SlotEntry kCtOldSeriesChanges[] = {
    {Slot::Connect, stored("\001CT\002\006\003B\004\r\n")},
    {Slot::Init, stored("\001CT\002?CND\003P\004\r\n\001CT\002\006\003B\004\r\n")},
    {Slot::AngleRead, stored("\001CT\002?HAN\003R\004\r\n\001CT\002\006\003B\004\r\n\001CT\002?VAN\003 "
                             "\004\r\n\001CT\002\006\003B\004\r\n")},
    {Slot::Info, stored("\001CT\002?BAT\003R\004\r\n\001CT\002\006\003B\004\r\n")},
    {Slot::SetHorizontalAngle, kAbsent},
};

// Elta family

constexpr ModelValues kEltaValues{
    .angleTimeoutSec = 20, .fullTimeoutSec = 10, .alwaysSendEdmMode = true, .targetNote = true};

// Connect and AngleRead send the same FMW. The blanks inside PrismConstant are part of the text
// that is sent.
constexpr SlotEntry kEltaCommands[] = {
    {Slot::Connect, stored("FMW\r\n")},
    {Slot::AngleRead, stored("FMW\r\n")},
    {Slot::FullMeasure, stored("FMS\r\n")},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::PrismConstant, stored("!KA    |           0.035 m   \r\n")},
    {Slot::Info, stored("?K00a\r\n?K00A\r\n")},
};

constexpr ModelValues kNoneValues{.angleTimeoutSec = 6, .distanceTimeoutSec = 10, .alwaysSendEdmMode = true};

// AngleRead is the text of PreDistance followed by that of Distance: S14 and B, then Q. With the
// five removals, no slot of kEltaCommands keeps its family text. A row whose code is TsModel::None
// would offer none of this, because ModelRow returns before it copies the lists.
constexpr SlotEntry kNoneChanges[] = {
    {Slot::AngleRead, stored("S14\r\nB\r\nQ\r\n")},
    {Slot::PreDistance, stored("S14\r\nB\r\n")},
    {Slot::Distance, stored("Q\r\n")},
    {Slot::Connect, kAbsent},
    {Slot::FullMeasure, kAbsent},
    {Slot::SetHorizontalAngle, kAbsent},
    {Slot::PrismConstant, kAbsent},
    {Slot::Info, kAbsent},
};

// Laser family

constexpr ModelValues kLaserValues{.alwaysSendEdmMode = true};

// Connect is the only slot filled, so a model without changes offers no command for taking a
// reading.
constexpr SlotEntry kLaserCommands[] = {
    {Slot::Connect, stored("$PLTIT,RQ,HV\r\n")},
};

// Adds the info timeout that goes with the Info slot in kTruPulse360Changes.
constexpr ModelValues kTruPulse360Values{.alwaysSendEdmMode = true, .infoTimeoutSec = 3};

// Info repeats the Connect request and adds a zero byte after the line end; without the sv suffix
// that byte would be lost.
constexpr SlotEntry kTruPulse360Changes[] = {
    {Slot::Connect, stored("$PLTIT,RQ,ID\r\n")},
    {Slot::Info, stored("$PLTIT,RQ,ID\r\n\0"sv)},
};

// Sets timeouts for angles and full measurements, which kLaserValues leaves at their defaults,
// since kTruAngleChanges adds both slots.
constexpr ModelValues kTruAngleValues{
    .angleTimeoutSec = 10, .fullTimeoutSec = 10, .alwaysSendEdmMode = true, .infoTimeoutSec = 3};

// AngleRead and FullMeasure send the same $GO,1, so asking for angles starts the same request as a
// full measurement. BasicPoll uses #ANG instead.
constexpr SlotEntry kTruAngleChanges[] = {
    {Slot::Connect, stored("#ID\r\n")},
    {Slot::AngleRead, stored("$GO,1\r\n")},
    {Slot::FullMeasure, stored("$GO,1\r\n")},
    {Slot::BasicPoll, stored("#ANG\r\n")},
    {Slot::Info, stored("#ID\r\n $ID\r\n $SN\r\n")},
};

// Text-command family

constexpr ModelValues kTextCommandValues{.observationFlag = true,
                                         .angleTimeoutSec = 6,
                                         .distanceTimeoutSec = 20,
                                         .fullTimeoutSec = 10,
                                         .alwaysSendEdmMode = true,
                                         .infoTimeoutSec = 2,
                                         .hasInstrumentSettings = true};

// AngleRead asks for gon and BasicPoll for degrees, so their replies need different scales: a
// right angle is 100 in the first and 90 in the second. Init sets edm_mode to 0, the same choice
// as the first distance mode.
constexpr SlotEntry kTextCommandCommands[] = {
    {Slot::Connect, stored("get/SN\r\n")},
    {Slot::Init, stored("set/edm_mode/0\r\nset/prism_type/0\r\nset/prism_cons/0\r\nset/hz_direction/0\r\n")},
    {Slot::TiltRead, stored("meas/tilt_all\r\n")},
    {Slot::LevelOn, stored("set/laser_plumb/1\r\n")},
    {Slot::LevelOff, stored("set/laser_plumb/0\r\n")},
    {Slot::AngleRead, stored("meas/angle_gon\r\n")},
    {Slot::FullMeasure, stored("meas/all\r\n")},
    {Slot::LaserPointerOff, stored("set/laser_pointer/0\r\n")},
    {Slot::LaserPointerOn, stored("set/laser_pointer/1\r\n")},
    {Slot::SetHorizontalAngle, runTime()},
    {Slot::BasicPoll, stored("meas/angle_degree\r\n")},
    {Slot::Info, stored("get/SN\r\nget/instrument_model\r\nget/battery_level\r\n")},
};

// The numbers 0, 1, 7 and 10 are the instrument's own and not list indexes. Foil is not flagged
// reflectorless, and ModelRow::isTapeMode recognises it by its name.
constexpr EdmEntry kTextCommandEdmModes[] = {
    {"IR Default", "IR Def", stored("set/edm_mode/0\r\n")},
    {"IR Quick", "IR Qck", stored("set/edm_mode/1\r\n")},
    {"RL Default", "RL Def", stored("set/edm_mode/7\r\n"), kReflectorless},
    {"Foil", "RL Std", stored("set/edm_mode/10\r\n")},
};

} // namespace TsFamilies
