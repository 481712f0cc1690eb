/*
 * Reads a coordinate file whole, cuts it into lines and takes each data line through parsing,
 * placing, naming, storing and journalling. A line that fails goes to the caller's questions,
 * whose answer decides whether the loop goes on. Database and journal writes are batched, so the
 * totals are settled only after both batches have closed. The members for added points, automatic
 * names and the last description carry state from line to line.
 */
#include "exchange/import/AsciiImport.h"

#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "exchange/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "services/JournalBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

const QString kJournalNote = QStringLiteral("Import Coordinate File: ");
const QString kAutoNamePrefix = QStringLiteral("TY_Auto_");

// Packs the clock time into one number as HHMMSS: 14:05:09 gives 140000 + 500 + 9 = 140509.
double timeOfDay()
{
    const QTime now = Clock::instance().now().time();
    return now.hour() * 10000.0 + now.minute() * 100.0 + now.second();
}

// Converts the height and the three precisions from the project unit. Latitude and longitude pass
// through unchanged, since they are degrees. A precision the file left empty stays undefined
// instead of being converted.
PointGeodetic inMetres(const ImportedPoint::Geodetic& geodetic)
{
    const CSurveyUtility& utility = GetUtility();
    const auto metres = [&](double length) {
        return defined(length) ? utility.toMetres(length) : kUndefined;
    };
    return {.latitude = geodetic.latitude,
            .longitude = geodetic.longitude,
            .height = metres(geodetic.height),
            .latitudeStdDev = metres(geodetic.sigmaNorth),
            .longitudeStdDev = metres(geodetic.sigmaEast),
            .heightStdDev = metres(geodetic.sigmaVertical)};
}

/// The lines of the text, as splitLines() gives them, in place: a large file's lines are not copied.
std::vector<QStringView> linesOf(QStringView text)
{
    // The views point into the caller's text, which must outlive them and stay unchanged.
    std::vector<QStringView> lines;
    const char16_t* const end = text.utf16() + text.size();
    for (const char16_t* start = text.utf16(); start != end;) {
        const char16_t* stop = start;
        while (stop != end && *stop != u'\n' && *stop != u'\r')
            ++stop;
        lines.emplace_back(start, stop);
        // CR, LF and CR LF each end one line, so "a\r\nb" gives two lines. An empty line in
        // between is kept, which keeps the index in step with the line number in an editor. A line
        // end at the very end of the text adds no empty line.
        if (stop != end && *stop++ == u'\r' && stop != end && *stop == u'\n')
            ++stop;
        start = stop;
    }
    return lines;
}

} // namespace

Result<AsciiImport::Outcome> AsciiImport::ImportAsciiCoordinates(const QString& path,
                                                                 const Questions& questions)
{
    if (!PointStoreBase::find())
        return Status::failure(CLoadStr(Text::ImportNoProject));
    const Result<QString> text = readTextFile(path);
    if (!text)
        return text.status();

    Outcome outcome;
    PointStoreBase& store = PointStoreBase::instance();
    const int countBefore = store.GetPointCount();
    m_added = 0;
    {
        // Both batches end with this block. The point count read after it therefore already lacks
        // the points whose piece failed to be written.
        const PointBatch pointBatch;
        const JournalBatch journalBatch;
        JournalBase* journal = JournalBase::find();
        if (m_options.journal && journal)
            journal->WriteNote(kJournalNote + QDir::toNativeSeparators(path));

        const std::vector<QStringView> lines = linesOf(*text);
        store.ExpectPoints(int(std::min<size_t>(lines.size(), std::numeric_limits<int>::max())));
        const qint64 total = text->size();
        qint64 done = 0;
        const bool header = hasHeader(m_options.format.layout);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const QStringView line = lines[index];
            done += line.size() + 1;
            // Only the first line of the file can be the header, even when that line is blank.
            if ((header && index == 0) || line.trimmed().isEmpty())
                continue;
            // Questions name the line as an editor numbers it, so that the surveyor finds it in the file.
            const int fileLine = int(std::min<std::size_t>(index + 1, std::numeric_limits<int>::max()));
            if (importLine(line, fileLine, questions, outcome) == LineResult::Stop)
                break;
            // One character is added per line for its end, which a last line may not have:
            // "ab\ncd" has 5 characters but counts 3 + 3 = 6. The minimum keeps the progress
            // within the total.
            if (questions.progress && !questions.progress(std::min(done, total), total))
                break;
        }
    }
    // New points go out in pieces; those of a piece that could not be written were taken back.
    if (const int dropped = m_added - (store.GetPointCount() - countBefore); dropped > 0) {
        outcome.stored -= dropped;
        // The last stored point may itself have been dropped. The last point in the store then
        // takes its place if any new one survived; otherwise the name is emptied and the traverse
        // keeps its next point.
        if (!store.GetPoint(outcome.lastStored))
            outcome.lastStored =
                store.GetPointCount() > countBefore ? store.points().back()->name : QString();
    }
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find(); traverse && !outcome.lastStored.isEmpty())
        traverse->SetNextPointId(outcome.lastStored);
    return outcome;
}

AsciiImport::LineResult AsciiImport::importLine(QStringView line, int fileLine, const Questions& questions,
                                                Outcome& outcome)
{
    // Without a question to ask, the line is skipped and the import goes on.
    const auto ask = [](const std::function<bool(const Refused&)>& question, const Refused& refused) {
        return !question || question(refused) ? LineResult::Skipped : LineResult::Stop;
    };
    std::optional<ImportedPoint> imported = parseImportLine(line, m_options.format, &m_lastDescription);
    // The geodetic position is used only where the grid position is missing. A point that cannot
    // be placed is reported like a line that cannot be parsed.
    if (!imported || (!imported->point.IsDefined() && !placeByGeodetic(*imported)))
        return ask(questions.invalidLine,
                   {.fileLine = fileLine, .name = imported ? imported->point.name : QString()});
    // The name must be final before the lookup and the store below, which both go by it.
    MakeAutoPointName(*imported, outcome);

    StoreOptions store{.allowUpdate = m_options.overwrite,
                       .updateSurface = false,
                       .role = m_options.role,
                       .dtm = DtmAttribute::ByFeature,
                       .rememberName = false};
    if (imported->geodetic)
        store.geodetic = inMetres(*imported->geodetic);
    PointStoreBase& points = PointStoreBase::instance();
    const int countBefore = points.GetPointCount();
    // Looked up before storing, so that a refusal can report whether the name was already taken.
    const bool existed = points.GetPoint(imported->point.name) != nullptr;
    if (!points.StorePoint(imported->point, store))
        return ask(questions.notStored,
                   {.fileLine = fileLine, .name = imported->point.name, .exists = existed});
    // An overwrite leaves the count as it was, so only new points are added here, as the final
    // reckoning needs.
    if (points.GetPointCount() > countBefore)
        ++m_added;

    if (m_options.journal)
        journal(*imported);
    ++outcome.stored;
    outcome.lastStored = imported->point.name;
    return LineResult::Stored;
}

// Replaces a missing or non-ASCII name by the prefix and a running number, starting at
// "TY_Auto_1", which the point store turns into a free name. Other names stay as they are.
bool AsciiImport::MakeAutoPointName(ImportedPoint& imported, Outcome& outcome)
{
    if (imported.nameIssue == ImportedPoint::NameIssue::None)
        return false;
    if (imported.nameIssue == ImportedPoint::NameIssue::NonAscii)
        outcome.renamedNonAscii = true;
    imported.point.name =
        PointStoreBase::instance().NextFreePointName(kAutoNamePrefix + QString::number(++m_autoNames));
    return true;
}

// Needs a transform, a GNSS position object and a working coordinate system engine. On any failure
// the point is left untouched.
bool AsciiImport::placeByGeodetic(ImportedPoint& imported)
{
    CTransform* transform = CTransform::find();
    if (!imported.geodetic || !transform || !CGPSPosition::find() || !CGPSPosition::InitCoordSysEngine())
        return false;
    const ImportedPoint::Geodetic& geodetic = *imported.geodetic;
    // The whole way a measured GNSS position takes, so that the point lands where a rover on it would store
    // it: through the job's localisation too, not only onto the projection's grid.
    const Result<Coord3> project = transform->toProject({.latitude = geodetic.latitude,
                                                         .longitude = geodetic.longitude,
                                                         .height = GetUtility().toMetres(geodetic.height)});
    if (!project)
        return false;
    imported.point.north = project->north;
    imported.point.east = project->east;
    imported.point.elev = project->elev;
    return true;
}

void AsciiImport::journal(const ImportedPoint& imported) const
{
    JournalBase* journal = JournalBase::find();
    if (!journal)
        return;
    // A point without a geodetic position gets a plain store record; one with it gets a GNSS
    // record, its lengths in metres.
    if (!imported.geodetic) {
        journal->WriteStorePoint(imported.point);
        return;
    }
    const PointGeodetic metres = inMetres(*imported.geodetic);
    GnssPointRecord record;
    record.point = imported.point;
    // The time is that of the import, since the line carries none.
    record.epoch = {.timeOfDay = timeOfDay(),
                    .latitude = metres.latitude,
                    .longitude = metres.longitude,
                    .height = metres.height,
                    .sigmaNorth = metres.latitudeStdDev,
                    .sigmaEast = metres.longitudeStdDev,
                    .sigmaVertical = metres.heightStdDev,
                    .solutionMode = 1};
    journal->WriteGnssPoint(record);
}
