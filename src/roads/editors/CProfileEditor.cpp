#include "roads/editors/CProfileEditor.h"

#include "roads/drawing/SectionDrawing.h"
#include "roads/editors/SideView.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QSignalBlocker>

namespace {

constexpr int kGradeDecimals = 4;
constexpr double kPercent = 100.0;
/// Grades are steep enough to tell apart in a small picture.
constexpr double kVerticalScale = 10.0;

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

QString lengthText(double value)
{
    return defined(value) ? GetUtility().FormatLength(value) : QString();
}

} // namespace

CProfileEditor::CProfileEditor(const AlignmentTY& alignment, ProfAlignTY& profile)
    : CZVDialog(CLoadStr(Text::ProfileEditorTitle).arg(profile.name), "manual_entry_vertical_profile.htm"),
      m_alignment(alignment), m_profile(profile), m_backup(profile)
{
    m_grid = addContent<CGridCtrl>();
    m_grid->setPlaceholder(Text::NoPvis);
    m_view = addContent<SideView>();
    ButtonRow* buttons = addContent<ButtonRow>();
    buttons->add(Text::AppendPvi, Icon::Add, [this] { add(true); });
    m_insert = buttons->add(Text::InsertPvi, Icon::Add, [this] { add(false); });
    m_delete = buttons->add(Text::DeletePvi, Icon::Delete, [this] { deleteSelected(); });
    m_keyPointButton = buttons->add(Text::KeyPointList, Icon::More, [this] {
        m_keyPoints = !m_keyPoints;
        m_selected.reset();
        RefreshGrid();
    });

    Form& f = form();
    m_kindField = f.addChoice(Text::PviKind, m_kind,
                              {{Text::KindPvi, PviKind::PVI},
                               {Text::KindParabola, PviKind::ParaCurve},
                               {Text::KindAsymmetric, PviKind::UnsymParaCurve},
                               {Text::KindCircular, PviKind::CircCurve}});
    m_stationField = f.addText(Text::PviStation, m_station);
    m_elevationField = f.addValue(Text::PviElevation, Quantity::Elevation, m_elevation);
    m_lengthField = f.addLength(Text::PviLength, m_length)->setOptional();
    m_lengthOutField = f.addLength(Text::PviLengthOut, m_lengthOut)->setOptional();
    m_radiusField = f.addLength(Text::PviRadius, m_radius)->setOptional();
    CEditEx* at = f.addText(Text::ElevationAt, m_atStation);
    f.setRowEnabled(f.addValue(Text::ElevationThere, Quantity::Elevation, m_atElevation), false);
    connect(at, &CEditEx::committed, this, [this, at] {
        m_atStation = at->text();
        computeElevation();
    });
    connect(&f, &Form::changed, this, [this](QWidget* field) {
        PviElement* element = selected();
        if (!element || field == nullptr)
            return;
        if (field == m_stationField) {
            // A station that cannot be resolved leaves the element where it is.
            if (const std::optional<double> station = readStation(&m_alignment, m_station))
                element->station = *station;
        } else if (field == m_kindField) {
            element->kind = m_kind;
        } else if (field == m_elevationField) {
            element->elevation = m_elevation;
        } else if (field == m_lengthField) {
            (element->kind == PviKind::UnsymParaCurve ? element->lengthIn : element->length) = m_length;
        } else if (field == m_lengthOutField) {
            element->lengthOut = m_lengthOut;
        } else if (field == m_radiusField) {
            element->radius = m_radius;
        }
        RefreshGrid();
    });
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        if (m_keyPoints) {
            const std::vector<ProfileKeyPoint> points = m_profile.keyPoints();
            if (row >= 0 && row < static_cast<int>(points.size())) {
                m_atStation = stationText(&m_alignment, points[row].station);
                m_atElevation = points[row].elevation;
                form().refresh();
            }
            return;
        }
        if (row >= 0 && row < static_cast<int>(m_profile.PVIElements.size()))
            m_selected = static_cast<std::size_t>(row);
        else
            m_selected.reset();
        showSelected();
        UpdateControls();
    });
    RefreshGrid();
}

PviElement* CProfileEditor::selected()
{
    return m_selected && *m_selected < m_profile.PVIElements.size() ? &m_profile.PVIElements[*m_selected]
                                                                    : nullptr;
}

void CProfileEditor::drawProfile()
{
    DrawProfile(m_view->restart(), m_profile, kVerticalScale);
    m_view->fit();
}

void CProfileEditor::RefreshGrid()
{
    // Emptying the list would otherwise drop the selection that it is refilled with.
    const QSignalBlocker quiet(m_grid);
    if (m_keyPoints)
        FillKeyPointGrid();
    else
        FillElementGrid();
    showSelected();
    UpdateControls();
    drawProfile();
}

void CProfileEditor::FillElementGrid()
{
    m_grid->setColumns({Text::PviKindHeading, Text::PviStationHeading, Text::PviElevationHeading,
                        Text::PviGradeHeading, Text::PviLengthHeading, Text::PviLengthOutHeading,
                        Text::PviRadiusHeading});
    m_grid->alignRight({1, 2, 3, 4, 5, 6});
    m_grid->SetRowCount(0);
    const std::vector<PviElement>& elements = m_profile.PVIElements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const PviElement& e = elements[i];
        const double grade = i > 0 ? ProfAlignTY::GradeBetween(elements[i - 1], e) : kUndefined;
        const bool asymmetric = e.kind == PviKind::UnsymParaCurve;
        m_grid->InsertRow(
            {CLoadStr(kindName(e.kind)), stationText(&m_alignment, e.station), lengthText(e.elevation),
             defined(grade) ? QString::number(grade * kPercent, 'f', kGradeDecimals) : QString(),
             e.kind == PviKind::ParaCurve ? lengthText(e.length)
                                          : (asymmetric ? lengthText(e.lengthIn) : QString()),
             asymmetric ? lengthText(e.lengthOut) : QString(),
             e.kind == PviKind::CircCurve ? lengthText(e.radius) : QString()});
    }
    m_grid->setSelectedRow(m_selected ? static_cast<int>(*m_selected) : CGridCtrl::kNoRow);
}

void CProfileEditor::FillKeyPointGrid()
{
    m_grid->setColumns({Text::KeyPointHeading, Text::PviStationHeading, Text::PviElevationHeading});
    m_grid->alignRight({1, 2});
    m_grid->SetRowCount(0);
    for (const ProfileKeyPoint& point : m_profile.keyPoints())
        m_grid->InsertRow({CLoadStr(point.isHigh ? Text::HighPoint : Text::LowPoint),
                           stationText(&m_alignment, point.station), lengthText(point.elevation)});
}

void CProfileEditor::showSelected()
{
    const PviElement* element = selected();
    m_kind = element ? element->kind : PviKind::PVI;
    m_station = element ? stationText(&m_alignment, element->station) : QString();
    m_elevation = element ? element->elevation : kUndefined;
    m_length = !element ? kUndefined
                        : (element->kind == PviKind::UnsymParaCurve ? element->lengthIn : element->length);
    m_lengthOut = element ? element->lengthOut : kUndefined;
    m_radius = element ? element->radius : kUndefined;
    form().refresh();
}

void CProfileEditor::UpdateControls()
{
    Form& f = form();
    const PviElement* element = m_selected && *m_selected < m_profile.PVIElements.size()
                                    ? &m_profile.PVIElements[*m_selected]
                                    : nullptr;
    const bool editing = element && !m_keyPoints;
    m_insert->setEnabled(editing);
    m_delete->setEnabled(editing);
    for (QWidget* field : {m_kindField, m_stationField, m_elevationField})
        f.setRowEnabled(field, editing);
    const PviKind kind = element ? element->kind : PviKind::PVI;
    f.setRowEnabled(m_lengthField,
                    editing && (kind == PviKind::ParaCurve || kind == PviKind::UnsymParaCurve));
    f.setLabel(m_lengthField, kind == PviKind::UnsymParaCurve ? Text::PviLengthIn : Text::PviLength);
    f.setRowEnabled(m_lengthOutField, editing && kind == PviKind::UnsymParaCurve);
    f.setRowEnabled(m_radiusField, editing && kind == PviKind::CircCurve);
}

void CProfileEditor::add(bool append)
{
    std::vector<PviElement>& elements = m_profile.PVIElements;
    const std::size_t at = append || !m_selected ? elements.size() : *m_selected;
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at), PviElement{});
    m_selected = at;
    RefreshGrid();
}

void CProfileEditor::deleteSelected()
{
    const PviElement* element = selected();
    if (!element)
        return;
    const QString question =
        CLoadStr(Text::DeletePviQuestion)
            .arg(stationText(&m_alignment, element->station), lengthText(element->elevation));
    if (!CPrompt(Text::DeletePviTitle).ShowYesNo(question))
        return;
    m_profile.PVIElements.erase(m_profile.PVIElements.begin() + static_cast<std::ptrdiff_t>(*m_selected));
    m_selected.reset();
    RefreshGrid();
}

void CProfileEditor::computeElevation()
{
    m_atElevation = kUndefined;
    if (!m_atStation.trimmed().isEmpty())
        if (const std::optional<double> station = readStation(&m_alignment, m_atStation)) {
            m_atStation = stationText(&m_alignment, *station);
            m_atElevation = m_profile.getElevAtStation(*station).value_or(kUndefined);
        }
    form().refresh();
}

void CProfileEditor::OnOK()
{
    if (const std::optional<std::size_t> invalid = m_profile.FindInvalidElement()) {
        m_keyPoints = false;
        m_selected = invalid;
        RefreshGrid();
        return refuse(m_stationField, CLoadStr(Text::ProfileInvalid).arg(*invalid + 1));
    }
    CZVDialog::OnOK();
}

void CProfileEditor::OnCancel()
{
    m_profile = m_backup;
    CZVDialog::OnCancel();
}
