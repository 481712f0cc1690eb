/*
 * Runs a child program over plain pipes and moves its data in a poll loop inside waitForFinished.
 * write() only queues bytes; that loop feeds them to the child and gathers both outputs until
 * their pipes end, then collects the exit status. start() and the destructor go through kill(), so
 * an object holds at most one child at a time. A positive m_pid marks a child not yet reaped, and
 * a descriptor of -1 marks a closed pipe end.
 */
#include "support/ChildProcess.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Resetting to -1 makes a second call harmless; otherwise it could close an unrelated file that
// had since been given the same number.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

/// The environment for the child: this process's, with `overrides` put in place of the same names.
std::vector<QByteArray> childEnvironment(const QStringList& overrides)
{
    std::vector<QByteArray> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    for (const QString& override : overrides) {
        const QByteArray text = override.toLocal8Bit();
        // The name keeps its equals sign, so "PATH=/x" replaces the entry starting with "PATH="
        // but leaves "PATHEXT=..." alone.
        const QByteArray name = text.left(text.indexOf('=') + 1);
        std::erase_if(entries, [&](const QByteArray& entry) { return entry.startsWith(name); });
        entries.push_back(text);
    }
    return entries;
}

// The result points into `texts`, which must stay alive and unchanged until the exec. The closing
// null is how execvpe finds the end.
std::vector<char*> pointers(std::vector<QByteArray>& texts)
{
    std::vector<char*> result;
    for (QByteArray& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

ChildProcess::~ChildProcess()
{
    kill();
}

bool ChildProcess::start(const QString& program, const QStringList& arguments, const QStringList& environment,
                         Output output)
{
    kill();
    // A child that ended early must not end this process with a broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    // All texts and pointer arrays are built before the fork, because allocating memory in the
    // child could hang on a lock that another thread held at that moment.
    std::vector<QByteArray> argumentTexts{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        argumentTexts.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> environmentTexts = childEnvironment(environment);
    const std::vector<char*> argv = pointers(argumentTexts);
    const std::vector<char*> envp = pointers(environmentTexts);

    int input[2]{-1, -1};
    int out[2]{-1, -1};
    int err[2]{-1, -1};
    int exec[2]{-1, -1}; // carries errno when the exec fails; closes by itself when it succeeds
    const bool kept = output == Output::Kept;
    // Close-on-exec keeps these ends out of the started program; the copies dup2 makes on 0, 1 and
    // 2 lack the flag and survive.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(exec, O_CLOEXEC) != 0 ||
        (kept && (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0))) {
        for (int* pair : {input, out, err, exec}) {
            closeFd(pair[0]);
            closeFd(pair[1]);
        }
        return false;
    }
    const int devNull = kept ? -1 : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only what is safe between a fork and an exec.
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(kept ? out[1] : devNull, STDOUT_FILENO);
        ::dup2(kept ? err[1] : devNull, STDERR_FILENO);
        ::execvpe(argv[0], argv.data(), envp.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(exec[1], &error, sizeof error);
        ::_exit(127);
    }
    if (devNull >= 0)
        ::close(devNull);
    // The parent must drop its copies of the child's ends, or the reads below and in
    // waitForFinished would never see an end of file.
    closeFd(input[0]);
    closeFd(out[1]);
    closeFd(err[1]);
    closeFd(exec[1]);
    if (pid < 0) {
        for (int fd : {input[1], out[0], err[0], exec[0]})
            if (fd >= 0)
                ::close(fd);
        return false;
    }
    int error = 0;
    // This read blocks until the exec is decided: 0 bytes mean it succeeded, more mean the child
    // sent its errno.
    ssize_t got = 0;
    do
        got = ::read(exec[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(exec[0]);
    m_pid = pid;
    m_input = input[1];
    m_outputPipe = out[0];
    m_errorPipe = err[0];
    ::fcntl(m_input, F_SETFL, O_NONBLOCK);
    m_pending.clear();
    m_inputClosing = false;
    m_output.clear();
    m_error.clear();
    m_exitedNormally = false;
    m_exitCode = -1;
    // The child exists even when the exec failed, so it is reaped here; m_pid had to be set first
    // for that.
    if (got > 0) {
        waitForFinished();
        return false;
    }
    return true;
}

void ChildProcess::write(const QByteArray& bytes)
{
    m_pending += bytes;
}

void ChildProcess::closeWriteChannel()
{
    // With bytes still queued, waitForFinished closes the input after sending the last of them.
    m_inputClosing = true;
    if (m_pending.isEmpty())
        closeInput();
}

void ChildProcess::closeInput()
{
    closeFd(m_input);
    // Bytes left over can no longer be delivered.
    m_pending.clear();
}

bool ChildProcess::waitForFinished(int msecs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (m_pid > 0) {
        std::vector<pollfd> waits;
        if (m_input >= 0 && !m_pending.isEmpty())
            waits.push_back({.fd = m_input, .events = POLLOUT, .revents = 0});
        for (int fd : {m_outputPipe, m_errorPipe})
            if (fd >= 0)
                waits.push_back({.fd = fd, .events = POLLIN, .revents = 0});
        // Recomputed each round, so `msecs` limits the whole call and not each wait.
        const qint64 left = msecs - elapsed.elapsed();
        if (left <= 0)
            return false;
        // The child is reaped only once both output pipes have ended, so all its output is
        // gathered when this returns true.
        if (waits.empty()) {
            // Nothing more to carry: only its end is awaited.
            int status = 0;
            const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
            if (ended == m_pid) {
                reaped(status);
                break;
            }
            ::usleep(1000);
            continue;
        }
        if (::poll(waits.data(), waits.size(), int(std::min<qint64>(left, 100))) < 0 && errno != EINTR)
            return false;
        for (const pollfd& wait : waits) {
            if (wait.revents == 0)
                continue;
            if (wait.fd == m_input) {
                // The pipe does not block and may take only part: of 100000 bytes, 65536 may go
                // now and the other 34464 stay queued for later rounds.
                const ssize_t sent = ::write(m_input, m_pending.constData(), size_t(m_pending.size()));
                if (sent > 0)
                    m_pending.remove(0, sent);
                else if (errno != EAGAIN && errno != EINTR)
                    closeInput(); // the child no longer reads
                if (m_pending.isEmpty() && m_inputClosing)
                    closeInput();
                continue;
            }
            char buffer[65536];
            // One read per round; anything beyond the buffer is reported by the next poll.
            const ssize_t got = ::read(wait.fd, buffer, sizeof buffer);
            if (got > 0)
                (wait.fd == m_outputPipe ? m_output : m_error).append(buffer, got);
            else if (got == 0 || (errno != EAGAIN && errno != EINTR))
                closeFd(wait.fd == m_outputPipe ? m_outputPipe : m_errorPipe);
        }
    }
    return true;
}

void ChildProcess::terminate()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGTERM);
}

void ChildProcess::kill()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        // Waiting without a limit is fine here, as SIGKILL cannot be caught or ignored; only an
        // interrupted wait is repeated.
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        reaped(status);
    }
    closeInput();
    closeFd(m_outputPipe);
    closeFd(m_errorPipe);
}

void ChildProcess::reaped(int status)
{
    // Clearing m_pid ends the loop in waitForFinished and keeps terminate() and kill() from
    // signalling a number the system may have reused. A child that calls exit(3) gives true and 3,
    // one ended by SIGKILL false and -1.
    m_pid = 0;
    m_exitedNormally = WIFEXITED(status);
    m_exitCode = m_exitedNormally ? WEXITSTATUS(status) : -1;
    closeInput();
}
