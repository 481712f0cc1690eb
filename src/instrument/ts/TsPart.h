#pragma once

#include "instrument/ts/CommandChannel.h"
#include "instrument/ts/TsTypes.h"

class T2;
struct TsParts;

/// Asks a robotic ETX model how its search, aiming or turn is going.
inline constexpr char kEtxSearchStateRequest[] = "C50070\003";

/// Unlocks the GSI commands that turn and search, and chooses their angle unit.
inline constexpr char kGsiExtendedCommands[] = "{password}\r\nGSI/EXTEND\r\nSET/40/2\r\n";

/// What every part of the driver can reach, and the ways they all send.
class TsPart {
public:
    explicit TsPart(TsParts& parts) : m_parts(parts) {}
    Q_DISABLE_COPY_MOVE(TsPart)

protected:
    ~TsPart() = default;

    [[nodiscard]] TsParts& parts() const { return m_parts; }
    [[nodiscard]] T2& driver() const;
    [[nodiscard]] ModelRow& row() const;
    [[nodiscard]] InstrumentState& state() const;
    [[nodiscard]] CProfileT2& profile() const;
    [[nodiscard]] CommandChannel& channel() const;
    [[nodiscard]] bool isFamily(ReplyFamily family) const { return row().entry().family == family; }

    TsReply send(const QByteArray& command, CProgressWnd* progress = nullptr, TextId text = {}) const;
    /// A slot without a stored command is not sent, and counts as answered.
    TsReply send(Slot slot, CProgressWnd* progress = nullptr, TextId text = {}) const;
    TsReply sendSecondary(const QByteArray& command) const;
    /// The command with which a sequence of the "*ST" family restarts its status lines.
    [[nodiscard]] QByteArray stClosingCommand() const;

    /// See TsParts::report.
    bool report(TsOutcome outcome) const;
    /// Events run meanwhile.
    static void pause(Clock::Duration duration) { Clock::instance().pause(duration); }
    static void pauseSeconds(double seconds);
    static void clearPositionArrow();

private:
    TsParts& m_parts;
};

/// Takes a progress window off the screen while the user is asked something.
class ProgressAside {
public:
    explicit ProgressAside(CProgressWnd* progress);
    ~ProgressAside();
    Q_DISABLE_COPY_MOVE(ProgressAside)

private:
    CProgressWnd* m_progress; ///< null when it was not showing
};
