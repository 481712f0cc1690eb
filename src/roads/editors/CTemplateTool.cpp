#include "roads/editors/CTemplateTool.h"

#include "platform/base/NumberText.h"
#include "roads/drawing/SectionDrawing.h"
#include "roads/editors/CZoneEditorDlg.h"
#include "roads/editors/SideView.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/icons.h"
#include "roads/editors/texts.h"
#include "ui/controls/AdaptiveBox.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <numeric>

namespace {

constexpr int kSlopeDecimals = 3;
/// Cross slopes are steep enough to see in a small picture.
constexpr double kVerticalScale = 5.0;
constexpr double kZoneMarkSize = 4.0;
/// How far the centre line runs above and below the picture, in picture heights.
constexpr double kCentreLineReach = 20.0;
/// Of the width in landscape, against 2 for the section.
constexpr int kZonesShareLandscape = 3;
/// Beside the zones the section's form is narrow: its labels wrap, so that a choice shows its whole value.
constexpr double kSectionLabelShareLandscape = 0.3;

enum Column { NameColumn, WidthColumn, TypeColumn, SlopeColumn, RiseColumn };

/// What the section shows: offsets from the least to the greatest, a side without zones mirroring the other,
/// or 50 either way without any; heights from the least to the greatest, 2 either way without any and 1
/// either way where all are level, and a tenth of that above and below.
SceneBox sectionFrame(const SectionExtents& box)
{
    constexpr double kNone = SectionExtents::kNoExtent - 1.0;
    constexpr double kHalfEmptyWidth = 50.0;
    constexpr double kHalfEmptyHeight = 2.0;
    constexpr double kMarginShare = 0.1;
    double left = box.minOffset;
    if (left > kNone)
        left = box.maxOffset < -kNone ? -kHalfEmptyWidth : -box.maxOffset;
    double right = box.maxOffset < -kNone ? 2.0 * std::abs(left) + left : box.maxOffset;
    double low = box.minHeight;
    double high = box.maxHeight;
    if (high < -kNone) {
        high = kHalfEmptyHeight;
        low = -kHalfEmptyHeight;
    }
    if (high == low) {
        high += 1.0;
        low -= 1.0;
    }
    if (left >= right)
        right = 2.0 * std::abs(left) + left;
    if (low >= high)
        high = 2.0 * std::abs(low) + low;
    const double margin = std::abs(high - low) * kMarginShare;
    return {{left, low - margin, 0.0}, {right, high + margin, 0.0}};
}
const QColor kReadOnly{0xE6, 0xE6, 0xE6};

/// Zones are numbered from the centre line outward in steps of this, so that one can later go between two.
constexpr int kPriorityStep = 1000;

} // namespace

CTemplateTool::CTemplateTool(const AlignmentTY& alignment, GradeSurfaceTY& surface)
    : CZVDialog(CLoadStr(Text::TemplateEditorTitle) + surface.name, "manual_entry_template.htm"),
      m_alignment(alignment), m_surface(surface), m_backup(surface),
      m_sectionStation(alignment.startStation())
{
    // Listed from the centre line outward, as they lie.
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
    // The zones beside the section in landscape, above it in portrait.
    auto* panes = new AdaptiveBox;
    m_panes = panes;
    panes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* zonesPane = panes->add(new QWidget, 1);
    auto* zonesColumn = new QVBoxLayout(zonesPane);
    zonesColumn->setContentsMargins({});
    auto* sectionPane = panes->add(new QWidget, 2);
    auto* sectionColumn = new QVBoxLayout(sectionPane);
    sectionColumn->setContentsMargins({});
    appendContent(panes);
    m_grid = new CGridCtrl;
    zonesColumn->addWidget(m_grid, 1);
    m_grid->setColumns({Text::ZoneHeading, Text::ZoneWidthHeading, Text::ZoneTypeHeading,
                        Text::ZoneSlopeHeading, Text::ZoneRiseHeading});
    m_grid->alignRight({WidthColumn, SlopeColumn, RiseColumn});
    m_grid->setPlaceholder(Text::NoZones);
    connect(m_grid, &CGridCtrl::cellEdited, this,
            [this](int row, int column, const QString& text) { OnGridEndEdit(row, column, text); });
    auto* buttons = new ButtonRow;
    zonesColumn->addWidget(buttons);
    buttons->add(Text::AddZone, Icon::Add, [this] { addZone(); });
    m_edit = buttons->add(Text::EditZone, Icon::Edit, [this] { editZone(); });
    m_delete = buttons->add(Text::DeleteZone, Icon::Delete, [this] { deleteZone(); });
    buttons->add(Text::CopyZones, Icon::Next, [this] { copySide(); });
    buttons->add(Text::DeleteAllZones, Icon::DeleteAllZones, [this] { deleteAll(); });
    m_inward = buttons->addIcon(Text::ZoneInward, Icon::ZoneInward, [this] { move(-1); });
    m_outward = buttons->addIcon(Text::ZoneOutward, Icon::ZoneOutward, [this] { move(1); });
    m_view = new SideView;
    sectionColumn->addWidget(m_view, 1);
    m_sectionForm = new Form;
    sectionColumn->addWidget(m_sectionForm, 2);
    Form& f = *m_sectionForm;
    QWidget* sideField =
        f.addChoice(Text::TemplateSide, m_side,
                    {{Text::LeftSide, SideOfRoad::Left}, {Text::RightSide, SideOfRoad::Right}});
    QWidget* modeField = f.addChoice(Text::TemplateValues, m_mode,
                                     {{Text::TemplateStartValues, ZoneValues::AtStart},
                                      {Text::TemplateStationValues, ZoneValues::AtStation}});
    CEditEx* station = m_sectionForm->addText(Text::SectionStation, m_station);
    // The slider runs along the road by whole stations.
    m_slider = m_sectionForm->addWide(new QSlider(Qt::Horizontal));
    m_slider->setAccessibleName(CLoadStr(Text::SectionSlider));
    m_slider->setRange(static_cast<int>(m_alignment.startStation()),
                       static_cast<int>(m_alignment.endStation()));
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
        FillGrid();
    });
    connect(&f, &Form::changed, this, [this, sideField, modeField](QWidget* field) {
        if (field == sideField)
            m_selected.reset();
        if (field == sideField || field == modeField)
            FillGrid();
    });
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        m_selected =
            row >= 0 && row < static_cast<int>(m_rows.size()) ? std::optional(m_rows[row]) : std::nullopt;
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
    m_rows.clear();
    const std::vector<Zone>& zones = side().zones;
    int selectedRow = CGridCtrl::kNoRow;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // Only the zones that the road has at the station.
        const Zone& zone = zones[i];
        if ((defined(zone.staStart) && m_sectionStation < zone.staStart) ||
            (defined(zone.staEnd) && m_sectionStation > zone.staEnd))
            continue;
        if (m_selected == i)
            selectedRow = static_cast<int>(m_rows.size());
        m_rows.push_back(i);
        fillRow(m_grid->InsertRow(QStringList(m_grid->GetColumnCount(), QString())), zone);
    }
    if (selectedRow == CGridCtrl::kNoRow)
        m_selected.reset();
    m_grid->setSelectedRow(selectedRow);
    UpdateButtons();
    showSection();
}

void CTemplateTool::fillRow(int row, const Zone& zone)
{
    // The template's own values are edited; those at the station are only shown.
    const bool template_ = m_mode == ZoneValues::AtStart;
    const double width = template_ ? zone.startWidth : zone.getWidthAtSta(m_sectionStation);
    const ZoneVertType type =
        zone.startVertType == ZoneVertType::Rise ? ZoneVertType::Rise : ZoneVertType::Slope;
    double slope = kUndefined;
    double rise = kUndefined;
    if (template_) {
        const double value = zone.startVertValue;
        const bool known = defined(value);
        slope = known ? convertVertValue(value, type, ZoneVertType::Slope, width) : kUndefined;
        rise = known ? convertVertValue(value, type, ZoneVertType::Rise, width) : kUndefined;
    } else {
        slope = zone.getSlopeAtSta(m_sectionStation);
        rise = zone.getRiseAtSta(m_sectionStation);
    }
    m_grid->SetItemText(row, NameColumn, zone.name);
    m_grid->SetItemText(row, WidthColumn,
                        defined(width) ? GetUtility().FormatLength(std::abs(width)) : QString());
    m_grid->SetItemText(row, TypeColumn,
                        CLoadStr(type == ZoneVertType::Rise ? Text::VertRise : Text::VertSlope));
    m_grid->SetItemText(row, SlopeColumn,
                        defined(slope) ? QString::number(slope, 'f', kSlopeDecimals) + u'%' : QString());
    m_grid->SetItemText(row, RiseColumn, defined(rise) ? GetUtility().FormatLength(rise) : QString());
    m_grid->setCellChoices(row, TypeColumn, {CLoadStr(Text::VertSlope), CLoadStr(Text::VertRise)});
    const auto editable = [&](int column, bool is) {
        m_grid->setCellEditable(row, column, is);
        if (!is)
            m_grid->SetItemBkColour(row, column, kReadOnly);
    };
    editable(NameColumn, template_);
    editable(WidthColumn, template_);
    editable(TypeColumn, template_);
    editable(SlopeColumn, template_ && type == ZoneVertType::Slope);
    editable(RiseColumn, template_ && type == ZoneVertType::Rise);
}

void CTemplateTool::OnGridEndEdit(int row, int column, const QString& text)
{
    if (m_mode != ZoneValues::AtStart || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    Zone& zone = side().zones[m_rows[static_cast<std::size_t>(row)]];
    const ZoneVertType type =
        zone.startVertType == ZoneVertType::Rise ? ZoneVertType::Rise : ZoneVertType::Slope;
    const auto setVertical = [&zone](double value, ZoneVertType kind) {
        zone.startVertValue = zone.endVertValue = value;
        zone.startVertType = zone.endVertType = kind;
    };
    // A text that gives no value is reported and changes nothing.
    const auto read = [this](const Result<double>& value) -> std::optional<double> {
        if (value)
            return *value;
        CPrompt(title()).ShowMessage(value.message());
        return std::nullopt;
    };
    switch (column) {
    case NameColumn:
        if (!text.trimmed().isEmpty())
            zone.name = text.trimmed();
        break;
    case WidthColumn:
        // A zone is as wide along all its stretch; a width of no size is not kept.
        if (const std::optional<double> width = read(GetUtility().ParseDistance(text)); width && *width > 0.0)
            zone.startWidth = zone.endWidth = *width;
        break;
    case TypeColumn: {
        const ZoneVertType chosen =
            text == CLoadStr(Text::VertRise) ? ZoneVertType::Rise : ZoneVertType::Slope;
        if (chosen != type)
            setVertical(defined(zone.startVertValue)
                            ? convertVertValue(zone.startVertValue, type, chosen, zone.startWidth)
                            : 0.0,
                        chosen);
        break;
    }
    case SlopeColumn:
        // A percent sign after the number may stay.
        if (const std::optional<double> slope = parseDouble(QString(text).remove(u'%').trimmed()))
            setVertical(*slope, ZoneVertType::Slope);
        else
            CPrompt(title()).ShowMessage(CLoadStr(Text::SlopeUnreadable).arg(text));
        break;
    case RiseColumn:
        if (const std::optional<double> rise = read(GetUtility().ParseDistance(text)))
            setVertical(*rise, ZoneVertType::Rise);
        break;
    default: break;
    }
    fillRow(row, zone);
    showSection();
}

void CTemplateTool::UpdateButtons()
{
    const bool selected = m_selected && *m_selected < side().zones.size();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
    const auto row = selected ? std::ranges::find(m_rows, *m_selected) - m_rows.begin() : 0;
    m_inward->setEnabled(selected && row > 0);
    m_outward->setEnabled(selected && row + 1 < static_cast<std::ptrdiff_t>(m_rows.size()));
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
    DrawSectionProfiles(into, m_surface, m_sectionStation, m_mode, kVerticalScale);
    // The selected zone's outer edge.
    if (m_selected && *m_selected < side().zones.size())
        for (const ZoneEdges& edges : side().edgesAt(m_sectionStation, m_mode))
            if (edges.zone == &side().zones[*m_selected])
                into.child(QStringLiteral("currentzone"))
                    .setColour(ScenePart::Markers, CadColour::Red)
                    .setMarkerSymbol(MarkerSymbol::FilledSquare)
                    .setMarkerSize(kZoneMarkSize)
                    .addMarker({edges.outer.position, edges.outer.elevation * kVerticalScale, 0.0});
    // The centre line runs through the whole picture, which is framed about the template itself.
    SceneBox frame = sectionFrame(m_surface.ComputeSectionExtents(m_sectionStation, m_mode));
    frame.min.y *= kVerticalScale;
    frame.max.y *= kVerticalScale;
    const double reach = kCentreLineReach * (frame.max.y - frame.min.y);
    into.child(QStringLiteral("cl"))
        .setColour(ScenePart::Lines, CadColour::Foreground)
        .addLine({0.0, frame.min.y - reach, 0.0}, {0.0, frame.max.y + reach, 0.0});
    m_view->fitTo(frame);
    {
        const QSignalBlocker still(m_slider);
        m_slider->setValue(static_cast<int>(m_sectionStation));
    }
    m_sectionForm->refresh();
}

void CTemplateTool::addZone()
{
    // A new zone, flat and of no width yet, runs the whole road outside all others; its width is typed next.
    ZonesTY& zones = side();
    Zone zone;
    zone.name = CLoadStr(Text::NumberedZone).arg(zones.zones.size() + 1);
    zone.staStart = m_alignment.startStation();
    zone.staEnd = m_alignment.endStation();
    // Its end keeps the values of its start until it is given its own, so that one width typed makes it
    // that wide all along.
    zone.startWidth = 0.0;
    zone.startVertValue = 0.0;
    zone.startVertType = ZoneVertType::Slope;
    int last = 0;
    for (const Zone& each : zones.zones)
        last = std::max(last, each.priority.value_or(0));
    zone.priority = last + kPriorityStep;
    zones.zones.push_back(std::move(zone));
    m_selected = zones.zones.size() - 1;
    FillGrid();
    if (const int row = m_grid->selectedRow(); row != CGridCtrl::kNoRow) {
        m_grid->setCurrentIndex(m_grid->model()->index(row, WidthColumn));
        m_grid->setFocus();
    }
}

void CTemplateTool::editZone()
{
    ZonesTY& zones = side();
    if (!m_selected || *m_selected >= zones.zones.size())
        return;
    CZoneEditorDlg editor(zones.zones[*m_selected], &m_alignment);
    (void)editor.DoModal();
    // A number typed in the zone editor may move the zone among the others.
    std::vector<std::size_t> order(zones.zones.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, {}, [&zones](std::size_t i) {
        return zones.zones[i].priority.value_or(std::numeric_limits<int>::max());
    });
    std::vector<Zone> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(zones.zones[i]));
    zones.zones = std::move(sorted);
    m_selected = static_cast<std::size_t>(std::ranges::find(order, *m_selected) - order.begin());
    FillGrid();
}

void CTemplateTool::deleteZone()
{
    ZonesTY& zones = side();
    if (!m_selected || *m_selected >= zones.zones.size())
        return;
    if (!askYesNo(CLoadStr(Text::DeleteZoneQuestion).arg(sideName(), zones.zones[*m_selected].name)))
        return;
    zones.zones.erase(zones.zones.begin() + static_cast<std::ptrdiff_t>(*m_selected));
    m_selected.reset();
    FillGrid();
}

void CTemplateTool::move(int by)
{
    ZonesTY& zones = side();
    if (!m_selected || *m_selected >= zones.zones.size())
        return;
    // Only the zones listed at the station take part: a zone changes places with its listed neighbour.
    const auto row = std::ranges::find(m_rows, *m_selected) - m_rows.begin();
    const auto target = row + by;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(m_rows.size()))
        return;
    // The two change their numbers, and their places in the list with them.
    const std::size_t to = m_rows[static_cast<std::size_t>(target)];
    std::swap(zones.zones[*m_selected].priority, zones.zones[to].priority);
    std::swap(zones.zones[*m_selected], zones.zones[to]);
    m_selected = to;
    FillGrid();
}

void CTemplateTool::copySide()
{
    const SideOfRoad other = m_side == SideOfRoad::Left ? SideOfRoad::Right : SideOfRoad::Left;
    std::vector<Zone>& target = std::ranges::find(m_surface.zoneSets, other, &ZonesTY::side)->zones;
    // Only zones that would be lost are asked about.
    if (!target.empty() && !askYesNo(Text::CopyZonesQuestion))
        return;
    target = side().zones;
    FillGrid();
}

QString CTemplateTool::sideName() const
{
    return CLoadStr(m_side == SideOfRoad::Left ? Text::LeftSide : Text::RightSide).toLower();
}

void CTemplateTool::deleteAll()
{
    ZonesTY& zones = side();
    if (zones.zones.empty() || !askYesNo(CLoadStr(Text::DeleteAllZonesQuestion).arg(sideName())))
        return;
    zones.zones.clear();
    m_selected.reset();
    FillGrid();
}

void CTemplateTool::OnOrientationChanged(bool landscape)
{
    // Side by side the five columns need the wider share; one above the other the section gets half.
    if (auto* box = qobject_cast<QBoxLayout*>(m_panes->layout()))
        box->setStretch(0, landscape ? kZonesShareLandscape : 1);
    m_sectionForm->setLabelShare(landscape ? kSectionLabelShareLandscape : Form::kLabelShare);
}

void CTemplateTool::OnCancel()
{
    m_surface = m_backup;
    CZVDialog::OnCancel();
}
