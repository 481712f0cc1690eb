/*
 * Runs a queue of command exchanges over two links as a state machine. A request is split into
 * parts, and `advance` takes the first exchange from Queued through BetweenParts and Waiting, part
 * by part, until it is Over and leaves the queue. The timer, incoming messages and callers waiting
 * in `send` all drive it. The parser reports into the shared instrument state, and `conclude`
 * copies that into the exchange's own reply, for a deciding part before later parts can change it.
 * `close` ends whatever is queued.
 */
#include "instrument/ts/CommandChannel.h"

#include "ui/dialogs/CProgressWnd.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <QPointer>

namespace {

/// Timers run on real time; this bounds how long a jump of the program's clock goes unnoticed.
constexpr Clock::Duration kLongestTimerStep = 250ms;

Clock::Duration now()
{
    return Clock::instance().elapsed();
}

/// Each part ends with the separator. A command with only one separator, or none, goes out whole.
QList<QByteArray> partsOf(const QByteArray& command, char separator)
{
    // With '|' as separator, "a|b|" splits into "a", "b" and an empty rest, which is dropped, and
    // gives "a|" and "b|". A command of several parts must therefore end with the separator.
    if (separator == '\0' || command.count(separator) < 2)
        return command.isEmpty() ? QList<QByteArray>() : QList{command};
    QList<QByteArray> parts = command.split(separator);
    parts.removeLast();
    for (QByteArray& part : parts)
        part += separator;
    return parts;
}

/// The status that stands until a reply brings the values.
TsStatus pendingStatus(TsRequest::Expect expect)
{
    // `conclude` compares the outcome with this value to see whether the parser reported anything
    // of its own.
    switch (expect) {
    case TsRequest::Expect::Angles: return TsStatus::NoAngles;
    case TsRequest::Expect::Distance: return TsStatus::NoDistance;
    case TsRequest::Expect::Shot: return TsStatus::Error;
    default: return TsStatus::Ok;
    }
}

} // namespace

// Shared between the queue and a caller waiting in `send`, so the caller can still read the reply
// after the exchange has left the queue.
struct CommandChannel::Exchange {
    enum class Phase { Queued, BetweenParts, Waiting, Over };

    TsRequest request;
    Done done;
    QList<QByteArray> parts;
    int attemptsLeft = 1;
    Phase phase = Phase::Queued;
    qsizetype part = 0;
    bool partAnswered = false;
    bool decided = false;
    Clock::Duration deadline{};
    // The largest duration means no resend, so the deadline alone decides when to wake.
    Clock::Duration nextResend = Clock::Duration::max();
    TsReply reply;

    [[nodiscard]] bool isDeciding() const
    {
        return !request.deciding.isEmpty() && parts[part].startsWith(request.deciding);
    }
};

CommandChannel::CommandChannel(ModelRow& row, InstrumentState& state, CProfileT2& profile)
    : m_row(row), m_state(state), m_profile(profile)
{
    // Each `advance` sets the next delay afresh, so the timer must not repeat by itself.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CommandChannel::advance);
}

CommandChannel::~CommandChannel()
{
    close();
}

void CommandChannel::open()
{
    m_parser = makeReplyParser(m_row.entry().family);
    m_open = true;
    for (const LinkIndex link : {LinkIndex::Primary, LinkIndex::Secondary}) {
        port(link).setInactivityCheck(false);
        // The callback keeps the session number of this opening. `close` raises the number, so a
        // message still under way from an earlier connection is dropped.
        port(link).setConsumerWindow(this, [this, link, session = m_session](const LinkMessage& message) {
            if (session == m_session)
                receive(link, message);
        });
    }
}

void CommandChannel::close()
{
    m_open = m_watchSilence = false;
    ++m_session;
    m_timer.stop();
    for (CGPSSerial& each : m_ports)
        each.Close();
    // The queue is emptied before its exchanges are ended, and `done` is not called. A caller
    // waiting in `send` sees Over and gets TimedOut.
    for (const auto& exchange : std::exchange(m_queue, {})) {
        exchange->reply = {.outcome = {TsStatus::TimedOut}};
        exchange->phase = Exchange::Phase::Over;
    }
}

TsReply CommandChannel::send(const TsRequest& request)
{
    // Events run during the wait and the window may be deleted meanwhile; the guarded pointer then
    // turns null.
    const QPointer<CProgressWnd> progress = request.progress;
    const QString formerText =
        progress ? progress->SetText(request.text.isNull() ? Text::PleaseWait : request.text) : QString();
    const auto exchange = enqueue(request, {});
    waitUntil([&exchange] { return exchange->phase == Exchange::Phase::Over; }, progress);
    // Not being over here means that the user cancelled. `advance` then drops the exchange if it
    // is first; one further back stays, marked Over, until its turn comes and is passed over
    // without a write.
    if (exchange->phase != Exchange::Phase::Over) {
        cancel(*exchange);
        advance();
    }
    if (progress)
        progress->SetText(formerText);
    return exchange->reply;
}

void CommandChannel::post(const TsRequest& request, Done done)
{
    enqueue(request, std::move(done));
}

void CommandChannel::waitUntilIdle(CProgressWnd* progress)
{
    // Holding the last exchange keeps its phase readable after it has left the queue.
    if (const auto last = m_queue.empty() ? nullptr : m_queue.back())
        waitUntil([&last] { return last->phase == Exchange::Phase::Over; }, progress);
}

void CommandChannel::watchSilence(bool on)
{
    m_watchSilence = on;
    updateWatch();
}

std::shared_ptr<CommandChannel::Exchange> CommandChannel::enqueue(const TsRequest& request, Done done)
{
    const ModelEntry& model = m_row.entry();
    auto exchange = std::make_shared<Exchange>(Exchange{
        .request = request,
        .done = std::move(done),
        .parts = partsOf(request.command, model.wire.separator),
        .attemptsLeft = request.resendEvery > 0s ? 1 : model.retries,
    });
    if (request.timeoutSec <= 0)
        exchange->request.timeoutSec = model.timeoutSec;

    const bool cancelled = request.progress && request.progress->Cancelled();
    // A request that cannot go out is over at once and does not join the queue, so `send` returns
    // without waiting.
    if (cancelled || !m_open || !port(request.link).IsOpen() || exchange->parts.isEmpty()) {
        exchange->reply.outcome = {cancelled ? TsStatus::Cancelled : TsStatus::TimedOut};
        exchange->phase = Exchange::Phase::Over;
        return exchange;
    }
    // When the queue was empty and no write pause is due, the first part is written before this
    // returns.
    m_queue.push_back(exchange);
    advance();
    return exchange;
}

/// Ends early when the user cancels. The bar takes a step each second.
void CommandChannel::waitUntil(const std::function<bool()>& over, CProgressWnd* window)
{
    const QPointer<CProgressWnd> progress = window;
    Clock::Duration stepped = now();
    // Each check also moves the bar, by at most one step a second.
    const auto ended = [&] {
        if (progress && now() - stepped >= 1s) {
            stepped = now();
            progress->StepIt();
        }
        return over() || (progress && progress->Cancelled());
    };
    while (!ended()) {
        // The wait is for one part, so that a clock that skips to its end does not overshoot the next.
        const auto current = m_queue.empty() ? nullptr : m_queue.front();
        const Clock::Duration deadline = current ? current->deadline : Clock::Duration();
        // Wakes when the caller's exchange ends, when the first exchange or its deadline changes,
        // or when the next step is due. `current` is held, so a new exchange cannot take over its
        // address and pass for it.
        Clock::instance().waitUntil(
            [&] {
                return ended() || m_queue.empty() || m_queue.front() != current ||
                       current->deadline != deadline;
            },
            timeToNextStep());
        advance();
    }
}

void CommandChannel::receive(LinkIndex link, const LinkMessage& message)
{
    if (message.kind == LinkMessage::Kind::Inactive)
        emit wentSilent();
    if (message.kind == LinkMessage::Kind::Dead && link == LinkIndex::Primary)
        emit linkDied();
    if (message.kind != LinkMessage::Kind::Data)
        return;

    // A message that comes while nothing waits still goes to the parser, with an empty command.
    const auto exchange =
        !m_queue.empty() && m_queue.front()->phase == Exchange::Phase::Waiting ? m_queue.front() : nullptr;
    ReplyContext context{
        .row = m_row,
        .state = m_state,
        .profile = m_profile,
        .command = exchange ? QByteArray(exchange->parts[exchange->part].constData()) : QByteArray(),
        .link = link,
        .metresPerProjectUnit = GetUtility().toMetres(1),
        .nowMs = now().count(),
        .hasHandheldListener = hasHandheldListener && hasHandheldListener(),
    };
    // A reply during a pause must not cut the pause short. The command was cut at its first null
    // byte, so a model whose marker is '\0' matches nothing here.
    const bool isPause = context.command.startsWith(m_row.entry().delayMarker);
    const bool answers = m_parser && m_parser->parse(message.bytes, context);
    // The parser's own answers go out before `advance` can write the next part, and they start the
    // write pause anew.
    for (const ReplyEffects::Write& answer : context.effects.writes)
        write(answer.link, answer.bytes);
    if (exchange && answers && !isPause)
        exchange->partAnswered = true;
    // The exchange is moved on first, so a reply that ends it is recorded before listeners hear of
    // the message.
    advance();
    emit messageParsed(context.effects);
}

/// Does all that is due, and sets the timer for what comes next.
void CommandChannel::advance()
{
    while (!m_queue.empty()) {
        const auto exchange = m_queue.front();
        if (exchange->phase != Exchange::Phase::Over) {
            if (!step(*exchange))
                break;
            continue;
        }
        // Removed before `done` runs, because `done` may post a new request and so enter `advance`
        // again; the loop then reads the queue afresh.
        m_queue.pop_front();
        if (exchange->done)
            exchange->done(exchange->reply);
    }
    updateWatch();
    if (m_queue.empty())
        m_timer.stop();
    else
        m_timer.start(std::min(timeToNextStep(), kLongestTimerStep));
}

/// False when there is nothing to do but wait.
bool CommandChannel::step(Exchange& exchange)
{
    switch (exchange.phase) {
    case Exchange::Phase::Queued: beginAttempt(exchange); return true;
    case Exchange::Phase::BetweenParts:
        // The pause counts from the last write on either link.
        if (now() < m_nextWrite)
            return false;
        beginPart(exchange);
        return true;
    default: break;
    }
    // A part that times out is ended like an answered one, and the next part still goes out.
    if (exchange.partAnswered || now() >= exchange.deadline) {
        endPart(exchange);
        return true;
    }
    // A resend does not move the deadline: with a timeout of 10 s and a resend every 3 s, writes
    // fall at 0, 1, 4 and 7 s.
    if (now() >= exchange.nextResend) {
        exchange.nextResend = now() + exchange.request.resendEvery;
        write(exchange.request.link, exchange.parts[exchange.part]);
    }
    return false;
}

void CommandChannel::beginAttempt(Exchange& exchange)
{
    const TsRequest::Expect expect = exchange.request.expect;
    m_state.outcome = {pendingStatus(expect)};
    // A distance request keeps the angles read before it; a plain acknowledgement leaves the whole
    // reading.
    if (expect == TsRequest::Expect::Distance)
        m_state.shot.distance = kUndefined;
    else if (expect != TsRequest::Expect::Acknowledgement)
        m_state.shot = {};
    // With `retries` at 3 there are at most three attempts in all; with 0 there is still one, as
    // the count is tested after the attempt.
    --exchange.attemptsLeft;
    exchange.part = 0;
    exchange.decided = false;
    exchange.phase = Exchange::Phase::BetweenParts;
}

void CommandChannel::beginPart(Exchange& exchange)
{
    const ModelEntry& model = m_row.entry();
    const QByteArray& part = exchange.parts[exchange.part];
    exchange.phase = Exchange::Phase::Waiting;
    exchange.partAnswered = false;
    // A part that begins with the marker is not written; it just lets the model's delay run out.
    if (model.delayMarker != '\0' && part.startsWith(model.delayMarker)) {
        exchange.deadline = now() + Clock::Duration(model.delayMs);
        return;
    }
    // What a preparing part reported is not the result.
    if (exchange.isDeciding())
        m_state.outcome = {pendingStatus(exchange.request.expect)};
    exchange.deadline = now() + std::chrono::seconds(exchange.request.timeoutSec);
    if (exchange.request.resendEvery > 0s)
        exchange.nextResend = now() + 1s;
    if (exchange.request.write)
        write(exchange.request.link, part);
}

void CommandChannel::endPart(Exchange& exchange)
{
    const bool tolerant = exchange.request.deciding.isEmpty();
    // Once answered stays answered, so silence on a later part does not undo it or bring a retry.
    if (tolerant ? exchange.part == 0 || exchange.request.progress : exchange.isDeciding())
        exchange.reply.answered = exchange.reply.answered || exchange.partAnswered;
    if (exchange.isDeciding())
        conclude(exchange, false);

    exchange.phase = Exchange::Phase::BetweenParts;
    if (++exchange.part < exchange.parts.size())
        return;
    // Reached when no part was deciding: the result is the state as the last part left it.
    if (!exchange.decided)
        conclude(exchange, false);
    // An answer ends the exchange even when it reports an error; silence starts all parts again
    // while attempts remain.
    exchange.phase = exchange.reply.answered || exchange.attemptsLeft <= 0 ? Exchange::Phase::Over
                                                                           : Exchange::Phase::Queued;
}

void CommandChannel::cancel(Exchange& exchange)
{
    // The parts after the deciding one only put the instrument back as it was.
    const bool underWay = exchange.phase == Exchange::Phase::Waiting;
    // With parts a, b and c and b deciding, a cancel while b waits still writes c, without waiting
    // for its reply; a cancel while a waits writes nothing more.
    if (underWay && (exchange.decided || exchange.isDeciding())) {
        for (const QByteArray& part : exchange.parts.mid(exchange.part + 1))
            write(exchange.request.link, part);
    }
    conclude(exchange, true);
    exchange.phase = Exchange::Phase::Over;
}

void CommandChannel::conclude(Exchange& exchange, bool cancelled)
{
    TsReply& reply = exchange.reply;
    const TsRequest::Expect expect = exchange.request.expect;
    exchange.decided = true;
    reply.answered = reply.answered && !cancelled;
    reply.outcome = m_state.outcome;
    reply.shot = m_state.shot;
    // Without an answer, an outcome that the parser set itself is kept, such as an error from the
    // instrument, while one that is Ok or still pending becomes TimedOut. A distance request is
    // the exception: its NoDistance stands.
    const bool unexplained = reply.outcome.isOk() || (reply.outcome == TsOutcome{pendingStatus(expect)} &&
                                                      expect != TsRequest::Expect::Distance);
    if (cancelled)
        reply.outcome = {TsStatus::Cancelled};
    else if (!reply.answered && unexplained)
        reply.outcome = {TsStatus::TimedOut};
}

void CommandChannel::write(LinkIndex link, QByteArray part)
{
    // The password goes into this copy alone: the queued part keeps the placeholder, and a resend
    // fills it in again. The port is told of the password before the write.
    if (part.startsWith(kPasswordPlaceholder)) {
        const QByteArray password = m_profile.instrumentPassword.toUtf8();
        port(link).addSecret(password);
        part.replace(kPasswordPlaceholder, password);
    }
    port(link).Write(part);
    // Rounded to whole milliseconds, so 0.25 s gives 250, and counted from the end of the write.
    m_nextWrite = now() + Clock::Duration(std::lround(m_row.values().writePauseSec * 1000));
}

void CommandChannel::updateWatch()
{
    // Worked out again on each `advance`, so the watch returns once a long request has left the
    // queue.
    const bool longWait = !m_queue.empty() && m_queue.front()->request.timeoutSec > m_row.entry().timeoutSec;
    port(LinkIndex::Primary).setInactivityCheck(m_watchSilence && !longWait);
}

Clock::Duration CommandChannel::timeToNextStep() const
{
    if (m_queue.empty())
        return {};
    const Exchange& exchange = *m_queue.front();
    const Clock::Duration due = exchange.phase == Exchange::Phase::Waiting
                                    ? std::min(exchange.deadline, exchange.nextResend)
                                    : m_nextWrite;
    // An overdue step gives 0, as the timer cannot take a negative time.
    return std::max(due - now(), 0ms);
}
