#include "raw/replay/RawReplay.h"

#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "platform/base/CPntNames.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "raw/journal/RawAngle.h"
#include "raw/replay/texts.h"
#include "services/CTYBaseApp.h"
#include "services/PointAveragingBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"

#include <QSet>

#include <array>
#include <cmath>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kLowMemoryKB = 1024.0;

/// The index of the name field of the records that store a point, or 0.
qsizetype storedNameField(QStringView code)
{
    if (code == u"SP" || code == u"OC" || code == u"GS" || code == u"GK" || code == u"AP")
        return 1;
    if (code == u"SS" || code == u"TR" || code == u"OB" || code == u"SK")
        return 2;
    return 0;
}

/// Whether a record that begins so, in a run that stores nothing, does no more than name the last point.
bool onlyNamesAPoint(QByteArrayView start)
{
    return start == "SP," || start == "OC," || start == "AP," || start == "SS,";
}

/// The progress window moves on after this many records: asking the clock at every record would cost more
/// than the record.
constexpr qsizetype kRecordsPerStep = 64;

bool isDerived(SurveyType status)
{
    return status == SurveyType::Computed || status == SurveyType::Adjusted;
}

/// A point stored again stays on its curve, and keeps its status unless the store gives it one or the point
/// is a new one of the same name.
void keepShape(const CgPoint& existing, StoreOptions& options, bool keepStatus = true)
{
    if (existing.pointGeometry == PointGeometry::Curve)
        options.lineMode = FigureLineMode::Spline;
    if (keepStatus && options.surveyType == SurveyType::None)
        options.surveyType = existing.pntSurv;
}

/// The AP record that puts a point where a re-processing moved it.
QString adjustedPointRecord(const Pnt& moved)
{
    return u"AP,PN"_s + moved.name + u",N "_s + formatFixed(moved.north, 4) + u",E "_s +
           formatFixed(moved.east, 4) + u",EL"_s + formatFixed(moved.elev, 4) + u",--"_s + moved.desc;
}

/// The note that puts observation `index` of an averaged point where a re-processing moved it. Its PA record
/// keeps where the observation was measured, which the other readers of the journal rely on.
const QString kMovedObservation = u"Averaged observation moved"_s;

QString movedObservationNote(const QString& name, int index, const Pnt& now)
{
    return u"--"_s + kMovedObservation + u",PN"_s + name + u",TI"_s + QString::number(index) + u",N "_s +
           formatFixed(now.north, 4) + u",E "_s + formatFixed(now.east, 4) + u",EL"_s +
           formatFixed(now.elev, 4);
}

} // namespace

struct RawReplay::Handler {
    std::array<QStringView, 4> codes;
    bool (*when)(const RawReplay&);
    void (RawReplay::*run)(RawLine&);

    [[nodiscard]] bool handles(QStringView code) const
    {
        // Every record passes most rows: their first letter turns it away without a full comparison.
        return std::ranges::any_of(codes, [&](QStringView c) {
            return c.size() == code.size() && !c.isEmpty() && c[0] == code[0] && c == code;
        });
    }
};

namespace {

bool always(const RawReplay&)
{
    return true;
}

} // namespace

// In this order: the first row whose code and condition hold takes the record.
const RawReplay::Handler RawReplay::kHandlers[] = {
    {{u"JB"}, always, &RawReplay::onJob},
    {{u"MO"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onMode},
    {{u"CS"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onCoordSys},
    {{u"EP", u"BP"}, always, &RawReplay::onGeodetic},
    {{u"GO"}, always, &RawReplay::onGnssOffset},
    {{u"GS", u"GK"}, [](const RawReplay& r) { return r.m_gnssReprocess; }, &RawReplay::onGnssReprocess},
    {{u"SP", u"OC", u"GS", u"AP"},
     [](const RawReplay& r) { return r.stateRecords() && !r.m_pointOfInterestMode; },
     &RawReplay::onPoint},
    {{u"GS"}, [](const RawReplay& r) { return r.m_pointOfInterestMode; }, &RawReplay::onPointQuality},
    {{u"DP"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onDelete},
    {{u"BK"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onBacksight},
    {{u"BR"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onBacksightReading},
    {{u"LS"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onLineOfSight},
    {{u"HA"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onHorizontalAdjustment},
    {{u"VA"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onVerticalAdjustment},
    {{u"CT"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onControlPoint},
    {{u"RP"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onReferencePoint},
    {{u"SS"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onSideshot},
    {{u"TR"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onTraverse},
    {{u"OB"}, [](const RawReplay& r) { return r.stateRecords(); }, &RawReplay::onAzimuthShot},
    {{u"SC"}, [](const RawReplay& r) { return r.m_hexmlFeed; }, &RawReplay::onScan},
    {{u"--"}, always, &RawReplay::onNote},
    {{u"PA"}, always, &RawReplay::onAverage},
};

RawReplay::RawReplay(CTDSRaw& raw, ReplayMode mode)
    : m_raw(raw), m_instrumentHeight(raw.m_instrumentHeight), m_targetHeight(raw.m_targetHeight)
{
    m_recompute = mode == ReplayMode::Recompute || mode == ReplayMode::RecomputeOverwrite;
    m_overwrite = mode == ReplayMode::RecomputeOverwrite;
    m_gnssReprocess = mode == ReplayMode::GnssReprocess;
    m_pointOfInterestMode = mode == ReplayMode::PointQuality;
    m_collectNames = mode == ReplayMode::PointQuality || mode == ReplayMode::ReferencedNames;
    m_hexmlFeed = mode == ReplayMode::HexmlFeed;
}

bool RawReplay::CheckLine(CTDSRaw& raw, QStringView line)
{
    RawReplay replay(raw, ReplayMode::Restore);
    replay.m_applied = false;
    return replay.ProcessRecord(line.toString());
}

void RawReplay::scanLaterStores(const RawRecords& lines)
{
    m_lastStore.clear();
    // Only a deleted point asks whether it is stored again later, so only those are looked for.
    // A record whose code is plain ASCII in the file is passed over unread unless its code is wanted.
    QSet<QString> deleted;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const QByteArrayView start = lines.plainStart(i, 3); !start.isNull() && start != "DP,")
            continue;
        if (const QString line = lines[i]; line.startsWith(u"DP,"))
            deleted.insert(RawLine(line).text(1, u"PN").trimmed());
    }
    if (deleted.isEmpty())
        return;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const QByteArrayView start = lines.plainStart(i, 2); !start.isNull()) {
            std::array<char16_t, 2> code{};
            std::copy(start.begin(), start.end(), code.begin());
            if (storedNameField(QStringView(code.data(), start.size())) == 0)
                continue;
        }
        const QString line = lines[i];
        const qsizetype field = storedNameField(line.left(2));
        if (field == 0 || (line.size() > 2 && line[2] != u','))
            continue;
        RawLine parsed(line);
        const QString name = parsed.text(field, {}).trimmed();
        if (deleted.contains(name))
            m_lastStore[name] = i;
    }
}

RawReplay::Outcome RawReplay::Run(const RawRecords& lines, CProgressWnd* progress)
{
    if (m_recompute) {
        scanLaterStores(lines);
        if (auto* store = CSvPnts::find())
            store->pointSet().ClearMarks();
    }
    auto* traverse = TraverseCtrlBase::find();
    const PointBatch batch;
    for (int pass = 0; pass < 2; ++pass) {
        m_secondPass = pass == 1;
        m_deletedInPlace.clear();
        if (traverse && !m_gnssReprocess)
            traverse->GetTscStat().traverse.ResetTraverseStatistics();
        if (progress) {
            progress->SetText(m_gnssReprocess ? Text::ReplayGnss
                              : m_secondPass  ? Text::ReplaySecondPass
                                              : Text::ReplayFirstPass);
            progress->SetRange(0, lines.size(), kRecordsPerStep);
            progress->SetPos(0);
        }
        // Every twentieth of the journal, a long run makes sure that memory lasts.
        const qsizetype checkEvery = std::max<qsizetype>(1, lines.size() / 20);
        auto* app = progress ? CTYBaseApp::find() : nullptr;
        for (m_lineIndex = 0; m_lineIndex < lines.size(); ++m_lineIndex) {
            // Of the records that only name a point, the last one read decides; the latest is read at the
            // end of the run, unless a record after it named a point itself.
            // The record after an averaging block stores the averaged point: it is read whole.
            if (namesOnly() && m_averaging.name.isEmpty() &&
                onlyNamesAPoint(lines.plainStart(m_lineIndex, 3)))
                m_namingLine = m_lineIndex;
            else
                ProcessRecord(lines[m_lineIndex]);
            if (!progress)
                continue;
            if (m_lineIndex % kRecordsPerStep == kRecordsPerStep - 1)
                progress->step();
            if (app && m_lineIndex % checkEvery == checkEvery - 1)
                app->CheckLowMemory(kLowMemoryKB, true);
        }
        if (!m_secondPassNeeded || !m_recompute)
            break;
    }
    if (m_namingLine >= 0) {
        m_lineIndex = m_namingLine;
        ProcessRecord(lines[m_lineIndex]);
    }
    m_raw.m_instrumentHeight = m_instrumentHeight;
    m_raw.m_targetHeight = m_targetHeight;
    // A run that only gathers names passes over most of the points it meets: the numbering stays as it is.
    if (stateRecords() && !m_collectNames)
        UpdateNextPointName();
    if (m_gnssReprocess)
        appendMovedAverages();
    for (const QString& record : std::as_const(m_appended))
        m_raw.WriteRawLine(record);
    m_outcome.pointsComputed = static_cast<int>(m_computed.size());
    m_outcome.gnssPointsConverted = static_cast<int>(m_converted.size());
    return m_outcome;
}

void RawReplay::setLastPointName(const QString& name)
{
    m_outcome.lastPointName = name;
    m_namingLine = -1;
}

void RawReplay::UpdateNextPointName() const
{
    auto* traverse = TraverseCtrlBase::find();
    const auto* settings = ProgramSettings::find();
    if (!traverse || m_outcome.lastPointName.isEmpty())
        return;
    // Below the automatic ids, numbering starts at the lowest of them.
    const QString lowest = settings ? settings->pointIdRangeMin : QString();
    const bool below = !lowest.isEmpty() && CPntNames::CompareNames(m_outcome.lastPointName, lowest) < 0;
    traverse->SetNextPointId(below ? lowest : m_outcome.lastPointName);
}

bool RawReplay::ProcessRecord(const QString& text)
{
    RawLine line(text);
    // An averaging block is its heading and the residual notes straight after it, then the averaged point.
    m_averagedPoint.clear();
    if (line.code() != u"--") {
        m_averagedPoint = m_averaging.name;
        m_averaging = {};
    }
    for (const Handler& handler : kHandlers) {
        if (handler.handles(line.code()) && handler.when(*this)) {
            (this->*handler.run)(line);
            return line.ok();
        }
    }
    return true;
}

std::optional<double> RawReplay::angle(RawLine& line, qsizetype index, QStringView code)
{
    const std::optional<double> degrees = m_raw.ParseAngle(line.view(index, code));
    if (!degrees)
        line.fail();
    return degrees;
}

Pnt RawReplay::pointOf(RawLine& line)
{
    Pnt point{.name = line.text(1, {}).trimmed()};
    point.north = line.number(2, u"N ").value_or(kUndefined);
    point.east = line.number(3, u"E ").value_or(kUndefined);
    point.elev = line.number(4, u"EL").value_or(kUndefined);
    point.desc = line.text(5, u"--");
    return point;
}

bool RawReplay::measuredByGnss(const QString& name)
{
    const auto* store = CSvPnts::find();
    const CgPoint* point = store ? store->GetPoint(name.trimmed()) : nullptr;
    return point && point->geodetic && point->role == SurveyRole::Measured;
}

void RawReplay::StoreProcessedPoint(Pnt point, bool computed, bool adjusted, int role, bool keepKind)
{
    auto* store = CSvPnts::find();
    if (!m_recompute || !m_applied || !store)
        return;
    point.name = point.name.trimmed();
    point.note.clear();
    StoreOptions options{
        .allowUpdate = true, .role = static_cast<SurveyRole>(role), .lookup = LookupMode::Exact};
    const SurveyType given = computed   ? SurveyType::Computed
                             : adjusted ? SurveyType::Adjusted
                                        : SurveyType::None;
    options.surveyType = keepKind ? SurveyType::None : given;
    CgPointsTY& points = store->pointSet();
    if (const CgPoint* existing = points.LookupFrom(m_storeHint, point.name)) {
        // A point that the journal deleted before this record is a new one here, whatever the old one was;
        // only its deletion was left out.
        const bool deleted = m_deletedInPlace.remove(point.name);
        // Only what this run has stored decides: a status of an earlier run may come from records that the
        // journal no longer holds. A point that this run has not stored yet has None.
        const auto status = static_cast<SurveyType>(points.mark(*existing));
        const bool derived = isDerived(status);
        // A point that this run stored is the journal's own: what the journal records of it later applies,
        // also where the run keeps the points it found.
        const bool replaces = m_overwrite || m_computed.contains(point.name);
        // What the first pass adjusted stays adjusted in the second, also where the journal deleted the
        // point and stored it again before it was adjusted.
        const bool keptAdjusted = m_secondPass && status == SurveyType::Adjusted;
        if ((!deleted || keptAdjusted) && (!replaces || (derived && !computed && !adjusted) ||
                                           (status == SurveyType::Adjusted && computed)))
            return;
        keepShape(*existing, options, !deleted);
        // A recompute mostly finds what is stored already; writing it again would only cost time. The
        // description compared is the one that the point shows.
        const QString& shownDesc = existing->code.isEmpty() ? existing->desc : existing->code;
        if (existing->coords() == point.coords() && shownDesc == point.desc &&
            existing->pntSurv == options.surveyType &&
            (options.role == SurveyRole::None || existing->role == options.role)) {
            points.setMark(*existing, static_cast<quint8>(given));
            m_computed.insert(point.name);
            return;
        }
        point.note = existing->note;
    }
    if (!store->StorePoint(point, options))
        return;
    if (const CgPoint* stored = points.LookupFrom(m_storeHint, point.name))
        points.setMark(*stored, static_cast<quint8>(given));
    m_computed.insert(point.name);
}

void RawReplay::AppendReferencedName(RawLine& line, qsizetype index, QStringView code)
{
    if (!m_collectNames || !line.has(index, code))
        return;
    const QString name = line.text(index, code);
    if (!name.isEmpty())
        m_outcome.referencedNames << name;
}

// Job, units, coordinate system and localisation

void RawReplay::onJob(RawLine& line)
{
    if (m_hexmlFeed)
        feedSurvey(line);
    if (!m_raw.m_jobDate.isEmpty() || !m_applied)
        return;
    m_raw.m_jobDate = line.text(2, u"DT");
    m_raw.m_jobTime = line.text(3, u"TM");
}

void RawReplay::onMode(RawLine& line)
{
    const std::optional<int> direction = line.integer(1, u"AD");
    const std::optional<int> length = line.integer(2, u"UN");
    const std::optional<double> scale = line.number(3, u"SF");
    const std::optional<int> curvature = line.integer(4, u"EC");
    const std::optional<int> angleCode = line.integer(6, u"AU");
    auto* utility = CSurveyUtility::find();
    if (!m_applied || !utility)
        return;
    UnitSettings& units = utility->project;
    if (direction)
        units.direction = *direction == 1   ? DirectionFormat::SouthAzimuth
                          : *direction == 2 ? DirectionFormat::Bearing
                                            : DirectionFormat::NorthAzimuth;
    // A record that cannot be read leaves the unit alone; a variant of the recorded unit is kept.
    if (length) {
        const UnitLength recorded = *length == 0   ? UnitLength::Foot
                                    : *length == 2 ? UnitLength::UsFoot
                                                   : UnitLength::Metre;
        if (SurveyUnits::GetUnitLenBase(units.length) != recorded)
            units.length = recorded;
    }
    if (angleCode) {
        const UnitAngle recorded = *angleCode == 1   ? UnitAngle::Gon
                                   : *angleCode == 2 ? UnitAngle::Radian
                                                     : UnitAngle::DegMinSec;
        const bool sameForm = isDegreeForm(recorded) ? isDegreeForm(units.angle) : units.angle == recorded;
        if (!sameForm)
            units.angle = recorded;
    }
    // The record holds six decimals: a scale that agrees with them is the project's own, unrounded.
    if (scale && std::abs(*scale - units.scaleFactor) >= 0.5e-6)
        units.scaleFactor = *scale;
    if (curvature)
        units.curvatureRefraction = *curvature != 0;
}

void RawReplay::onCoordSys(RawLine& line)
{
    const QString name = line.text(3, u"ZN");
    if (auto* settings = ProgramSettings::find(); m_applied && settings && line.ok())
        settings->jobCoordSys = name;
}

void RawReplay::onHorizontalAdjustment(RawLine& line)
{
    HorizontalAdjustment adjustment{.originNorth = line.number(1, u"N ").value_or(0),
                                    .originEast = line.number(2, u"E ").value_or(0),
                                    .shiftNorth = line.number(3, u"TH").value_or(0),
                                    .shiftEast = line.number(4, u"TE").value_or(0),
                                    .rotation = line.number(5, u"RT").value_or(0),
                                    .scale = line.number(6, u"SC").value_or(1)};
    if (auto* transform = CTransform::find(); m_applied && transform)
        (void)transform->ApplyRawHorizontalAdjustment(adjustment);
}

void RawReplay::onVerticalAdjustment(RawLine& line)
{
    VerticalAdjustment adjustment{.shift = line.number(4, u"LZ").value_or(0),
                                  .slopeNorth = line.number(5, u"SO").value_or(0),
                                  .slopeEast = line.number(6, u"SA").value_or(0)};
    const QString geoid = line.text(7, u"GN");
    if (!m_applied)
        return;
    if (auto* transform = CTransform::find())
        (void)transform->ApplyRawVerticalAdjustment(adjustment);
    if (auto* settings = ProgramSettings::find()) {
        const GeoidChoice choice = ParseGeoidLabel(geoid);
        settings->jobGeoidKind = choice.kind;
        settings->jobGeoidName = choice.name;
    }
}

void RawReplay::onControlPoint(RawLine& line)
{
    const QString name = line.text(1, u"PN");
    const std::optional<int> use = line.integer(2, u"DM");
    if (auto* transform = CTransform::find(); m_applied && transform && use)
        (void)transform->ApplyRawControlRecord(name, *use);
}

void RawReplay::onReferencePoint(RawLine& line)
{
    const QString name = line.text(1, u"PN");
    const Coord3 grid{line.number(2, u"N ").value_or(kUndefined), line.number(3, u"E ").value_or(kUndefined),
                      line.number(4, u"EL").value_or(kUndefined)};
    if (auto* transform = CTransform::find(); m_applied && transform && line.ok())
        (void)transform->ApplyRawPositionRecord(name, grid);
}

// GNSS

void RawReplay::onGeodetic(RawLine& line)
{
    const QString latitudeText = line.text(2, u"LA");
    std::optional<double> latitude = parseDouble(latitudeText);
    std::optional<double> longitude = line.number(3, u"LN");
    const std::optional<double> height = line.number(4, u"HT");
    if (!latitude)
        line.fail();
    const qsizetype point = latitudeText.indexOf(u'.');
    if (latitude && longitude && height && (point < 0 || latitudeText.size() - point - 1 != 11)) {
        // Written by hand or by an older program: an angle in the project's unit.
        latitude = m_raw.ParseAngle(latitudeText);
        longitude = m_raw.ParseAngle(line.text(3, u"LN"));
    }
    m_geodetic.latitude = latitude.value_or(kUndefined);
    m_geodetic.longitude = longitude.value_or(kUndefined);
    m_geodetic.height = height.value_or(kUndefined);
    if (line.code() == u"BP") {
        // A base position says nothing of its precision: the rover epoch before it must not lend it its own.
        m_geodetic.sigmaNorth = m_geodetic.sigmaEast = m_geodetic.sigmaVertical = kUndefined;
    } else if (line.code() == u"EP") {
        if (line.has(5, u"RH")) {
            m_geodetic.sigmaNorth = m_geodetic.sigmaEast = line.number(5, u"RH").value_or(kUndefined);
            m_geodetic.sigmaVertical = line.number(6, u"RV").value_or(kUndefined);
        } else {
            m_geodetic.sigmaNorth = line.number(5, u"RN").value_or(kUndefined);
            m_geodetic.sigmaEast = line.number(6, u"RE").value_or(kUndefined);
            m_geodetic.sigmaVertical = line.number(7, u"RV").value_or(kUndefined);
        }
    }
    if (!m_gnssReprocess)
        return;
    m_gnssPosition = Pnt{};
    auto* position = CGPSPosition::find();
    auto* transform = CTransform::find();
    const CSurveyUtility& utility = GetUtility();
    if (!position || !transform || !defined(m_geodetic.latitude, m_geodetic.longitude, m_geodetic.height))
        return;
    const Result<Coord3> grid = position->ConvertToGrid(
        {m_geodetic.latitude, m_geodetic.longitude, utility.toMetres(m_geodetic.height)});
    if (!grid)
        return;
    const Coord3 local = transform->TransformGrid(
        {utility.fromMetres(grid->north), utility.fromMetres(grid->east), utility.fromMetres(grid->elev)});
    m_gnssPosition.SetCoords(local);
}

void RawReplay::onGnssOffset(RawLine& line)
{
    const std::optional<double> azimuth = angle(line, 2, u"AZ");
    const std::optional<double> zenith = angle(line, 3, u"ZE");
    const double slope = line.number(4, u"SD").value_or(0);
    const double instrument = line.number(5, u"HI").value_or(0);
    const double target = line.number(6, u"HR").value_or(0);
    if (!m_gnssReprocess || !defined(m_gnssPosition.north, m_gnssPosition.east, m_gnssPosition.elev) ||
        !azimuth || !zenith)
        return;
    const double horizontal = slope * std::sin(*zenith * kDegreesToRadians);
    const double vertical = slope * std::cos(*zenith * kDegreesToRadians);
    m_gnssPosition.north += horizontal * std::cos(*azimuth * kDegreesToRadians);
    m_gnssPosition.east += horizontal * std::sin(*azimuth * kDegreesToRadians);
    m_gnssPosition.elev += instrument - target + vertical;
}

void RawReplay::onGnssReprocess(RawLine& line)
{
    const Pnt recorded = pointOf(line);
    auto* store = CSvPnts::find();
    // Only the points that the project still holds move: a deleted or unnamed one must not come back.
    const CgPoint* stored = store && !recorded.name.isEmpty() ? store->GetPoint(recorded.name) : nullptr;
    if (!m_applied || !stored)
        return;
    if (line.code() == u"GS")
        noteGnssShot(recorded);
    if (!defined(m_gnssPosition.north, m_gnssPosition.east)) {
        m_appended << u"--"_s + CLoadStr(Text::GnssPointNotConverted).arg(recorded.name);
        m_outcome.problemsNoted = true;
        return;
    }
    Pnt moved = stored->getPnt();
    moved.SetCoords(m_gnssPosition.coords());
    if (!m_converted.contains(moved.name))
        m_convertedOrder << moved.name;
    m_converted.insert(moved.name);
    m_convertedShots[moved.name].append({recorded.coords(), moved.coords()});
    m_appended << adjustedPointRecord(moved);
}

void RawReplay::appendMovedAverages()
{
    auto* averaging = PointAveragingBase::find();
    auto* store = CSvPnts::find();
    if (!averaging || !store)
        return;
    for (const QString& name : std::as_const(m_convertedOrder)) {
        const CgPoint* stored = averaging->HasSet(name) ? store->GetPoint(name) : nullptr;
        if (!stored)
            continue;
        const QList<std::pair<Coord3, Coord3>>& shots = m_convertedShots[name];
        // The run has put each observation of the set back where its PA record says it was measured: that
        // is where the journal recorded its shot.
        const auto moved = [&](const Pnt& observed) -> std::optional<Coord3> {
            for (const auto& [recorded, now] : shots)
                if (IsJournalledAt(observed, recorded))
                    return now;
            return std::nullopt;
        };
        for (const int index : averaging->MoveObservations(name, moved))
            if (const std::optional<AveragedObservation> observation = averaging->observation(name, index))
                m_appended << movedObservationNote(name, index, observation->position);
        const std::optional<Pnt> mean = averaging->mean(name);
        if (!mean)
            continue;
        Pnt averaged = stored->getPnt();
        averaged.SetCoords(mean->coords());
        m_appended << adjustedPointRecord(averaged);
    }
}

void RawReplay::noteGnssShot(const Pnt& recorded)
{
    const std::optional<PointGeodetic> geodetic = epochGeodetic();
    if (!m_applied || !geodetic || recorded.name.isEmpty())
        return;
    m_gnssShots[recorded.name].append({recorded.coords(), *geodetic});
    // An observation's PA record is written before its shot when the observation was averaged at once.
    if (auto* averaging = PointAveragingBase::find(); averaging && averaging->HasSet(recorded.name))
        averaging->RestoreGeodetic(recorded.name, recorded.coords(), *geodetic);
}

std::optional<PointGeodetic> RawReplay::epochGeodetic() const
{
    if (!defined(m_geodetic.latitude, m_geodetic.longitude))
        return std::nullopt;
    const CSurveyUtility& utility = GetUtility();
    const auto metres = [&](double value) { return defined(value) ? utility.toMetres(value) : kUndefined; };
    return PointGeodetic{.latitude = m_geodetic.latitude,
                         .longitude = m_geodetic.longitude,
                         .height = metres(m_geodetic.height),
                         .latitudeStdDev = metres(m_geodetic.sigmaNorth),
                         .longitudeStdDev = metres(m_geodetic.sigmaEast),
                         .heightStdDev = metres(m_geodetic.sigmaVertical)};
}

void RawReplay::onPointQuality(RawLine& line)
{
    const Pnt point = pointOf(line);
    if (point.name == m_pointOfInterest) {
        m_quality = m_last;
        m_quality.found = true;
    }
    // The note before a GNSS point is that point's: a point stored without one, as a base is, has none.
    m_last = {};
}

// Points and shots

void RawReplay::onPoint(RawLine& line)
{
    // Only a recompute stores the point: a run that otherwise applies the journal, as opening a project
    // does, needs its name alone. A run that only checks the line reads every field.
    const bool stores = m_recompute || !m_applied;
    const QString& code = line.code();
    // A GNSS shot's position tells which observations of an averaged point it was.
    const bool gnssShot = code == u"GS" && m_applied;
    const Pnt point = stores || gnssShot ? pointOf(line) : Pnt{.name = line.text(1, {}).trimmed()};
    setLastPointName(point.name);
    if (code == u"AP") {
        const bool firstPass = !m_secondPass;
        if (firstPass && m_applied)
            m_secondPassNeeded = true;
        // A GNSS point moved by another localisation is still the point that the receiver measured.
        const bool gnss = measuredByGnss(point.name);
        StoreProcessedPoint(point, false, firstPass,
                            static_cast<int>(gnss ? SurveyRole::None : SurveyRole::Calculated), gnss);
        return;
    }
    // A set-up names the point it stands on: one the store holds, measured or entered, stays what it is; a
    // station that only the set-up gives is entered for it.
    const auto* store = CSvPnts::find();
    const bool known = code == u"OC" && store && store->GetPoint(point.name.trimmed());
    const SurveyRole role = code == u"GS" ? SurveyRole::Measured
                            : known       ? SurveyRole::None
                                          : SurveyRole::Entered;
    StoreProcessedPoint(point, false, false, static_cast<int>(role));
    if (code == u"OC" && m_hexmlFeed)
        feedSurvey(line);
    if (gnssShot) {
        SetPointGeodetic(point.name);
        noteGnssShot(point);
    }
    if (code == u"SP" && m_applied && !m_averagedPoint.isEmpty() && point.name == m_averagedPoint)
        RestoreAveragedGeodetic(point.name);
}

void RawReplay::RestoreAveragedGeodetic(const QString& name)
{
    // Its GNSS shots gave the point the position of the last of them: stored as their average, it was
    // given the mean of where they were measured.
    const auto* averaging = PointAveragingBase::find();
    auto* store = CSvPnts::find();
    const CgPoint* stored = store ? store->GetPoint(name) : nullptr;
    const std::optional<PointGeodetic> mean = averaging ? averaging->meanGeodetic(name) : std::nullopt;
    if (stored && mean && (!stored->geodetic || *stored->geodetic != *mean))
        (void)store->SetGeodetic(name, *mean);
}

void RawReplay::SetPointGeodetic(const QString& name)
{
    auto* store = CSvPnts::find();
    const CgPoint* stored = store ? store->GetPoint(name) : nullptr;
    const std::optional<PointGeodetic> geodetic = epochGeodetic();
    if (!stored || !geodetic)
        return;
    Pnt same = stored->getPnt();
    same.name = stored->name;
    StoreOptions options{.allowUpdate = true, .updateSurface = false, .lookup = LookupMode::Exact};
    keepShape(*stored, options);
    options.geodetic = geodetic;
    if (!stored->geodetic || *stored->geodetic != *options.geodetic)
        store->StorePoint(same, options);
}

void RawReplay::onDelete(RawLine& line)
{
    const QString name = line.text(1, u"PN").trimmed();
    auto* store = CSvPnts::find();
    if (!m_applied || !m_recompute || !store || !store->GetPoint(name))
        return;
    // The point is stored again further on: deleting it now would only lose its note and attachments. The
    // record that stores it next stores a new point all the same.
    if (m_lastStore.value(name, -1) > m_lineIndex) {
        m_deletedInPlace.insert(name);
        return;
    }
    m_deletedInPlace.remove(name);
    if (store->DeletePoint(name))
        m_computed.remove(name);
}

RawReplay::ShotRecord RawReplay::readShot(RawLine& line, QStringView horizontalCode)
{
    const std::optional<double> horizontal = angle(line, 3, horizontalCode);
    const std::optional<double> zenith = angle(line, 4, u"ZE");
    const std::optional<double> slope = line.number(5, u"SD");
    return {.name = line.text(2, u"FP"),
            .desc = line.text(6, u"--"),
            .shot = {.horizontal = horizontal.value_or(kUndefined),
                     .zenith = zenith.value_or(kUndefined),
                     .slope = slope.value_or(kUndefined),
                     .targetHeight = defined(m_targetHeight) ? m_targetHeight : 0}};
}

bool RawReplay::StoreReducedShot(const ShotRecord& record)
{
    auto* driver = TotalStationBase::find();
    const std::optional<Pnt> reduced = driver ? driver->ReduceShot(record.shot, m_applied) : std::nullopt;
    setLastPointName(record.name);
    if (!reduced) {
        // A point without coordinates would replace the one that the project holds.
        if (m_applied && m_recompute)
            m_outcome.problemsNoted = true;
        return false;
    }
    Pnt point = *reduced;
    point.name = record.name;
    point.desc = record.desc;
    StoreProcessedPoint(point, true, false, static_cast<int>(SurveyRole::Measured));
    return true;
}

void RawReplay::onSideshot(RawLine& line)
{
    // A run that stores nothing needs no more than the name: side shots are most of a journal, and reading
    // their angles would be most of the work.
    if (m_recompute || !m_applied)
        StoreReducedShot(readShot(line, u"AR"));
    else if (m_collectNames)
        AppendReferencedName(line, 2, u"FP");
    else
        setLastPointName(line.text(2, u"FP"));
}

void RawReplay::onTraverse(RawLine& line)
{
    const QString occupiedName = line.text(1, u"OP");
    const ShotRecord record = readShot(line, u"AR");
    const QString& name = record.name;
    auto* store = CSvPnts::find();
    const Pnt occupied =
        store ? store->GetPointCoords(occupiedName).value_or(Pnt{.name = occupiedName}) : Pnt{};
    StoreReducedShot(record);
    AppendReferencedName(line, 2, u"FP");
    auto* traverse = TraverseCtrlBase::find();
    if (!m_applied || !traverse)
        return;
    TraverseState& state = traverse->GetTscStat().traverse;
    const Pnt foresight = store ? store->GetPointCoords(name).value_or(Pnt{.name = name}) : Pnt{.name = name};
    if (!occupied.name.isEmpty() && occupied.name == state.foresight.name)
        state.AdvanceToForesight();
    else if (occupied.name != state.station.name)
        state.StartTraverse(occupied, traverse->GetSetup().GetBacksightPnt().value_or(Pnt{}));
    const COrientate& setup = traverse->GetSetup();
    const T2* t2 = T2::find();
    state.instrumentHeight =
        t2 ? GetUtility().fromMetres(t2->GetTargetHeight(TargetSource::InstrumentHeight)) : 0;
    state.backsightAzimuth = setup.currentBacksightAzimuth();
    state.backsightShot = setup.backsightShot;
    state.backsight = setup.GetBacksightPnt().value_or(Pnt{});
    state.station = occupied;
    state.foresight = foresight;
    state.foresightShot = record.shot;
}

void RawReplay::onAzimuthShot(RawLine& line)
{
    const QString fromName = line.text(1, u"OP");
    ShotRecord record = readShot(line, u"AZ");
    const QString& name = record.name;
    if (!m_recompute && m_applied) {
        setLastPointName(name);
        return;
    }
    auto* store = CSvPnts::find();
    const std::optional<Pnt> from = store ? store->GetPointCoords(fromName) : std::nullopt;
    if (!from)
        return;
    // An azimuth shot is reduced to the ground point itself: no target height.
    record.shot.targetHeight = 0;
    Pnt point = calc_pt(record.shot, StationSetup{.occupied = from->coords()});
    if (!point.IsDefined()) {
        if (m_applied)
            m_outcome.problemsNoted = true;
        return;
    }
    point.name = name;
    point.desc = record.desc;
    setLastPointName(name);
    StoreProcessedPoint(point, true, false, static_cast<int>(SurveyRole::None));
}

// Setups

void RawReplay::onLineOfSight(RawLine& line)
{
    const std::optional<double> instrument = line.number(1, u"HI");
    const std::optional<double> target = line.number(2, u"HR");
    // A run that only gathers names leaves the instrument as it is.
    if (!m_applied || m_collectNames)
        return;
    if (instrument)
        m_instrumentHeight = *instrument;
    if (target)
        m_targetHeight = *target;
    if (T2* driver = T2::find(); driver && instrument)
        driver->SetTargetHeight(GetUtility().toMetres(*instrument), TargetSource::InstrumentHeight);
}

void RawReplay::onBacksight(RawLine& line)
{
    const QString occupied = line.text(1, u"OP");
    const QString backsight = line.text(2, u"BP");
    const std::optional<double> azimuth = angle(line, 3, u"BS");
    const std::optional<double> circle = angle(line, 4, u"BC");
    AppendReferencedName(line, 1, u"OP");
    if (backsight != CTDSRaw::kNoPoint)
        AppendReferencedName(line, 2, u"BP");
    auto* traverse = TraverseCtrlBase::find();
    if (!m_applied || !traverse || m_collectNames)
        return;
    COrientate& setup = traverse->GetSetup();
    setup.Reset();
    setup.SetOccupiedPoint(occupied);
    setup.SetBacksightPoint(backsight);
    setup.backsightAzimuth = azimuth.value_or(0);
    setup.occupiedSet = true;
    setup.backsightShot = Shot{.horizontal = circle.value_or(0),
                               .zenith = 90,
                               .targetHeight = defined(m_targetHeight) ? m_targetHeight : 0};
    setup.backsightSet = true;
    if (defined(m_instrumentHeight))
        setup.instrumentHeight = m_instrumentHeight;
    setup.orientationSet = true;
    if (m_hexmlFeed)
        feedSurvey(line);
}

void RawReplay::onBacksightReading(RawLine& line)
{
    const QString occupied = line.text(1, u"OP");
    const QString backsight = line.text(2, u"BP");
    const std::optional<double> horizontal = angle(line, 3, u"AR");
    const std::optional<double> zenith = angle(line, 4, u"ZE");
    const std::optional<double> slope = line.number(5, u"SD");
    auto* traverse = TraverseCtrlBase::find();
    if (!m_applied || !traverse || m_collectNames)
        return;
    COrientate& setup = traverse->GetSetup();
    setup.SetOccupiedPoint(occupied);
    setup.SetBacksightPoint(backsight);
    setup.backsightShot = Shot{.horizontal = horizontal.value_or(0),
                               .zenith = zenith.value_or(90),
                               .slope = slope.value_or(kUndefined),
                               .targetHeight = defined(m_targetHeight) ? m_targetHeight : 0};
    setup.backsightSet = true;
}

// Notes and averaging

void RawReplay::onNote(RawLine& line)
{
    const QString& text = line.noteText();
    if (text.startsWith(kMovedObservation + u',')) {
        onMovedObservation(text);
        return;
    }
    if (m_hexmlFeed)
        return feedSurveyNote(text);
    static const QString kStatistics = u"GNSS Statistics RT: "_s;
    static const QString kAveraging = u"Coordinate Averaging"_s;
    if (m_pointOfInterestMode && text.startsWith(kStatistics, Qt::CaseInsensitive)) {
        // Each note tells of its own point alone: "Not Active" leaves it without a real-time quality.
        m_last = {};
        for (const QStringView item : QStringView(text).mid(kStatistics.size()).split(u',')) {
            const qsizetype equals = item.indexOf(u'=');
            if (equals < 0)
                continue;
            const QStringView key = item.left(equals);
            const QStringView value = item.mid(equals + 1);
            if (key == u"Solution")
                m_last.solution = value.toString();
            else if (key == u"PDOPMax")
                m_last.pdopMax = leadingDouble(value);
            else if (key == u"SVMin")
                m_last.satellitesMin = static_cast<int>(leadingDouble(value));
        }
        return;
    }
    if (text.startsWith(kAveraging, Qt::CaseInsensitive)) {
        const QStringList pieces = text.mid(kAveraging.size()).split(QRegularExpression(u"[:)]"_s));
        m_averaging = {
            .method = pieces.size() > 1 && pieces[1].compare(u"Weighted", Qt::CaseInsensitive) == 0 ? 1 : 2};
        return;
    }
    if (m_averaging.method != 0)
        onAveragingResidual(text);
}

void RawReplay::onAveragingResidual(const QString& text)
{
    // A residual note: a label of nine characters, then the point's name up to the first comma. The residuals
    // of the second and later observations of the set carry ".<index>" after the name: the first note has
    // one when the first observation was left out of the mean. Those left out have no note at all.
    constexpr qsizetype kLabelLength = 9;
    const QString label = text.left(kLabelLength);
    QString name = text.mid(kLabelLength).section(u',', 0, 0);
    const bool first = m_averaging.name.isEmpty();
    if (!first && label != m_averaging.label) {
        m_averaging = {};
        return;
    }
    auto* averaging = PointAveragingBase::find();
    int index = 0;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QStringView suffix = QStringView(name).mid(dot + 1);
    const bool indexed =
        dot > 0 && !suffix.isEmpty() && std::ranges::all_of(suffix, [](QChar c) { return c.isDigit(); });
    if (first ? indexed && averaging && !averaging->HasSet(name) : name != m_averaging.name) {
        if (!indexed || (!first && QStringView(name).left(dot) != m_averaging.name)) {
            m_averaging = {};
            return;
        }
        index = suffix.toInt();
        name.truncate(dot);
    }
    if (first) {
        m_averaging.name = name;
        m_averaging.label = label;
    }
    m_averaging.included.append(index);
    if (!m_applied || !averaging || !averaging->HasSet(name))
        return;
    if (first)
        averaging->RestoreWeighting(name, m_averaging.method == 1);
    averaging->RestoreIncluded(name, m_averaging.included);
}

void RawReplay::onMovedObservation(const QString& text)
{
    RawLine note(text);
    const QString name = note.text(1, u"PN").trimmed();
    const std::optional<int> index = note.integer(2, u"TI");
    const std::optional<double> north = note.number(3, u"N ");
    const std::optional<double> east = note.number(4, u"E ");
    const double elev = note.number(5, u"EL").value_or(kUndefined);
    // A re-processing puts the observations where they lie now itself, from where they were measured.
    auto* averaging = PointAveragingBase::find();
    if (!m_applied || m_gnssReprocess || !averaging || !index || !north || !east)
        return;
    averaging->RestoreMovedObservation(name, *index, {*north, *east, elev});
}

void RawReplay::onAverage(RawLine& line)
{
    const QString name = line.text(1, u"PN").trimmed();
    // The observation's index in its set, written by this program; any other text is no index.
    bool isIndex = false;
    int index = line.text(2, u"TI").toInt(&isIndex);
    if (!isIndex)
        index = -1;
    const QString method = line.text(3, u"MT");
    AveragedObservation observation;
    observation.method = method.compare(u"GNSS", Qt::CaseInsensitive) == 0 ? ObservationMethod::Gnss
                         : method == u"TS"                                 ? ObservationMethod::TotalStation
                                                                           : ObservationMethod::User;
    observation.position = Pnt{.north = line.number(4, u"N ").value_or(kUndefined),
                               .east = line.number(5, u"E ").value_or(kUndefined),
                               .elev = line.number(6, u"EL").value_or(kUndefined),
                               .name = name};
    observation.timeStamp = line.text(7, u"DT");
    if (observation.method == ObservationMethod::Gnss) {
        const CSurveyUtility& utility = GetUtility();
        // Written as the user sees lengths, with their unit.
        const auto metres = [&](const QString& text) { return utility.toMetres(leadingDouble(text)); };
        observation.quality.pdop = line.number(8, u"PD").value_or(0);
        observation.quality.satellites = line.integer(9, u"SV").value_or(0);
        observation.quality.sigmaNorth = metres(line.text(10, u"DN"));
        observation.quality.sigmaEast = metres(line.text(11, u"DE"));
        observation.quality.sigmaHeight = metres(line.text(12, u"DZ"));
        observation.quality.solution = line.text(13, u"ST");
    }
    if (m_pointOfInterestMode && name.compare(m_pointOfInterest, Qt::CaseInsensitive) != 0)
        return;
    auto* store = CSvPnts::find();
    auto* averaging = PointAveragingBase::find();
    if (!m_applied || !store || !averaging || !store->GetPoint(name))
        return;
    if (observation.method == ObservationMethod::Gnss)
        for (const auto& [measured, geodetic] : std::as_const(m_gnssShots[name]))
            if (IsJournalledAt(observation.position, measured))
                observation.geodetic = geodetic;
    averaging->RestoreObservation(name, observation, index);
}

// The HeXML survey of the LandXML export

namespace {

CHexSurvey* survey()
{
    auto* model = ProjectModel::find();
    return model ? &model->document.hexSurvey : nullptr;
}

/// "YYYY-MM-DDThh:mm:ss" of a DT (month-day-year) and a TM field.
QString FormatTimeStamp(const QString& date, const QString& time)
{
    return date.right(4) + u'-' + date.left(2) + u'-' + date.mid(3, 2) + u'T' + time;
}

} // namespace

void RawReplay::feedSurvey(RawLine& line)
{
    CHexSurvey* hex = survey();
    if (!hex || !m_applied)
        return;
    const QString& code = line.code();
    if (code == u"JB") {
        hex->name = line.text(1, u"NM");
    } else if (code == u"OC") {
        CHexInstrumentSetup setup;
        setup.id = static_cast<int>(hex->setups.size()) + 1;
        const Pnt station = pointOf(line);
        setup.stationName = station.name;
        // A station without a height is written by its plan position alone.
        setup.position = station.coords();
        setup.instrumentHeight = defined(m_instrumentHeight) ? m_instrumentHeight : 0;
        hex->setups.push_back(std::move(setup));
    } else if (code == u"BK" && !hex->setups.empty()) {
        auto* traverse = TraverseCtrlBase::find();
        if (!traverse)
            return;
        const COrientate& oriented = traverse->GetSetup();
        CHexInstrumentSetup& setup = hex->setups.back();
        // The setup holds its azimuth as the project counts directions; the survey's is from north.
        setup.orientationAzimuth = GetUtility().ApplyAngleDirection(oriented.backsightAzimuth);
        setup.setupMethod = oriented.backsightName.isEmpty() ? u"setOrientation"_s : u"knownBacksight"_s;
    }
}

void RawReplay::onScan(RawLine& line)
{
    const std::optional<int> type = line.integer(1, u"TY");
    const QString file = line.text(2, u"FI");
    const double horizontal = line.number(4, u"HS").value_or(0);
    const double vertical = line.number(5, u"VS").value_or(0);
    CHexSurvey* hex = survey();
    if (!hex || hex->setups.empty() || !m_applied)
        return;
    CHexInstrumentSetup& setup = hex->setups.back();
    CHexScan scan;
    scan.name = QString::number(setup.id) + u'_' + QString::number(setup.scans.size() + 1);
    // The journal numbers the areas otherwise than the file does.
    static constexpr int kAreas[] = {0, 2, 1, 3};
    scan.SetScanArea(type && *type >= 0 && *type <= 3 ? kAreas[*type] : 0);
    scan.state = u"scanned"_s;
    scan.SetDocFileRef(file);
    scan.horizontalResolution = horizontal;
    scan.verticalResolution = vertical;
    setup.scans.push_back(std::move(scan));
}

void RawReplay::feedSurveyNote(const QString& text)
{
    CHexSurvey* hex = survey();
    if (!hex || hex->setups.empty() || !m_applied)
        return;
    CHexInstrumentSetup& setup = hex->setups.back();
    RawLine note(text);
    const auto is = [&](QStringView keyword) { return text.startsWith(keyword, Qt::CaseInsensitive); };
    if (is(u"setup_time,")) {
        setup.timeStamp = FormatTimeStamp(note.text(1, u"DT"), note.text(2, u"TM"));
        return;
    }
    if (setup.scans.empty())
        return;
    CHexScan& scan = setup.scans.back();
    if (is(u"scan_time,")) {
        scan.timeCreated = FormatTimeStamp(note.text(1, u"DT"), note.text(2, u"TM"));
        scan.timeModified = FormatTimeStamp(note.text(3, u"DT"), note.text(4, u"TM"));
    } else if (is(u"scan_mode_rate,")) {
        scan.SetScanMode(note.integer(1, u"MO").value_or(0));
        scan.SetScanRate(note.integer(2, u"RA").value_or(-1));
    } else if (is(u"scan_dist_filter,")) {
        const auto bounded = [](double value) { return value < 0 || value > 90000 ? 0.0 : value; };
        scan.distanceFilter = note.integer(1, u"FL").value_or(0) != 0;
        scan.minDistance = bounded(note.number(2, u"MN").value_or(0));
        scan.maxDistance = bounded(note.number(3, u"MX").value_or(0));
    } else if (is(u"scan_def_dir,")) {
        scan.AddDefPoint(note.number(1, u"HZ").value_or(0), note.number(2, u"ZE").value_or(0));
    }
}
