#include "roads/editors/CTemplateTool.h"

#include "roads/drawing/SectionDrawing.h"
#include "roads/editors/CZoneEditorDlg.h"
#include "roads/editors/SideView.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/icons.h"
#include "roads/editors/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace {

constexpr int kSlopeDecimals = 3;
/// Cross slopes are steep enough to see in a small picture.
constexpr double kVerticalScale = 5.0;
constexpr double kZoneMarkSize = 4.0;

/// Zones are numbered from the centre line outward.
void renumber(ZonesTY& zones)
{
    for (std::size_t i = 0; i < zones.zones.size(); ++i)
        zones.zones[i].priority = static_cast<int>(i + 1);
}

} // namespace

CTemplateTool::CTemplateTool(const AlignmentTY& alignment, GradeSurfaceTY& surface)
    : CZVDialog(CLoadStr(Text::TemplateEditorTitle) + surface.name), m_alignment(alignment),
      m_surface(surface), m_backup(surface), m_sectionStation(alignment.startStation())
{
    // Listed from the centre line outward, as they lie; renumbering then keeps each zone where it is.
    for (ZonesTY& set : m_surface.zoneSets)
        std::ranges::stable_sort(set.zones, {}, [](const Zone& zone) {
            return zone.priority.value_or(std::numeric_limits<int>::max());
        });
    for (const SideOfRoad each : {SideOfRoad::Left, SideOfRoad::Right})
        if (std::ranges::find(m_surface.zoneSets, each, &ZonesTY::side) == m_surface.zoneSets.end()) {
            ZonesTY set;
            set.side = each;
            m_surface.zoneSets.push_back(std::move(set));
        }
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::ZoneHeading, Text::ZoneWidthHeading, Text::ZoneSlopeHeading});
    m_grid->alignRight({1, 2});
    m_grid->setPlaceholder(Text::NoZones);
    ButtonRow* buttons = addContent<ButtonRow>();
    buttons->add(Text::AddZone, Icon::Add, [this] { addZone(); });
    m_edit = buttons->add(Text::EditZone, Icon::Edit, [this] { editZone(); });
    m_delete = buttons->add(Text::DeleteZone, Icon::Delete, [this] { deleteZone(); });
    buttons->add(Text::CopyZones, Icon::Next, [this] { copySide(); });
    m_inward = buttons->addIcon(Text::ZoneInward, Icon::ZoneInward, [this] { move(-1); });
    m_outward = buttons->addIcon(Text::ZoneOutward, Icon::ZoneOutward, [this] { move(1); });
    m_view = addContent<SideView>();
    m_sectionForm = addContent<Form>();
    Form& f = *m_sectionForm;
    QWidget* sideField =
        f.addChoice(Text::TemplateSide, m_side,
                    {{Text::LeftSide, SideOfRoad::Left}, {Text::RightSide, SideOfRoad::Right}});
    CEditEx* station = m_sectionForm->addText(Text::SectionStation, m_station);
    // The slider runs along the road by whole stations.
    m_slider = m_sectionForm->addWide(new QSlider(Qt::Horizontal));
    m_slider->setAccessibleName(CLoadStr(Text::SectionSlider));
    m_slider->setRange(static_cast<int>(m_alignment.startStation()),
                       static_cast<int>(std::ceil(m_alignment.endStation())));
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (m_slider->signalsBlocked())
            return;
        m_sectionStation = std::max(static_cast<double>(value), m_alignment.startStation());
        showSection();
        if (!m_slider->isSliderDown())
            FillGrid();
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { FillGrid(); });
    m_section = m_sectionForm->addReadout(Text::SectionPoints);
    connect(station, &CEditEx::committed, this, [this, station] {
        if (const std::optional<double> read = readStation(&m_alignment, station->text()))
            m_sectionStation = *read;
        showSection();
    });
    connect(&f, &Form::changed, this, [this, sideField](QWidget* field) {
        if (field == sideField) {
            m_selected.reset();
            FillGrid();
        }
    });
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        m_selected = row >= 0 ? std::optional(static_cast<std::size_t>(row)) : std::nullopt;
        UpdateButtons();
        showSection();
    });
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row, int) {
        if (row >= 0)
            editZone();
    });
    FillGrid();
}

ZonesTY& CTemplateTool::side()
{
    return *std::ranges::find(m_surface.zoneSets, m_side, &ZonesTY::side);
}

void CTemplateTool::FillGrid()
{
    // Emptying the list would otherwise drop the selection that it is refilled with.
    const QSignalBlocker quiet(m_grid);
    m_grid->SetRowCount(0);
    for (const Zone& zone : side().zones) {
        const double slope = zone.getSlopeAtSta(m_sectionStation);
        m_grid->InsertRow({zone.name, GetUtility().FormatLength(zone.getWidthAtSta(m_sectionStation)),
                           defined(slope) ? QString::number(slope, 'f', kSlopeDecimals) : QString()});
    }
    m_grid->setSelectedRow(m_selected ? static_cast<int>(*m_selected) : CGridCtrl::kNoRow);
    UpdateButtons();
    showSection();
}

void CTemplateTool::UpdateButtons()
{
    const bool selected = m_selected && *m_selected < side().zones.size();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_inward->setEnabled(selected && *m_selected > 0);
    m_outward->setEnabled(selected && *m_selected + 1 < side().zones.size());
}

void CTemplateTool::showSection()
{
    m_station = stationText(&m_alignment, m_sectionStation);
    const std::optional<CrossSectTY> section = m_surface.BuildCrossSection(m_alignment, m_sectionStation);
    QStringList lines;
    if (section && !section->surfaces.empty())
        for (const PntList2D& line : section->surfaces.front().lines)
            for (const SectionVertex& vertex : line)
                lines << CLoadStr(Text::SectionPoint)
                             .arg(GetUtility().FormatLength(vertex.position),
                                  GetUtility().FormatLength(vertex.elevation));
    m_section->setText(lines.isEmpty() ? CLoadStr(Text::NoSection) : lines.join(u'\n'));
    const SceneSegment into = m_view->restart();
    DrawSectionProfiles(into, m_surface, m_sectionStation, ZoneValues::AtStation, kVerticalScale);
    // The selected zone's outer edge.
    if (m_selected && *m_selected < side().zones.size())
        for (const ZoneEdges& edges : side().edgesAt(m_sectionStation))
            if (edges.zone == &side().zones[*m_selected])
                into.child(QStringLiteral("currentzone"))
                    .setColour(ScenePart::Markers, CadColour::Red)
                    .setMarkerSymbol(MarkerSymbol::FilledSquare)
                    .setMarkerSize(kZoneMarkSize)
                    .addMarker({edges.outer.position, edges.outer.elevation * kVerticalScale, 0.0});
    m_view->fit();
    {
        const QSignalBlocker still(m_slider);
        m_slider->setValue(static_cast<int>(m_sectionStation));
    }
    m_sectionForm->refresh();
}

void CTemplateTool::addZone()
{
    ZonesTY& zones = side();
    Zone zone;
    zone.name = CLoadStr(Text::NumberedZone).arg(zones.zones.size() + 1);
    zone.startWidth = 0.0;
    zone.startVertValue = 0.0;
    zone.startVertType = ZoneVertType::Slope;
    const std::size_t at =
        m_selected && *m_selected < zones.zones.size() ? *m_selected + 1 : zones.zones.size();
    zones.zones.insert(zones.zones.begin() + static_cast<std::ptrdiff_t>(at), zone);
    renumber(zones);
    m_selected = at;
    CZoneEditorDlg editor(zones.zones[at], &m_alignment);
    if (!editor.confirmed()) {
        zones.zones.erase(zones.zones.begin() + static_cast<std::ptrdiff_t>(at));
        renumber(zones);
        m_selected.reset();
    }
    FillGrid();
}

void CTemplateTool::editZone()
{
    ZonesTY& zones = side();
    if (!m_selected || *m_selected >= zones.zones.size())
        return;
    CZoneEditorDlg editor(zones.zones[*m_selected], &m_alignment);
    (void)editor.DoModal();
    FillGrid();
}

void CTemplateTool::deleteZone()
{
    ZonesTY& zones = side();
    if (!m_selected || *m_selected >= zones.zones.size())
        return;
    if (!askYesNo(CLoadStr(Text::DeleteZoneQuestion).arg(zones.zones[*m_selected].name)))
        return;
    zones.zones.erase(zones.zones.begin() + static_cast<std::ptrdiff_t>(*m_selected));
    renumber(zones);
    m_selected.reset();
    FillGrid();
}

void CTemplateTool::move(int by)
{
    ZonesTY& zones = side();
    if (!m_selected || *m_selected >= zones.zones.size())
        return;
    const auto to = static_cast<std::ptrdiff_t>(*m_selected) + by;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(zones.zones.size()))
        return;
    std::swap(zones.zones[*m_selected], zones.zones[static_cast<std::size_t>(to)]);
    renumber(zones);
    m_selected = static_cast<std::size_t>(to);
    FillGrid();
}

void CTemplateTool::copySide()
{
    const SideOfRoad other = m_side == SideOfRoad::Left ? SideOfRoad::Right : SideOfRoad::Left;
    if (!askYesNo(Text::CopyZonesQuestion))
        return;
    std::ranges::find(m_surface.zoneSets, other, &ZonesTY::side)->zones = side().zones;
    FillGrid();
}

void CTemplateTool::OnCancel()
{
    m_surface = m_backup;
    CZVDialog::OnCancel();
}
