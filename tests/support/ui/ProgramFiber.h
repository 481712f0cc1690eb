#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <ucontext.h>

/// Runs the program's event loop on a stack of its own, on the test's thread. The program can then sit in
/// any depth of modal loops while the test goes on in a straight line; the two never run at the same time.
class ProgramFiber {
public:
    ProgramFiber();
    /// The program must be back in its outermost loop.
    ~ProgramFiber();
    Q_DISABLE_COPY_MOVE(ProgramFiber)

    /// Queues `action` to run as one of the program's events.
    void post(std::function<void()> action);
    /// Lets the program run until `condition` has held for a few turns of its loop. False on a time-out.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience);
    /// Normally the test looks at the program less often once it has waited a while. With this on it looks
    /// after every turn of the program's loop, so that it sees a change as soon as the program makes it.
    void lookEveryTurn(bool every) { m_lookEveryTurn = every; }

    /// Whether the caller is the program rather than the test.
    [[nodiscard]] bool isInProgram() const { return m_inProgram; }
    /// Whether every posted action has returned or waits in a modal page.
    [[nodiscard]] bool waitsForUser() const;
    /// Whether every posted action has returned and no modal page is left.
    [[nodiscard]] bool isUnwound() const;

private:
    static void enter();
    void runEventLoop();
    void switchToProgram();
    void switchToTest();

    std::unique_ptr<char[]> m_stack;
    ucontext_t m_testContext{};
    ucontext_t m_programContext{};
    QTimer m_heartbeat;
    std::vector<int> m_actionDepths; ///< the modal depth at which each unfinished action began
    int m_queuedActions = 0;
    bool m_inProgram = false;
    std::function<void()> m_quit;
    bool m_finished = false;
    bool m_lookEveryTurn = false;
};
