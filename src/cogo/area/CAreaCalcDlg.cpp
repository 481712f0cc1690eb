/*
 * Shows the area and perimeter of a picked outline on one page and divides it by a line on the
 * other. Records come in through AddRecord, RemoveLast and ReverseLast; ComputeArea then derives
 * the area, which enables the division controls. OnCalculate looks for a division, from which the
 * store buttons take their points. Outline, area and division are shared by these steps, so a
 * change to them is followed by UpdateControls for the form and, where the map is affected,
 * DrawOutline. OnOK hides the dialog and signals that picking is to start.
 */
#include "cogo/area/CAreaCalcDlg.h"

#include "cogo/area/icons.h"
#include "cogo/area/texts.h"
#include "platform/geometry/Arcs.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"

namespace {

// The construction-line and marker groups of the outline and of the division line.
constexpr int kOutlineGroup = 1;
constexpr int kDivisionGroup = 2;
constexpr int kTargetDecimals = 6;

// The units are held as ints because the choice row works on the int m_unit; OnCalculate casts the
// value back to UnitArea.
const Form::Choices<int> kUnits = {
    {Text::AreaUnitUsAcres, int(UnitArea::UsAcre)},
    {Text::AreaUnitUsSquareFeet, int(UnitArea::UsSquareFoot)},
    {Text::AreaUnitHectares, int(UnitArea::Hectare)},
    {Text::AreaUnitSquareMetres, int(UnitArea::SquareMetre)},
    {Text::AreaUnitAcres, int(UnitArea::Acre)},
    {Text::AreaUnitSquareFeet, int(UnitArea::SquareFoot)},
};

/// The two units an area is shown in: square metres and hectares, or square feet and acres of the project's
/// foot.
std::pair<UnitArea, UnitArea> areaUnits()
{
    // A project area unit of US square feet, for example, gives US square feet and US acres. Units
    // without a case fall through to the metric pair.
    switch (SurveyUnits::areaUnitOf(GetUtility().project.length)) {
    case UnitArea::SquareFoot: return {UnitArea::SquareFoot, UnitArea::Acre};
    case UnitArea::UsSquareFoot: return {UnitArea::UsSquareFoot, UnitArea::UsAcre};
    default: break;
    }
    return {UnitArea::SquareMetre, UnitArea::Hectare};
}

// The turn in which to draw the arc about the centre at `middle`. The record must have a neighbour
// on both sides, because the shorter arc's turn is worked out from them. Nothing is returned for a
// record that isn't a centre.
std::optional<Turn> drawnTurn(const Outline& outline, std::size_t middle)
{
    const OutlineRecord& record = outline[middle];
    switch (record.kind) {
    case OutlineKind::CentreClockwise: return Turn::Clockwise;
    case OutlineKind::CentreCounterClockwise: return Turn::CounterClockwise;
    case OutlineKind::CentreShorter:
        return crvdir(outline[middle - 1].point, record.point, outline[middle + 1].point);
    default: return std::nullopt;
    }
}

} // namespace

CAreaCalcDlg::CAreaCalcDlg() : CZVDialog(Text::AreaTitle, "Area.htm")
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::AreaPick, Icon::PickOnMap);
    SetExtraButton(Text::AreaMapView, Icon::AreaMap);
    // Set before the choice row is built on m_unit, so the list starts with the first of the
    // project's two display units.
    m_unit = int(areaUnits().first);
    Form& fields = form();
    ButtonRow* pages = fields.addButtons();
    m_pages[0] = pages->add(Text::AreaPage, Icon::AreaPage, [this] { showPage(0); });
    m_pages[1] = pages->add(Text::AreaSubdividePage, Icon::AreaSubdivide, [this] { showPage(1); });
    for (CBtn* page : m_pages)
        page->setCheckable(true);

    m_areaText1 = fields.addReadout(Text::AreaResult);
    m_areaText2 = fields.addReadout(Text::AreaResult);
    m_perimeterText = fields.addReadout(Text::AreaPerimeter);
    m_areaRows = {m_areaText1, m_areaText2, m_perimeterText};

    for (QWidget* radio :
         fields.addRadios(m_method, {{Text::AreaHinge, Method::Hinge}, {Text::AreaBearing, Method::Bearing}}))
        m_divisionRows << radio;
    m_divisionRows << fields.addNumber(Text::AreaTarget, m_target, kTargetDecimals)->setRange(0.0, 1e15);
    m_divisionRows << fields.addChoice(Text::AreaUnit, m_unit, kUnits);
    m_fixedEndList = fields.addRow(Text::AreaFixedEnd, new CComboEx);
    m_hingeRows << m_fixedEndList;
    m_bearingRows << fields.addDirection(Text::AreaDirection, m_direction);
    ButtonRow* actions = fields.addButtons();
    m_calculate = actions->add(Text::AreaCalculate, Icon::Ok, [this] { OnCalculate(); });
    // The hinge method offers only the first point of the division for storing; it is the one that
    // DrawOutline marks as new.
    m_storeHinge = actions->add(Text::AreaStoreHinge, Icon::Add, [this] {
        if (m_division)
            storePoint(m_division->first);
    });
    m_storeFirst = actions->add(Text::AreaStoreFirst, Icon::Add, [this] {
        if (m_division)
            storePoint(m_division->first);
    });
    m_storeSecond = actions->add(Text::AreaStoreSecond, Icon::Add, [this] {
        if (m_division)
            storePoint(m_division->second);
    });
    m_divisionRows << actions;

    // A division holds only for the inputs it was calculated from, so an edit to the form drops it
    // and disables the store buttons until the next calculation.
    connect(&fields, &Form::changed, this, [this](QWidget*) { invalidate(); });
    // The list is added as a plain row with no member bound to it, so its choice is copied to
    // m_fixedEnd by hand.
    connect(m_fixedEndList, &CComboEx::chosen, this, [this] {
        m_fixedEnd = m_fixedEndList->GetSelItemData();
        invalidate();
    });
    // This must come last, since it uses the page buttons, readouts, rows and action buttons
    // created above.
    UpdateControls();
}

void CAreaCalcDlg::invalidate()
{
    m_division.reset();
    UpdateControls();
}

void CAreaCalcDlg::showPage(int page)
{
    m_page = page;
    UpdateControls();
    DrawOutline();
}

void CAreaCalcDlg::UpdateControls()
{
    // Checkable buttons toggle themselves when clicked. Setting both from m_page keeps exactly one
    // checked, even when the current page's button is clicked again.
    for (int i = 0; i < 2; ++i)
        m_pages[i]->SetCheck(i == m_page);
    const CSurveyUtility& u = GetUtility();
    if (m_area) {
        const auto [first, second] = areaUnits();
        m_areaText1->setText(u.FormatArea(m_area->area, UnitArea::Project, first));
        m_areaText2->setText(u.FormatArea(m_area->area, UnitArea::Project, second));
        m_perimeterText->setText(u.FormatLength(m_area->perimeter));
    } else {
        m_areaText1->setText(CLoadStr(Text::AreaNotComputed));
        m_areaText2->clear();
        m_perimeterText->setText(CLoadStr(Text::AreaNoPerimeter));
    }
    Form& fields = form();
    for (QWidget* row : m_areaRows)
        fields.setRowVisible(row, m_page == 0);
    // The area in the second unit has no row of its own until there is an area to show.
    fields.setRowVisible(m_areaText2, m_page == 0 && m_area.has_value());
    for (QWidget* row : m_divisionRows)
        fields.setRowVisible(row, m_page == 1);
    // The hinge and bearing rows are not among m_divisionRows, so they get their visibility only
    // here: the page must be 1 and the method must match.
    const bool hinge = m_method == Method::Hinge;
    for (QWidget* row : m_hingeRows)
        fields.setRowVisible(row, m_page == 1 && hinge);
    for (QWidget* row : m_bearingRows)
        fields.setRowVisible(row, m_page == 1 && !hinge);
    m_fixedEndList->setEnabled(m_area.has_value());
    m_calculate->setEnabled(m_area.has_value());
    m_storeHinge->setVisible(hinge);
    m_storeFirst->setVisible(!hinge);
    m_storeSecond->setVisible(!hinge);
    for (CBtn* store : {m_storeHinge, m_storeFirst, m_storeSecond})
        store->setEnabled(m_division.has_value());
}

// Appends to the outline and drops the division, which was found for the old shape. The area isn't
// recomputed here; the picking strip calls ComputeArea when it closes.
void CAreaCalcDlg::AddRecord(const Pnt& a, const std::optional<Pnt>& b, const std::optional<Pnt>& middle,
                             OutlineKind kind)
{
    addToOutline(m_outline, a, b, middle, kind);
    m_division.reset();
    UpdateControls();
    DrawOutline();
}

void CAreaCalcDlg::RemoveLast()
{
    removeLastOfOutline(m_outline);
    m_division.reset();
    UpdateControls();
    DrawOutline();
}

void CAreaCalcDlg::ReverseLast()
{
    // Turning the last side round mends the order of what was picked; a division found stays on offer.
    reverseLastOfOutline(m_outline);
    UpdateControls();
    DrawOutline();
}

void CAreaCalcDlg::ComputeArea()
{
    // Without a result the list of fixed ends stays empty, and UpdateControls disables it together
    // with Calculate. With one, the two entries carry 0 for the first point and 1 for the last,
    // the values that m_fixedEnd uses.
    m_area = outlineArea(m_outline);
    m_fixedEndList->clear();
    if (m_area) {
        m_fixedEndList->AddItem(CLoadStr(Text::AreaFixFirst).arg(m_outline.front().point.name), 0);
        m_fixedEndList->AddItem(CLoadStr(Text::AreaFixLast).arg(m_outline.back().point.name), 1);
        m_fixedEndList->SelectItemDataOrFirst(0);
        // Set directly, so that the member agrees with the list whether or not selecting by code
        // emits `chosen`.
        m_fixedEnd = 0;
    }
    UpdateControls();
}

void CAreaCalcDlg::DrawOutline(bool clearOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // Both groups are emptied on each call, so redrawing never leaves old lines under new ones.
    // With clearOnly the work ends here, apart from the map refresh.
    for (int group : {kOutlineGroup, kDivisionGroup}) {
        model->ClearConstructionLines(group);
        model->ClearPointSymbols(group);
    }
    if (!clearOnly && !m_outline.empty()) {
        const auto style = ConstructionStyle::Solid;
        // Looks at records in pairs and draws an arc when its end is reached. For corner A, centre
        // M, corner B, the pair A-M at i = 1 draws nothing, and the pair M-B at i = 2 draws the
        // arc from A to B using M. The test for i >= 2 guards the access to the record before the
        // middle.
        for (std::size_t i = 1; i < m_outline.size(); ++i) {
            const OutlineRecord& p = m_outline[i - 1];
            const OutlineRecord& r = m_outline[i];
            if (!isArcMiddle(p.kind) && !isArcMiddle(r.kind))
                model->DrawConstructionLine(p.point, r.point, CadColour::Red, style, kOutlineGroup);
            else if (isArcMiddle(p.kind) && i >= 2 && p.kind == OutlineKind::OnArc)
                model->DrawConstructionArc3Pt(m_outline[i - 2].point, p.point, r.point, CadColour::Red, style,
                                              kOutlineGroup);
            else if (isArcMiddle(p.kind) && i >= 2)
                model->DrawConstructionCurve(m_outline[i - 2].point, p.point, r.point,
                                             drawnTurn(m_outline, i - 1).value_or(Turn::Clockwise),
                                             CadColour::Red, style, kOutlineGroup);
        }
        // The closing side is drawn on the area page only; on the subdivide page the outline stays
        // open between its last and first points.
        if (m_page == 0 && m_outline.size() > 1)
            model->DrawConstructionLine(m_outline.back().point, m_outline.front().point, CadColour::Red,
                                        style, kOutlineGroup);
        model->InsertPointSymbol(m_outline.front().point, {}, kOutlineGroup,
                                 {.title = CLoadStr(Text::AreaStartLabel)});
        model->InsertPointSymbol(m_outline.back().point, {}, kOutlineGroup,
                                 {.title = CLoadStr(Text::AreaEndLabel)});
        // A division is drawn only on its own page, which is why showPage redraws the map after
        // switching.
        if (m_page == 1 && m_division) {
            model->DrawConstructionLine(m_division->first, m_division->second, CadColour::Blue, style,
                                        kDivisionGroup);
            const bool hinge = m_method == Method::Hinge;
            model->InsertPointSymbol(
                m_division->first, {}, kDivisionGroup,
                {.title = CLoadStr(hinge ? Text::AreaHingeLabel : Text::AreaFirstLabel)});
            if (!hinge)
                model->InsertPointSymbol(m_division->second, {}, kDivisionGroup,
                                         {.title = CLoadStr(Text::AreaSecondLabel)});
        }
    }
    redrawMap();
}

void CAreaCalcDlg::OnCalculate()
{
    // The wanted area is converted from the chosen unit to the project's before dividing. With
    // project areas in square metres, 2 hectares becomes 20000.
    const double target = GetUtility().ConvertArea(m_target, UnitArea(m_unit), UnitArea::Project);
    const bool hinge = m_method == Method::Hinge;
    // A failed search leaves m_division empty. The redraw then shows no division line, the store
    // buttons go grey and the failure text is chosen below.
    m_division = hinge ? divideByHinge(m_outline, target, m_fixedEnd == 0)
                       : divideByBearing(m_outline, target, m_direction);
    DrawOutline();
    UpdateControls();
    if (hinge)
        Prompt::info(Text::AreaTitle, m_division ? Text::AreaHingeDone : Text::AreaHingeFailed);
    else
        Prompt::info(Text::AreaTitle, m_division ? Text::AreaBearingDone : Text::AreaBearingFailed);
}

void CAreaCalcDlg::storePoint(const Pnt& point)
{
    // The parameter is const, so a copy goes to the store. The journal entry follows only if the
    // store call succeeds, and with no store open nothing is written.
    Pnt stored = point;
    PointStoreBase* store = PointStoreBase::find();
    if (store && store->EditStorePoint(stored, StoreFlag::Calculated))
        JournalBase::instance().WriteStorePoint(stored);
}

void CAreaCalcDlg::OnOK()
{
    // An empty outline is not asked about. Answering No keeps the records, and later picks are
    // appended to them.
    if (!m_outline.empty() && askYesNo(Text::AreaClearOutline)) {
        m_outline.clear();
        m_area.reset();
        m_division.reset();
        // Run on the emptied outline to bring the list of fixed ends and the controls into line
        // with it.
        ComputeArea();
    }
    DrawOutline();
    EndModeless();
    // Emitted after the dialog has hidden itself, because the handler opens the picking strip over
    // the map.
    emit pickRequested();
}

void CAreaCalcDlg::OnExtra()
{
    DrawOutline();
    EndModeless();
    // The dialog hands the map view bar a callback that shows it again; the outline stays drawn
    // meanwhile.
    CTYBaseMainFrame::instance().ShowMapViewBar([this] { ShowModeless(true); });
}

void CAreaCalcDlg::OnCancel()
{
    // Only the drawing is removed. The outline and its results stay in the members for the next
    // showing.
    DrawOutline(true);
    EndModeless();
    MenuAppBase::instance().postResume();
}
