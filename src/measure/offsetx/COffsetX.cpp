/*
 * Computes where two offset lines meet and keeps fields, map and result in step. Typed values and
 * picked points land in m_lines; each change then goes through UpdateTexts, which writes m_lines
 * back to the fields and calls Redraw. Redraw recomputes m_result, switches the Store button and
 * repaints the marks. Initialize has to run before the strip is used, because the constructor only
 * builds the widgets and does not bring the Store button into line with the result.
 */
#include "measure/offsetx/COffsetX.h"

#include "measure/offsetx/texts.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"
#include "platform/scene/CadPalette.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"

#include <QHBoxLayout>

namespace {

/// Marker groups of the two points and of the intersection; the lines of a point share its number.
constexpr int kResultGroup = 2;
/// How far the drawn line runs along the direction.
constexpr double kLineLength = 1000;

} // namespace

COffsetX::COffsetX()
{
    // Both lines and the Store button must exist before UpdateTexts first runs: it writes through
    // the field pointers of both lines, and Redraw dereferences m_store.
    addLine(0);
    addLine(1);
    ButtonRow& buttons = addButtonRow();
    m_store = buttons.add(Text::OffsetXStore, Icon::Ok, [this] { (void)Store(); });
    buttons.add(Text::OffsetXClose, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
    setDefaultButton(m_store);
}

void COffsetX::addLine(int which)
{
    Line& line = m_lines[which];
    QHBoxLayout& row = addRow();
    auto* pickButton = new CBtn(Text::OffsetXPick);
    pickButton->onTap([this, which] { pick(which); });
    row.addWidget(pickButton);
    line.name = new CEditEx(EditKind::PointName);
    addField(row, which == 0 ? Text::OffsetXPoint1 : Text::OffsetXPoint2, line.name);
    QHBoxLayout& values = addRow();
    line.directionField = new ValueField(Quantity::Direction);
    line.directionField->setOptional();
    addField(values, which == 0 ? Text::OffsetXDirection1 : Text::OffsetXDirection2, line.directionField);
    line.offsetField = new ValueField(Quantity::Length);
    line.offsetField->setOptional();
    addField(values, which == 0 ? Text::OffsetXOffset1 : Text::OffsetXOffset2, line.offsetField);

    connect(line.name, &QLineEdit::editingFinished, this, [this, which] { readName(which); });
    connect(line.directionField, &ValueField::valueEntered, this, [this, which](double value) {
        m_lines[which].direction = value;
        UpdateTexts();
    });
    connect(line.offsetField, &ValueField::valueEntered, this, [this, which](double value) {
        m_lines[which].offset = value;
        UpdateTexts();
    });
}

void COffsetX::Initialize()
{
    m_result.reset();
    UpdateTexts();
}

void COffsetX::readName(int which)
{
    Line& line = m_lines[which];
    const QString name = line.name->text().trimmed();
    // The signal can also come when the field merely loses the focus, so the name of the point
    // already held stops here without a new lookup.
    if (name == line.point.name && line.point.IsDefined())
        return;
    SetPickedPoint(which, name);
    // The focus moves on only when the name was found. After an unknown name SetPickedPoint has
    // already blanked the name field.
    if (line.point.IsDefined())
        line.directionField->setFocus();
}

void COffsetX::SetPickedPoint(int which, const QString& name)
{
    const PointStoreBase* points = PointStoreBase::find();
    const std::optional<Pnt> found = points && !name.isEmpty() ? points->GetPointCoords(name) : std::nullopt;
    // An empty or unknown name, or no point store, replaces the old point with an undefined one,
    // so the line at once stops contributing to the result.
    m_lines[which].point = found.value_or(Pnt{});
    UpdateTexts();
}

void COffsetX::pick(int which)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    // The chooser proposes the point named so far, which the pick replaces.
    const QString named = m_lines[which].name->text().trimmed();
    // The typed name had to be read before this, since UpdateTexts blanks the field of an
    // undefined point. If the chooser ends without a name, the line stays without a point and
    // there is no result until one is given.
    m_lines[which].point = {};
    UpdateTexts();
    frame->ShowSelectPointToolbar({.prompt = CLoadStr(which == 0 ? Text::OffsetXFirst : Text::OffsetXSecond),
                                   .proposed = named,
                                   .done = [this, which](const std::optional<QString>& name) {
                                       if (name)
                                           SetPickedPoint(which, *name);
                                   }});
}

void COffsetX::UpdateTexts()
{
    for (Line& line : m_lines) {
        line.name->setText(line.point.IsDefined() ? line.point.name : QString());
        line.directionField->setValue(line.direction);
        line.offsetField->setValue(line.offset);
    }
    Redraw(false);
}

void COffsetX::Redraw(bool clearOnly)
{
    // Reset first, so that a missing value or lines that do not meet leave no earlier intersection
    // behind for Store. The result and the button are settled before the map is looked up, so they
    // are right even when there is no map.
    m_result.reset();
    const std::array<Line, 2>& lines = m_lines;
    // Two lines in plan give no height, so the resulting point is built with kUndefined as its
    // elevation.
    if (defined(lines[0].direction, lines[0].offset, lines[1].direction, lines[1].offset) &&
        lines[0].point.IsDefined() && lines[1].point.IsDefined())
        if (const std::optional<Coord2> at =
                intersect_offx(lines[0].point, lines[0].direction, lines[0].offset, lines[1].point,
                               lines[1].direction, lines[1].offset))
            m_result = Pnt::at(*at, kUndefined);
    m_store->setEnabled(m_result.has_value());

    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    // Symbols of the first point, the second point and the result are in groups 0, 1 and 2. Lines
    // use the point's group plus one: the first point has symbol group 0 and line group 1.
    // Everything is cleared before drawing, so a value that was taken away leaves no old mark.
    for (int group = 0; group <= kResultGroup; ++group) {
        map->ClearPointSymbols(group);
        map->ClearConstructionLines(group + 1);
    }
    if (!clearOnly) {
        for (int which = 0; which < 2; ++which) {
            const Line& line = lines[which];
            if (!line.point.IsDefined())
                continue;
            map->InsertPointSymbol(line.point, {}, which);
            if (!defined(line.direction, line.offset))
                continue;
            // The offset is laid off at a right angle clockwise from the direction. With direction
            // north and offset 5, `moved` is 5 east of the point and `far` is 1000 north of
            // `moved`; offset -5 puts `moved` 5 to the west.
            const Pnt moved = dcalc_trav(line.point, normang(line.direction + kRightAngle), line.offset);
            const Pnt far = dcalc_trav(moved, line.direction, kLineLength);
            map->DrawConstructionLine(moved, far, CadColour::Blue, ConstructionStyle::Dashed, which + 1);
            map->DrawConstructionLine(moved, line.point, CadColour::Blue, ConstructionStyle::Dashed,
                                      which + 1);
        }
        if (m_result)
            map->InsertPointSymbol(*m_result, {}, kResultGroup);
    }
    redrawMap();
}

bool COffsetX::Store()
{
    if (!m_result)
        return false;
    TraverseCtrlBase& traverse = TraverseCtrlBase::instance();
    traverse.SetNextPointId(traverse.GetNextPointId());
    Pnt point = *m_result;
    // The next id, and no code: the point is computed, not measured with the current code.
    point.name = traverse.GetNextPointId();
    // The journal is written only after the dialog reports success, so a point that was turned
    // down leaves no entry.
    if (!CDlgEditPnts().EditStorePoint(point, StoreFlag::Calculated | StoreFlag::KeepNameAndCode))
        return false;
    if (JournalBase* journal = JournalBase::find())
        journal->WriteStorePoint(point);
    Redraw(false);
    return true;
}

void COffsetX::OnCancel()
{
    // Takes the marks off the map but leaves m_lines untouched, so the next Initialize draws the
    // same lines again.
    Redraw(true);
    CZVToolbar::OnCancel();
}
