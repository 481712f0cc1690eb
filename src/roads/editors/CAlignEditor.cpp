/*
 * Edits an alignment's elements and station equations in a grid, working on the caller's alignment
 * itself and restoring copies on cancel. Adding puts an unfinished element into the geometry, lets
 * its editor fill it in, and ends in OnElementEdited, which removes it again if it got no shape
 * and otherwise adjusts what follows. The selection is held as an index, either of an element or
 * of an equation. The grid's items point into the alignment, so each change to it has to end in
 * FillGrid, which rebuilds items, rows and selection and redraws the map.
 */
#include "roads/editors/CAlignEditor.h"

#include "roads/editors/CChainEditor.h"
#include "roads/editors/CCurveEditor.h"
#include "roads/editors/CLineEditor.h"
#include "roads/editors/CSCSEditor.h"
#include "roads/editors/CSpiralEditor.h"
#include "roads/editors/CStaEqEditor.h"
#include "roads/editors/EditorMap.h"
#include "roads/editors/SideView.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/icons.h"
#include "roads/editors/texts.h"
#include "roads/horizontal/CurveTY.h"
#include "roads/horizontal/LineTY.h"
#include "roads/horizontal/SpiralTY.h"
#include "roads/texts.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

namespace {

/// An element's length keeps four decimals, in the project's unit.
constexpr int kLengthDecimals = 4;
/// Elements added as one spiral-curve-spiral.
constexpr std::size_t kScsElements = 3;

TextId typeName(GeometryKind kind)
{
    // There is no default case, so that a compiler can warn of a kind that is not handled.
    switch (kind) {
    case GeometryKind::Line: return Text::TypeLine;
    case GeometryKind::Curve: return Text::TypeCurve;
    case GeometryKind::Spiral: return Text::TypeSpiral;
    case GeometryKind::Chain: return Text::TypeChain;
    }
    return Text::TypeLine;
}

/// An element that an editor left without a shape was added and then abandoned.
bool isAbandoned(const CoordGeomType& element)
{
    // Only a length of exactly 0 counts; an element that is merely very short stays.
    const double length = element.getLength();
    return !defined(length) || length == 0.0;
}

} // namespace

// The copies are taken before FillGrid renews the stations, so OnCancel brings back the geometry
// and equations as they were on opening.
CAlignEditor::CAlignEditor(AlignmentTY& alignment)
    : CZVDialog(CLoadStr(Text::AlignEditorTitle) + alignment.name, "manual_entry_alignment_c_l.htm"),
      m_alignment(alignment), m_geometryBackup(alignment.geometry), m_equationBackup(alignment.staequation)
{
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::EntryHeading, Text::LengthHeading, Text::StationHeading});
    m_grid->alignRight({1, 2});
    m_grid->setPlaceholder(Text::NoElements);
    m_preview = addContent<SideView>();
    m_preview->hide();
    ButtonRow* buttons = addContent<ButtonRow>();
    buttons->add(Text::AddElement, Icon::Add, [this] { add(); });
    m_edit = buttons->add(Text::EditElement, Icon::Edit, [this] { editSelected(); });
    m_delete = buttons->add(Text::DeleteElement, Icon::Delete, [this] { deleteSelected(); });
    m_previewToggle = buttons->add(Text::ShowPreview, Icon::Preview, [this] { togglePreview(); });
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetExtraButton(Text::ShowMap, Icon::PickOnMap);
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        // Both are cleared first, so that at most one is set afterwards; the other methods rely on
        // this.
        m_selectedElement.reset();
        m_selectedEquation.reset();
        if (row >= 0 && row < static_cast<int>(m_items.size())) {
            const StationItem& item = m_items[row];
            if (const auto* element = std::get_if<const CoordGeomType*>(&item.item)) {
                for (std::size_t i = 0; i < m_alignment.geometry.GetElementCount(); ++i)
                    if (m_alignment.geometry.GetElementAt(i) == *element)
                        m_selectedElement = i;
            } else {
                // The item points into the list of equations, so its distance from the first one
                // is its index. That holds only while the list is the one m_items was built from.
                const StaEquation* equation = std::get<const StaEquation*>(item.item);
                m_selectedEquation =
                    static_cast<std::size_t>(equation - m_alignment.staequation.all().data());
            }
        }
        UpdateButtons();
    });
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row, int) {
        if (row >= 0)
            editSelected();
    });
    FillGrid();
}

void CAlignEditor::FillGrid()
{
    // Copied first, because a change of the grid's selection during the rebuild runs the row
    // handler, which resets both members.
    const std::optional<std::size_t> element = m_selectedElement;
    const std::optional<std::size_t> equation = m_selectedEquation;
    // The elements' stations have to be renewed before the items and texts that show them are
    // built.
    m_alignment.geometry.restation(m_alignment.startStation());
    m_items = m_alignment.BuildStationItems();
    m_grid->SetRowCount(0);
    int selectedRow = CGridCtrl::kNoRow;
    for (const StationItem& item : m_items) {
        QStringList texts;
        bool isSelected = false;
        if (const auto* each = std::get_if<const CoordGeomType*>(&item.item)) {
            texts << CLoadStr(typeName((*each)->kind()))
                  << GetUtility().FormatLength((*each)->getLength(), {.precision = kLengthDecimals})
                  << stationText(&m_alignment, item.endStation);
            isSelected = element && m_alignment.geometry.GetElementAt(*element) == *each;
        } else {
            // An equation has no length, so its back station takes the length column and its ahead
            // station the last one.
            const StaEquation* eq = std::get<const StaEquation*>(item.item);
            texts << CLoadStr(Text::TypeEquation)
                  << CLoadStr(Text::LabelStationBack).arg(GetUtility().formatStation(eq->staBack))
                  << CLoadStr(Text::LabelStationAhead).arg(GetUtility().formatStation(eq->staAhead));
            // The list may have become shorter since the selection was made, hence the check of
            // the index.
            isSelected = equation && *equation < m_alignment.staequation.all().size() &&
                         &m_alignment.staequation.all()[*equation] == eq;
        }
        const int row = m_grid->InsertRow(texts);
        if (isSelected)
            selectedRow = row;
    }
    m_grid->setSelectedRow(selectedRow);
    // The selected entry is no longer there; an index left behind would point at another entry or
    // past the end.
    if (selectedRow == CGridCtrl::kNoRow) {
        m_selectedElement.reset();
        m_selectedEquation.reset();
    }
    UpdateButtons();
}

// Takes the drawing off the map however the dialog was closed.
CAlignEditor::~CAlignEditor()
{
    EditorMap::clear(&m_alignment);
}

// Draws on the map each time, with the selected element or equation passed along, or null for
// none. The preview in the dialog is refreshed only while it is visible.
void CAlignEditor::DrawPreview()
{
    const std::vector<StaEquation>& equations = m_alignment.staequation.all();
    EditorMap::drawAlignment(
        m_alignment, m_selectedElement ? m_alignment.geometry.GetElementAt(*m_selectedElement) : nullptr,
        m_selectedEquation && *m_selectedEquation < equations.size() ? &equations[*m_selectedEquation]
                                                                     : nullptr);
    if (m_preview->isVisible())
        EditorMap::showInPreview(*m_preview);
}

void CAlignEditor::togglePreview()
{
    m_preview->setVisible(!m_preview->isVisible());
    m_previewToggle->setCaption(m_preview->isVisible() ? Text::HidePreview : Text::ShowPreview);
    // Needed because a hidden preview missed the changes made in the meantime.
    DrawPreview();
}

void CAlignEditor::OnExtra()
{
    EditorMap::lookAtMap();
}

// Runs after each change of the selection and at the end of FillGrid, and so also keeps the map up
// to date.
void CAlignEditor::UpdateButtons()
{
    DrawPreview();
    const bool selected = m_selectedElement || m_selectedEquation;
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

// The element that a new one follows: the selected one, else the last, also when an equation is
// selected. Nothing means that the alignment is empty, the only case in which a new element goes
// to the front. With five elements and none selected it gives 4, and the new one gets index 5.
std::optional<std::size_t> CAlignEditor::insertAfter() const
{
    if (m_selectedElement)
        return m_selectedElement;
    if (m_alignment.geometry.GetElementCount() == 0)
        return std::nullopt;
    return m_alignment.geometry.GetElementCount() - 1;
}

// Where the road stands, and in which direction, before the element at `index`. The index may
// equal the number of elements, for one to be appended, but not exceed it. Before the first
// element it is the alignment's start with direction 0.
std::pair<Coord2, double> CAlignEditor::endBefore(std::size_t index) const
{
    if (index == 0)
        return {m_alignment.start.plan(), 0.0};
    const CoordGeomType& previous = *m_alignment.geometry.GetElementAt(index - 1);
    return {previous.getEnd().plan(), previous.getDirEnd()};
}

double CAlignEditor::stationBefore(std::size_t index) const
{
    return m_alignment.startStation() + m_alignment.geometry.GetElementStartDistance(index);
}

void CAlignEditor::add()
{
    const std::optional<NewEntry> kind = CAddElementDlg().choose();
    if (!kind)
        return;
    if (*kind == NewEntry::StationEquation)
        return addEquation();
    insertElement(*kind);
}

// The element goes into the geometry before its editor opens, so that the editor works on it in
// its place in the alignment. If it comes back without a shape, OnElementEdited takes it out
// again.
void CAlignEditor::insertElement(NewEntry kind)
{
    const std::optional<std::size_t> after = insertAfter();
    const std::size_t index = after ? *after + 1 : 0;
    const auto [start, direction] = endBefore(index);
    const double station = stationBefore(index);
    CoordGeomTY& geometry = m_alignment.geometry;
    auto insert = [&](std::unique_ptr<CoordGeomType> element, std::size_t at) {
        // Provisional: all three parts of a spiral-curve-spiral get the same station here, until
        // FillGrid renews them.
        element->staStart = station;
        geometry.insert(at, std::move(element));
    };
    switch (kind) {
    case NewEntry::Line: {
        auto line = std::make_unique<LineTY>();
        // The line editor is not given a start point, unlike those for curves and spirals, so the
        // line has to bring its own. Its end stays open.
        line->SetStartEnd({start.north, start.east, kUndefined}, {});
        insert(std::move(line), index);
        break;
    }
    case NewEntry::Curve: insert(std::make_unique<CurveTY>(), index); break;
    case NewEntry::Spiral: insert(std::make_unique<SpiralTY>(), index); break;
    case NewEntry::SpiralCurveSpiral: {
        insert(std::make_unique<SpiralTY>(), index);
        insert(std::make_unique<CurveTY>(), index + 1);
        insert(std::make_unique<SpiralTY>(), index + 2);
        // The casts rely on the three insertions just above. The editor holds references to the
        // elements, so none of them may be removed while it is open.
        CSCSEditor editor(*static_cast<SpiralTY*>(geometry.GetElementAt(index)),
                          *static_cast<CurveTY*>(geometry.GetElementAt(index + 1)),
                          *static_cast<SpiralTY*>(geometry.GetElementAt(index + 2)), &m_alignment, start,
                          direction, station);
        // Kept or not, what the three were left with decides whether they stay.
        (void)editor.DoModal();
        // Selects the last of the three: inserted at 4, they take 4 to 6, and 6 is selected. The
        // next element added then goes behind the whole group, and the adjustment starts at 7.
        m_selectedElement = index + kScsElements - 1;
        OnElementEdited(index, kScsElements, 0.0);
        return;
    }
    case NewEntry::Chain: {
        auto chain = std::make_unique<ChainTY>();
        chain->resolvePoints([](const QString& name) {
            // The store is looked up at each call, so the chain keeps no pointer to it; without a
            // store, no name gives a point.
            const PointStoreBase* store = PointStoreBase::find();
            return store ? store->GetPoint(name) : nullptr;
        });
        insert(std::move(chain), index);
        break;
    }
    // Never reached from add(), which sends equations to addEquation().
    case NewEntry::StationEquation: return;
    }
    // Must be set before editing, because OnElementEdited goes on from the selected element.
    m_selectedElement = index;
    editElement(index);
}

bool CAlignEditor::editElement(std::size_t index)
{
    CoordGeomType* element = m_alignment.geometry.GetElementAt(index);
    if (!element)
        return false;
    const auto [start, direction] = endBefore(index);
    bool kept = false;
    double change = 0.0;
    switch (element->kind()) {
    case GeometryKind::Line: {
        CLineEditor editor(*static_cast<LineTY*>(element), &m_alignment, direction);
        kept = editor.confirmed();
        change = editor.directionChange();
        break;
    }
    case GeometryKind::Curve: {
        CCurveEditor editor(*static_cast<CurveTY*>(element), &m_alignment, start, direction);
        kept = editor.confirmed();
        change = kept ? editor.directionChange() : 0.0;
        break;
    }
    case GeometryKind::Spiral: {
        CSpiralEditor editor(*static_cast<SpiralTY*>(element), &m_alignment, start, direction);
        kept = editor.confirmed();
        change = kept ? editor.directionChange() : 0.0;
        break;
    }
    case GeometryKind::Chain: {
        CChainEditor editor(*static_cast<ChainTY*>(element), m_alignment);
        kept = editor.confirmed();
        change = kept ? editor.directionChange() : 0.0;
        break;
    }
    }
    // Runs after a cancel too, since an element that was just added and got no shape has to go
    // again.
    OnElementEdited(index, 1, change);
    return kept;
}

// Follows up the editing of `count` elements from `index` on. The selected element must be the
// last of them, because the elements behind it are the ones that are adjusted.
void CAlignEditor::OnElementEdited(std::size_t index, std::size_t count, double directionChange)
{
    CoordGeomTY& geometry = m_alignment.geometry;
    // Elements added and then abandoned go again, all of a spiral-curve-spiral at once; so does an element
    // kept without a length, such as a chain down to one point.
    bool abandoned = true;
    for (std::size_t i = index; i < index + count; ++i)
        abandoned = abandoned && geometry.GetElementAt(i) && isAbandoned(*geometry.GetElementAt(i));
    if (abandoned) {
        // Removes at the same index each time, as the next element moves into the gap.
        for (std::size_t i = 0; i < count; ++i)
            geometry.remove(index);
        m_selectedElement.reset();
        directionChange = 0.0;
    }
    // After a removal, `index` is the element that followed the removed ones.
    const std::size_t next = m_selectedElement ? *m_selectedElement + 1 : index;
    if (next < geometry.GetElementCount()) {
        // Following the road keeps what comes after tangent to what was changed.
        const double turn = ProgramSettings::instance().staking.dynamicHorizontal ? directionChange : 0.0;
        // With a change of 0.1 the following elements turn by 0.1 when the setting is on, and by 0
        // when it is off or the element was abandoned.
        m_alignment.RotateElementsFrom(next, turn);
    }
    FillGrid();
}

void CAlignEditor::addEquation()
{
    // The station offered to the user: that of the selected equation, else the start of the
    // selected element, else 0. The nullopt below tells the editor that the equation is new.
    double station = 0.0;
    if (m_selectedEquation)
        station = m_alignment.staequation.all()[*m_selectedEquation].staInternal;
    else if (m_selectedElement)
        station = stationBefore(*m_selectedElement);
    CStaEqEditor editor(m_alignment, std::nullopt, station);
    if (editor.confirmed() && editor.Apply(m_alignment))
        m_selectedElement.reset();
    FillGrid();
}

void CAlignEditor::editSelected()
{
    if (m_selectedElement) {
        editElement(*m_selectedElement);
    } else if (m_selectedEquation) {
        const double station = m_alignment.staequation.all()[*m_selectedEquation].staInternal;
        CStaEqEditor editor(m_alignment, m_selectedEquation, station);
        if (editor.confirmed())
            (void)editor.Apply(m_alignment);
        // Applying may change the list of equations, so the old index need not mean the same one
        // any more.
        m_selectedEquation.reset();
        FillGrid();
    }
}

void CAlignEditor::deleteSelected()
{
    if (!m_selectedElement && !m_selectedEquation)
        return;
    // Rows count from 0, but the user is told a number that counts from 1.
    if (!askYesNo(CLoadStr(Text::DeleteEntryQuestion).arg(m_grid->selectedRow() + 1)))
        return;
    // The elements after a deleted one stay where they are.
    if (m_selectedElement)
        m_alignment.geometry.remove(*m_selectedElement);
    else
        m_alignment.staequation.remove(*m_selectedEquation);
    // Without this, FillGrid would select the entry that moved into the deleted one's place.
    m_selectedElement.reset();
    m_selectedEquation.reset();
    FillGrid();
}

void CAlignEditor::OnCancel()
{
    // The grid's items may now point to elements that no longer exist, so they must not be used
    // between here and closing.
    m_alignment.geometry = m_geometryBackup;
    m_alignment.staequation = m_equationBackup;
    CZVDialog::OnCancel();
}
