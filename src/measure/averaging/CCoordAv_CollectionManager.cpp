/*
 * Keeps a set of observations for each averaged point, sorted by name, and forms mean positions
 * from them. The Restore functions rebuild sets from values handed to them, without dialogs or
 * journal entries. The interactive functions let the user edit a copy of a set in a dialog, and
 * the copy replaces the kept set only when the dialog ends with Ok or Extra; Extra also asks for
 * the mean to be used. Averaging a list of points works on a temporary set that is never kept
 * here.
 */
#include "measure/averaging/CCoordAv_CollectionManager.h"

#include "measure/averaging/CCoordAveragerDlg.h"
#include "measure/averaging/texts.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/points/CSvPnts.h"
#include "platform/base/CPntNames.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CPrompt.h"

#include <algorithm>

namespace {

/// The observation that a stored point is as it stands.
AveragedObservation observationOf(const CgPoint& point)
{
    AveragedObservation observation;
    observation.position = point.getPnt();
    observation.timeStamp = point.timeStamp;
    // Geodetic data is tested first, so a point that has it counts as GNSS even when its role is
    // Measured.
    observation.method = point.HasGeodetic()                  ? ObservationMethod::Gnss
                         : point.role == SurveyRole::Measured ? ObservationMethod::TotalStation
                                                              : ObservationMethod::User;
    // Negative deviations are raised to 0, so the quality never holds one below zero.
    if (point.HasGeodetic()) {
        // Standard deviations of the point's geodetic position, in metres.
        observation.quality.sigmaNorth = std::max(0.0, point.geodetic->latitudeStdDev);
        observation.quality.sigmaEast = std::max(0.0, point.geodetic->longitudeStdDev);
        observation.quality.sigmaHeight = std::max(0.0, point.geodetic->heightStdDev);
        observation.geodetic = *point.geodetic;
    }
    return observation;
}

void journalObservation(const QString& name, int index, const AveragedObservation& observation)
{
    // Without a journal the observation is simply not recorded.
    if (CTDSRaw* journal = CTDSRaw::find())
        journal->WritePointAverage(name, QString::number(index), observation);
}

} // namespace

bool CCoordAv_CollectionManager::HasSet(const QString& pointName) const
{
    return FindByName(pointName) != nullptr;
}

const CCoordAverager* CCoordAv_CollectionManager::FindByName(const QString& pointName) const
{
    // The name must match exactly, and sets without a point are passed over.
    const auto found = std::ranges::find_if(
        m_sets, [&](const CCoordAverager& set) { return set.hasPoint() && set.pointName() == pointName; });
    // This points into m_sets, so look the set up again after anything that may have inserted
    // another.
    return found == m_sets.end() ? nullptr : &*found;
}

CCoordAverager* CCoordAv_CollectionManager::find(const QString& pointName)
{
    // The constness comes only from FindByName; this manager is not const here, so its sets may be
    // changed.
    return const_cast<CCoordAverager*>(FindByName(pointName));
}

CCoordAverager& CCoordAv_CollectionManager::insert(CCoordAverager set)
{
    // Keeps m_sets in the order of CompareNames; a name that compares equal to one already there
    // goes after it. Callers check first that the name has no set, since nothing here rejects a
    // duplicate.
    const auto place = std::ranges::upper_bound(
        m_sets, set.pointName(),
        [](const QString& a, const QString& b) { return CPntNames::CompareNames(a, b) < 0; },
        &CCoordAverager::pointName);
    return *m_sets.insert(place, std::move(set));
}

void CCoordAv_CollectionManager::RestoreObservation(const QString& pointName,
                                                    const AveragedObservation& observation, int index)
{
    if (pointName.isEmpty())
        return;
    AveragedObservation restored = observation;
    // Each restored observation starts as used, whatever the caller passed, so RestoreIncluded has
    // to run afterwards to take effect.
    restored.used = true;
    CCoordAverager* set = find(pointName);
    if (!set) {
        // The index plays no part for a new set: its first observation takes the first place.
        CCoordAverager made(pointName);
        made.FindOrAddObservation(restored);
        insert(std::move(made));
        return;
    }
    // Read again in the same run of the program, the journal names an observation that the set holds already,
    // kept in memory to more decimals than the journal writes or moved by a re-processing since.
    if (index >= 0 && index < set->GetObservationCount()) {
        // The index alone does not prove a match, so time stamp and method must agree too. In a
        // set of two, index 1 is compared here, while -1 or 2 goes straight to
        // FindOrAddObservation. On a match the position takes the restored coordinates, but
        // geodetic data already held stays.
        AveragedObservation& kept = set->observationAt(index);
        if (kept.timeStamp == restored.timeStamp && kept.method == restored.method) {
            kept.position.SetCoords(restored.position.coords());
            if (!kept.geodetic)
                kept.geodetic = restored.geodetic;
            return;
        }
    }
    set->FindOrAddObservation(restored);
}

void CCoordAv_CollectionManager::RestoreGeodetic(const QString& pointName, const Coord3& measured,
                                                 const PointGeodetic& geodetic)
{
    CCoordAverager* set = find(pointName);
    if (!set)
        return;
    // Goes through the whole set, as more than one observation may match the measured position.
    // Those that already have geodetic data are left alone.
    for (int index = 0; index < set->GetObservationCount(); ++index) {
        AveragedObservation& observation = set->observationAt(index);
        if (observation.method == ObservationMethod::Gnss && !observation.geodetic &&
            IsJournalledAt(observation.position, measured))
            observation.geodetic = geodetic;
    }
}

void CCoordAv_CollectionManager::RestoreMovedObservation(const QString& pointName, int index,
                                                         const Coord3& now)
{
    // An unknown point or an index outside the set is ignored. Only the coordinates change; time
    // stamp, method and quality stay.
    if (CCoordAverager* set = find(pointName); set && index >= 0 && index < set->GetObservationCount())
        set->observationAt(index).position.SetCoords(now);
}

void CCoordAv_CollectionManager::RestoreWeighting(const QString& pointName, bool weighted)
{
    if (CCoordAverager* set = find(pointName))
        set->SetWeightingMode(weighted);
}

void CCoordAv_CollectionManager::RestoreIncluded(const QString& pointName, const QList<int>& included)
{
    // The list is complete, not a set of changes: with three observations and {0, 2}, number 1 is
    // switched off, and an empty list switches off all of them.
    if (CCoordAverager* set = find(pointName))
        for (int index = 0; index < set->GetObservationCount(); ++index)
            set->SetObservationUsed(index, included.contains(index));
}

QList<int> CCoordAv_CollectionManager::MoveObservations(const QString& pointName, const MovedPosition& moved)
{
    QList<int> indexes;
    CCoordAverager* set = find(pointName);
    if (!set)
        return indexes;
    for (int index = 0; index < set->GetObservationCount(); ++index) {
        AveragedObservation& observation = set->observationAt(index);
        // The callback returns nothing for a position that should stay. If it moves the first and
        // third of three observations, the result is {0, 2}.
        if (const std::optional<Coord3> now = moved(observation.position)) {
            observation.position.SetCoords(*now);
            indexes << index;
        }
    }
    return indexes;
}

std::optional<AveragedObservation> CCoordAv_CollectionManager::observation(const QString& pointName,
                                                                           int index) const
{
    const CCoordAverager* set = FindByName(pointName);
    const AveragedObservation* found = set ? set->GetObservation(index) : nullptr;
    // Returns a copy, so the caller can keep it while the sets change.
    return found ? std::optional(*found) : std::nullopt;
}

std::optional<Pnt> CCoordAv_CollectionManager::mean(const QString& pointName) const
{
    const CCoordAverager* set = FindByName(pointName);
    if (!set)
        return std::nullopt;
    Pnt mean;
    // The set's own weighting mode picks the calculation. A count of 0 means that no observation
    // went into the mean, and the untouched Pnt must not be passed on.
    const int count = set->GetWeightingMode() ? ComputeAveragedCoordinates(*set, mean)
                                              : ComputeMeanCoordinates(*set, mean, pointName);
    if (count == 0)
        return std::nullopt;
    return mean;
}

std::optional<PointGeodetic> CCoordAv_CollectionManager::meanGeodetic(const QString& pointName) const
{
    const CCoordAverager* set = FindByName(pointName);
    return set ? ComputeMeanGeodetic(*set, set->GetWeightingMode()) : std::nullopt;
}

QStringList CCoordAv_CollectionManager::averagedPointNames() const
{
    QStringList names;
    // The names come out in the order of m_sets, which insert() keeps sorted.
    for (const CCoordAverager& set : m_sets)
        if (set.hasPoint())
            names << set.pointName();
    return names;
}

CCoordAverager* CCoordAv_CollectionManager::GetOrCreateAverager(const QString& pointName)
{
    // A set that exists is returned as it is; the stored point is read and journalled only when a
    // set is first made.
    if (CCoordAverager* set = find(pointName))
        return set;
    const PointStoreBase* points = PointStoreBase::find();
    const CgPoint* point = points ? points->GetPoint(pointName) : nullptr;
    // Without a stored point there is no first observation to average against, so no set is made.
    if (!point)
        return nullptr;
    CCoordAverager set(pointName);
    AveragedObservation stored = observationOf(*point);
    if (CTDSRaw* journal = CTDSRaw::find(); journal && stored.method == ObservationMethod::Gnss)
        if (const std::optional<RawReplay::Quality> quality = journal->GetPointOfInterestStats(pointName);
            quality && quality->found) {
            // The journal's quality covers a range, and its least favourable ends are taken: the
            // fewest satellites and the highest PDOP.
            stored.quality.solution = quality->solution;
            stored.quality.satellites = quality->satellitesMin;
            stored.quality.pdop = quality->pdopMax;
        }
    const AveragedObservation& first = set.FindOrAddObservation(stored);
    // Must come before the move below, because first refers to an observation inside set. A new
    // set holds just this one, hence index 0.
    journalObservation(pointName, 0, first);
    return &insert(std::move(set));
}

bool CCoordAv_CollectionManager::AverageRemeasuredPoint(const QString& pointName,
                                                        const AveragedObservation& observation,
                                                        const std::function<void()>& save)
{
    CCoordAverager* set = GetOrCreateAverager(pointName);
    if (!set)
        return false;
    // The new observation goes into a copy, so cancelling the dialog leaves the kept set without
    // it. A set that was made just above stays, with the stored point as its only observation.
    CCoordAverager copy = *set;
    AveragedObservation added = observation;
    added.position.name = pointName;
    added.used = true;
    copy.FindOrAddObservation(added);

    CCoordAveragerDlg dialog(copy);
    const DialogResult result = dialog.DoModal();
    if (result != DialogResult::Ok && result != DialogResult::Extra)
        return false;
    *find(pointName) = copy;
    // Written only after the user has accepted. Indexes start at 0, so the last of three
    // observations is journalled as 2.
    journalObservation(pointName, copy.GetObservationCount() - 1, copy.observations().back());
    // The caller's save runs before the mean is stored over the point; it may be empty.
    if (save)
        save();
    // The result is ignored on purpose of the return value: the observation has been accepted even
    // if the mean is then not stored.
    if (result == DialogResult::Extra)
        (void)StoreAveragedPoint(copy, dialog.weighted());
    return true;
}

bool CCoordAv_CollectionManager::PickPointToAverage(const Pnt& measured,
                                                    std::function<void(const std::optional<QString>&)> done)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    // True means that the toolbar was shown, not that a point was picked; the choice arrives later
    // through done.
    if (!frame)
        return false;
    // The point measured again is most likely the one that lies nearest.
    const CSvPnts* points = CSvPnts::find();
    // Compares plan positions only, so a difference in height does not affect the proposal. With
    // no point found the proposed name is empty.
    const CgPoint* nearest = points ? points->FindNearestPoint(measured.plan()) : nullptr;
    frame->ShowSelectPointToolbar({.prompt = CLoadStr(Text::AveragePickPoint),
                                   .proposed = nearest ? nearest->name : QString(),
                                   .averagedOnly = false,
                                   .done = std::move(done)});
    return true;
}

bool CCoordAv_CollectionManager::RunPointAveraging(const QString& pointName)
{
    CCoordAverager* set = find(pointName);
    // Unlike AverageRemeasuredPoint, this does not make a missing set but tells the user and
    // stops.
    if (!set) {
        CPrompt().ShowMessage(CLoadStr(Text::AverageNoSet).arg(pointName));
        return false;
    }
    CCoordAverager copy = *set;
    CCoordAveragerDlg dialog(copy);
    const DialogResult result = dialog.DoModal();
    if (result != DialogResult::Ok && result != DialogResult::Extra)
        return false;
    *set = copy;
    if (result == DialogResult::Extra)
        (void)StoreAveragedPoint(copy, dialog.weighted());
    return true;
}

std::optional<Pnt> CCoordAv_CollectionManager::reviewAverage(const QString& pointName)
{
    CCoordAverager* set = find(pointName);
    if (!set) {
        CPrompt().ShowMessage(CLoadStr(Text::AverageNoSet).arg(pointName));
        return std::nullopt;
    }
    CCoordAverager copy = *set;
    CCoordAveragerDlg dialog(copy);
    const DialogResult result = dialog.DoModal();
    if (result != DialogResult::Ok && result != DialogResult::Extra)
        return std::nullopt;
    *set = copy;
    // Ok keeps the edits yet returns nothing, so an empty result does not mean that the dialog was
    // cancelled. With Extra the mean goes to the caller, and nothing is stored here.
    if (result != DialogResult::Extra)
        return std::nullopt;
    return dialog.mean();
}

void CCoordAv_CollectionManager::averagePoints(const QStringList& pointNames,
                                               const std::function<bool(Pnt&)>& store)
{
    const PointStoreBase* points = PointStoreBase::find();
    if (!points)
        return;
    // This set has no point name and stays outside m_sets. Names without a stored point are
    // skipped.
    CCoordAverager set;
    for (const QString& name : pointNames)
        if (const CgPoint* point = points->GetPoint(name)) {
            AveragedObservation observation;
            observation.position = point->getPnt();
            observation.timeStamp = point->timeStamp;
            set.FindOrAddObservation(observation);
        }
    CCoordAveragerDlg dialog(set);
    if (dialog.DoModal() != DialogResult::Ok)
        return;
    Pnt mean;
    const TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    // The count is tested first, so store never sees a mean formed from no observations. It gets
    // the mean by reference and may change it, and the journal then records the changed values.
    if (ComputeMeanCoordinates(set, mean, traverse ? traverse->GetNextPointId() : QString()) == 0 ||
        !store(mean))
        return;
    AveragingRecord record{.weighted = false, .observations = set.observations()};
    if (JournalBase* journal = JournalBase::find())
        journal->WriteCoordinateAveraging(mean, record);
    if (MapViewBase* map = MapViewBase::find())
        map->UpdateDisplay();
}

bool CCoordAv_CollectionManager::StoreAveragedPoint(const CCoordAverager& set, bool weighted)
{
    Pnt mean;
    const int count = weighted ? ComputeAveragedCoordinates(set, mean) : ComputeMeanCoordinates(set, mean);
    PointStoreBase* points = PointStoreBase::find();
    // The point must still exist, because its stored coordinates are the base that the mean is
    // written over.
    const std::optional<Pnt> stored = points ? points->GetPointCoords(set.pointName()) : std::nullopt;
    if (count == 0 || !stored) {
        CPrompt().ShowMessage(Text::AverageNotFormed);
        return false;
    }
    // Starting from the stored point keeps whatever the mean does not supply. If the mean has no
    // elevation and the stored one is 102.40, the point stays at 102.40.
    Pnt averaged = *stored;
    averaged.north = mean.north;
    averaged.east = mean.east;
    if (defined(mean.elev))
        averaged.elev = mean.elev;
    // If the point is not stored, the function leaves before the geodetic position, the journal
    // and the map are touched.
    if (!CDlgEditPnts().EditStorePoint(averaged, StoreFlag::Calculated | StoreFlag::KeepNameAndCode))
        return false;
    // The latitude and longitude were those of one observation: an average of GNSS observations takes the
    // mean of where they were measured, anything else keeps none.
    if (const std::optional<PointGeodetic> geodetic = ComputeMeanGeodetic(set, weighted))
        (void)points->SetGeodetic(averaged.name, *geodetic);
    else
        (void)points->ClearGeodetic(averaged.name);
    AveragingRecord record{.pointName = set.pointName(), .weighted = set.GetWeightingMode()};
    // Observations that are switched off are left out: with three in the set and one off, the
    // record lists two.
    for (const AveragedObservation& observation : set.observations())
        if (observation.used)
            record.observations.push_back(observation);
    if (JournalBase* journal = JournalBase::find())
        journal->WriteCoordinateAveraging(averaged, record);
    if (MapViewBase* map = MapViewBase::find())
        map->UpdateDisplay();
    return true;
}
