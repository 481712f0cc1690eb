/*
 * Picks the parser for a protocol family from a table and implements the context helpers that
 * parsers use to report results. Parsers collect values in state.shot; the publish functions copy
 * them to state.pushed, so a value must be in the shot before it is published. finish() sets only
 * the status.
 */
#include "instrument/protocols/ReplyParser.h"

#include "instrument/protocols/ReplyFamilies.h"

#include <algorithm>

namespace {

// The function is a template argument, so each instance is a factory without parameters and fits
// the table beside the make functions.
template <bool (*Parse)(const QByteArray&, ReplyContext&)>
std::unique_ptr<ReplyParser> stateless()
{
    struct Parser : ReplyParser {
        bool parse(const QByteArray& reply, ReplyContext& context) override { return Parse(reply, context); }
    };
    return std::make_unique<Parser>();
}

struct ParserRow {
    ReplyFamily family;
    std::unique_ptr<ReplyParser> (*make)();
};

// A family without a row gets no parser. The search takes the first match, so a family should
// appear once.
constexpr ParserRow kParsers[] = {
    {ReplyFamily::GeoCom, stateless<ParseGeoComReply>},
    {ReplyFamily::GsiOnline, makeGsiOnlineParser},
    {ReplyFamily::Gsi8, stateless<ParseGsi8Reply>},
    {ReplyFamily::TextCommand, stateless<ParseTextCommandReply>},
    {ReplyFamily::EtxRobotic, makeEtxRoboticParser},
    {ReplyFamily::EtxClassic, stateless<ParseEtxClassicReply>},
    {ReplyFamily::CtFrame, makeCtFrameParser},
    {ReplyFamily::Elta, stateless<ParseEltaReply>},
    {ReplyFamily::DistanceAngles, stateless<ParseDistanceAnglesReply>},
    {ReplyFamily::DistanceAnglesMetres, stateless<ParseDistanceAnglesReplyMetres>},
    {ReplyFamily::Disto, stateless<ParseDistoReply>},
    {ReplyFamily::Impulse, stateless<ParseImpulseReply>},
    {ReplyFamily::TruPulse, stateless<ParseTruPulseReply>},
    {ReplyFamily::TruAngle, stateless<ParseTruAngleReply>},
    {ReplyFamily::SlashD, makeSlashDParser},
    {ReplyFamily::St, makeStParser},
    {ReplyFamily::SlashB, stateless<ParseSlashBReply>},
    {ReplyFamily::NumericCode, makeNumericCodeParser},
    {ReplyFamily::FixedField, makeFixedFieldParser},
    {ReplyFamily::Label, stateless<ParseLabelReply>},
    {ReplyFamily::LabelRobotic, makeLabelRoboticParser},
    {ReplyFamily::LabelSimple, stateless<ParseLabelSimpleReply>},
};

} // namespace

std::unique_ptr<ReplyParser> makeReplyParser(ReplyFamily family)
{
    const auto* row = std::ranges::find(kParsers, family, &ParserRow::family);
    return row == std::end(kParsers) ? nullptr : row->make();
}

bool ReplyContext::finish(TsStatus status)
{
    state.outcome.status = status;
    return true;
}

// The pushed distance and its time stay those of the last full shot.
void ReplyContext::publishAngles()
{
    state.pushed.hz = state.shot.hz;
    state.pushed.zenith = state.shot.zenith;
}

void ReplyContext::publishShot()
{
    // Copies everything in the shot, including values left from earlier replies.
    state.pushed = state.shot;
    state.pushedAtMs = nowMs;
}

void ReplyContext::publishMeasurement()
{
    publishShot();
    state.newData = true;
}

bool ReplyContext::commandIsOneOf(std::initializer_list<QByteArrayView> commands) const
{
    // Whole commands are compared, line end included: "e\n" is not "e", and an empty entry matches
    // only an empty command.
    return std::ranges::find(commands, QByteArrayView(command)) != commands.end();
}

bool ReplyContext::commandStartsWithOneOf(std::initializer_list<QByteArrayView> starts) const
{
    return std::ranges::any_of(starts, [this](QByteArrayView start) { return command.startsWith(start); });
}
