/*
 * Runs the strip that works out points, stations and offsets against one line, which is either a
 * road found by name or a figure held as nodes. The static openers find or ask for the line and
 * hand it to `Setup`, which ends in `setMode`. Every later change, typed, tapped or picked on the
 * map, goes through a setter that stores the value and calls `Recompute`. That drops the old
 * result and sketch, computes for the current mode, draws, and then writes the members back into
 * the controls. `Store` keeps only what the last `Recompute` left as valid.
 */
#include "measure/offsettool/COffsetToolbar.h"

#include "measure/offsettool/FigureOffset.h"
#include "measure/offsettool/texts.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/project/ProjectModel.h"
#include "platform/geometry/FigureGeometry.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"
#include "ui/input/Recall.h"
#include "view/background/BackgroundRoads.h"

#include <QHBoxLayout>

namespace {

// `Recompute` deletes and rebuilds the sketch under this one name, so a new result replaces the
// old one.
const QString kSketch = u"offset"_s;
constexpr SketchPen kLinePen{.colour = CadColour::Red, .pattern = LinePattern::Dashed, .weight = 2};
constexpr SketchPen kArrowPen{
    .colour = CadColour::Red, .pattern = LinePattern::Dashed, .weight = 1, .arrow = true};
constexpr SketchPen kFigurePen{.colour = CadColour::Green, .pattern = LinePattern::Dashed, .weight = 1};

// The symbol stays the same for every mark; the caller picks just the contrast colour.
SketchMark marker(int contrast)
{
    return {.colour = CadColour::Blue,
            .symbol = MarkerSymbol::FilledCircle,
            .size = 4,
            .contrastColour = contrast};
}

/// The name of a project point: a name that the project lacks is refused with a message, and the field keeps
/// the focus with its text selected for another try.
class ProjectPointField : public CEditEx {
public:
    ProjectPointField() : CEditEx(EditKind::PointName) {}

protected:
    bool acceptText() override
    {
        const QString name = text().trimmed();
        // An empty name is accepted, since it means that no point is chosen; the station-of mode
        // then has no result.
        if (name.isEmpty() || PointExists(name))
            return true;
        setFocus();
        selectAll();
        return false;
    }
};

// Both directions of an arc with a centre map to one mode, so the direction is lost here.
// `storeFigure` passes it to `AddPoint` separately.
FigureLineMode lineModeOf(FigureSegmentType type)
{
    switch (type) {
    case FigureSegmentType::ArcClockwise:
    case FigureSegmentType::ArcCounterClockwise: return FigureLineMode::ArcByCentre;
    case FigureSegmentType::ArcThroughPoint: return FigureLineMode::ArcThroughPoint;
    case FigureSegmentType::Spline: return FigureLineMode::Spline;
    default: return FigureLineMode::Straight;
    }
}

} // namespace

COffsetToolbar::COffsetToolbar()
{
    QHBoxLayout& top = addRow();
    m_modes = new CComboEx;
    addField(top, Text::OffsetToolCompute, m_modes, 2);
    auto* line = new CBtn(Text::OffsetToolLine);
    line->onTap([this] { chooseLine(); });
    top.addWidget(line);
    m_reverse = new CBtn(Text::OffsetToolReverse);
    m_reverse->onTap([this] { reverse(); });
    top.addWidget(m_reverse);
    connect(m_modes, &CComboEx::chosen, this, [this] { setMode(m_modes->GetSelItemData<Mode>()); });

    QHBoxLayout& stations = addRow();
    m_startField = new ValueField(Quantity::Station);
    addField(stations, Text::OffsetToolStartStation, m_startField);
    m_stationField = new ValueField(Quantity::Station);
    addField(stations, Text::OffsetToolStation, m_stationField);
    m_pointField = new ProjectPointField;
    addField(addRow(), Text::OffsetToolPoint, m_pointField);
    connect(m_startField, &ValueField::valueEntered, this, &COffsetToolbar::setStartStation);
    connect(m_stationField, &ValueField::valueEntered, this, &COffsetToolbar::setStation);
    connect(m_pointField, &CEditEx::committed, this,
            [this] { setPointName(m_pointField->text().trimmed()); });

    QHBoxLayout& offsets = addRow();
    m_offsetField = new ValueField(Quantity::Length);
    addField(offsets, Text::OffsetToolOffset, m_offsetField);
    // A typed minus sign is dropped, as the side comes from the buttons: -3 counts as 3.
    connect(m_offsetField, &ValueField::valueEntered, this,
            [this](double value) { setOffset(std::abs(value)); });
    // The order must follow the values of `Side`, because the index is cast to it below and
    // compared with it in `refreshControls`.
    const TextId sides[] = {Text::OffsetToolLeft, Text::OffsetToolRight, Text::OffsetToolBoth};
    for (int side = 0; side < 3; ++side) {
        m_sides[side] = new CBtn(sides[side]);
        m_sides[side]->setCheckable(true);
        m_sides[side]->onTap([this, side] {
            // Armed before `setSide`, which recomputes at once: a tap on a side may show the limit
            // message again, while typing further offsets does not repeat it.
            m_warnFigure = true;
            setSide(static_cast<Side>(side));
        });
        offsets.addWidget(m_sides[side]);
    }

    ButtonRow& buttons = addButtonRow();
    m_store = buttons.add(Text::OffsetToolStore, Icon::Ok, [this] { (void)Store(); });
    buttons.add(Text::OffsetToolClose, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
}

void COffsetToolbar::Setup(const std::optional<FigureNodes>& figure, int figureNumber,
                           const QString& alignment, const QString& point)
{
    // Given both, the alignment wins and the figure is dropped, so at most one kind of line is
    // worked on. Without a figure the number is 0.
    m_figure = alignment.isEmpty() ? figure : std::nullopt;
    m_figureNumber = m_figure ? figureNumber : 0;
    // Set before the lookup below, because `alignment()` finds the road through this name.
    m_alignment = alignment;
    // The road worked on is the project's current one, as the read-out's station and offset then show. Its
    // stations start as the road's own, from its start station; a figure worked on after it starts at 0
    // again, not at the road's start.
    const AlignmentTY* road = this->alignment();
    if (road) {
        m_startStation = road->startStation();
        if (ProjectModel* project = ProjectModel::find())
            (void)project->SetCurrentAlignment(road);
    } else if (m_startFromRoad) {
        m_startStation = 0;
    }
    // Remembers whose start station is in use. After a road that starts at 1000, a figure gets 0;
    // a start of 20 typed for that figure then stays for the next figure, since the flag is false
    // by then.
    m_startFromRoad = road != nullptr;
    m_figures = {};
    m_modes->clear();
    m_modes->AddItem(Text::OffsetToolPointAt, Mode::PointAt);
    m_modes->AddItem(Text::OffsetToolStationOf, Mode::StationOf);
    // Only a figure can be offset as a whole.
    if (m_figure)
        m_modes->AddItem(Text::OffsetToolFigure, Mode::Figure);
    // A point handed in is there to be projected, so it decides the mode whatever was chosen
    // before.
    if (!point.isEmpty()) {
        m_pointName = point;
        m_mode = Mode::StationOf;
    }
    // The mode outlives a change of line. Whole-figure mode has no entry in the list for a road,
    // so it falls back to the first one.
    if (m_mode == Mode::Figure && !m_figure)
        m_mode = Mode::PointAt;
    // Called even when the mode is unchanged, because it also sets up the picking on the map and
    // computes the first result.
    setMode(m_mode);
}

// The road is looked up by name on each call, so the strip keeps no pointer to it between calls.
// Null means that a figure is worked on or that no road was found.
const AlignmentTY* COffsetToolbar::alignment() const
{
    // The project's road or one of a map layer's LandXML file, as the line chooser offers them.
    return m_alignment.isEmpty() ? nullptr : findRoad(m_alignment);
}

std::optional<double> COffsetToolbar::roadStation(const AlignmentTY& road, double station) const
{
    // The user's station is first shifted to the road's own count. With a road starting at 1000
    // and a user start of 0, a typed 50 becomes 1050.
    const std::vector<double> found =
        road.FindInternalStations(station + road.startStation() - m_startStation);
    if (found.empty())
        return std::nullopt;
    // Where station equations make a station occur more than once, the first one found is used.
    return found.front();
}

double COffsetToolbar::userStation(const AlignmentTY& road, double internal) const
{
    // The reverse of the shift in `roadStation`: with a road start of 1000 and a user start of 0,
    // a displayed 1050 becomes 50. Both must change together, or a point's station would not lead
    // back to its place on the line.
    return road.InternalToDisplayStation(internal) - (road.startStation() - m_startStation);
}

// Offset 0 gives the point on the line itself, a negative offset one to its left. The result is
// empty without a line and for a station that the line does not have.
std::optional<Coord3> COffsetToolbar::pointAt(double station, double offset) const
{
    if (const AlignmentTY* road = alignment()) {
        const std::optional<double> internal = roadStation(*road, station);
        return internal ? road->getPntAtStationOffset(*internal, offset, StationReach::WithinOnly)
                        : std::nullopt;
    }
    if (!m_figure)
        return std::nullopt;
    const StationPath path = figurePath(*m_figure);
    const double along = station - m_startStation;
    // The tolerance lets a station at either end pass despite rounding. For a figure 50 long with
    // a start station of 100, the stations from 100 to 150 are taken, and 151 gives no point.
    if (path.isEmpty() || along < -kLinearTolerance || along > path.length() + kLinearTolerance)
        return std::nullopt;
    return path.pointAt(along, offset);
}

// The counterpart of `pointAt`: position in, the user's station and the signed offset out,
// negative to the left.
std::optional<std::pair<double, double>> COffsetToolbar::stationOffsetOf(Coord2 position) const
{
    if (const AlignmentTY* road = alignment()) {
        const std::optional<StationOffset> at =
            road->getStationOffsetAtPnt(position, StationReach::WithinOnly);
        if (!at)
            return std::nullopt;
        return std::pair{userStation(*road, at->station), at->offset};
    }
    if (!m_figure)
        return std::nullopt;
    const std::optional<StationOffset> at = figurePath(*m_figure).project(position);
    if (!at)
        return std::nullopt;
    return std::pair{m_startStation + at->station, at->offset};
}

// Tells whether the offset leaves every arc of the figure a radius above zero on the chosen side.
// Outside whole-figure mode any figure with nodes passes, since no arc is moved there.
bool COffsetToolbar::CheckFigureOffset()
{
    if (!m_figure || m_figure->empty())
        return false;
    if (m_mode != Mode::Figure)
        return true;
    std::optional<double> limit;
    if (m_side != Side::Left)
        limit = figureOffsetLimit(*m_figure, false);
    // With both sides chosen the smaller limit counts. For limits of 8 on the left and 5 on the
    // right, 4.9 passes and 5 is refused, as it would shrink the arc to its centre.
    if (m_side != Side::Right)
        if (const std::optional<double> left = figureOffsetLimit(*m_figure, true);
            left && (!limit || *left < *limit))
            limit = left;
    return !limit || m_offset < *limit;
}

// The result is cleared first, so any way out that computes nothing leaves Store disabled. The
// drawing and the controls are refreshed on every path, also when closing, because the removed
// sketch has to vanish from the map.
void COffsetToolbar::Recompute(bool closing)
{
    m_resultValid = false;
    m_resultPoint.reset();
    m_linePoint.reset();
    MapModelBase* map = MapModelBase::find();
    if (map)
        map->DeleteSketch(kSketch);
    const bool figureFits = m_figure && CheckFigureOffset();
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    // While another tool holds the frame nothing is computed or drawn. Without a frame the strip
    // counts as shown.
    const bool shown = !frame || frame->GetToolbarMode() == ToolbarMode::OffsetTool;
    if (!closing && shown && (figureFits || alignment())) {
        std::optional<SceneSegment> sketch;
        if (map) {
            sketch = map->ResetSketch(kSketch);
            if (m_figure)
                map->DrawFigure(map->CreateStyledSubSegment(*sketch, kLinePen), *m_figure);
        }
        switch (m_mode) {
        case Mode::PointAt: {
            // The side becomes a sign here: 2.5 to the left is passed on as -2.5. `setMode` and
            // `setSide` keep `Side::Both` out of this mode.
            const double signed_ = m_side == Side::Left ? -m_offset : m_side == Side::Right ? m_offset : 0;
            m_resultPoint = pointAt(m_station, signed_);
            m_linePoint = pointAt(m_station, 0);
            // Both points are needed: `Store` takes the offset point, and the arrow starts at the
            // point on the line.
            m_resultValid = m_resultPoint && m_linePoint;
            break;
        }
        case Mode::StationOf: {
            const PointStoreBase* points = PointStoreBase::find();
            const std::optional<Pnt> point =
                points && !m_pointName.isEmpty() ? points->GetPointCoords(m_pointName) : std::nullopt;
            if (!point)
                break;
            m_resultPoint = point->coords();
            if (const std::optional<std::pair<double, double>> at = stationOffsetOf(*point)) {
                // In this mode station and offset are results and overwrite what was typed. The
                // offset keeps its sign until `setMode` splits it into distance and side.
                m_station = at->first;
                m_offset = at->second;
                m_linePoint = pointAt(m_station, 0);
                m_resultValid = m_linePoint.has_value();
            }
            break;
        }
        case Mode::Figure: ComputeFigureOffsets(); break;
        }
        if (map && sketch) {
            if (m_resultValid && m_linePoint && m_resultPoint) {
                map->InsertSketchArrowLine(*sketch, *m_linePoint, *m_resultPoint, kArrowPen);
                // The mark sits on the point that `Store` would keep: the foot on the line in
                // station-of mode, otherwise the offset point.
                map->InsertSketchMarker(*sketch, m_mode == Mode::StationOf ? *m_linePoint : *m_resultPoint,
                                        marker(CadColour::Green));
            }
            for (const std::optional<FigureNodes>& copy : m_figures)
                if (copy)
                    map->DrawFigure(map->CreateStyledSubSegment(*sketch, kFigurePen), *copy);
        }
    }
    redrawMap();
    refreshControls();
    if (m_figure && !figureFits && m_warnFigure && !closing) {
        // Cleared before the message appears, so that the message comes once and not with every
        // further change; a tap on a side button arms it again.
        m_warnFigure = false;
        QString text = CLoadStr(Text::OffsetToolLimit);
        if (m_side == Side::Both) {
            const std::optional<double> right = figureOffsetLimit(*m_figure, false);
            // With both sides chosen the message adds which one fails. The right is tested first
            // and is the one named if both are too tight.
            text += CLoadStr(right && m_offset >= *right ? Text::OffsetToolLimitRight
                                                         : Text::OffsetToolLimitLeft);
        }
        CPrompt(Text::OffsetToolLimitTitle).ShowMessage(text);
    }
}

void COffsetToolbar::ComputeFigureOffsets()
{
    // Index 0 is the left copy and index 1 the right one; a side that is not chosen stays empty.
    m_figures = {};
    if (!m_figure)
        return;
    m_resultValid = true;
    // A side that cannot be offset invalidates the whole result.
    if (m_side != Side::Right) {
        m_figures[0] = offsetFigure(*m_figure, -m_offset);
        m_resultValid = m_resultValid && m_figures[0];
    }
    if (m_side != Side::Left) {
        m_figures[1] = offsetFigure(*m_figure, m_offset);
        m_resultValid = m_resultValid && m_figures[1];
    }
}

bool COffsetToolbar::Store()
{
    // This check also guards the dereference of the position below: outside whole-figure mode a
    // valid result implies that both points are set.
    if (!m_resultValid)
        return false;
    if (m_mode == Mode::Figure)
        return StoreOffsetFigures();
    // Point mode stores the offset point. Station-of mode stores the foot on the line, since the
    // point that was projected is in the project already.
    const std::optional<Coord3>& position = m_mode == Mode::PointAt ? m_resultPoint : m_linePoint;
    TraverseCtrlBase& traverse = TraverseCtrlBase::instance();
    traverse.SetNextPointId(traverse.GetNextPointId());
    Pnt point = Pnt::at(*position);
    // False from the edit dialog ends the storing before the journal is written, so the journal
    // gets only points that were stored.
    if (!CDlgEditPnts().EditStorePoint(point, StoreFlag::Calculated))
        return false;
    if (JournalBase* journal = JournalBase::find())
        journal->WriteStorePoint(point);
    Recompute();
    return true;
}

bool COffsetToolbar::StoreOffsetFigures()
{
    // The left one first.
    bool stored = true;
    for (const std::optional<FigureNodes>& copy : m_figures)
        if (copy)
            stored = storeFigure(*copy) && stored;
    redrawMap();
    return stored;
}

// Stores the corner points under new names and builds the figure node by node. The number starts
// at 0, and the one `AddPoint` returns is passed in with the next node, so that all nodes join the
// same figure.
bool COffsetToolbar::storeFigure(const FigureNodes& nodes) const
{
    PointStoreBase* points = PointStoreBase::find();
    FiguresBase* figures = FiguresBase::find();
    if (!points || !figures)
        return false;
    TraverseCtrlBase& traverse = TraverseCtrlBase::instance();
    const QString code = CTYBaseApp::find() ? CTYBaseApp::find()->GetTopoCode() : QString();
    const bool closed = isClosedFigure(nodes);
    int figure = 0;
    QString first;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        Pnt point = nodes[k].point;
        // Arc centres go to the figure without being stored as project points, and they use up no
        // point name.
        if (!isArcCentre(nodes[k].type)) {
            // The last node of a closed figure takes the first one's name and is not stored again:
            // a square of five nodes gives four points.
            if (k + 1 == nodes.size() && figure != 0 && closed) {
                point.name = first;
            } else {
                traverse.SetNextPointId(traverse.GetNextPointId());
                point.name = traverse.GetNextPointId();
                if (!points->StorePoint(point, {.role = SurveyRole::Entered}))
                    return false;
                if (JournalBase* journal = JournalBase::find())
                    journal->WriteStorePoint(point);
                traverse.SetNextPointId(point.name);
            }
        }
        figure = figures->AddPoint(point, lineModeOf(nodes[k].type), code, figure,
                                   nodes[k].type == FigureSegmentType::ArcCounterClockwise);
        // Taken after the name was assigned, for the closing node to use.
        if (k == 0)
            first = point.name;
    }
    return true;
}

void COffsetToolbar::chooseLine()
{
    // Has to come before the strip is closed, because `listenForPoints` does nothing once the
    // frame is in another mode.
    listenForPoints(false);
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    frame->CloseStrip(ToolbarMode::OffsetTool, false);
    // Cancelled, the choice comes back to the line worked on, with what was typed for it.
    const std::optional<FigureNodes> figure = m_figure;
    // Figure, number and name are copied into the callback, which calls a static method and so
    // needs nothing from this strip when it runs.
    const int number = m_figureNumber;
    const QString alignment = m_alignment;
    chooseLineAndOpen({}, [figure, number, alignment] { (void)openStrip(figure, number, alignment, {}); });
}

bool COffsetToolbar::open(int figure, const QString& alignment, const QString& point)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    const FiguresBase* figures = FiguresBase::find();
    // Number 0 stands for no figure. A figure that is found goes before the alignment; if it is
    // not found, the alignment is used, and without one the user is asked.
    const FigInfo* line = figure != 0 && figures ? figures->FindFigure(figure) : nullptr;
    if (!frame || (!line && alignment.isEmpty()))
        return chooseLineAndOpen(point);
    if (line)
        return openStrip(line->nodes, line->number, {}, point);
    return openStrip(std::nullopt, 0, alignment, point);
}

bool COffsetToolbar::chooseLineAndOpen(const QString& point, const std::function<void()>& cancelled)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return false;
    // Point and callback are captured by value, so they remain usable after this method has
    // returned.
    frame->ShowSelectLineToolbar([point, cancelled](const std::optional<MapPick>& line) {
        if (!line) {
            if (cancelled)
                cancelled();
            return;
        }
        if (line->kind == MapPick::Kind::Alignment)
            (void)openStrip(std::nullopt, 0, line->name, point);
        else
            (void)openStrip(line->nodes, line->figure, {}, point);
    });
    // True says that the choice was started, not that a line was chosen.
    return true;
}

bool COffsetToolbar::openStrip(const std::optional<FigureNodes>& figure, int figureNumber,
                               const QString& alignment, const QString& point)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    auto* strip = frame ? frame->openStrip<COffsetToolbar>(ToolbarMode::OffsetTool) : nullptr;
    if (!strip)
        return false;
    strip->Setup(figure, figureNumber, alignment, point);
    return true;
}

void COffsetToolbar::reverse()
{
    if (!m_figure)
        return;
    m_figure = reversedFigure(*m_figure);
    if (FiguresBase* figures = FiguresBase::find(); figures && m_figureNumber != 0)
        figures->ReverseFigure(m_figureNumber);
    Recompute();
}

void COffsetToolbar::setMode(Mode mode)
{
    // A signed offset of the station-of mode becomes a side: the other modes take a distance and a side.
    if (mode != Mode::StationOf && m_mode == Mode::StationOf) {
        // Must run before `m_mode` changes, as it needs the old mode. An offset of -2.5 becomes
        // 2.5 to the left; 0 goes to the right.
        m_side = m_offset < 0 ? Side::Left : Side::Right;
        m_offset = std::abs(m_offset);
    }
    // Both sides at once make sense only for a whole figure, and the button for it is hidden in
    // the other modes.
    if (mode != Mode::Figure && m_side == Side::Both)
        m_side = Side::Left;
    m_mode = mode;
    listenForPoints(mode == Mode::StationOf);
    Recompute();
}

void COffsetToolbar::listenForPoints(bool listen)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    // Another tool may own the map by now; its pick and prompt must not be cleared or replaced.
    if (!frame || frame->GetToolbarMode() != ToolbarMode::OffsetTool)
        return;
    if (!listen) {
        frame->ClearPick();
        setMapPrompt({});
        return;
    }
    setMapPrompt(CLoadStr(Text::OffsetToolPickPrompt));
    frame->SetPickMode(PickMode::Points, [this](const MapPick& pick) {
        if (pick.kind == MapPick::Kind::Point && !pick.name.isEmpty())
            setPointName(pick.name);
    });
}

void COffsetToolbar::hideEvent(QHideEvent* event)
{
    // A page over the window hides the strip for a while; leaving the mode ends the sketch.
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame || frame->GetToolbarMode() != ToolbarMode::OffsetTool)
        Recompute(true);
    CZVToolbar::hideEvent(event);
}

void COffsetToolbar::setSide(Side side)
{
    // The same rule as in `setMode`: outside whole-figure mode, both sides turn into left.
    m_side = m_mode != Mode::Figure && side == Side::Both ? Side::Left : side;
    Recompute();
}

void COffsetToolbar::setOffset(double offset)
{
    m_offset = std::abs(offset);
    Recompute();
}

void COffsetToolbar::setStation(double station)
{
    m_station = station;
    Recompute();
}

void COffsetToolbar::setStartStation(double station)
{
    m_startStation = station;
    Recompute();
}

void COffsetToolbar::setPointName(const QString& name)
{
    m_pointName = name;
    Recompute();
}

// Writes the members into the controls, so the members are what counts and the fields follow. It
// runs at the end of each `Recompute`, once results have replaced typed values.
void COffsetToolbar::refreshControls()
{
    m_modes->SelectItemDataOrFirst(m_mode);
    m_startField->setValue(m_startStation);
    m_stationField->setValue(m_station);
    m_offsetField->setValue(m_offset);
    const PointStoreBase* points = PointStoreBase::find();
    // A name that the project does not have is forgotten, so the field goes empty and does not
    // show a point without a result.
    if (!points || !points->GetPoint(m_pointName))
        m_pointName.clear();
    m_pointField->setText(m_pointName);
    const bool stationOf = m_mode == Mode::StationOf;
    const bool figure = m_mode == Mode::Figure;
    // In station-of mode these two fields show results and cannot be typed in.
    m_stationField->SetReadOnly(stationOf);
    m_offsetField->SetReadOnly(stationOf);
    for (QWidget* field : {static_cast<QWidget*>(m_startField), static_cast<QWidget*>(m_stationField)})
        field->setEnabled(!figure);
    m_pointField->setEnabled(stationOf);
    for (int side = 0; side < 3; ++side) {
        m_sides[side]->SetCheck(static_cast<int>(m_side) == side);
        // The side buttons vanish in station-of mode, where the sign of the offset tells the side.
        m_sides[side]->setVisible(!stationOf && (side != static_cast<int>(Side::Both) || figure));
    }
    m_reverse->setEnabled(m_figure.has_value());
    m_store->setEnabled(m_resultValid);
}

void COffsetToolbar::OnCancel()
{
    // Picking ends while the frame is still in this tool's mode, and the sketch goes before the
    // base class closes the strip.
    listenForPoints(false);
    Recompute(true);
    CZVToolbar::OnCancel();
}
