#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <utility>

/// An outside program that a test runs: a decoder or converter that checks our output, another program's
/// caster, or a child run of the test binary itself.
///
/// The child is started by fork and exec. QProcess starts it in the parent's memory instead (a vfork, from
/// Qt's own code), and what the child calls there before its exec lands in the thread sanitizer's record of
/// the starting thread, which afterwards misses that thread's hand-overs and reports races where there are
/// none. A fork gives the child memory of its own, and the sanitizer follows it.
///
///     ChildProcess decoder;
///     if (!decoder.start(u"gpsdecode"_s, {u"-j"_s}))
///         GTEST_SKIP() << "gpsd's gpsdecode is not installed";
///     decoder.write(bytes);
///     decoder.closeWriteChannel();
///     ASSERT_TRUE(decoder.waitForFinished());
///     const QByteArray json = decoder.readAllStandardOutput();
class ChildProcess {
public:
    enum class Output { Kept, Discarded };

    ChildProcess() = default;
    /// A child still running is killed.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Runs `program`, looked up on the PATH, with `environment` ("NAME=value" entries) over this
    /// process's own. False when it cannot be run, a missing program included. `Discarded` sends its output
    /// to /dev/null, for a child that runs on while nobody reads it.
    bool start(const QString& program, const QStringList& arguments, const QStringList& environment = {},
               Output output = Output::Kept);
    [[nodiscard]] bool isRunning() const { return m_pid > 0; }

    /// Queued for the child's input, which takes it while the test waits for it to finish.
    void write(const QByteArray& bytes);
    /// The child's input ends once what is queued has gone.
    void closeWriteChannel();
    /// Feeds the input and gathers the output until the child ends; false when it has not ended by then.
    bool waitForFinished(int msecs = 30'000);
    /// Ends the child at once and waits for it.
    void kill();
    /// Asks the child to end, as the system does when it shuts down (SIGTERM), and leaves waiting for it to
    /// waitForFinished.
    void terminate();

    /// What the child wrote so far, taken out.
    QByteArray readAllStandardOutput() { return std::exchange(m_output, {}); }
    QByteArray readAllStandardError() { return std::exchange(m_error, {}); }
    /// After it finished: whether it ended by its own exit rather than by a signal, and with what code.
    [[nodiscard]] bool exitedNormally() const { return m_exitedNormally; }
    [[nodiscard]] int exitCode() const { return m_exitCode; }

private:
    void closeInput();
    void reaped(int status);

    pid_t m_pid = 0;
    int m_input = -1;
    int m_outputPipe = -1;
    int m_errorPipe = -1;
    QByteArray m_pending;
    bool m_inputClosing = false;
    QByteArray m_output;
    QByteArray m_error;
    bool m_exitedNormally = false;
    int m_exitCode = -1;
};
