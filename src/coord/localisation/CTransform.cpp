/*
 * Keeps the localisation in force, in metres, and converts to and from the project's unit at its
 * edges. A change is saved first, then adopted, then journalled, so a failed save leaves
 * everything as it was. While a project opens, LoadLocFile comes first, the journal's records are
 * replayed next and finishLoading comes last. m_fileWins makes the replay pass over its records
 * once a file has been read, and m_writable holds back saving while an unreadable file could not
 * be moved away.
 */
#include "coord/localisation/CTransform.h"

#include "coord/CGPSPosition.h"
#include "coord/localisation/LocFile.h"
#include "coord/localisation/LocalisationNotes.h"
#include "coord/localisation/texts.h"
#include "platform/base/CProjectFiles.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/FiguresBase.h"
#include "services/JournalBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>

namespace {

using Method = Localisation::Method;

QString projectLocFile()
{
    return CTYBaseDoc::instance().projectFiles().MakePathName(u".loc"_s);
}

Coord3 converted(Coord3 position, UnitLength from, UnitLength to)
{
    const auto convert = [&](double value) { return GetUtility().ConvertLength(value, from, to); };
    return {convert(position.north), convert(position.east), convert(position.elev)};
}

/// The similarity as the journal records it: the identity unless it is the method.
CTransSimilarity journalled(const Localisation& localisation)
{
    return localisation.method == Method::Similarity ? localisation.similarity : CTransSimilarity();
}

/// The journal records the localisation, not what the rotate, translate and scale tool last matched.
bool journalledPartDiffers(Localisation before, const Localisation& after)
{
    // `before` is a copy, so the two grid members can be made equal here and everything else
    // compared as a whole.
    before.gridControl = after.gridControl;
    before.gridSimilarity = after.gridSimilarity;
    return before != after;
}

// By the time this is called the localisation has been taken over: the failure only reports how
// many pairs were left out.
Status rejectedPairsOf(const LocFile& file, const QString& path)
{
    if (file.rejectedPairs == 0)
        return Status::ok();
    return Status::failure(CLoadStr(Text::LocalisationPairsRejected).arg(file.rejectedPairs).arg(path));
}

} // namespace

Coord3 inMetres(Coord3 position)
{
    return converted(position, UnitLength::Project, UnitLength::Metre);
}

Coord3 inProjectUnit(Coord3 position)
{
    return converted(position, UnitLength::Metre, UnitLength::Project);
}

// Leaves the pair's GNSS position and its use flags as they are.
void takeLocalPoint(CCtrlPnt& pair, const Pnt& point)
{
    pair.id = point.name;
    pair.description = point.desc;
    pair.local = inMetres(point);
}

Coord3 CTransform::TransformGrid(Coord3 grid) const
{
    return inProjectUnit(m_current.apply(inMetres(grid)));
}

Coord3 CTransform::ToGrid(Coord3 site) const
{
    return inProjectUnit(m_current.unapply(inMetres(site)));
}

Result<Coord3> CTransform::toProject(const GeoPos& position) const
{
    // ConvertToGrid gives metres already, so only the result changes its unit.
    const Result<Coord3> grid = CGPSPosition::instance().ConvertToGrid(position);
    return grid ? inProjectUnit(m_current.apply(*grid)) : grid;
}

GeoPos CTransform::ApplyHelmert(const GeoPos& position, CTransHelmert::Direction direction) const
{
    return m_current.method == Method::Helmert ? m_current.helmert.ApplyToGeodetic(position, direction)
                                               : position;
}

void CTransform::clear()
{
    m_current = {};
    m_fileWins = false;
    m_unfitted.reset();
    m_writable = {};
}

Status CTransform::LoadLocFile()
{
    clear();
    const QString path = projectLocFile();
    if (!fileExists(path))
        return Status::ok();

    const Result<LocFile> file = LocFile::read(path);
    if (!file) {
        const Result<QString> aside = setAside(path);
        // Only when the bad file cannot be moved does its failure stay in m_writable, and later
        // saves then return it instead of writing over the file. Once it is set aside, saving is
        // open and m_fileWins is still false, so the journal can restore the localisation.
        if (!aside)
            return m_writable = file.status();
        return Status::failure(CLoadStr(Text::LocalisationSetAside).arg(file.message(), fileNameOf(*aside)));
    }
    m_fileWins = true;
    // Control without parameters waits in m_unfitted, and m_current stays empty until
    // finishLoading has fitted it.
    if (file->tableOnly)
        m_unfitted = file->localisation;
    else
        m_current = file->localisation;
    return rejectedPairsOf(*file, path);
}

Status CTransform::finishLoading()
{
    // Taken out before the fit, so a second call does nothing, even after a fit that failed.
    std::optional<Localisation> loaded = std::exchange(m_unfitted, std::nullopt);
    if (!loaded)
        return Status::ok();
    if (const Status fitted = loaded->Calculate(); !fitted)
        return Status::failure(CLoadStr(Text::LocalisationNotFitted).arg(fitted.message()));
    // Saving writes the settings block too, so at the next opening the file no longer counts as a
    // bare table.
    return change(*loaded);
}

Status CTransform::change(const Localisation& changed)
{
    if (const Status saved = SaveLocFile(changed); !saved)
        return saved;
    m_fileWins = true;
    // The exchange hands over the old localisation while the new one moves in, and WriteRawText
    // then reads the new one from m_current. A change in the grid control or grid similarity alone
    // is saved without a journal entry.
    if (journalledPartDiffers(std::exchange(m_current, changed), changed))
        WriteRawText();
    return Status::ok();
}

// Everything but the grid control returns to its default, the scale to the ground included.
Status CTransform::Reset()
{
    // Journalled even when there was nothing to clear: the journal shows that a reset was asked for.
    const Localisation cleared{.gridControl = m_current.gridControl};
    if (const Status saved = SaveLocFile(cleared); !saved)
        return saved;
    m_fileWins = true;
    m_current = cleared;
    WriteRawText();
    return Status::ok();
}

Status CTransform::ImportLocFile(const QString& path)
{
    Result<LocFile> file = LocFile::read(path);
    if (!file)
        return file.status();
    Localisation& imported = file->localisation;
    // A file without grid control does not wipe out the project's own.
    if (imported.gridControl.empty())
        imported.gridControl = m_current.gridControl;
    // Parameters that the file holds are fitted again too, unless its `calculate` flag is off or
    // it has no control. A failure here leaves m_current untouched.
    if (const Status fitted = imported.Calculate(); !fitted)
        return Status::failure(CLoadStr(Text::LocalisationNotFitted).arg(fitted.message()));
    const Status changed = change(imported);
    return changed ? rejectedPairsOf(*file, path) : changed;
}

Status CTransform::LocaliseOnSinglePoint(const Pnt& local, const GeoPos& position, SinglePointOptions options)
{
    // One pair can fix only a shift: the spread of a single point is 0, so the fit leaves rotation
    // and scale at their defaults.
    Localisation single{.method = Method::Similarity,
                        .control = {{.gnss = position}},
                        .allowPointAdjustment = false,
                        .gridControl = m_current.gridControl};
    takeLocalPoint(single.control.front(), local);
    Status status = single.Calculate();
    if (status && options.rotate) {
        const Result<double> convergence = CGPSPosition::instance().GetConvergence(position);
        // Set after Calculate, which clears the parameters before it fits. The 0 for a failed
        // convergence is not kept, because the status below then stops the change.
        single.similarity.rotation = convergence ? *convergence : 0;
        status = convergence.status();
    }
    if (status && options.scale) {
        single.scale.method = CTransScale::Method::AtGnssPosition;
        status = single.scale.ComputeFactors(position);
    }
    return status ? change(single)
                  : Status::failure(CLoadStr(Text::LocalisationNotFitted).arg(status.message()));
}

std::optional<int> CTransform::AdjustGnssPoints()
{
    JournalBase& journal = JournalBase::instance();
    journal.WriteNote(CLoadStr(Text::AdjustGnssPointsNote));
    // A count of 0 still drops the setup below, as only a missing count means that the journal
    // could not be read.
    const std::optional<int> adjusted = journal.ReprocessGnssPoints();
    // The station and its backsight may have moved under the instrument: it is set up again before it
    // measures.
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find(); adjusted && traverse)
        traverse->dropSetup();
    if (FiguresBase* figures = FiguresBase::find())
        figures->RedrawAll();
    return adjusted;
}

void CTransform::WriteRawText() const
{
    JournalBase& journal = JournalBase::instance();
    // Lives to the end of the function and so spans the notes and both adjustment records.
    const JournalBatch batch;
    for (const QString& note : localisationNotes(m_current))
        journal.WriteNote(note);
    // Under Helmert or no localisation, this record and the vertical one carry the identity.
    const CTransSimilarity similarity = journalled(m_current);
    journal.WriteHorizontalAdjustment({.originNorth = similarity.origin.north,
                                       .originEast = similarity.origin.east,
                                       .shiftNorth = similarity.translation.north,
                                       .shiftEast = similarity.translation.east,
                                       .rotation = similarity.rotation,
                                       .scale = similarity.scale});
    writeVerticalAdjustment();
}

void CTransform::writeVerticalAdjustment() const
{
    const CTransSimilarity similarity = journalled(m_current);
    JournalBase::instance().WriteVerticalAdjustment(
        {.originNorth = similarity.origin.north,
         .originEast = similarity.origin.east,
         .shift = similarity.translation.elev,
         .slopeNorth = similarity.slope.north,
         .slopeEast = similarity.slope.east},
        FormatGeoidLabel(CGPSPosition::jobGeoid(), GeoidLabel::Stored));
}

Status CTransform::ApplyRawControlRecord(const QString& pointName, int use)
{
    enum Use { Neither = 1, Vertical, Horizontal, Both };
    CCtrlPnt* pair = replayedPair(pointName);
    if (!pair)
        return Status::ok();
    // For example, 3 sets horizontal use alone and 4 sets both. A number outside 1 to 4 leaves the
    // flags alone, yet the pair has taken the point's present coordinates and is saved.
    if (use >= Neither && use <= Both) {
        pair->useHorizontal = use == Horizontal || use == Both;
        pair->useVertical = use == Vertical || use == Both;
    }
    return saveReplayed();
}

Status CTransform::ApplyRawPositionRecord(const QString& pointName, Coord3 grid)
{
    CCtrlPnt* pair = replayedPair(pointName);
    if (!pair)
        return Status::ok();
    // When the conversion fails, the pair keeps its former GNSS position and is saved all the
    // same.
    if (const Result<GeoPos> position = CGPSPosition::instance().ConvertToGeodetic(inMetres(grid)))
        pair->gnss = *position;
    return saveReplayed();
}

Status CTransform::ApplyRawHorizontalAdjustment(const HorizontalAdjustment& adjustment)
{
    // Written as a negation so that a scale that is not a number is refused too. Saved, a scale of
    // 0 or less would make LocFile::read reject the file.
    if (m_fileWins || !(adjustment.scale > 0))
        return Status::ok();
    CTransSimilarity& similarity = m_current.similarity;
    similarity.origin = {adjustment.originNorth, adjustment.originEast};
    // The height shift belongs to the vertical record, so it is carried over and the two records
    // may come in either order.
    similarity.translation = {adjustment.shiftNorth, adjustment.shiftEast, similarity.translation.elev};
    similarity.rotation = adjustment.rotation;
    similarity.scale = adjustment.scale;
    return saveReplayed();
}

Status CTransform::ApplyRawVerticalAdjustment(const VerticalAdjustment& adjustment)
{
    if (m_fileWins || (adjustment.shift == 0 && adjustment.slopeNorth == 0 && adjustment.slopeEast == 0))
        return Status::ok();
    m_current.similarity.translation.elev = adjustment.shift;
    m_current.similarity.slope = {adjustment.slopeNorth, adjustment.slopeEast};
    return saveReplayed();
}

Status CTransform::SaveLocFile(const Localisation& localisation) const
{
    return m_writable ? LocFile::write(projectLocFile(), localisation) : m_writable;
}

CCtrlPnt* CTransform::replayedPair(const QString& pointName)
{
    // Null for the callers means there is nothing to do: either the file rules or the project has
    // no such point.
    const std::optional<Pnt> point =
        m_fileWins ? std::nullopt : PointStoreBase::instance().GetPointCoords(pointName);
    if (!point)
        return nullptr;
    // Matching by name lets the control and position records of one point fill the same pair,
    // whichever comes first.
    const auto found = std::ranges::find(m_current.control, pointName, &CCtrlPnt::id);
    CCtrlPnt& pair = found != m_current.control.end() ? *found : m_current.control.emplace_back();
    takeLocalPoint(pair, *point);
    // Points into m_current.control, so it holds only until another pair is added.
    return &pair;
}

Status CTransform::saveReplayed()
{
    // The parameters come from the journal: with `calculate` off, a later Calculate returns early
    // instead of fitting over them. m_fileWins stays false although a file now exists, so that the
    // records still to come are applied as well.
    m_current.method = Method::Similarity;
    m_current.similarity.calculate = false;
    return SaveLocFile(m_current);
}
