#include "stake/CAlignStakeDlg.h"

#include "measure/setup/TraverseCtrl.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "roads/AlignmentTY.h"
#include "roads/editors/StationInput.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "stake/CAlignSectionView.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundRoads.h"

#include <cmath>

namespace {

// The map's groups of the section line, the line from the centre line to the stake point, and their
// two markers.
constexpr int kSectionLineGroup = 83;
constexpr int kStakeLineGroup = 84;
constexpr int kMarkerGroup = 9;
// The section line across the road when only a surface gives elevations, either side, in metres.
constexpr double kHalfWidthMetres = 10.0;
// The zoom buttons' steps.
constexpr double kZoomIn = 1.5;
constexpr double kZoomOut = 0.75;

AlignElevationSource sourceOf(const AlignmentTY& alignment, bool hasTemplate)
{
    switch (alignment.choices.mode) {
    case RoadMode::UseCrossSects:
        return alignment.choices.CrossSectName.isEmpty() ? AlignElevationSource::Profile
                                                         : AlignElevationSource::CrossSections;
    case RoadMode::UseTemplate:
        return hasTemplate ? AlignElevationSource::Template : AlignElevationSource::Profile;
    case RoadMode::UseSurface: return AlignElevationSource::Surface;
    default: return AlignElevationSource::Profile;
    }
}

/// The road's template of that name, from the file that holds the road: the project's or a map layer's;
/// nothing when there is none.
std::optional<GradeSurfaceTY> findTemplate(const AlignmentTY& alignment)
{
    const RoadDesign* design = designHolding(alignment);
    if (!design || alignment.choices.TemplateName.isEmpty())
        return std::nullopt;
    for (const GradeModelTY& model : design->gradeModels)
        for (const auto& [name, surface] : model.surfaces)
            if (name == alignment.choices.TemplateName && surface.alignmentRef == alignment.name)
                return surface;
    return std::nullopt;
}

SurfaceTY* roadSurface(const AlignmentTY& alignment)
{
    ProjectModel* project = ProjectModel::find();
    if (!project)
        return nullptr;
    for (SurfaceTY* surface : project->surfaces.builtSurfaces())
        if (surface->name == alignment.choices.SurfaceName)
            return surface;
    return project->surfaces.GetSurface();
}

} // namespace

CAlignStakeDlg::CAlignStakeDlg(StkManager& manager)
    : CZVDialog(Text::AlignStakeTitle, "alignment_staking.htm"), m_manager(manager)
{
    // Staking is what the dialog is for: both ways of it stay in sight below the fields.
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::AlignStakeStake, Icon::StakeListStake);
    SetExtraButton(Text::StakeSlopeButton, Icon::StakeSlope);
    SetCancelButton(Text::Cancel);
    okButton().SetTooltipText(Text::AlignStakeStakeTip);
    extraButton().SetTooltipText(Text::AlignStakeSlopeTip);
    buildForm();
}

CAlignStakeDlg::~CAlignStakeDlg()
{
    ClearMapMarkers();
}

void CAlignStakeDlg::buildForm()
{
    Form& f = form();
    f.setTwoColumns();
    m_info = f.addReadout(Text::AlignStakeSource);
    m_stationField = f.addText(Text::AlignStakeStation, m_stationText);
    m_stationList = f.addRow(Text::AlignStakeStation, new CComboEx);
    m_sectionOffsetField = f.addLength(Text::AlignStakeOffset, m_typedOffset);
    m_side = f.addReadout(Text::AlignStakeSide);
    m_horizontalField = f.addLength(Text::AlignStakeHorizontal, m_state.horizontalOffset);
    m_stakeOffsetField = f.addLength(Text::AlignStakeStakeOffset, m_state.stakeOffset);
    m_verticalField = f.addLength(Text::AlignStakeVertical, m_state.verticalOffset);
    m_designField = f.addLength(Text::AlignStakeDesign, m_state.designElevation);
    static_cast<ValueField*>(m_designField)->setOptional();
    m_intervalField = f.addLength(Text::AlignStakeInterval, m_interval);

    ButtonRow* steps = f.addButtons();
    m_previousStation =
        steps->add(Text::AlignStakePreviousStation, Icon::StakePrevious, [this] { StepStation(false); });
    m_nextStation =
        steps->add(Text::AlignStakeNextStation, Icon::StakeNextPoint, [this] { StepStation(true); });
    m_previousVertex = steps->addIcon(Text::AlignStakePreviousVertex, Icon::StakePreviousVertex,
                                      [this] { StepVertex(false); });
    m_nextVertex =
        steps->addIcon(Text::AlignStakeNextVertex, Icon::StakeNextVertex, [this] { StepVertex(true); });

    // The section takes the height that the fields leave, and may be shorter than elsewhere, so that in
    // portrait every row of the fields stays in sight.
    m_view = new CAlignSectionView;
    connect(m_view, &CAlignSectionView::doubleTapped, this, [this] { OnMap(); });
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setMinimumHeight(CHiDpi::ScaleY(40));
    appendContent(m_view);
    auto* view = new ButtonRow;
    view->addIcon(Text::AlignStakeZoomIn, Icon::StakeZoomIn, [this] { m_view->zoom(kZoomIn); });
    view->addIcon(Text::AlignStakeZoomOut, Icon::StakeZoomOut, [this] { m_view->zoom(kZoomOut); });
    view->addIcon(Text::AlignStakeResetView, Icon::StakeResetView, [this] { m_view->reset(); });
    view->add(Text::AlignStakeMap, Icon::StakeMap, [this] { OnMap(); });
    appendContent(view);
    m_viewButtons = view;

    ButtonRow* more = f.addButtons();
    more->add(Text::AlignStakeSettings, Icon::StakeSettings, [this] { OnSettings(); })
        ->SetTooltipText(Text::AlignStakeSettingsTip);
    m_referenceLine = more->add(Text::RefLineChoose, Icon::StakeLineSelect, [this] { OnReferenceLine(); });
    more->add(Text::AlignStakeWholeRoad, Icon::StakeLineSelect, [this] { OnWholeRoad(); });

    connect(&f, &Form::changed, this, &CAlignStakeDlg::onChanged);
    connect(m_stationList, &CComboEx::chosen, this, [this] {
        const int index = m_stationList->currentIndex();
        const std::vector<CrossSectChoice> choices =
            m_alignment ? m_alignment->crossSects.choices(m_crossSectionSet) : std::vector<CrossSectChoice>{};
        if (index < 0 || index >= int(choices.size()))
            return;
        m_state.station = choices[std::size_t(index)].section->sta;
        LoadSection();
    });
}

const CrossSectSurfTY* CAlignStakeDlg::section() const
{
    if (!m_alignment)
        return nullptr;
    switch (m_source) {
    case AlignElevationSource::CrossSections: {
        const CrossSectTY* at = m_alignment->crossSects.FindAtStation(m_state.station);
        return at ? at->FindSurfaceByLabel(m_crossSectionSet) : nullptr;
    }
    case AlignElevationSource::Template:
        return m_built && !m_built->surfaces.empty() ? &m_built->surfaces.front() : nullptr;
    default: return nullptr;
    }
}

AlignStakeSource CAlignStakeDlg::stakeSource() const
{
    AlignStakeSource source{.kind = m_source, .section = section()};
    if (m_source == AlignElevationSource::Surface && m_alignment) {
        const SurfaceTY* surface = roadSurface(*m_alignment);
        source.surface = [surface](Coord2 at) -> std::optional<double> {
            const TinSurface* tin = surface ? surface->tin() : nullptr;
            return tin ? tin->elevationAt(at) : std::nullopt;
        };
    }
    return source;
}

void CAlignStakeDlg::SetAlignment(const AlignmentTY& alignment, bool reset)
{
    if (m_alignment)
        m_kept.insert(m_alignment->name, m_state);
    m_alignment = std::make_unique<AlignmentTY>(alignment);
    // A road whose vertical alignment was never chosen, as after the project is opened again, stakes on its
    // first one: the one that its road settings show as chosen.
    if (!m_alignment->CurrentProfAlign())
        (void)m_alignment->SelectFirstProfAlign();
    m_template = findTemplate(alignment);
    m_built.reset();
    m_source = sourceOf(alignment, m_template.has_value());
    m_crossSectionSet = alignment.choices.CrossSectName;
    m_interval = m_manager.settings().stationInterval;
    const auto kept = m_kept.constFind(alignment.name);
    if (reset || kept == m_kept.constEnd()) {
        m_state = {.station = alignment.startStation(), .vertex = reset ? 0 : -1};
    } else {
        m_state = *kept;
    }
    m_typedOffset = m_state.sectionOffset;
    SetTitle(CLoadStr(Text::AlignStakeRoadTitle) + alignment.name);

    switch (m_source) {
    case AlignElevationSource::CrossSections:
        m_info->setText(CLoadStr(Text::AlignStakeCrossSections) + m_crossSectionSet);
        break;
    case AlignElevationSource::Template:
        m_info->setText(CLoadStr(Text::AlignStakeTemplate) + m_template->name);
        break;
    case AlignElevationSource::Surface:
        if (SurfaceTY* surface = roadSurface(alignment)) {
            m_info->setText(CLoadStr(Text::AlignStakeSurface) + surface->name);
            if (ProjectModel* project = ProjectModel::find())
                project->surfaces.SetSurface(surface);
        } else {
            m_info->setText(CLoadStr(Text::AlignStakeNoSurface));
        }
        break;
    case AlignElevationSource::Profile:
        m_info->setText(m_alignment->CurrentProfAlign()
                            ? CLoadStr(Text::AlignStakeProfile) + m_alignment->choices.ProfileName
                            : CLoadStr(Text::AlignStakeNoProfile));
        break;
    }
    fillStationList();
    LoadSection();
    RefreshGraphics(true);
}

void CAlignStakeDlg::fillStationList()
{
    m_stationList->clear();
    if (m_source != AlignElevationSource::CrossSections)
        return;
    const std::vector<CrossSectChoice> choices = m_alignment->crossSects.choices(m_crossSectionSet);
    int selected = -1;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        m_stationList->AddItem(stationText(m_alignment.get(), choices[i].section->sta), int(i));
        if (DblEqual(choices[i].section->sta, m_state.station))
            selected = int(i);
    }
    // A station without a section of the set starts at the first one.
    if (selected < 0 && !choices.empty()) {
        selected = 0;
        m_state.station = choices.front().section->sta;
    }
    m_stationList->setCurrentIndex(selected);
}

void CAlignStakeDlg::ForgetAlignment(const QString& name)
{
    m_kept.remove(name);
    if (!m_alignment || m_alignment->name != name)
        return;
    ClearMapMarkers();
    m_alignment.reset();
    m_template.reset();
    m_built.reset();
    if (isVisible())
        EndModeless();
}

void CAlignStakeDlg::LoadSection()
{
    m_built.reset();
    if (m_alignment && m_source == AlignElevationSource::Template && m_template && defined(m_state.station))
        m_built = m_template->BuildCrossSection(*m_alignment, m_state.station);
    ComputeDesignPoints();
    UpdateStationText();
    RefreshGraphics(false);
}

void CAlignStakeDlg::ComputeDesignPoints()
{
    if (m_alignment)
        computeAlignStakePoints(*m_alignment, stakeSource(), m_state);
    m_typedOffset = m_state.sectionOffset;
    UpdateControls();
}

void CAlignStakeDlg::UpdateStationText()
{
    m_stationText = stationText(m_alignment.get(), m_state.station);
    if (m_source == AlignElevationSource::CrossSections) {
        const std::vector<CrossSectChoice> choices = m_alignment->crossSects.choices(m_crossSectionSet);
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (DblEqual(choices[i].section->sta, m_state.station))
                m_stationList->setCurrentIndex(int(i));
    }
    form().refresh();
    UpdateControls();
}

void CAlignStakeDlg::UpdateControls()
{
    Form& f = form();
    const bool crossSections = m_source == AlignElevationSource::CrossSections;
    f.setRowVisible(m_stationList, crossSections);
    f.setRowVisible(m_stationField, !crossSections);
    f.setRowEnabled(m_intervalField, !crossSections);
    const bool hasSection = section() != nullptr || m_source == AlignElevationSource::Surface;
    m_view->setVisible(hasSection);
    m_viewButtons->setVisible(hasSection);
    m_previousVertex->setEnabled(m_source != AlignElevationSource::Surface);
    m_nextVertex->setEnabled(m_source != AlignElevationSource::Surface);
    m_previousStation->setEnabled(crossSections || m_interval > 0.0);
    m_nextStation->setEnabled(crossSections || m_interval > 0.0);
    m_referenceLine->setVisible(m_alignment != nullptr);
    // The side follows the section offset: none on the centre line.
    const TextId side = m_state.sectionOffset == 0.0 ? Text::AlignStakeOnCentre
                        : m_state.side > 0.0         ? Text::AlignStakeRight
                                                     : Text::AlignStakeLeft;
    m_side->setText(CLoadStr(side));
}

void CAlignStakeDlg::onChanged(QWidget* field)
{
    const CrossSectSurfTY* loaded = m_source == AlignElevationSource::Surface ? nullptr : section();
    if (field == m_stakeOffsetField) {
        m_state.horizontalOffset = m_state.stakeOffset - m_state.sectionOffset;
        if (loaded)
            m_state.vertex = sectionVertexIndex(*loaded, m_state.side * m_state.sectionOffset);
    } else if (field == m_sectionOffsetField) {
        m_state.side = m_typedOffset < 0.0 ? -1.0 : 1.0;
        m_state.sectionOffset = std::abs(m_typedOffset);
        m_state.stakeOffset = m_state.horizontalOffset + m_state.sectionOffset;
        m_state.vertex = loaded ? sectionVertexIndex(*loaded, m_state.side * m_state.sectionOffset) : -1;
    } else if (field == m_horizontalField) {
        m_state.stakeOffset = m_state.horizontalOffset + m_state.sectionOffset;
    } else if (field == m_designField) {
        if (m_alignment && !designGivesElevation(*m_alignment, stakeSource(), m_state))
            m_state.typedBase = defined(m_state.designElevation)
                                    ? m_state.designElevation - m_state.verticalOffset
                                    : kUndefined;
        else if (defined(m_state.designElevation, m_state.baseElevation))
            m_state.verticalOffset = m_state.designElevation - m_state.baseElevation;
    } else if (field == m_intervalField) {
        StakingSettings& s = m_manager.settings();
        if (s.stationInterval != m_interval) {
            s.stationInterval = m_interval;
            if (CTYBaseApp* app = CTYBaseApp::find())
                app->SaveIniSettings();
        }
    } else if (field == m_stationField) {
        // An empty or unreadable station stakes nothing.
        m_state.station = kUndefined;
        if (!m_stationText.trimmed().isEmpty())
            m_state.station = readStation(m_alignment.get(), m_stationText).value_or(kUndefined);
        LoadSection();
        return;
    }
    ComputeDesignPoints();
    form().refresh();
    RefreshGraphics(false);
}

void CAlignStakeDlg::StepStation(bool forward)
{
    if (!m_alignment)
        return;
    if (m_source == AlignElevationSource::CrossSections) {
        const CrossSectTY* next = forward ? m_alignment->crossSects.FindNextAfter(m_state.station)
                                          : m_alignment->crossSects.FindPreviousBefore(m_state.station);
        // A neighbour without a section of the set is no step.
        if (!next || !next->FindSurfaceByLabel(m_crossSectionSet))
            return;
        m_state.station = next->sta;
    } else if (const std::optional<double> stepped = stepStation(m_state.station, m_interval, forward)) {
        m_state.station = *stepped;
    } else {
        return;
    }
    LoadSection();
}

void CAlignStakeDlg::StepVertex(bool positive)
{
    if (!m_alignment)
        return;
    stepSectionVertex(*m_alignment, stakeSource(), positive, m_state);
    m_typedOffset = m_state.sectionOffset;
    UpdateControls();
    form().refresh();
    RefreshGraphics(false);
}

void CAlignStakeDlg::RefreshGraphics(bool fit)
{
    CAlignSectionView::Picture picture;
    if (const CrossSectSurfTY* shown = section()) {
        picture.lines = shown->lines;
    } else if (m_source == AlignElevationSource::Surface && m_alignment && defined(m_state.station)) {
        // Samples of the surface a metre apart across the road.
        const double half = GetUtility().fromMetres(kHalfWidthMetres);
        const AlignStakeSource source = stakeSource();
        PntList2D samples;
        for (double offset = -half; offset <= half + 1e-9; offset += 1.0) {
            const auto at = m_alignment->getPntAtStationOffset(m_state.station, offset);
            const auto z = at && source.surface ? source.surface(at->plan()) : std::nullopt;
            if (z)
                samples.push_back({offset, *z});
        }
        if (!samples.empty())
            picture.lines.push_back(std::move(samples));
    }
    picture.sectionPoint = {m_state.side * m_state.sectionOffset, m_state.baseElevation};
    if (m_state.horizontalOffset != 0.0 || m_state.verticalOffset != 0.0)
        picture.stakePoint = SectionVertex{m_state.side * m_state.stakeOffset, m_state.designElevation};
    m_view->setPicture(std::move(picture), fit);

    MapModelBase* map = MapModelBase::find();
    if (!map || !m_alignment || !defined(m_state.station))
        return;
    map->ClearConstructionLines(kSectionLineGroup);
    map->ClearConstructionLines(kStakeLineGroup);
    map->ClearPointSymbols(kMarkerGroup);
    const CrossSectSurfTY* shown = section();
    const auto across = [&](double offset) {
        return m_alignment->getPntAtStationOffset(m_state.station, offset);
    };
    std::optional<Coord3> from;
    std::optional<Coord3> to;
    if (shown && sectionVertexCount(*shown) > 0) {
        from = across(shown->getOffsetElevAt(0)->position);
        to = across(shown->getOffsetElevAt(std::size_t(sectionVertexCount(*shown) - 1))->position);
    } else if (m_source == AlignElevationSource::Surface) {
        const double half = GetUtility().fromMetres(kHalfWidthMetres);
        from = across(-half);
        to = across(half);
    }
    if (from && to)
        map->DrawConstructionLine(*from, *to, CadColour::Red, ConstructionStyle::Solid, kSectionLineGroup);
    const std::optional<Coord3> centre = across(0.0);
    const std::optional<Coord3> stake = across(m_state.side * m_state.stakeOffset);
    if (centre)
        map->InsertPointSymbol(Pnt::at(*centre), Icon::StakeNearest, kMarkerGroup);
    if (stake)
        map->InsertPointSymbol(Pnt::at(*stake), Icon::StakeNearest, kMarkerGroup);
    if (centre && stake)
        map->DrawConstructionLine(*centre, *stake, CadColour::Red, ConstructionStyle::Solid, kStakeLineGroup);
    redrawMap();
}

void CAlignStakeDlg::ClearMapMarkers()
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    map->ClearPointSymbols(kMarkerGroup);
    map->ClearConstructionLines(kSectionLineGroup);
    map->ClearConstructionLines(kStakeLineGroup);
    redrawMap();
}

bool CAlignStakeDlg::readyToStake()
{
    return m_manager.CheckReadyToStake();
}

void CAlignStakeDlg::OnStake()
{
    if (!m_alignment)
        return;
    CEditEx::commitFocused();
    ComputeDesignPoints();
    // A point that the road cannot give is never handed on.
    if (!m_state.stakePoint.IsDefined())
        return showMessage(Text::StakeLineNoPoint);
    if (!readyToStake())
        return;
    m_kept.insert(m_alignment->name, m_state);
    ClearMapMarkers();
    EndModeless();
    const CrossSectSurfTY* shown = section();
    if (!m_manager.StartAlignmentStaking(*m_alignment, m_state.stakePoint, m_state.station,
                                         m_state.side * m_state.stakeOffset,
                                         shown ? shown->lines : std::vector<PntList2D>{}))
        ShowModeless(true);
}

void CAlignStakeDlg::OnStakeSectionPoint()
{
    if (!m_alignment)
        return;
    CEditEx::commitFocused();
    ComputeDesignPoints();
    if (!m_state.sectionPoint.IsDefined())
        return showMessage(Text::StakeLineNoPoint);
    if (!defined(m_state.sectionPoint.elev))
        return showMessage(Text::StakeSlopeNoHinge);
    TraverseCtrl* traverse = dynamic_cast<TraverseCtrl*>(TraverseCtrlBase::find());
    if (traverse && !traverse->CheckSetupBeforeStake(false))
        return;
    // A template brings its own slopes, in run over rise: those of the side staked.
    if (const CrossSectSurfTY* shown = section()) {
        const SideSlopes& slopes = shown->slopesOn(m_state.side);
        if (defined(slopes.cut) && slopes.cut != 0.0)
            m_manager.SetCutSlope(slopes.cut);
        if (defined(slopes.fill) && slopes.fill != 0.0)
            m_manager.SetFillSlope(slopes.fill);
    }
    double centreElevation = kUndefined;
    if (const CrossSectSurfTY* shown = section())
        centreElevation = shown->elevationAt(0.0).value_or(kUndefined);
    else if (m_alignment->CurrentProfAlign())
        centreElevation = m_alignment->getElevAtDistance(m_alignment->StationToDistance(m_state.station))
                              .value_or(kUndefined);
    m_kept.insert(m_alignment->name, m_state);
    ClearMapMarkers();
    EndModeless();
    if (!m_manager.StartSlopeStaking(*m_alignment, m_state.sectionPoint, m_state.station,
                                     m_state.side * m_state.sectionOffset, centreElevation,
                                     m_state.horizontalOffset,
                                     section() ? section()->lines : std::vector<PntList2D>{}))
        ShowModeless(true);
}

void CAlignStakeDlg::OnSettings()
{
    if (!m_alignment)
        return;
    const QString name = m_alignment->name;
    m_kept.insert(name, m_state);
    ClearMapMarkers();
    EndModeless();
    CTYBaseApp* app = CTYBaseApp::find();
    if (!app || !app->RunTool(Tool::AlignmentSetup, {.alignment = name}))
        m_manager.StakeAlignment(name);
}

void CAlignStakeDlg::OnMap()
{
    EndModeless();
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->ShowMapViewBar([this] {
            ShowModeless(true);
            RefreshGraphics(false);
        });
}

void CAlignStakeDlg::OnReferenceLine()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame || !m_alignment)
        return;
    ClearMapMarkers();
    EndModeless();
    frame->ShowSelectLineToolbar([this](const std::optional<MapPick>& line) {
        if (!line || line->kind != MapPick::Kind::FigureNode || line->nodes.size() < 2 || !m_alignment) {
            ShowModeless(true);
            return;
        }
        std::vector<Coord3> vertices;
        for (const FigureNode& node : line->nodes)
            vertices.push_back(node.point.coords());
        m_manager.ShowAlignStakeRef(m_alignment.get(), vertices);
    });
}

void CAlignStakeDlg::OnWholeRoad()
{
    if (!m_alignment || !readyToStake())
        return;
    ClearMapMarkers();
    EndModeless();
    if (!m_manager.StartAlignmentStaking(*m_alignment, std::nullopt, 0.0, 0.0))
        ShowModeless(true);
}

void CAlignStakeDlg::OnOK()
{
    OnStake();
}

void CAlignStakeDlg::OnExtra()
{
    OnStakeSectionPoint();
}

void CAlignStakeDlg::OnCancel()
{
    if (m_alignment)
        m_kept.insert(m_alignment->name, m_state);
    ClearMapMarkers();
    EndModeless();
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->postResume();
}
