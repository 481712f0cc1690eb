#pragma once

#include "instrument/ts/TsPart.h"

/// Puts the instrument into the state that a measurement needs: EDM mode, tracking, ATR and measure program.
class TsModes : public TsPart {
public:
    using TsPart::TsPart;

    QByteArray lockTargetId;

    [[nodiscard]] int edmIndex() const { return m_edmIndex; }
    [[nodiscard]] bool pushesData() const { return row().edmMode(m_edmIndex).command.isRunTime(); }
    /// Whether the instrument sends a reading after each measurement of its own in the present mode.
    [[nodiscard]] bool IsRestrictedEdmMode() const;
    /// Makes the next measurement send the mode and the target again.
    void forgetSentMode() { m_sentEdmIndex.reset(); }
    /// For a new connection, whose instrument is in no known mode.
    void restart();
    void resetEdmIndex() { m_edmIndex = 0; }

    bool SetTargetType(int index, bool apply, CProgressWnd* progress);
    TsOutcome SetEdmMode(CProgressWnd* progress);
    TsReply SendEdmModeCommand(CProgressWnd* progress = nullptr);
    /// `requested` also sends it to the models that take it at connect only.
    void SendPrismConstant(bool requested, CProgressWnd* progress);
    bool RemapTargetEdmMode();

    void SetTracking(bool on, CProgressWnd* progress);
    TsOutcome StartLock(CProgressWnd* progress);
    void SetAtr(bool on, CProgressWnd* progress);
    TsOutcome FineAdjust(CProgressWnd* progress);
    bool SetMeasureProgram(bool continuous, CProgressWnd* progress = nullptr);

private:
    void sendTargetType(CProgressWnd* progress);
    void switchStream();
    void noteEdmMode();
    void switchNamedProgram(bool continuous, CProgressWnd* progress);
    void rewriteClosingCommands(bool continuous);

    int m_edmIndex = 0;
    bool m_edmChanged = false; ///< chosen, but the instrument has not been switched
    std::optional<int> m_sentEdmIndex;
    QString m_journalledMode;
};
