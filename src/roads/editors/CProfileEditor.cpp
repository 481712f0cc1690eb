/*
 * Shows a profile's elements in an editable grid beside a drawing and writes edits straight into
 * the caller's profile. The grid has two modes, switched by m_keyPoints: the elements, where a row
 * number is the index into PVIElements, and a list of high and low points. After the elements
 * change, RefreshGrid refills the grid, sets the buttons and redraws. m_selected holds the element
 * being worked on and m_currentStation the station marked in the drawing; they are separate
 * because a typed station belongs to no element.
 */
#include "roads/editors/CProfileEditor.h"

#include "roads/drawing/SectionDrawing.h"
#include "roads/editors/SideView.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/texts.h"
#include "ui/controls/AdaptiveBox.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/menus/CMenuPopup.h"
#include "ui/units/CSurveyUtility.h"

#include <QSignalBlocker>

#include <array>

namespace {

constexpr int kGradeDecimals = 4;
constexpr double kPercent = 100.0;
/// Heights are drawn this much higher than long; the picture is then stretched to fill the view both ways.
constexpr double kVerticalScale = 10.0;
/// A profile no higher (or longer) than this is framed as this much.
constexpr double kNarrowestExtent = 0.0001;
constexpr double kNarrowFrame = 2.0;

// The columns of the element list.
enum Column {
    // The values are the grid's column indexes, so their order has to match the headings set in
    // FillElementGrid.
    KindColumn,
    StationColumn,
    ElevationColumn,
    GradeColumn,
    LengthColumn,
    LengthOutColumn,
    RadiusColumn
};
/// Cells that an element's kind does not use.
const QColor kUnused(0xE6, 0xE6, 0xE6);

TextId kindName(PviKind kind)
{
    switch (kind) {
    case PviKind::PVI: return Text::KindPvi;
    case PviKind::ParaCurve: return Text::KindParabola;
    case PviKind::UnsymParaCurve: return Text::KindAsymmetric;
    case PviKind::CircCurve: return Text::KindCircular;
    }
    return Text::KindPvi;
}

// An undefined value gives an empty cell, which is also how OnGridEndEdit reads an empty cell
// back.
QString lengthText(double value)
{
    return defined(value) ? GetUtility().FormatLength(value) : QString();
}

} // namespace

// The backup is copied before any edit can reach the profile, because the grid works on the
// caller's object and not on a copy.
CProfileEditor::CProfileEditor(const AlignmentTY& alignment, ProfAlignTY& profile)
    : CZVDialog(CLoadStr(Text::ProfileEditorTitle).arg(profile.name), "manual_entry_vertical_profile.htm"),
      m_alignment(alignment), m_profile(profile), m_backup(profile)
{
    // The list and the drawing side by side in landscape, the list above in portrait.
    auto* panes = new AdaptiveBox;
    panes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_grid = panes->add(new CGridCtrl, 2);
    m_grid->setPlaceholder(Text::NoPvis);
    m_view = panes->add(new SideView, 1);
    // A road is many times longer than it climbs: at one scale its profile would be a flat line.
    m_view->setStretched(true);
    appendContent(panes);
    ButtonRow* buttons = addContent<ButtonRow>();
    m_append = buttons->add(Text::AppendPvi, Icon::Add, [this] { add(true, *m_append); });
    m_insert = buttons->add(Text::InsertPvi, Icon::Add, [this] { add(false, *m_insert); });
    m_delete = buttons->add(Text::DeletePvi, Icon::Delete, [this] { deleteSelected(); });
    // The selection is dropped when the list changes mode, since a row of key points does not
    // stand for an element.
    m_keyPointButton = buttons->add(Text::KeyPointList, Icon::More, [this] {
        m_keyPoints = !m_keyPoints;
        m_selected.reset();
        RefreshGrid();
    });

    Form& f = form();
    CEditEx* at = f.addText(Text::ElevationAt, m_atStation);
    m_atStationField = at;
    // The elevation is a result, so its row is disabled.
    f.setRowEnabled(f.addValue(Text::ElevationThere, Quantity::Elevation, m_atElevation), false);
    connect(at, &CEditEx::committed, this, [this, at] {
        m_atStation = at->text();
        // A typed station is the current one, and no element stays selected.
        m_selected.reset();
        RefreshGrid();
        // This has to follow the refill: it sets the current station and draws again, whereas
        // RefreshGrid has drawn with the former one.
        computeElevation();
    });
    connect(m_grid, &CGridCtrl::cellEdited, this,
            [this](int row, int column, const QString& text) { OnGridEndEdit(row, column, text); });
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        if (m_keyPoints) {
            // The rows were filled from the same call, so the row number indexes this list. The
            // range check covers a row number that means no selection.
            const std::vector<ProfileKeyPoint> points = m_profile.keyPoints();
            if (row >= 0 && row < static_cast<int>(points.size())) {
                m_atStation = stationText(&m_alignment, points[row].station);
                m_atElevation = points[row].elevation;
                m_currentStation = points[row].station;
                form().refresh();
                drawProfile();
            }
            // The buttons need no update here, as they depend on the mode and on m_selected, and
            // neither has changed.
            return;
        }
        if (row >= 0 && row < static_cast<int>(m_profile.PVIElements.size())) {
            m_selected = static_cast<std::size_t>(row);
            // The selected element's station and its elevation there go into the fields.
            const PviElement& element = m_profile.PVIElements[*m_selected];
            m_atStation = stationText(&m_alignment, element.station);
            m_currentStation = element.station;
            // The elevation stays undefined both for an element without a station and for a
            // station where the profile gives no elevation.
            m_atElevation = defined(element.station)
                                ? m_profile.getElevAtStation(element.station).value_or(kUndefined)
                                : kUndefined;
            form().refresh();
        } else {
            // m_currentStation is left as it is, so the mark in the drawing stays when the
            // selection goes.
            m_selected.reset();
        }
        UpdateControls();
        drawProfile();
    });
    RefreshGrid();
}

// The result points into the vector and is valid only until an element is inserted or erased. It
// is null without a selection or when the index is past the end.
PviElement* CProfileEditor::selected()
{
    return m_selected && *m_selected < m_profile.PVIElements.size() ? &m_profile.PVIElements[*m_selected]
                                                                    : nullptr;
}

void CProfileEditor::drawProfile()
{
    const SceneSegment into = m_view->restart();
    // Everything drawn below must use the same factor to lie on the profile: an elevation of 12.5
    // is drawn at 125.
    DrawProfile(into, m_profile, kVerticalScale);
    const std::optional<ProfileExtents> extents = m_profile.ComputeExtents();
    if (extents && defined(m_currentStation)) {
        // A mark on the road at the current station, on a line up from the foot of the drawing.
        const SceneSegment station = into.child(QStringLiteral("sta"));
        station.setColour(ScenePart::Lines, CadColour::Red)
            .setColour(ScenePart::Markers, CadColour::Foreground)
            .setMarkerSymbol(MarkerSymbol::Circle);
        const auto markAt = [&](const SceneSegment& segment, double at) {
            // A station where the profile has no elevation gets neither line nor marker.
            if (const std::optional<double> elevation = m_profile.getElevAtStation(at)) {
                segment.addLine({at, extents->minElevation * kVerticalScale, 0.0},
                                {at, *elevation * kVerticalScale, 0.0});
                segment.addMarker({at, *elevation * kVerticalScale, 0.0});
            }
        };
        markAt(station, m_currentStation);
        // The ends of the selected element's curve.
        const PviElement* element = selected();
        const std::size_t count = m_profile.PVIElements.size();
        // With three elements, indexes 0 and 2 are ends. A circular curve there has a neighbour on
        // one side only, so its curve ends are not marked.
        const bool atEnd = m_selected && (*m_selected == 0 || *m_selected + 1 >= count);
        if (element && element->kind != PviKind::PVI && defined(element->station) &&
            !(element->kind == PviKind::CircCurve && atEnd)) {
            const VerticalCurve curve = m_profile.curveAt(*m_selected);
            const MarkerSymbol symbol =
                element->kind == PviKind::UnsymParaCurve ? MarkerSymbol::Circle : MarkerSymbol::Cross;
            // Both ends are drawn as children of the station's segment, and an end that is
            // undefined is skipped.
            for (const auto& [name, at] : {std::pair{QStringLiteral("bvc"), curve.startStation()},
                                           {QStringLiteral("evc"), curve.endStation()}}) {
                const SceneSegment end = station.child(name);
                end.setColour(ScenePart::Lines, CadColour::Grey).setMarkerSymbol(symbol);
                if (defined(at))
                    markAt(end, at);
            }
        }
    }
    // Without extents there is nothing to frame by station and elevation, so the view fits itself.
    if (!extents)
        return m_view->fit();
    // The stations and elevations of the PVIs fill the picture; a level or a one-point profile gets some
    // room.
    const auto widened = [](double from, double to) {
        // A level profile at elevation 100 is framed from 100 to 102, which is 1000 to 1020 once
        // scaled. Without this the frame would have no height.
        return to - from < kNarrowestExtent ? from + kNarrowFrame : to;
    };
    m_view->fitTo({{extents->minStation, extents->minElevation * kVerticalScale, 0.0},
                   {widened(extents->minStation, extents->maxStation),
                    widened(extents->minElevation, extents->maxElevation) * kVerticalScale, 0.0}});
}

// Call this after any change to the elements, the selection or the mode. It rebuilds the list from
// the profile, so cells also get their values back in standard format.
void CProfileEditor::RefreshGrid()
{
    // Emptying the list would otherwise drop the selection that it is refilled with.
    const QSignalBlocker quiet(m_grid);
    if (m_keyPoints)
        FillKeyPointGrid();
    else
        FillElementGrid();
    // With the grid's signals blocked, the handler for a changed row does not run during the
    // refill, so buttons and drawing are brought up to date here.
    UpdateControls();
    drawProfile();
}

void CProfileEditor::FillElementGrid()
{
    m_grid->setColumns({Text::PviKindHeading, Text::PviStationHeading, Text::PviElevationHeading,
                        Text::PviGradeHeading, Text::PviLengthHeading, Text::PviLengthOutHeading,
                        Text::PviRadiusHeading});
    m_grid->alignRight(
        {StationColumn, ElevationColumn, GradeColumn, LengthColumn, LengthOutColumn, RadiusColumn});
    m_grid->SetRowCount(0);
    const std::vector<PviElement>& elements = m_profile.PVIElements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The row is added with blank cells first, because fillElementRow sets each cell by its
        // position.
        const int row = m_grid->InsertRow(QStringList(m_grid->GetColumnCount(), QString()));
        fillElementRow(row, i > 0 ? &elements[i - 1] : nullptr);
    }
    // The refill has removed the selected row, so it is chosen again from m_selected.
    m_grid->setSelectedRow(m_selected ? static_cast<int>(*m_selected) : CGridCtrl::kNoRow);
}

void CProfileEditor::fillElementRow(int row, const PviElement* previous)
{
    const PviElement& e = m_profile.PVIElements[static_cast<std::size_t>(row)];
    // A grade belongs to the element it leads to, so the first row has none. A grade of 0.025 is
    // shown as 2.5000.
    const double grade = previous ? ProfAlignTY::GradeBetween(*previous, e) : kUndefined;
    const bool asymmetric = e.kind == PviKind::UnsymParaCurve;
    m_grid->SetItemText(row, KindColumn, CLoadStr(kindName(e.kind)));
    m_grid->SetItemText(row, StationColumn, stationText(&m_alignment, e.station));
    m_grid->SetItemText(row, ElevationColumn, lengthText(e.elevation));
    m_grid->SetItemText(row, GradeColumn,
                        defined(grade) ? QString::number(grade * kPercent, 'f', kGradeDecimals) : QString());
    // One column serves two kinds: the whole length of a parabola, or the incoming length of an
    // asymmetric curve. OnGridEndEdit makes the same choice when it stores the value.
    m_grid->SetItemText(row, LengthColumn,
                        e.kind == PviKind::ParaCurve ? lengthText(e.length)
                                                     : (asymmetric ? lengthText(e.lengthIn) : QString()));
    m_grid->SetItemText(row, LengthOutColumn, asymmetric ? lengthText(e.lengthOut) : QString());
    m_grid->SetItemText(row, RadiusColumn, e.kind == PviKind::CircCurve ? lengthText(e.radius) : QString());
    // The kind is chosen from a drop list; a kind's own values are typed in, the cells it does not use are
    // grey, and so is the grade.
    m_grid->setCellChoices(row, KindColumn,
                           {CLoadStr(Text::KindPvi), CLoadStr(Text::KindParabola),
                            CLoadStr(Text::KindAsymmetric), CLoadStr(Text::KindCircular)});
    // Locking and greying go together, so that a cell that looks unused cannot be typed in.
    const auto editable = [&](int column, bool used) {
        m_grid->setCellEditable(row, column, used);
        if (!used)
            m_grid->SetItemBkColour(row, column, kUnused);
    };
    editable(StationColumn, true);
    editable(ElevationColumn, true);
    editable(GradeColumn, false);
    editable(LengthColumn, e.kind == PviKind::ParaCurve || asymmetric);
    editable(LengthOutColumn, asymmetric);
    editable(RadiusColumn, e.kind == PviKind::CircCurve);
}

// Stores one edited cell in its element, then rebuilds the grid, because a new kind changes which
// cells are used and a new station or elevation changes the grades of this row and the next.
void CProfileEditor::OnGridEndEdit(int row, int column, const QString& text)
{
    // The key points are computed from the profile and cannot be edited.
    if (m_keyPoints || row < 0 || static_cast<std::size_t>(row) >= m_profile.PVIElements.size())
        return;
    PviElement& element = m_profile.PVIElements[static_cast<std::size_t>(row)];
    // An emptied value cell leaves no value; a text that gives none is reported and changes nothing.
    const auto readValue = [&text](double& value) {
        if (text.trimmed().isEmpty()) {
            value = kUndefined;
        } else if (const Result<double> read = GetUtility().ParseDistance(text); read) {
            value = *read;
        } else {
            CPrompt(Text::PviElevationHeading).ShowMessage(read.message());
        }
    };
    switch (column) {
    case KindColumn:
        // The chosen text is compared with the same names that fill the drop list. Only the kind
        // changes; lengths and radius stay in the element and show again if the former kind is
        // chosen once more.
        for (const PviKind kind :
             {PviKind::PVI, PviKind::ParaCurve, PviKind::UnsymParaCurve, PviKind::CircCurve})
            if (text == CLoadStr(kindName(kind)))
                element.kind = kind;
        break;
    case StationColumn:
        // An empty cell clears the station, but a text that readStation cannot read leaves the
        // former one in place.
        if (text.trimmed().isEmpty())
            element.station = kUndefined;
        else if (const std::optional<double> station = readStation(&m_alignment, text))
            element.station = *station;
        break;
    case ElevationColumn: readValue(element.elevation); break;
    case LengthColumn:
        readValue(element.kind == PviKind::UnsymParaCurve ? element.lengthIn : element.length);
        break;
    case LengthOutColumn: readValue(element.lengthOut); break;
    case RadiusColumn: readValue(element.radius); break;
    default: break;
    }
    // The element edited is the selected one, marked where it now lies.
    m_selected = static_cast<std::size_t>(row);
    // If the station was emptied, the mark stays where it last was.
    if (defined(element.station))
        m_currentStation = element.station;
    RefreshGrid();
}

void CProfileEditor::FillKeyPointGrid()
{
    m_grid->setColumns({Text::KeyPointHeading, Text::PviStationHeading, Text::PviElevationHeading});
    // These are positions in the three-column list; the Column values describe the element list
    // only.
    m_grid->alignRight({1, 2});
    m_grid->SetRowCount(0);
    for (const ProfileKeyPoint& point : m_profile.keyPoints())
        m_grid->InsertRow({CLoadStr(point.isHigh ? Text::HighPoint : Text::LowPoint),
                           stationText(&m_alignment, point.station), lengthText(point.elevation)});
}

void CProfileEditor::UpdateControls()
{
    // Appending needs no selection, whereas inserting and deleting need an element to refer to. In
    // the key point list all three are off.
    const bool editing = selected() && !m_keyPoints;
    m_append->setEnabled(!m_keyPoints);
    m_insert->setEnabled(editing);
    m_delete->setEnabled(editing);
}

void CProfileEditor::add(bool append, const QWidget& button)
{
    CMenuPopup menu;
    // The menu lists the kinds in the order of this array, so the chosen line is an index into it.
    constexpr std::array kinds{PviKind::PVI, PviKind::ParaCurve, PviKind::UnsymParaCurve, PviKind::CircCurve};
    for (const PviKind kind : kinds)
        menu.addLine(kindName(kind));
    const int chosen = menu.showAt(button);
    if (chosen == CMenuPopup::kDismissed)
        return;
    std::vector<PviElement>& elements = m_profile.PVIElements;
    // With three elements, appending inserts at 3. Inserting with element 1 selected puts the new
    // one at 1 and moves the former one to 2.
    const std::size_t at = append || !m_selected ? elements.size() : *m_selected;
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at),
                    PviElement{.kind = kinds[static_cast<std::size_t>(chosen)]});
    // Only the kind has been set so far; the new row is selected so that its values can be typed
    // in next.
    m_selected = at;
    RefreshGrid();
}

void CProfileEditor::deleteSelected()
{
    const PviElement* element = selected();
    if (!element)
        return;
    // The question is built before the erase, after which the element pointer must not be used.
    const QString question =
        CLoadStr(Text::DeletePviQuestion)
            .arg(stationText(&m_alignment, element->station), lengthText(element->elevation));
    if (!CPrompt(Text::DeletePviTitle).ShowYesNo(question))
        return;
    m_profile.PVIElements.erase(m_profile.PVIElements.begin() + static_cast<std::ptrdiff_t>(*m_selected));
    // Kept, the index would now mean the element that followed the deleted one, or none at all.
    m_selected.reset();
    RefreshGrid();
}

void CProfileEditor::computeElevation()
{
    // Both values are cleared first, so that an empty or unreadable station leaves no elevation
    // and no mark from before.
    m_atElevation = kUndefined;
    m_currentStation = kUndefined;
    if (!m_atStation.trimmed().isEmpty())
        if (const std::optional<double> station = readStation(&m_alignment, m_atStation)) {
            // The typed text is replaced by the station in standard format. A text that cannot be
            // read stays as typed.
            m_atStation = stationText(&m_alignment, *station);
            m_atElevation = m_profile.getElevAtStation(*station).value_or(kUndefined);
            m_currentStation = *station;
        }
    form().refresh();
    drawProfile();
}

void CProfileEditor::OnOK()
{
    if (const std::optional<std::size_t> invalid = m_profile.FindInvalidElement()) {
        // The faulty element can only be shown in the element list, so the key point mode is left
        // before the row is selected.
        m_keyPoints = false;
        m_selected = invalid;
        RefreshGrid();
        // Elements are counted from 1 in the message: index 2 is reported as 3.
        return refuse(m_grid, CLoadStr(Text::ProfileInvalid).arg(*invalid + 1));
    }
    CZVDialog::OnOK();
}

void CProfileEditor::OnCancel()
{
    // Edits have already been made on the caller's profile, so closing alone would keep them.
    m_profile = m_backup;
    CZVDialog::OnCancel();
}
