#pragma once

#include "instrument/link/CGPSSerial.h"
#include "instrument/protocols/ReplyParser.h"
#include "platform/base/Clock.h"
#include "platform/base/TextCatalogue.h"

#include <QObject>
#include <QTimer>

#include <deque>

class CProgressWnd;

/// One command, of one or more parts, and how to wait for its replies.
struct TsRequest {
    /// The values that the reply must bring. They are cleared first, so that old ones cannot pass for new.
    enum class Expect { Acknowledgement, Angles, Distance, Shot };

    QByteArray command;
    int timeoutSec = 0; ///< for each part; 0 for the model's default
    CProgressWnd* progress = nullptr;
    TextId text; ///< shown in `progress` meanwhile
    Expect expect = Expect::Acknowledgement;
    /// The beginning of the part whose reply is the result. Without it a reply to the first part is enough,
    /// and under a progress window a reply to any.
    QByteArray deciding;
    std::chrono::seconds resendEvery{}; ///< 0: never. A command that is resent is not retried.
    bool write = true;                  ///< false only waits, with `command` as what the parser sees
    LinkIndex link = LinkIndex::Primary;
};

/// How one exchange ended. It is the sender's own: no later reply changes it.
struct TsReply {
    bool answered = false;
    TsOutcome outcome; ///< never Ok without an answer
    TsReading shot;

    [[nodiscard]] bool succeeded() const { return outcome.isOk(); }
    [[nodiscard]] bool cancelled() const { return outcome.status == TsStatus::Cancelled; }
};

/// The conversation with the instrument: it owns the two links, sends one request after another in the order
/// they were made, and hands every message to the model's parser.
///
/// All of it runs on the UI thread and is driven by events, so a request made while another caller is still
/// waiting for its own simply takes its turn.
class CommandChannel : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const TsReply&)>;

    CommandChannel(ModelRow& row, InstrumentState& state, CProfileT2& profile);
    ~CommandChannel() override;

    [[nodiscard]] CGPSSerial& port(LinkIndex link) { return m_ports.at(static_cast<size_t>(link)); }

    /// Starts listening with a new parser for the model. The ports are opened by the caller.
    void open();
    /// Closes the ports and fails every request that is waiting.
    void close();
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool isIdle() const { return m_queue.empty(); }

    /// Waits for the exchange to end, with events running.
    TsReply send(const TsRequest& request);
    /// Returns at once. `done` is called when the exchange has ended, unless the channel is closed first.
    void post(const TsRequest& request, Done done = {});
    /// Waits for the requests made so far.
    void waitUntilIdle(CProgressWnd* progress = nullptr);

    /// Whether silence on the primary link is reported. It never is during a wait longer than the default.
    void watchSilence(bool on);
    /// Tells parsers whether anybody takes the readings of a handheld device.
    std::function<bool()> hasHandheldListener;

signals:
    /// A message has been through the parser.
    void messageParsed(const ReplyEffects& effects);
    void wentSilent();
    void linkDied();

private:
    struct Exchange;

    std::shared_ptr<Exchange> enqueue(const TsRequest& request, Done done);
    void waitUntil(const std::function<bool()>& over, CProgressWnd* progress);
    void receive(LinkIndex link, const LinkMessage& message);
    void advance();
    bool step(Exchange& exchange);
    void beginAttempt(Exchange& exchange);
    void beginPart(Exchange& exchange);
    void endPart(Exchange& exchange);
    void cancel(Exchange& exchange);
    void conclude(Exchange& exchange, bool cancelled);
    void write(LinkIndex link, QByteArray part);
    void updateWatch();
    [[nodiscard]] Clock::Duration timeToNextStep() const;

    ModelRow& m_row;
    InstrumentState& m_state;
    CProfileT2& m_profile;
    std::unique_ptr<ReplyParser> m_parser;
    std::deque<std::shared_ptr<Exchange>> m_queue; ///< the first is under way
    QTimer m_timer;
    Clock::Duration m_nextWrite{}; ///< some models need a pause between commands
    int m_session = 0;             ///< tells the messages of an earlier connection apart
    bool m_open = false;
    bool m_watchSilence = false;
    std::array<CGPSSerial, 2> m_ports;
};
