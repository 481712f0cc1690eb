/*
 * Keeps the open project's figures in step in three places: the figure table, `m_entries` in
 * memory and the drawings on the map. An edit runs through `change`, which works on a copy, and
 * `commit`, which writes that copy to the table before `keep` takes it into memory and draws it.
 * New figures enter at `commit`, while loaded ones go straight to `keep`. Between
 * `SetFlushOnWrite(false)` and `SetFlushOnWrite(true)`, drawing and the reshape signal are held
 * back and then made up for.
 */
#include "features/linework/CFigures.h"

#include "features/linework/CFigureListDlg.h"
#include "features/linework/CLineCmdBar.h"
#include "features/linework/FigureDrawing.h"
#include "features/linework/FigureEditing.h"
#include "features/linework/FigureMeasures.h"
#include "features/linework/FigureTexts.h"
#include "features/linework/texts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"

#include <QHash>
#include <QScopedValueRollback>

#include <algorithm>
#include <ranges>

namespace {

constexpr std::size_t kFewestNodesToClose = 3;
constexpr std::size_t kFiguresWorthProgress = 200;
constexpr std::size_t kMemoryCheckInterval = 100; ///< figures
constexpr double kLowMemoryKB = 1024.0;
constexpr qsizetype kShortCodeLength = 32;

const CgPoint* projectPoint(const QString& name)
{
    return CSvPnts::instance().pointSet().Lookup(name, LookupMode::Exact);
}

// Figures keep copies of their points, so a moved point shows only after its copy is taken afresh.
// A node whose name is not found keeps the copy it has.
void refreshPoints(FigureNodes& nodes)
{
    for (FigureNode& node : nodes) {
        if (const CgPoint* point = projectPoint(node.point.name))
            node.point = point->getPnt();
    }
}

QString codeOfFigure(const QString& code)
{
    return AutomapCollectionTY::isNoCodeText(code) ? QString() : code.trimmed();
}

/// A long code may stand in the library in its short form. One that it lacks altogether is kept as it is.
QString libraryCodeOf(const QString& code)
{
    // Of a code of 40 characters the first 32 are tried; they replace it only when the library
    // lacks the whole code and knows the cut one. A code of up to 32 characters equals its cut and
    // comes back unchanged.
    const AutomapCollectionTY& library = AutomapCollectionTY::instance();
    const QString cut = code.left(kShortCodeLength);
    return !library.FindFeatNotDefault(code) && library.FindFeatNotDefault(cut) ? cut : code;
}

int lastUsedFigure()
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    return traverse ? traverse->GetTscStat().currentFigure : 0;
}

/// Opens the strip of a tapped line on the segment that leaves `node`, or on the drawing's line.
void showLineCommands(std::optional<FigureNodeRef> node)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    auto* bar = frame ? frame->openStrip<CLineCmdBar>(ToolbarMode::LineCommands) : nullptr;
    if (!bar)
        return;
    if (node)
        bar->SetNode(*node);
    else
        bar->SetDrawingLine();
}

} // namespace

CFigures::~CFigures()
{
    clearFigureOverlay();
}

void CFigures::OpenFigureDB(const QString& path)
{
    for (const auto& [number, entry] : m_entries)
        entry.drawing.remove();
    m_entries.clear();
    m_codeIndices.clear();
    m_freeFrom = 1;
    m_order.clear();
    m_active = 0;
    m_current = {};

    Result<std::vector<FigInfo>> stored = m_database.open(path);
    if (stored)
        LoadFigures(std::move(*stored));
    else
        Prompt::info(Text::FiguresTitle, CLoadStr(Text::FigureTableNotOpened).arg(stored.message()));
    showActiveFigure();
}

void CFigures::LoadFigures(std::vector<FigInfo> stored)
{
    std::optional<CProgressWnd> progress;
    if (stored.size() >= kFiguresWorthProgress) {
        progress.emplace(CLoadStr(Text::FiguresLoading).arg(stored.size()), stored.size());
        progress->ShowCancelBtn(false);
    }
    bool memoryLasts = true;
    for (FigInfo& figure : stored) {
        // The records of missing points stay until the figure changes: the points may yet be restored.
        const bool hadNodes = !figure.nodes.empty();
        figure.nodes =
            withoutPoints(figure.nodes, [](const Pnt& point) { return !projectPoint(point.name); });
        figure.code = libraryCodeOf(figure.code);
        // A figure stored without nodes is kept, but one whose points are all missing is left out
        // of memory. Its record still takes its number, which is why `GetNextNumAvailFrom` asks
        // the table as well.
        if (!hadNodes || !figure.nodes.empty())
            keep(std::move(figure));
        if (progress && progress->step() && memoryLasts && m_order.size() % kMemoryCheckInterval == 0)
            memoryLasts = CTYBaseApp::instance().CheckLowMemory(kLowMemoryKB, true);
    }
    markCurvePoints();
}

// Gathers the geometry wanted for each point before writing, so that a shared point is updated
// once at most. The last node visited decides: if P is a corner of one figure and lies on a spline
// of a figure loaded later, it becomes a curve point.
void CFigures::markCurvePoints() const
{
    QHash<QString, PointGeometry> wanted;
    for (const int number : m_order) {
        for (const FigureNode& node : m_entries.at(number).figure.nodes) {
            const bool corner = node.type == FigureSegmentType::Straight;
            wanted[node.point.name] = corner ? PointGeometry::Point : PointGeometry::Curve;
        }
    }
    const PointBatch batch;
    for (auto entry = wanted.cbegin(); entry != wanted.cend(); ++entry) {
        // The point exists, because `LoadFigures` has just dropped the nodes whose points are
        // missing.
        CgPoint point = *projectPoint(entry.key());
        if (std::exchange(point.pointGeometry, entry.value()) != entry.value())
            CSvPnts::instance().pointSet().UpdateRecord(point);
    }
}

void CFigures::SetFlushOnWrite(bool on)
{
    m_inBatch = !on;
    saved(m_database.setFlushOnWrite(on));
    if (!on)
        return;
    m_reportedInBatch = false;
    if (std::exchange(m_reshapedInBatch, false))
        emit figureReshaped(0);
    if (m_undrawn.empty())
        return;
    for (const int number : std::exchange(m_undrawn, {}))
        DrawFigure(m_entries.at(number));
    showActiveFigure();
}

std::vector<const FigInfo*> CFigures::figures() const
{
    std::vector<const FigInfo*> newestFirst;
    for (const int number : m_order | std::views::reverse)
        newestFirst.push_back(FindFigure(number));
    return newestFirst;
}

// The pointer leads into the map entry. It outlasts the adding and changing of figures, though a
// change shows through it at once; it dangles after `DeleteFigure` of that figure or
// `OpenFigureDB`.
const FigInfo* CFigures::FindFigure(int number) const
{
    const auto found = m_entries.find(number);
    return found == m_entries.end() ? nullptr : &found->second.figure;
}

// Gaps are not filled: indices 1, 2 and 5 give 6, and once the figure with 5 is deleted the next
// is 3. A code whose set has become empty starts at 1 again.
int CFigures::NextIndexForCode(const QString& code) const
{
    const auto found = m_codeIndices.constFind(codeOfFigure(code));
    return found == m_codeIndices.cend() || found->empty() ? 1 : *found->rbegin() + 1;
}

QString CFigures::figureCodeOf(const QString& code)
{
    return codeOfFigure(code);
}

// Numbers held by the table count as taken even without a figure in memory. Example with 1, 2, 3
// and 5 taken and `m_freeFrom` at 1: a search from 1 gives 4 and moves `m_freeFrom` to 4. A search
// from 5 then gives 6 and must leave `m_freeFrom` alone, since 4 is still free.
int CFigures::GetNextNumAvailFrom(int number) const
{
    number = std::max(number, 1);
    const bool fromFirstFree = number <= m_freeFrom;
    if (fromFirstFree)
        number = m_freeFrom;
    while (m_database.holds(number) || m_entries.contains(number))
        ++number;
    if (fromFirstFree)
        m_freeFrom = number;
    return number;
}

int CFigures::AddFigure(FigInfo figure)
{
    return addFigureFrom(std::move(figure), lastUsedFigure());
}

int CFigures::addFigureFrom(FigInfo figure, int lowestNumber)
{
    const int number = figure.number = GetNextNumAvailFrom(lowestNumber);
    figure.code = codeOfFigure(figure.code);
    figure.codeIndex = NextIndexForCode(figure.code);
    return commit(std::move(figure)) ? number : 0;
}

// Without a figure of that number, a new one begins with this point as its only node. Otherwise
// `typeOfNextNode` picks the type from the nodes already there; when it gives none, the figure
// stays as it is.
int CFigures::AddPoint(const Pnt& point, FigureLineMode mode, const QString& code, int figure,
                       bool counterClockwise)
{
    if (mode == FigureLineMode::None)
        return 0;
    const FigInfo* given = FindFigure(figure);
    if (!given) {
        const auto type =
            mode == FigureLineMode::Spline ? FigureSegmentType::Spline : FigureSegmentType::Straight;
        return AddFigure({.code = code, .name = codeOfFigure(code), .nodes = {{point, type}}});
    }
    if (const auto type = typeOfNextNode(given->nodes, point, mode, counterClockwise))
        change(figure, [&](FigInfo& longer) { longer.nodes.push_back({point, *type}); });
    return figure;
}

void CFigures::extendActiveFigure(const Pnt& point, FigureLineMode mode, const QString& code)
{
    int number = 0;
    {
        // While this is set, `commit` does not report the added point as a reshape;
        // `activeFigureExtended` tells of it instead. The rollback ends with the inner block, so
        // the calls below run without it.
        const QScopedValueRollback extending(m_extendingActive, true);
        number = AddPoint(point, mode, code, m_active);
    }
    if (number == 0)
        return;
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        traverse->GetTscStat().currentFigure = number;
    if (number != m_active)
        SetActiveFigure(number);
    emit activeFigureExtended(number);
}

bool CFigures::CloseFigure(int number)
{
    const FigInfo* figure = FindFigure(number);
    if (figure && figure->nodes.size() < kFewestNodesToClose) {
        Prompt::message(Text::FiguresTitle, Text::FigureTooShortToClose);
        return false;
    }
    // Nodes A, B, C become A, B, C, A. A figure that already ends on its first point gets no
    // second closing node.
    return change(number, [](FigInfo& ring) {
        if (!IsClosedById(ring))
            ring.nodes.push_back({ring.nodes.front().point, FigureSegmentType::Straight});
        ring.ended = true;
    });
}

void CFigures::SetFigureOpen(int number, bool open)
{
    change(number, [open](FigInfo& figure) { figure.ended = !open; });
}

bool CFigures::SetFigureName(int number, const QString& name)
{
    return change(number, [&name](FigInfo& figure) { figure.name = name; });
}

bool CFigures::ReplaceNodes(int number, FigureNodes nodes)
{
    return change(number, [&nodes](FigInfo& figure) { figure.nodes = std::move(nodes); });
}

void CFigures::ReverseFigure(int number)
{
    change(number, [](FigInfo& figure) { figure.nodes = reversedFigure(figure.nodes); });
}

void CFigures::SetSplineAll(int number, bool on)
{
    const auto from = on ? FigureSegmentType::Straight : FigureSegmentType::Spline;
    const auto to = on ? FigureSegmentType::Spline : FigureSegmentType::Straight;
    // Arc nodes match neither type and keep their own.
    change(number, [=](FigInfo& figure) {
        for (FigureNode& node : figure.nodes)
            node.type = node.type == from ? to : node.type;
    });
}

void CFigures::RemoveSegment(FigureNodeRef start)
{
    const FigInfo* figure = FindFigure(start.figure);
    const auto remains = figure && start.node >= 0 ? withoutSegment(figure->nodes, start.node) : std::nullopt;
    if (!remains)
        return;
    if (remains->before.empty() && remains->after.empty()) {
        DeleteFigure(start.figure);
        return;
    }
    // The far part is stored before the figure is cut short, so that a failure in between loses nothing.
    int farNumber = 0;
    if (!remains->before.empty() && !remains->after.empty()) {
        // The copy brings along code, name and state; `addFigureFrom` gives it its own number and
        // index. `figure` stays valid meanwhile, because adding to the map moves no entry.
        FigInfo farPart = *figure;
        farPart.nodes = remains->after;
        farNumber = addFigureFrom(std::move(farPart), start.figure);
        if (farNumber == 0)
            return;
    }
    change(start.figure,
           [&](FigInfo& rest) { rest.nodes = remains->before.empty() ? remains->after : remains->before; });
    // The figure being measured goes on from its last point, which is now on the far part.
    if (farNumber != 0 && start.figure == m_active)
        SetActiveFigure(farNumber);
}

void CFigures::RemoveSegmentWithPrompt(FigureNodeRef start)
{
    const FigInfo* figure = FindFigure(start.figure);
    if (!figure || start.node < 0 || !GetNextSegmentType(*figure, start.node))
        return;
    DrawActiveFigure(start);
    if (Prompt::yesNo(Text::FiguresTitle, removeSegmentQuestion(*figure, start.node)))
        RemoveSegment(start);
    showActiveFigure();
}

bool CFigures::DeleteFigure(int number)
{
    // The table comes first: if the record cannot be erased, memory and map stay as they are.
    if (!FindFigure(number) || !saved(m_database.erase(number)))
        return false;
    Entry& entry = m_entries.at(number);
    entry.drawing.remove();
    forgetCodeIndex(entry.figure);
    m_entries.erase(number);
    // Keeps the rule that no number below `m_freeFrom` is free: deleting 3 while it stands at 8
    // takes it back to 3.
    m_freeFrom = std::min(m_freeFrom, number);
    m_undrawn.erase(number);
    std::erase(m_order, number);
    if (m_current.figure == number)
        m_current = {};
    if (m_active == number)
        SetActiveFigure(0);
    else if (m_highlighted == number)
        showActiveFigure();
    emit figureDeleted(number);
    redrawMap();
    return true;
}

bool CFigures::DeleteFigureWithPrompt(int number)
{
    const FigInfo* figure = FindFigure(number);
    if (!figure || !Prompt::yesNo(Text::FiguresTitle, deleteFigureQuestion(*figure)))
        return false;
    if (number == m_active)
        CTYBaseApp::instance().SetLineMode(FigureLineMode::None);
    return DeleteFigure(number);
}

// Collects the numbers before the caller acts on them, because `DeleteByPnt` erases entries as it
// goes. A figure that passes the point twice, such as a closed ring, is listed once.
std::vector<int> CFigures::figuresThrough(const QString& pointName) const
{
    std::vector<int> numbers;
    for (const auto& [number, entry] : m_entries) {
        if (std::ranges::any_of(entry.figure.nodes,
                                [&](const FigureNode& node) { return node.point.name == pointName; }))
            numbers.push_back(number);
    }
    return numbers;
}

void CFigures::RenamePnt(const QString& oldName, const QString& newName)
{
    for (const int number : figuresThrough(oldName)) {
        change(number, [&](FigInfo& figure) {
            for (FigureNode& node : figure.nodes) {
                if (node.point.name == oldName)
                    node.point.name = node.point.link = newName;
            }
        });
    }
}

void CFigures::DeleteByPnt(const QString& name)
{
    for (const int number : figuresThrough(name)) {
        FigureNodes rest =
            withoutPoints(FindFigure(number)->nodes, [&](const Pnt& point) { return point.name == name; });
        // Only the active figure gets the next shot that would end an arc left open; any other would keep a
        // curve with no end, which no drawing or file can show.
        if (number != m_active && !rest.empty() && isArcMiddle(rest.back().type)) {
            // A centre does not lie on the line and goes with its arc, while a point that the arc
            // passed through does and stays as a corner.
            if (isArcCentre(rest.back().type))
                rest.pop_back();
            else
                rest.back().type = FigureSegmentType::Straight;
        }
        if (rest.empty())
            DeleteFigure(number);
        else
            change(number, [&](FigInfo& figure) { figure.nodes = rest; });
    }
}

void CFigures::SetActiveFigure(int number)
{
    number = FindFigure(number) ? number : 0;
    // A current node on another figure moves to the first node of the new active one. Where no
    // figure is current nothing moves, as the current line may be a drawing's.
    if (m_current.figure != 0 && m_current.figure != number)
        m_current = {.figure = number};
    const bool changed = std::exchange(m_active, number) != number;
    // In a batch the active figure may not be drawn yet, so its highlight waits; with none active
    // the old highlight goes at once.
    if (!m_inBatch || number == 0)
        showActiveFigure();
    if (changed)
        CTYBaseApp::instance().refreshTopoStrip();
}

void CFigures::SetCurrentNode(FigureNodeRef node)
{
    if (!FindFigure(node.figure))
        return;
    m_current = node;
    // `currentFigure` would otherwise fall back on the drawing's line once this figure is gone.
    m_drawingLine.reset();
    showLineCommands(node);
}

void CFigures::setCurrentLinework(const QString& layer, const FigureNodes& nodes, int node)
{
    // `currentFigure` gives the drawing's line only while no figure is current.
    m_current = {};
    // A segment needs a node after its start: of 4 nodes, 0 to 2 are accepted, and 3 or -1 becomes
    // 0.
    m_drawingNode = node >= 0 && static_cast<std::size_t>(node) + 1 < nodes.size() ? node : 0;
    m_drawingLine =
        FigInfo{.kind = kDrawingFigureKind, .name = layer, .closed = isClosedFigure(nodes), .nodes = nodes};
    showLineCommands(std::nullopt);
}

const FigInfo* CFigures::currentFigure() const
{
    return m_current.figure == 0 && m_drawingLine ? &*m_drawingLine : FindFigure(m_current.figure);
}

void CFigures::RedrawAll()
{
    for (auto& [number, entry] : m_entries)
        DrawFigure(entry);
    showActiveFigure();
}

void CFigures::DrawActiveFigure(FigureNodeRef node)
{
    m_highlighted = node.figure;
    if (const FigInfo* figure = FindFigure(node.figure))
        drawFigureOverlay(*figure, node.node, node.figure == m_active);
    else
        clearFigureOverlay();
    redrawMap();
}

void CFigures::WriteChainXml(XmlWriter& xml, const FigInfo& figure) const
{
    if (!figure.nodes.empty())
        writeChain(xml, figure);
}

bool CFigures::change(int number, const std::function<void(FigInfo&)>& edit)
{
    const FigInfo* figure = FindFigure(number);
    if (!figure)
        return false;
    FigInfo changed = *figure;
    edit(changed);
    return commit(std::move(changed));
}

bool CFigures::commit(FigInfo figure)
{
    const int number = figure.number;
    if (const Status status = m_database.store(figure); !status) {
        // Take back whatever part of the change did reach the disk.
        const FigInfo* before = FindFigure(number);
        // A known figure gets its old record back and a new one is erased. The result is ignored,
        // as the first failure is the one reported.
        static_cast<void>(before ? m_database.store(*before) : m_database.erase(number));
        m_freeFrom = std::min(m_freeFrom, number);
        return saved(status);
    }
    // A node past the new end falls back to the first: with 3 nodes left, node 3 becomes 0.
    if (m_current.figure == number && m_current.node >= std::ssize(figure.nodes))
        m_current.node = 0;
    const FigInfo* before = FindFigure(number);
    // Compared before `keep` overwrites the old figure. A new figure counts from two nodes on, as
    // fewer make no line; a new name or ended state is no reshape.
    const bool reshaped =
        !m_extendingActive &&
        (before ? before->nodes != figure.nodes || before->code != figure.code : figure.nodes.size() >= 2);
    keep(std::move(figure));
    if (reshaped && m_inBatch)
        m_reshapedInBatch = true;
    else if (reshaped)
        emit figureReshaped(number);
    if (!m_inBatch && (number == m_active || number == m_highlighted))
        showActiveFigure();
    redrawMap();
    return true;
}

void CFigures::keep(FigInfo figure)
{
    const int number = figure.number;
    // A changed figure keeps its place in the order. It gives back its old index before the entry
    // is overwritten, as code and index may both differ afterwards.
    if (const auto found = m_entries.find(number); found == m_entries.end())
        m_order.push_back(number);
    else
        forgetCodeIndex(found->second.figure);
    Entry& entry = m_entries[number];
    entry.figure = std::move(figure);
    m_codeIndices[entry.figure.code].insert(entry.figure.codeIndex);
    entry.figure.closed = IsClosedById(entry.figure);
    if (m_inBatch)
        m_undrawn.insert(number);
    else
        DrawFigure(entry);
}

void CFigures::forgetCodeIndex(const FigInfo& figure)
{
    const auto found = m_codeIndices.find(figure.code);
    if (found == m_codeIndices.end())
        return;
    // Erases by iterator to remove a single copy: erasing by value would also drop the same index
    // held by another figure of the code.
    if (const auto index = found->find(figure.codeIndex); index != found->end())
        found->erase(index);
}

bool CFigures::saved(const Status& status)
{
    // Outside a batch each failure is shown. Within one, the first sets the flag and the rest stay
    // silent; a success leaves the flag alone, because the exchange is then not reached.
    if (!status && !std::exchange(m_reportedInBatch, m_inBatch))
        Prompt::message(Text::FiguresTitle, CLoadStr(Text::FigureNotSaved).arg(status.message()));
    return static_cast<bool>(status);
}

void CFigures::DrawFigure(Entry& entry)
{
    refreshPoints(entry.figure.nodes);
    entry.drawing.remove();
    entry.drawing = drawFigure(m_collection, entry.figure);
}

void CFigures::showActiveFigure()
{
    const FigInfo* active = activeFigure();
    DrawActiveFigure({m_active, active ? std::max(static_cast<int>(active->nodes.size()) - 1, 0) : 0});
}

std::optional<int> CFigures::PickFigureFromList(bool showAll)
{
    CFigureListDlg dialog(*this);
    dialog.setShowAll(showAll);
    if (!dialog.confirmed())
        return std::nullopt;
    // What was chosen is where the list opens next time; the line strip is not shown for it.
    const int chosen = dialog.chosenFigure();
    if (chosen == 0)
        m_current = {};
    else if (m_current.figure != chosen)
        m_current = {.figure = chosen};
    return chosen;
}
