/*
 * Prepares staking along a chosen line, either at one station and offset or along the whole line.
 * A choice enters through SetFigure, from a map pick or from another caller, and is kept as nodes
 * plus an optional figure number. Both refresh and OnOK resolve that choice again through
 * currentNodes, so the caption, the OK button and the staked geometry follow the project as it
 * stands. OnOK turns the nodes into an alignment, checks it, keeps it in the dialog and passes it
 * to the manager.
 */
#include "stake/CStkLineDlg.h"

#include "roads/AlignmentTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/MenuAppBase.h"
#include "services/PointStoreBase.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"

#include <algorithm>

// The cases run from special to general and the first match returns, so their order matters: the
// later ones read a second node that the earlier ones have made sure of.
QString describeFigure(const FigInfo* figure, const FigureNodes& nodes)
{
    if (nodes.empty())
        return CLoadStr(Text::StakeLineNone);
    constexpr int kKindCurve = 6;
    constexpr int kKindOther = 7;
    if (figure && figure->kind == kKindCurve) {
        // A curve with a single node has no segment to read a turn from; it counts as straight
        // here and gets the text without left or right.
        const FigureSegmentType turn = nodes.size() > 1 ? nodes[1].type : FigureSegmentType::Straight;
        const TextId text = turn == FigureSegmentType::ArcCounterClockwise ? Text::StakeLineKind6Left
                            : turn == FigureSegmentType::ArcClockwise      ? Text::StakeLineKind6Right
                                                                           : Text::StakeLineKind6;
        return CLoadStr(text).arg(figure->number);
    }
    if (figure && figure->kind == kKindOther)
        return CLoadStr(Text::StakeLineKind7);
    // A figure with code "EP" and index 3 becomes "EP:3"; without a code only the index is shown.
    const QString name = !figure ? CLoadStr(Text::StakeLineChosen)
                         : figure->code.isEmpty()
                             ? CLoadStr(Text::StakeLineFigureNoCode).arg(figure->codeIndex)
                             : QStringLiteral("%1:%2").arg(figure->code).arg(figure->codeIndex);
    // A drawing's line runs through no points of the project that could name it.
    if (std::ranges::all_of(nodes, [](const FigureNode& node) { return node.point.name.isEmpty(); }))
        return CLoadStr(Text::StakeLineOfDrawing).arg(name);
    const auto point = [&](std::size_t i) { return nodes[i].point.name; };
    // Must come before the read of nodes[1] below.
    if (nodes.size() == 1)
        return CLoadStr(Text::StakeLineOnePoint).arg(name, point(0));
    // The first segment's kind is held on its second node.
    const FigureSegmentType first = nodes[1].type;
    const bool third = nodes.size() > 2;
    // A figure chosen whole is named as a whole where its first segment would name only a part of it.
    const bool arc = first == FigureSegmentType::ArcThroughPoint || isArcCentre(first);
    // How many nodes the segment texts can name. A figure of three nodes that starts straight has
    // 3 > 2 and is named as a whole, with its count and end points; one that starts with an arc
    // has 3 > 3 false and gets the arc text with all three points.
    const std::size_t described = arc && third ? 3 : 2;
    if (figure && nodes.size() > described)
        return CLoadStr(Text::StakeLineWholeFigure)
            .arg(name, QString::number(nodes.size()), point(0), point(nodes.size() - 1));
    if (first == FigureSegmentType::ArcThroughPoint)
        return third ? CLoadStr(Text::StakeLineArcThrough3).arg(name, point(0), point(1), point(2))
                     : CLoadStr(Text::StakeLineArcThrough2).arg(name, point(0), point(1));
    if (isArcCentre(first))
        return third ? CLoadStr(Text::StakeLineArcCentre3).arg(name, point(0), point(1), point(2))
                     : CLoadStr(Text::StakeLineArcCentre2).arg(name, point(0), point(1));
    return CLoadStr(Text::StakeLineDescription).arg(name, point(0), point(1));
}

CStkLineDlg::CStkLineDlg(StkManager& manager)
    : CZVDialog(Text::StakeLineTitle, "Stake_Line.htm"), m_manager(manager)
{
    Form& f = form();
    f.addRadios(m_mode,
                {{Text::StakeLineByStation, Mode::StationOffset}, {Text::StakeLineTitle, Mode::Line}});
    m_line = f.addReadout(Text::StakeLineChosen);
    ButtonRow* lines = f.addButtons();
    lines->add(Text::StakeLineSelect, Icon::StakeLineSelect, [this] { OnSelectLine(); });
    // Stations are read and shown as stations: "1+25" is 125.
    m_startField = f.addValue(Text::StakeLineStartStation, Quantity::Station, m_startStation);
    m_stationField = f.addValue(Text::StakeLineStation, Quantity::Station, m_station);
    m_stationIntervalField = f.addLength(Text::StakeLineStationInterval, m_stationInterval);
    m_offsetField = f.addLength(Text::StakeLineOffset, m_offset);
    m_offsetIntervalField = f.addLength(Text::StakeLineOffsetInterval, m_offsetInterval);
    ButtonRow* steps = f.addButtons();
    m_steps = steps;
    // The step buttons change the values directly and don't pass through onChanged, so each calls
    // refresh itself. From station 100 with an interval of 20, ahead gives 120 and back gives 80.
    // No limit is applied here.
    steps->add(Text::StakeLineBack, Icon::StakePrevious, [this] {
        m_station -= m_stationInterval;
        refresh();
    });
    steps->add(Text::StakeLineAhead, Icon::StakeNextPoint, [this] {
        m_station += m_stationInterval;
        refresh();
    });
    // Offsets to the left are negative: from 0 with an interval of 2, left gives -2.
    steps->add(Text::StakeLineLeft, Icon::StakeLineLeft, [this] {
        m_offset -= m_offsetInterval;
        refresh();
    });
    steps->add(Text::StakeLineRight, Icon::StakeLineRight, [this] {
        m_offset += m_offsetInterval;
        refresh();
    });
    connect(&f, &Form::changed, this, &CStkLineDlg::onChanged);
    // Has to come last: it loads the intervals and ends in refresh, which uses the rows and
    // buttons created above.
    SetFigure({});
}

// Defined here, where AlignmentTY is a complete type, because the unique_ptr member must be able
// to delete it.
CStkLineDlg::~CStkLineDlg() = default;

// A project figure drops any caption and is always treated as made of project points. The station,
// the offset and the mode stay as they were.
void CStkLineDlg::SetFigure(const FigureNodes& nodes, int figure, const QString& caption, bool ofPoints)
{
    m_caption = figure == 0 ? caption : QString();
    m_nodes = nodes;
    m_figure = figure;
    m_ofPoints = figure != 0 || ofPoints;
    ReloadIntervals();
}

void CStkLineDlg::ForgetLine()
{
    // The alignment built for the last staking stays: the strip may still stake along it.
    m_startStation = m_shownStart = m_station = m_offset = 0.0;
    SetFigure({});
}

// The result is all or nothing: one missing point empties it, which disables OK in refresh and
// stops OnOK, rather than staking a line with a corner left out.
FigureNodes CStkLineDlg::currentNodes() const
{
    FigureNodes nodes = m_nodes;
    if (m_figure != 0) {
        const FiguresBase* figures = FiguresBase::find();
        const FigInfo* figure = figures ? figures->FindFigure(m_figure) : nullptr;
        if (!figure)
            return {};
        // The figure's present nodes replace the copy taken at selection, so nodes added to or
        // removed from it since then count.
        nodes = figure->nodes;
    }
    if (!m_ofPoints)
        return nodes;
    const PointStoreBase* points = PointStoreBase::find();
    // Nodes without a name can't be looked up and keep the coordinates they came with.
    for (FigureNode& node : nodes) {
        if (node.point.name.isEmpty())
            continue;
        const std::optional<Pnt> point = points ? points->GetPointCoords(node.point.name) : std::nullopt;
        if (!point)
            return {};
        node.point.SetCoords(point->coords());
    }
    return nodes;
}

void CStkLineDlg::ReloadIntervals()
{
    // The alignment staking dialog keeps the station interval too.
    m_stationInterval = m_manager.settings().stationInterval;
    m_offsetInterval = m_manager.settings().offsetInterval;
    refresh();
}

// The frame is checked before the dialog closes, since its callback is what brings the dialog
// back.
void CStkLineDlg::OnSelectLine()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    EndModeless();
    frame->ShowSelectLineToolbar([this](const std::optional<MapPick>& line) {
        ShowModeless(true);
        // A pick that was given up, or one of another kind, leaves the earlier line chosen.
        if (line && line->kind == MapPick::Kind::FigureNode) {
            SetFigure(line->nodes, line->figure, {}, !line->fromDrawing);
        }
    });
}

void CStkLineDlg::onChanged(QWidget* field)
{
    StakingSettings& s = m_manager.settings();
    const bool intervals = field == m_stationIntervalField || field == m_offsetIntervalField;
    // A start station typed anew moves the station to it; the same one typed again leaves the station alone.
    if (field == m_startField && m_startStation != m_shownStart)
        m_station = m_startStation;
    // Compared with the stored settings, so that leaving a field without a new value doesn't write
    // the settings file.
    if (intervals && (s.stationInterval != m_stationInterval || s.offsetInterval != m_offsetInterval)) {
        s.stationInterval = m_stationInterval;
        s.offsetInterval = m_offsetInterval;
        if (CTYBaseApp* app = CTYBaseApp::find())
            app->SaveIniSettings();
    }
    refresh();
}

void CStkLineDlg::refresh()
{
    const FigureNodes nodes = currentNodes();
    // One segment needs two nodes.
    const bool chosen = nodes.size() >= 2;
    if (chosen && !m_caption.isEmpty())
        m_line->setText(m_caption);
    else
        m_line->setText(
            chosen ? describeFigure(FiguresBase::find() ? FiguresBase::find()->FindFigure(m_figure) : nullptr,
                                    nodes)
                   : CLoadStr(Text::StakeLineNone));
    // The station and offset, their intervals and steps serve a point only; the line as a whole needs none.
    const bool point = m_mode == Mode::StationOffset;
    for (QWidget* field : {m_stationField, m_stationIntervalField, m_offsetField, m_offsetIntervalField})
        form().setRowVisible(field, point);
    m_steps->setVisible(point);
    form().setRowVisible(m_startField, point);
    // OK says what it starts: a point at the station and offset, or the line as a whole.
    SetOkButton(m_mode == Mode::StationOffset ? Text::StakeLinePointOk : Text::StakeLineWholeOk,
                Icon::StakeListStake);
    okButton().setEnabled(chosen);
    form().refresh();
    // Remembered for the next comparison in onChanged. With 0 shown, typing 100 moves the station
    // to 100; if the user then steps to 120 and enters 100 again, it equals the shown start and
    // the station stays 120.
    m_shownStart = m_startStation;
}

void CStkLineDlg::OnOK()
{
    // The line as its points are now, which may have moved since it was chosen.
    const FigureNodes nodes = currentNodes();
    // A point or the figure may have gone since the last refresh; refreshing shows that no line is
    // left.
    if (nodes.size() < 2)
        return refresh();
    auto alignment = std::make_unique<AlignmentTY>();
    alignment->staStart = m_startStation;
    alignment->geometry.LoadFromFigure(nodes);
    // Nodes that all lie at one place give no length to stake along.
    if (alignment->getCoordGeomLength() <= 0.0)
        return showMessage(Text::StakeLineTooShort);
    std::optional<Coord3> point;
    if (m_mode == Mode::StationOffset) {
        point = alignment->getPntAtStationOffset(m_station, m_offset, StationReach::Extended);
        if (!point)
            return showMessage(Text::StakeLineNoPoint);
    }
    // Stored only after the checks, so a refused line leaves the previous alignment in place. The
    // member keeps it alive after this method returns, while the strip stakes along it.
    m_alignment = std::move(alignment);
    EndModeless();
    // The point is always set in station mode, as a missing one returned above. The whole line
    // passes no point and zeros, whatever the hidden fields hold.
    const bool started = m_mode == Mode::StationOffset
                             ? m_manager.StartLineStaking(*m_alignment, *point, m_station, m_offset)
                             : m_manager.StartLineStaking(*m_alignment, std::nullopt, 0.0, 0.0);
    if (!started)
        ShowModeless(true);
}

// The chosen line, the station and the offset are kept for the next time the dialog opens.
void CStkLineDlg::OnCancel()
{
    EndModeless();
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->postResume();
}
