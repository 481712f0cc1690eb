// The runs of CTDSRaw over the whole journal.

#include "model/project/ProjectModel.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "raw/journal/texts.h"
#include "raw/replay/RawReplay.h"
#include "raw/replay/texts.h"
#include "raw/reports/QxfExport.h"
#include "raw/reports/StakeReport.h"
#include "services/CTYBaseDoc.h"
#include "services/KRVUpdateLock.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "view/background/BackgroundRoads.h"

#include <QSet>

namespace {

/// A journal this short replays in a blink.
constexpr qsizetype kLinesWithoutProgress = 2000;

// Without an open document the message is dropped, so callers must also learn of a failure from
// the return value.
void tellUser(const QString& message)
{
    if (CTYBaseDoc::find())
        Prompt::message(Text::JournalTitle, message);
}

} // namespace

// The state is reset before the new path is set; the other way round, the reset would run over the
// file just opened. Returns false only when the journal cannot be read.
bool CTDSRaw::OpenAndProcess(const QString& path, bool enciphered, ReplayMode mode)
{
    ResetState();
    SetRawFile(path, enciphered);
    // A tail torn by a power loss is mended before anything reads or appends to it.
    if (m_file)
        prepareFile();
    return ProcessRawFile(mode);
}

bool CTDSRaw::ProcessRawFile(ReplayMode mode)
{
    const std::optional<RawReplay::Outcome> outcome = replayAll(mode);
    // Problems met on the way are shown to the user but still count as success; false means that
    // nothing was replayed.
    if (outcome && outcome->problemsNoted)
        tellUser(CLoadStr(Text::ReplayProblems));
    return outcome.has_value();
}

std::optional<RawReplay::Outcome> CTDSRaw::RecomputeAll()
{
    // Unlike ProcessRawFile this shows no message about problemsNoted: the caller gets the outcome
    // and has to look at it. An unreadable or damaged journal is still reported by replayAll.
    return replayAll(ReplayMode::RecomputeOverwrite);
}

// The common path of the runs that change the project. An unreadable journal ends it with nullopt
// before anything is replayed.
std::optional<RawReplay::Outcome> CTDSRaw::replayAll(ReplayMode mode)
{
    const Result<RawFile::Records> contents = ReadRecords();
    if (!contents) {
        tellUser(CLoadStr(Text::JournalUnreadable).arg(contents.message()));
        return std::nullopt;
    }
    // Damage is no reason to stop: the user is told where it lies, and the records that could be
    // read are replayed.
    if (contents->damageAt)
        tellUser(CLoadStr(Text::JournalDamagedFrame).arg(m_path).arg(*contents->damageAt));
    // Both objects work by their lifetime and must stay in scope until the function returns. They
    // are destroyed in reverse order, so the batch ends while redraws are still held back.
    const KRVUpdateLock noRedraws;
    const JournalBatch batch;
    RawReplay replay(*this, mode);
    // A long journal takes a while; stopping halfway would leave the project half rebuilt, so there is no
    // Cancel.
    std::optional<CProgressWnd> progress;
    // Exactly 2000 records still run without a window; 2001 show one, provided a document is open.
    if (CTYBaseDoc::find() && contents->records.size() > kLinesWithoutProgress) {
        progress.emplace(Text::ReplayTitle);
        progress->ShowCancelBtn(false);
    }
    // Run takes a null pointer when there is no window. The window is closed right after it,
    // before the setup is drawn.
    const RawReplay::Outcome outcome = replay.Run(contents->records, progress ? &*progress : nullptr);
    progress.reset();
    if (auto* traverse = TraverseCtrlBase::find())
        traverse->DrawSetup();
    return outcome;
}

bool CTDSRaw::CheckRecord(QStringView line)
{
    return RawReplay::CheckLine(*this, line);
}

// Reads and replays by itself, without the messages, locks and progress of replayAll. An
// unreadable journal and a point that is not found both give nullopt.
std::optional<RawReplay::Quality> CTDSRaw::GetPointOfInterestStats(const QString& pointName)
{
    const Result<RawFile::Records> contents = ReadRecords();
    if (!contents)
        return std::nullopt;
    RawReplay replay(*this, ReplayMode::PointQuality);
    // The point has to be set before Run, as the quality is gathered during the replay.
    replay.SetPointOfInterest(pointName);
    replay.Run(contents->records);
    return replay.pointQuality().found ? std::optional(replay.pointQuality()) : std::nullopt;
}

// Returns each name once, in the order of its first appearance: A, B, A gives A, B. The set
// answers whether a name was seen, the list keeps the order. An unreadable journal gives an empty
// list.
QStringList CTDSRaw::GetReferencedNames()
{
    const Result<RawFile::Records> contents = ReadRecords();
    if (!contents)
        return {};
    RawReplay replay(*this, ReplayMode::ReferencedNames);
    QStringList names;
    QSet<QString> seen;
    for (const QString& name : replay.Run(contents->records).referencedNames) {
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

std::optional<int> CTDSRaw::ReprocessGnssPoints()
{
    // The first run appends the new positions as AP records; the second stores them and what hangs on them.
    const std::optional<RawReplay::Outcome> converted = replayAll(ReplayMode::GnssReprocess);
    if (!converted)
        return std::nullopt;
    // Reported here because replayAll does not do it; the second run reports its own problems
    // through ProcessRawFile.
    if (converted->problemsNoted)
        tellUser(CLoadStr(Text::ReplayProblems));
    // Must come after the first run and read the journal anew, or it would miss the records just
    // appended.
    if (!ProcessRawFile(ReplayMode::RecomputeOverwrite))
        return std::nullopt;
    return converted->gnssPointsConverted;
}

bool CTDSRaw::ProcessForExport()
{
    auto* model = ProjectModel::find();
    if (!model)
        return false;
    // The survey is created anew before the replay feeds it; doing it afterwards would throw away
    // what the run had put in.
    model->document.RecreateHexSurvey();
    return ProcessRawFile(ReplayMode::HexmlFeed);
}

Status CTDSRaw::WriteStakeReport(const QString& path, StakeReport::Kind kind)
{
    const Result<RawFile::Contents> contents = ReadAll();
    // A failed read returns before the target is touched, so an existing report stays as it was.
    // ExportQxf works the same way.
    if (!contents)
        return contents.status();
    const QString report = StakeReport::Build(kind, contents->lines, allRoads());
    return replaceTextFile(path, report, newFileEncoding());
}

Status CTDSRaw::ExportQxf(const QString& path, const QString& job)
{
    const Result<RawFile::Contents> contents = ReadAll();
    if (!contents)
        return contents.status();
    return replaceTextFile(path, QxfExport::Build(contents->lines, job, Clock::instance().now()),
                           newFileEncoding());
}
