/*
 * Appends records to the project's journal, either one by one with a sync or gathered in memory
 * during bulk work, and reads or replaces the whole file. The writers at the end compose a line
 * and hand it to WriteRawLine(), which cuts it to length and keeps it behind the points that the
 * point store has yet to write. SetAutoFlush(false) tries to put journal and point table under a
 * rollback log; SetAutoFlush(true) or Close() writes, syncs and then removes that log. Gathered
 * records belong to the file in use, so Close() runs before the file changes.
 */
#include "raw/journal/CTDSRaw.h"

#include "model/automap/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "raw/journal/RawAngle.h"
#include "raw/journal/texts.h"
#include "services/CTYBaseDoc.h"
#include "services/PointStoreBase.h"
#include "services/Product.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

#include <QDateTime>

#include <algorithm>

namespace {

/// Gathered records go out in writes of about this many bytes.
constexpr qsizetype kGatherBytes = 1 << 20;

QString fixed(double value, int decimals)
{
    return formatFixed(value, decimals);
}

/// Line breaks would start a record of their own, which a replay would then act on.
QString withoutLineBreaks(QString line)
{
    const auto isBreak = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    // Most lines have none: they are handed on as they are, without a copy. Every character between the
    // carriage return and the line separator is passed over with a single test.
    const auto mayBreak = [](QChar c) {
        // Subtracting 14 in 16 bits wraps the low characters round: a line feed (10) becomes
        // 0xFFFC and passes the limit 0x201A, while 'A' (65) becomes 51 and does not. Characters
        // above the paragraph separator pass as well, so isBreak() still has to decide.
        return char16_t(c.unicode() - (u'\r' + 1)) >= char16_t(QChar::LineSeparator - (u'\r' + 1));
    };
    if (std::ranges::none_of(std::as_const(line), [&](QChar c) { return mayBreak(c) && isBreak(c); }))
        return line;
    for (QChar& c : line)
        if (isBreak(c))
            c = u' ';
    return line;
}

} // namespace

CTDSRaw::CTDSRaw()
{
    ResetState();
}

CTDSRaw::~CTDSRaw()
{
    Close();
}

void CTDSRaw::SetRawFile(const QString& path, bool enciphered)
{
    // Comes first so that gathered records reach the former file, and a failure message names the
    // former path.
    Close();
    m_path = path;
    m_encrypted = enciphered;
    const auto* settings = ProgramSettings::find();
    const QByteArray key = settings ? settings->rawCipherKey.toUtf8() : ProgramSettings::kDefaultRawCipherKey;
    m_file = path.isEmpty() ? nullptr : std::make_unique<RawFile>(path, enciphered, key);
    m_prepared = false;
    m_failureShown = false;
    m_keptOnDrop = 0;
}

void CTDSRaw::Close()
{
    if (!m_file)
        return;
    // The order matters: write, sync, let go of the file, and only then end the bulk work, since
    // removing the rollback log gives up the way back.
    writeGathered();
    if (Status synced = m_file->sync(); !synced)
        reportWriteFailure(synced);
    m_file->close();
    endBulk();
}

void CTDSRaw::beginBulk()
{
    PointStoreBase* store = PointStoreBase::find();
    const QString table = store ? store->tablePath() : QString();
    if (!m_file || table.isEmpty())
        return;
    // Without the log the work still runs, as safe as it was before there was one.
    if (const Status begun = m_rollback.begin(RollbackLog::pathBeside(table), {m_path, table}); !begun) {
        reportWriteFailure(begun);
        return;
    }
    // The log has to exist before the store uses it. If the store refuses, the log is removed
    // again and the bulk work runs without one.
    if (!store->SetRollbackLog(&m_rollback)) {
        std::ignore = m_rollback.commit();
        return;
    }
    // Remembered so that endBulk() takes the log away only from the store that got it, not from
    // one that has since taken its place.
    m_rollbackStore = store;
}

void CTDSRaw::endBulk()
{
    if (!m_rollback.isActive())
        return;
    // The table writes and syncs what it holds; a failure has been told, and the log goes all the same,
    // since the program goes on from what the files now hold.
    if (PointStoreBase* store = PointStoreBase::find(); store && store == m_rollbackStore)
        store->SetRollbackLog(nullptr);
    m_rollbackStore = nullptr;
    if (const Status removed = m_rollback.commit(); !removed)
        reportWriteFailure(removed);
}

void CTDSRaw::ResetState()
{
    Close();
    m_path.clear();
    m_file.reset();
    m_prepared = false;
    m_failureShown = false;
    m_flushEachLine = true;
    m_instrumentHeight = m_targetHeight = kUndefined;
    m_lastAntennaHeight = kUndefined;
    m_antennaName.clear();
    m_lastPrismOffset = kUndefined;
    m_lastApplyPrismOffset = true;
    m_lastStation = m_lastBacksight = Pnt{};
    m_jobDate.clear();
    m_jobTime.clear();
}

bool CTDSRaw::SetAutoFlush(bool on)
{
    const bool was = m_flushEachLine;
    m_flushEachLine = on;
    // Only a change of state begins or ends the bulk work; a repeated `true` still writes and
    // syncs.
    if (!on && was)
        beginBulk();
    if (on && m_file) {
        writeGathered();
        if (Status synced = m_file->sync(); !synced)
            reportWriteFailure(synced);
    }
    if (on && !was)
        endBulk();
    // Handing back the former state lets a caller restore it, so that nested bulk work need not
    // end the outer one.
    return was;
}

Encoding CTDSRaw::newFileEncoding() const
{
    const auto* settings = ProgramSettings::find();
    const int type = settings ? settings->encodingType : 0;
    // Every other value, like missing settings, gives Plain.
    return type == 2 ? Encoding::Utf8 : type == 3 ? Encoding::Utf16LE : Encoding::Plain;
}

bool CTDSRaw::timeStamped()
{
    const auto* settings = ProgramSettings::find();
    return settings && settings->timeStamp;
}

bool CTDSRaw::includesNotes()
{
    const auto* settings = ProgramSettings::find();
    return !settings || settings->includeNotes;
}

bool CTDSRaw::epochNorthEast()
{
    const auto* settings = ProgramSettings::find();
    return !settings || settings->epRecord;
}

void CTDSRaw::prepareFile()
{
    // Set before the attempt, so a preparation that fails is not tried again for each record.
    m_prepared = true;
    const Result<QString> notice = m_file->prepare();
    if (!notice)
        reportWriteFailure(notice.status());
    else if (!notice->isEmpty() && CTYBaseDoc::find())
        Prompt::message(Text::JournalTitle, *notice);
}

bool CTDSRaw::WriteRawLine(const QString& line)
{
    if (!m_file)
        return false;
    if (!m_prepared)
        prepareFile();
    const QString record = withoutLineBreaks(line.left(RawFile::kMaxLine));
    PointStoreBase* store = PointStoreBase::find();
    const bool followsGathered = store && store->HasGathered();
    if (!m_flushEachLine) {
        m_file->gather(record, newFileEncoding());
        // No point was waiting in the store, so everything gathered up to here depends on none and
        // survives a later PointsDropped().
        if (!followsGathered)
            m_keptOnDrop = m_file->gatheredBytes();
        // Below 1,048,576 gathered bytes this is true although the record is still in memory; a
        // failure to write it shows only in a later call.
        return m_file->gatheredBytes() < kGatherBytes || writeGathered();
    }
    // The record may tell of a point that is still waiting to be written; should that fail, it goes too.
    if (followsGathered && !store->WriteGathered())
        return false;
    const Status written = m_file->append(record, newFileEncoding(), SyncedAppender::Sync::Now);
    m_file->close();
    if (!written) {
        reportWriteFailure(written);
        return false;
    }
    // A success ends the run of failures, so the next failure is shown to the user again.
    m_failureShown = false;
    return true;
}

bool CTDSRaw::WriteRawLine(QByteArrayView ascii)
{
    if (!m_file)
        return false;
    if (!m_prepared)
        prepareFile();
    const QByteArrayView record = ascii.first(std::min(ascii.size(), RawFile::kMaxLine));
    if (m_flushEachLine)
        return WriteRawLine(QString::fromLatin1(record));
    PointStoreBase* store = PointStoreBase::find();
    const bool followsGathered = store && store->HasGathered();
    // When the bytes cannot be gathered as they are, the text overload takes the record instead.
    if (!m_file->gatherAscii(record, newFileEncoding()))
        return WriteRawLine(QString::fromLatin1(record));
    if (!followsGathered)
        m_keptOnDrop = m_file->gatheredBytes();
    return m_file->gatheredBytes() < kGatherBytes || writeGathered();
}

bool CTDSRaw::writeGathered()
{
    if (!m_file || m_file->gatheredBytes() == 0)
        return true;
    // Its success writes what is gathered here; its failure drops what came after its points.
    if (PointStoreBase* store = PointStoreBase::find(); store && store->HasGathered())
        store->WriteGathered();
    m_keptOnDrop = 0;
    const Status written = m_file->writeGathered(newFileEncoding());
    if (!written) {
        reportWriteFailure(written);
        return false;
    }
    m_failureShown = false;
    return true;
}

void CTDSRaw::PointsKept()
{
    if (m_file)
        m_keptOnDrop = m_file->gatheredBytes();
}

void CTDSRaw::PointsDropped()
{
    // With 300 bytes gathered before the first waiting point and 200 after it, the mark is 300:
    // the 200 go, since they may tell of points that were never stored.
    if (m_file)
        m_file->dropGathered(m_keptOnDrop);
}

void CTDSRaw::reportWriteFailure(const Status& failure)
{
    qWarning("raw journal: %s", qPrintable(failure.message()));
    // One message for a run of failures: a full card would otherwise bring one per record.
    if (m_failureShown || !CTYBaseDoc::find())
        return;
    // Set only when a message is really shown: a failure with no project open is logged and leaves
    // the first message for later.
    m_failureShown = true;
    Prompt::message(Text::JournalTitle, CLoadStr(Text::JournalWriteFailed).arg(m_path, failure.message()));
}

Result<RawFile::Contents> CTDSRaw::ReadAll()
{
    if (!m_file)
        return RawFile::Contents{};
    writeGathered();
    return m_file->read();
}

Result<RawFile::Records> CTDSRaw::ReadRecords()
{
    if (!m_file)
        return RawFile::Records{};
    writeGathered();
    return m_file->readRecords();
}

Status CTDSRaw::SaveEditedFile(const QStringList& lines)
{
    if (!m_file)
        return Status::failure(CLoadStr(Text::JournalUnreadable).arg(m_path));
    // Writes what is still gathered, so that the backup holds it too, and ends any bulk work
    // before the file is replaced.
    Close();
    if (m_file->exists()) {
        const QString backup = m_file->nextBackupName();
        if (Status copied = copyFile(m_path, backup); !copied)
            return Status::failure(CLoadStr(Text::JournalBackupFailed).arg(backup, copied.message()));
    }
    QStringList records;
    records.reserve(lines.size());
    for (const QString& line : lines)
        records << withoutLineBreaks(line.left(RawFile::kMaxLine));
    return m_file->rewrite(records, newFileEncoding());
}

QString CTDSRaw::FormatAngle(double degrees, int secondsDecimals) const
{
    const auto* utility = CSurveyUtility::find();
    // ParseAngle() chooses its unit in the same way, so a written angle reads back as the same
    // direction only while the project's unit is unchanged.
    return rawAngleText(degrees, utility ? utility->project.angle : UnitAngle::DegMinSec, secondsDecimals);
}

std::optional<double> CTDSRaw::ParseAngle(QStringView text) const
{
    const auto* utility = CSurveyUtility::find();
    return parseRawAngle(text, utility ? utility->project.angle : UnitAngle::DegMinSec);
}

// Job and settings

namespace {

// 5 March 2024 at 9:07:03 gives "DT03-05-2024,TM09:07:03", month first. An invalid date gives
// "DT-1--1--1", so the field is present in either case.
QString dateTimeFields(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    const auto two = [](int value, bool valid) {
        return valid ? QString::number(value).rightJustified(2, u'0') : u"-1"_s;
    };
    return u"DT"_s + two(date.month(), date.isValid()) + u'-' + two(date.day(), date.isValid()) + u'-' +
           (date.isValid() ? QString::number(date.year()) : u"-1"_s) + u",TM"_s +
           two(clock.hour(), clock.isValid()) + u':' + two(clock.minute(), clock.isValid()) + u':' +
           two(clock.second(), clock.isValid());
}

int lengthCode(UnitLength unit)
{
    switch (SurveyUnits::GetUnitLenBase(unit)) {
    case UnitLength::Foot: return 0;
    case UnitLength::UsFoot: return 2;
    default: return 1;
    }
}

int angleCode(UnitAngle unit)
{
    return unit == UnitAngle::Gon ? 1 : unit == UnitAngle::Radian ? 2 : 0;
}

} // namespace

void CTDSRaw::WriteJobHeader(bool versionNote)
{
    if (versionNote)
        WriteNote(GetProductName() + u" v"_s + GetVersionText() + u" ("_s + GetVersionDate() + u')');
    const auto* doc = CTYBaseDoc::find();
    const QString fields = dateTimeFields(Clock::instance().now());
    WriteRawLine(u"JB,NM"_s + (doc ? doc->projectName() : QString()) + u',' + fields);
    // The first job header of the journal dates the job, as a replay of it would.
    if (m_jobDate.isEmpty()) {
        // Taken from the text of the record itself, so the two agree: "DT03-05-2024" is kept as
        // "03-05-2024".
        const QStringList parts = fields.split(u',');
        m_jobDate = parts.value(0).mid(2);
        m_jobTime = parts.value(1).mid(2);
    }
}

void CTDSRaw::WriteMode()
{
    const auto* utility = CSurveyUtility::find();
    WriteMode(utility ? utility->project : UnitSettings{});
}

void CTDSRaw::WriteMode(const UnitSettings& units)
{
    const int direction = static_cast<int>(units.direction);
    // A direction outside 0 to 2 is written as 0. Direction 0, feet, scale factor 1, curvature on
    // and gons give "MO,AD0,UN0,SF1.000000,EC1,EO0.0,AU1".
    WriteRawLine(u"MO,AD%1,UN%2,SF%3,EC%4,EO0.0,AU%5"_s.arg(direction >= 0 && direction <= 2 ? direction : 0)
                     .arg(lengthCode(units.length))
                     .arg(fixed(units.scaleFactor, 6))
                     .arg(units.curvatureRefraction ? 1 : 0)
                     .arg(angleCode(units.angle)));
}

void CTDSRaw::WriteNote(const QString& text)
{
    // WriteRawLine() turns line breaks into blanks, so a text of several lines stays one note.
    WriteRawLine(u"--"_s + text);
}

void CTDSRaw::WriteRecordCS(const QString& group, const QString& name)
{
    // A comma would start a new field, so it is taken out: "Zone 4, North" becomes "Zone 4 North".
    WriteRawLine(u"CS,CO3,ZG"_s + QString(group).remove(u',') + u",ZN"_s + QString(name).remove(u',') +
                 u",DN"_s);
}
