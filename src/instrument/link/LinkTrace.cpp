/*
 * Appends traced bytes to a text file, one line per call, with a direction label, the time since
 * the file was opened and the gap since the last line. Both begin and write go through OpenTrace,
 * which opens or closes the file to suit the current flag, path and link, so tracing switched on
 * during a link starts at the next write. One mutex guards the members, and OpenTrace relies on
 * its caller holding it.
 */
#include "instrument/link/LinkTrace.h"

#include "instrument/link/Ascii.h"
#include "platform/base/Strings.h"
#include "services/Product.h"

namespace {

constexpr double kLongestGapSeconds = 99.999;
constexpr char kMask[] = "****";

const char* labelOf(LinkTrace::Direction direction)
{
    if (direction == LinkTrace::Direction::Program)
        return "US";
    return direction == LinkTrace::Direction::Sent ? "TX" : "RX";
}

double inSeconds(Clock::Duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

QString productText()
{
    return u"%1 v %2 (%3)"_s.arg(GetProductName(), GetVersionText().trimmed(), GetVersionDate());
}

} // namespace

void LinkTrace::setFile(const QString& path, const QString& instrument)
{
    const std::scoped_lock lock(m_mutex);
    // A file that is already open keeps its old path; the new one counts from the next opening.
    m_path = path;
    m_instrument = instrument;
}

void LinkTrace::addSecret(const QByteArray& secret)
{
    const std::scoped_lock lock(m_mutex);
    if (!secret.isEmpty() && !m_secrets.contains(secret))
        m_secrets.append(secret);
}

void LinkTrace::begin(const QString& description)
{
    const std::scoped_lock lock(m_mutex);
    m_link = description;
    OpenTrace();
}

void LinkTrace::end()
{
    const std::scoped_lock lock(m_mutex);
    // With no description, OpenTrace refuses to reopen the file until the next begin.
    m_link.clear();
    m_file.close();
}

void LinkTrace::write(Direction direction, QByteArray bytes)
{
    const std::scoped_lock lock(m_mutex);
    if (!OpenTrace() || bytes.isEmpty())
        return;
    // Masking comes before the hex escapes, because the secrets are raw bytes.
    for (const QByteArray& secret : std::as_const(m_secrets))
        bytes.replace(secret, kMask);

    const Clock::Duration now = Clock::instance().elapsed();
    // The exchange stores this line's time and yields the previous one.
    const double gap = std::min(inSeconds(now - std::exchange(m_lastLine, now)), kLongestGapSeconds);
    QString line = QString::asprintf("%s:%08.2f:%05.2f:", labelOf(direction), inSeconds(now - m_opened), gap);
    for (const char byte : std::as_const(bytes)) {
        // Without the unsigned cast below, a signed 0xAA would print as 0xFFFFFFAA.
        if (Ascii::isPrintable(byte))
            line += QLatin1Char(byte);
        else
            line += QString::asprintf("[0x%02X]", static_cast<unsigned char>(byte));
    }
    m_file.write(line.toLatin1() + '\n');
}

bool LinkTrace::OpenTrace()
{
    if (!enabled)
        m_file.close();
    if (!enabled || m_file.isOpen() || m_path.isEmpty() || m_link.isEmpty())
        return m_file.isOpen();

    // Unbuffered appends keep whole lines apart when two links share the file.
    m_file.setFileName(m_path);
    // A failure is not remembered, so the next write tries again.
    if (!m_file.open(QIODevice::Append | QIODevice::Unbuffered))
        return false;
    m_opened = m_lastLine = Clock::instance().elapsed();
    if (!m_instrument.isEmpty()) {
        const QString started = Clock::instance().now().toString(u"yyyy-MM-dd HH:mm");
        m_file.write(
            u"** TRACE STARTED %1 ** %2 ** %3 ** %4 **\n"_s.arg(started, m_link, productText(), m_instrument)
                .toUtf8());
    }
    return true;
}
