#include "raw/journal/RawFile.h"

#include "platform/base/CBlowFish.h"
#include "platform/base/Encoding.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/base/TextCatalogue.h"
#include "raw/journal/texts.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qsizetype kLengthBytes = 2;

bool isFrameLength(qsizetype length)
{
    return length >= CBlowFish::kBlockSize && length <= RawFile::kMaxFrame &&
           length % CBlowFish::kBlockSize == 0;
}

qsizetype frameLengthAt(const QByteArray& bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

/// Where the frames of an enciphered file stop being whole and sound; the file's size when they do not.
qint64 endOfSoundFrames(const QByteArray& bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kLengthBytes)
            return at;
        const qsizetype length = frameLengthAt(bytes, at);
        if (!isFrameLength(length) || bytes.size() - at - kLengthBytes < length)
            return at;
        at += kLengthBytes + length;
    }
    return at;
}

Status truncateFile(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(size) || !file.flush())
        return writeFailure(path, file.errorString());
    file.close();
    return Status::ok();
}

} // namespace

RawFile::RawFile(QString path, bool enciphered, QByteArray key) : m_path(std::move(path))
{
    if (enciphered)
        m_key = std::move(key);
}

bool RawFile::exists() const
{
    return !m_path.isEmpty() && QFileInfo(m_path).isFile();
}

QByteArray RawFile::frame(const QString& line) const
{
    QByteArray text = utf8Within(line, kMaxFrame);
    // A frame of no bytes reads as damage, which would end the journal there: an empty record is one block
    // of zeros, which reads back empty.
    if (text.isEmpty())
        text = QByteArray(CBlowFish::kBlockSize, '\0');
    const QByteArray cipher = CBlowFish(*m_key).Encrypt(text);
    QByteArray framed;
    framed.reserve(kLengthBytes + cipher.size());
    framed.append(static_cast<char>(cipher.size() & 0xFF)).append(static_cast<char>(cipher.size() >> 8));
    return framed.append(cipher);
}

Result<RawFile::Contents> RawFile::read() const
{
    const Result<Records> read = readRecords();
    if (!read)
        return read.status();
    return Contents{.lines = read->records.toStringList(), .damageAt = read->damageAt};
}

Result<RawFile::Records> RawFile::readRecords() const
{
    if (!exists())
        return Records{};
    if (!enciphered()) {
        const Encoding encoding = encodingOnDisk(Encoding::Plain);
        if (encoding != Encoding::Utf16LE) {
            Result<RawRecords> records =
                RawRecords::ofFile(m_path, byteOrderMark(encoding).size(), encoding == Encoding::Plain);
            if (!records)
                return records.status();
            return Records{.records = std::move(*records)};
        }
    }
    const Result<QByteArray> bytes = readFile(m_path);
    if (!bytes)
        return bytes.status();
    if (!enciphered())
        return Records{.records = RawRecords(splitLines(decodeFile(*bytes)))};
    const CBlowFish cipher(*m_key);
    qsizetype at = 0;
    const qint64 end = endOfSoundFrames(*bytes);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(end / 24));
    while (at < end) {
        const qsizetype length = frameLengthAt(*bytes, at);
        QByteArray text = cipher.Decrypt(bytes->mid(at + kLengthBytes, length));
        const qsizetype zero = text.indexOf('\0');
        if (zero >= 0)
            text.truncate(zero);
        lines << decodeText(text);
        at += kLengthBytes + length;
    }
    Records records{.records = RawRecords(std::move(lines))};
    if (end < bytes->size())
        records.damageAt = end;
    return records;
}

Encoding RawFile::encodingOnDisk(Encoding newFile) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return newFile;
    return detectEncoding(file.read(3));
}

QByteArray RawFile::encodeLine(const QString& line, Encoding encoding) const
{
    if (enciphered())
        return frame(line);
    return encodeText(QString(line).append(u'\n'), encoding);
}

Result<QString> RawFile::prepare()
{
    close();
    m_encoding.reset();
    if (!exists())
        return QString();
    if (!enciphered()) {
        // A file with its mark needs only its first and last bytes read; a large journal is not held whole.
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return readFailure(m_path, file.errorString());
        const Encoding encoding = detectEncoding(file.read(3));
        // A journal named as an enciphered one is such a journal, whatever the setting says now: rewriting
        // its bytes as text would destroy it.
        if (encoding == Encoding::Plain && fileNameOf(m_path).contains(u".rae"_s, Qt::CaseInsensitive))
            return QString();
        if (encoding != Encoding::Plain) {
            const qint64 size = file.size();
            if (!file.seek(std::max<qint64>(0, size - 2)))
                return readFailure(m_path, file.errorString());
            const QByteArray tail = file.read(2);
            if (tail.size() != std::min<qint64>(size, 2))
                return readFailure(m_path, file.errorString());
            file.close();
            return endTornLine(size, tail, encoding);
        }
    }
    const Result<QByteArray> bytes = readFile(m_path);
    if (!bytes)
        return bytes.status();
    if (enciphered())
        return cutTornFrame(*bytes);
    return ConvertToUtf8(*bytes);
}

Result<QString> RawFile::ConvertToUtf8(const QByteArray& bytes)
{
    // Old journals have no mark; from now on this one says that it is UTF-8. Until the new file has been
    // written in full, the old one stays untouched. Bytes that are UTF-8 already need only the mark, and are
    // not copied for it: a large journal is held once.
    const QByteArray mark = byteOrderMark(Encoding::Utf8);
    const bool utf8 = bytes.isValidUtf8();
    const QByteArray decoded = utf8 ? QByteArray() : encodeText(decodeFile(bytes), Encoding::Utf8);
    const QByteArrayView content = utf8 ? QByteArrayView(bytes) : QByteArrayView(decoded);
    if (Status replaced = replaceFile(m_path, {mark, content}); !replaced)
        return replaced;
    return endTornLine(mark.size() + content.size(), content.last(std::min<qsizetype>(content.size(), 2)),
                       Encoding::Utf8);
}

Result<QString> RawFile::endTornLine(qint64 size, QByteArrayView tail, Encoding encoding)
{
    const qsizetype mark = byteOrderMark(encoding).size();
    if (size <= mark)
        return QString();
    QByteArray ending;
    if (encoding == Encoding::Utf16LE) {
        if (size % 2 != 0)
            ending.append('\0');
        else if (tail.endsWith(QByteArrayView("\n\0", 2)))
            return QString();
        ending.append(QByteArray("\n\0", 2));
    } else {
        if (tail.endsWith('\n'))
            return QString();
        ending = "\n";
    }
    if (Status opened = m_appender.open(m_path); !opened)
        return opened;
    Status ended = m_appender.append(ending);
    close();
    if (!ended)
        return ended;
    return CLoadStr(Text::JournalTornLineEnded).arg(m_path);
}

Result<QString> RawFile::cutTornFrame(const QByteArray& bytes)
{
    const qint64 end = endOfSoundFrames(bytes);
    if (end == bytes.size())
        return QString();
    const QString backup = nextBackupName();
    if (Status copied = copyFile(m_path, backup); !copied)
        return copied;
    if (Status cut = truncateFile(m_path, end); !cut)
        return cut;
    return CLoadStr(Text::JournalTornFrameCut).arg(m_path, backup);
}

Status RawFile::openForAppend(Encoding newFile, SyncedAppender::Sync when)
{
    if (!m_appender.isOpen()) {
        const bool fresh = !exists();
        if (fresh)
            m_encoding = enciphered() ? Encoding::Utf8 : newFile;
        if (Status opened = m_appender.open(m_path); !opened)
            return opened;
        if (fresh && !enciphered() && newFile != Encoding::Plain) {
            if (Status marked = m_appender.append(byteOrderMark(newFile), when); !marked)
                return marked;
        }
    }
    if (!m_encoding)
        m_encoding = enciphered() ? Encoding::Utf8 : encodingOnDisk(newFile);
    return Status::ok();
}

Status RawFile::append(const QString& line, Encoding newFile, SyncedAppender::Sync when)
{
    if (Status opened = openForAppend(newFile, when); !opened)
        return opened;
    return m_appender.append(encodeLine(line, *m_encoding), when);
}

// A file that does not exist yet will be created with the mark of `newFile`, so its records are encoded so.
bool RawFile::gatherAscii(QByteArrayView record, Encoding newFile)
{
    if (!m_encoding)
        m_encoding = enciphered() ? Encoding::Utf8 : exists() ? encodingOnDisk(newFile) : newFile;
    if (enciphered() || *m_encoding == Encoding::Utf16LE)
        return false;
    m_gathered.append(record).append('\n');
    return true;
}

void RawFile::gather(const QString& line, Encoding newFile)
{
    if (!m_encoding)
        m_encoding = enciphered() ? Encoding::Utf8 : exists() ? encodingOnDisk(newFile) : newFile;
    // A plain ASCII record, the usual one, is its own UTF-8: it goes in as it is, without copies on the way.
    if (!enciphered() && *m_encoding != Encoding::Utf16LE) {
        const qsizetype at = m_gathered.size();
        m_gathered.resize(at + line.size() + 1);
        char* const out = m_gathered.data() + at;
        if (copyIfAscii(line, out)) {
            out[line.size()] = '\n';
            return;
        }
        m_gathered.truncate(at);
    }
    m_gathered += encodeLine(line, *m_encoding);
}

Status RawFile::writeGathered(Encoding newFile)
{
    if (m_gathered.isEmpty())
        return Status::ok();
    Status written = openForAppend(newFile, SyncedAppender::Sync::Later);
    if (written)
        written = m_appender.append(m_gathered, SyncedAppender::Sync::Later);
    m_gathered.truncate(0); // the room is kept for the next ones
    if (written)
        m_appender.startSync();
    return written;
}

Status RawFile::rewrite(const QStringList& lines, Encoding newFile)
{
    close();
    m_encoding.reset();
    const Encoding encoding = enciphered() ? Encoding::Utf8 : (exists() ? encodingOnDisk(newFile) : newFile);
    QByteArray content = enciphered() ? QByteArray() : byteOrderMark(encoding);
    for (const QString& line : lines)
        content += encodeLine(line, encoding);
    return replaceFile(m_path, content);
}

Status RawFile::sync()
{
    return m_appender.isOpen() ? m_appender.sync() : Status::ok();
}

QString RawFile::nextBackupName() const
{
    const qsizetype slash = std::max(m_path.lastIndexOf(u'/'), m_path.lastIndexOf(u'\\'));
    qsizetype dot = m_path.lastIndexOf(u'.');
    if (dot <= slash + 1)
        dot = m_path.size();
    for (int n = 1;; ++n) {
        const QString name = m_path.left(dot) + u"_bak"_s + QString::number(n) + m_path.mid(dot);
        if (!QFileInfo::exists(name))
            return name;
    }
}
