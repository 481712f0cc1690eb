/*
 * Runs the settings dialog of one road, working directly on the alignment and its `choices` rather
 * than on a copy. Buttons open editors or pickers that change the road, after which `Refresh`
 * fills the lists again, settles choices that are still open and updates the controls. The four
 * check boxes mirror the single `choices.mode`, so changes of mode by the user go through
 * `setMode`. Writing is separate from editing: `saveChanges` compares a serialized snapshot of the
 * document's roads with the last one kept, and writes only when they differ.
 */
#include "roadui/CAlignSettings.h"

#include "model/project/ProjectModel.h"
#include "platform/landxml/XmlWriter.h"
#include "roads/RoadCommands.h"
#include "roads/drawing/RoadMap.h"
#include "roads/editors/CAlignEditor.h"
#include "roads/editors/CProfileEditor.h"
#include "roads/editors/CTemplateTool.h"
#include "roads/editors/EditorMap.h"
#include "roadui/CAlignSettingsStartDlg.h"
#include "roadui/icons.h"
#include "roadui/texts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/pages/PageHost.h"
#include "ui/units/CSurveyUtility.h"
#include "view/strips/CSelectLineToolbar.h"

#include <QPointer>

namespace {

/// The check boxes in the order of `m_modeFlags`.
constexpr RoadMode kModes[] = {RoadMode::UseCrossSects, RoadMode::UseTemplate, RoadMode::UseSurface,
                               RoadMode::UseRefLine};

/// The first "<format> n" from 1 on that `taken` does not hold.
template <class Taken>
QString freeNumberedName(TextId format, Taken taken)
{
    // Ends only when `taken` says no, so `taken` must be false for some number. With 1 and 2 in
    // use the result carries 3.
    for (int number = 1;; ++number)
        if (const QString name = CLoadStr(format).arg(number); !taken(name))
            return name;
}

} // namespace

CAlignSettings::CAlignSettings(AlignmentTY& alignment)
    : CZVDialog(CLoadStr(Text::RoadSettingsTitle) + alignment.name, "road_settings.htm"),
      m_alignment(alignment), m_document(documentOf(alignment))
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetExtraButton(Text::StakeRoad);
    // The road is made current for as long as the dialog is open. The one it replaces is kept for
    // `OnCancel`.
    if (ProjectModel* project = ProjectModel::find())
        m_previous = project->SetCurrentAlignment(&alignment);
    // A road without a start starts where its first element does, or at 0, 0.
    if (!defined(m_alignment.staStart))
        m_alignment.staStart = 0.0;
    if (m_alignment.start.isEmpty()) {
        // An empty geometry gives no first element, and an element may lack a defined start; both
        // cases fall back to 0, 0.
        const CoordGeomType* first = m_alignment.geometry.GetElementAt(0);
        const Coord2 start =
            first && first->getStart().plan().IsDefined() ? first->getStart().plan() : Coord2{0.0, 0.0};
        m_alignment.start.SetCoords({start.north, start.east, 0.0});
    }
    // What OK does to a road that nobody changed is done now, so that only a change is saved.
    CheckElements(m_alignment, false);
    // Must come after the defaults and the check above. Taken earlier, it would make their effects
    // look like edits by the user.
    m_before = snapshot();

    Form& f = form();
    m_startReadout = f.addReadout(Text::RoadStartStation);
    m_lengthReadout = f.addReadout(Text::RoadLength);
    // Where a new road begins and what it is made of come first: they are its first taps.
    ButtonRow* buttons = f.addButtons();
    buttons->add(Text::StartPointButton, Icon::PickOnMap, [this] { OnStartPoint(); });
    m_editAlignment = buttons->add(Text::EditAlignment, Icon::Edit, [this] { OnEditAlignment(); });
    buttons->add(Text::NewProfile, Icon::Add, [this] { OnNewProfile(); });
    m_editProfile = buttons->add(Text::EditProfile, Icon::Edit, [this] { OnEditProfile(); });
    buttons->add(Text::NewTemplate, Icon::Add, [this] { OnNewTemplate(); });
    m_editTemplate = buttons->add(Text::EditTemplate, Icon::Edit, [this] { OnEditTemplate(); });
    m_refLine = buttons->add(Text::NoRefLine, Icon::PickOnMap, [this] { OnRefLine(); });
    // The surface manager opens over these settings, which take its surfaces when they are uncovered.
    buttons->add(Text::SurfacesButton, Icon::RoadSurfaces,
                 [] { (void)CTYBaseApp::instance().RunTool(Tool::Surfaces); });
    // The station form and the other road options show at once in what these settings read out.
    buttons->add(Text::RoadToolOptions, Icon::RoadOptions, [this] {
        (void)CTYBaseApp::instance().RunTool(Tool::AlignmentSettings);
        Refresh();
    });
    m_profiles = f.addRow(Text::VerticalAlignment, new CComboEx);
    m_templates = f.addRow(Text::RoadTemplate, new CComboEx);
    m_crossSections = f.addRow(Text::RoadCrossSections, new CComboEx);
    m_surfaces = f.addRow(Text::RoadSurface, new CComboEx);
    // Each box is bound to its flag by position, so these four rows, `kModes` and the `checks`
    // array below have to keep one order.
    m_useCrossSections = f.addCheck(Text::UseCrossSections, m_modeFlags[0]);
    m_useTemplate = f.addCheck(Text::UseTemplate, m_modeFlags[1]);
    m_useSurface = f.addCheck(Text::UseSurface, m_modeFlags[2]);
    m_useRefLine = f.addCheck(Text::UseRefLine, m_modeFlags[3]);
    // With the dialog as the context object, Qt drops this connection when the dialog is
    // destroyed, even if the host lives on.
    if (PageHost* host = PageHost::current())
        connect(host, &PageHost::topPageChanged, this, [this](Page* top) {
            if (top == this) {
                FillSurfaces();
                UpdateControls();
            }
        });

    connect(&f, &Form::changed, this, [this](QWidget* field) {
        // The form has already stored the new tick in the flag, so the flag tells whether the mode
        // goes on or off.
        const CheckBox* checks[] = {m_useCrossSections, m_useTemplate, m_useSurface, m_useRefLine};
        for (int i = 0; i < static_cast<int>(std::size(checks)); ++i)
            if (field == checks[i])
                setMode(kModes[i], m_modeFlags[i]);
    });
    connect(m_profiles, &CComboEx::chosen, this, [this] {
        const int index = m_profiles->currentIndex();
        // The combo box holds only texts, and these may carry a profile name in brackets. The
        // entry at the same index supplies the real keys.
        if (index >= 0 && index < static_cast<int>(m_profileEntries.size()))
            m_alignment.SelectProfAlign(m_profileEntries[index].first, m_profileEntries[index].second);
        UpdateControls();
    });
    connect(m_templates, &CComboEx::chosen, this, [this] {
        m_alignment.choices.TemplateName = m_templates->currentText();
        setMode(RoadMode::UseTemplate, true);
    });
    // Unlike the template and cross section lists, this one leaves the mode alone. Its row is
    // enabled only while the surface mode is on.
    connect(m_surfaces, &CComboEx::chosen, this,
            [this] { m_alignment.choices.SurfaceName = m_surfaces->currentText(); });
    connect(m_crossSections, &CComboEx::chosen, this, [this] {
        m_alignment.choices.CrossSectName = m_crossSections->currentText();
        setMode(RoadMode::UseCrossSects, true);
    });
    // A mode that is already set is kept. A road with both kinds, or with neither, stays at `None`
    // and leaves the choice to the user.
    if (m_alignment.choices.mode == RoadMode::None) {
        // A road with only cross sections, or only templates, is staked with them.
        const bool sections = !m_alignment.crossSects.sections.empty();
        const bool hasTemplates = !templates().empty();
        if (sections && !hasTemplates)
            m_alignment.choices.mode = RoadMode::UseCrossSects;
        else if (hasTemplates && !sections)
            m_alignment.choices.mode = RoadMode::UseTemplate;
    }
    Refresh();
}

// Serializes all alignments and grade models of the document, not just this road, so a change to
// any of them counts as a change. Without a document the result is empty.
QByteArray CAlignSettings::snapshot() const
{
    if (!m_document)
        return {};
    XmlWriter out;
    m_document->roads.writeAlignments(out);
    m_document->roads.writeGradeModels(out);
    return out.data();
}

// Finds the grade surfaces that refer to this alignment by name, across all grade models. The
// pointers lead into the document's own maps, so they are for immediate use and must not outlive a
// removal of the surface.
std::vector<GradeSurfaceTY*> CAlignSettings::templates() const
{
    std::vector<GradeSurfaceTY*> found;
    if (!m_document)
        return found;
    for (GradeModelTY& model : m_document->roads.gradeModels)
        for (auto& [name, surface] : model.surfaces)
            if (surface.alignmentRef == m_alignment.name)
                found.push_back(&surface);
    return found;
}

// The fill methods run first because they may put defaults into `choices`. The flags are then
// derived from the mode and shown, and `UpdateControls` comes last because it counts the entries
// of the filled lists.
void CAlignSettings::Refresh()
{
    Form& f = form();
    m_startReadout->setText(GetUtility().formatStation(m_alignment.startStation()));
    m_lengthReadout->setText(GetUtility().FormatLength(m_alignment.getCoordGeomLength()));
    FillProfiles();
    FillTemplates();
    FillCrossSections();
    FillSurfaces();
    for (std::size_t i = 0; i < std::size(kModes); ++i)
        m_modeFlags[i] = m_alignment.choices.mode == kModes[i];
    f.refresh();
    UpdateControls();
}

void CAlignSettings::FillProfiles()
{
    m_profiles->clear();
    m_profileEntries.clear();
    // All names are gathered before any text is built, because a repeated name shows only in the
    // full list. "Design" in profiles "A" and "B" becomes "Design (A)" and "Design (B)", while a
    // name that occurs once stays bare.
    QStringList names;
    for (const auto& [profileName, profile] : m_alignment.profiles)
        for (const auto& [key, vertical] : profile.profAligns) {
            m_profileEntries.emplace_back(profileName, key);
            names << key;
        }
    // When nothing valid is selected, the first vertical alignment is taken. The current one is
    // looked up afresh afterwards, so that the list marks the new selection.
    if (m_alignment.CurrentProfAlign() == nullptr && !m_profileEntries.empty())
        (void)m_alignment.SelectFirstProfAlign();
    const ProfAlignTY* current = m_alignment.CurrentProfAlign();
    int selected = -1;
    for (const auto& [profileName, key] : m_profileEntries) {
        // Vertical alignments of one name in different profiles are told apart by their profile's name.
        const QString text = names.count(key) > 1 ? QStringLiteral("%1 (%2)").arg(key, profileName) : key;
        // Compared by address, since the name alone may fit several entries. The count before
        // `addItem` is the index this entry is about to get.
        if (&m_alignment.profiles.at(profileName).profAligns.at(key) == current)
            selected = m_profiles->count();
        m_profiles->addItem(text);
    }
    m_profiles->setCurrentIndex(selected);
}

void CAlignSettings::FillTemplates()
{
    m_templates->clear();
    RoadChoices& choices = m_alignment.choices;
    const std::vector<GradeSurfaceTY*> found = templates();
    for (const GradeSurfaceTY* surface : found)
        m_templates->addItem(surface->name);
    // A stored name that no longer fits any template gives way to the first one. With no templates
    // at all the name is left as it is.
    if (!found.empty() && m_templates->findText(choices.TemplateName) < 0)
        choices.TemplateName = found.front()->name;
    m_templates->setCurrentIndex(m_templates->findText(choices.TemplateName));
}

void CAlignSettings::FillCrossSections()
{
    m_crossSections->clear();
    RoadChoices& choices = m_alignment.choices;
    // Many sections repeat the same surface labels, so each label is listed once, in the order of
    // first appearance.
    QStringList names;
    for (const CrossSectTY& section : m_alignment.crossSects.sections)
        for (const CrossSectSurfTY& surface : section.surfaces)
            if (!names.contains(surface.label()))
                names << surface.label();
    m_crossSections->addItems(names);
    // Only an empty choice gets a default here. A stored name that no section carries is kept and
    // shows as no selection, because `lastIndexOf` then gives -1.
    if (!names.isEmpty() && choices.CrossSectName.isEmpty())
        choices.CrossSectName = names.front();
    m_crossSections->setCurrentIndex(names.lastIndexOf(choices.CrossSectName));
}

// Chooses nothing by itself: a stored name without a built surface stays stored and shows as no
// selection. Also called when the dialog becomes the top page again, since surfaces may have been
// built meanwhile.
void CAlignSettings::FillSurfaces()
{
    m_surfaces->clear();
    if (ProjectModel* project = ProjectModel::find())
        for (const SurfaceTY* surface : project->surfaces.builtSurfaces())
            m_surfaces->addItem(surface->name);
    m_surfaces->setCurrentIndex(m_surfaces->findText(m_alignment.choices.SurfaceName));
}

bool CAlignSettings::takeSurface()
{
    ProjectModel* project = ProjectModel::find();
    if (!project)
        return false;
    // An empty list selection gives an empty text, which must not match a surface that has no
    // name.
    for (SurfaceTY* surface : project->surfaces.builtSurfaces())
        if (surface->name == m_surfaces->currentText() && !surface->name.isEmpty()) {
            project->surfaces.SetSurface(surface);
            m_alignment.choices.SurfaceName = surface->name;
            return true;
        }
    return false;
}

void CAlignSettings::UpdateControls()
{
    Form& f = form();
    const RoadMode mode = m_alignment.choices.mode;
    // A mode can be ticked only when its list has entries, and the list itself opens only in its
    // own mode. The surface box is not limited like this; `OnExtra` deals with a missing surface.
    f.setRowEnabled(m_useTemplate, m_templates->count() > 0);
    f.setRowEnabled(m_useCrossSections, m_crossSections->count() > 0);
    // Cross section and surface modes close the vertical alignment row. It stays open for
    // templates, for a reference line and when no mode is set.
    f.setRowEnabled(m_profiles, mode != RoadMode::UseCrossSects && mode != RoadMode::UseSurface &&
                                    m_profiles->count() > 0);
    f.setRowEnabled(m_templates, m_templates->count() > 0 && mode == RoadMode::UseTemplate);
    f.setRowEnabled(m_crossSections, m_crossSections->count() > 0 && mode == RoadMode::UseCrossSects);
    f.setRowEnabled(m_surfaces, mode == RoadMode::UseSurface);
    m_refLine->setCaption(m_alignment.choices.refLine.empty()
                              ? CLoadStr(Text::NoRefLine)
                              : CLoadStr(Text::RefLineCaption).arg(m_alignment.choices.refLineName));
    m_editAlignment->setEnabled(m_alignment.HasUsableStart());
    m_editProfile->setEnabled(m_alignment.CurrentProfAlign() != nullptr);
    m_editTemplate->setEnabled(m_templates->count() > 0);
    // A road without elements keeps Stake, which then says what is missing.
    extraButton().setEnabled(mode != RoadMode::UseCrossSects || !m_alignment.choices.CrossSectName.isEmpty());
}

void CAlignSettings::setMode(RoadMode mode, bool on)
{
    // Modes exclude each other because there is one value for all. Ticking the surface while the
    // template is on leaves the flags false, false, true, false; switching a mode off always ends
    // at `None`.
    m_alignment.choices.mode = on ? mode : RoadMode::None;
    for (std::size_t i = 0; i < std::size(kModes); ++i)
        m_modeFlags[i] = m_alignment.choices.mode == kModes[i];
    form().refresh();
    UpdateControls();
}

void CAlignSettings::OnRefLine()
{
    // The road stays the current one, so that staking against the line shows its station and offset.
    if (const CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        if (auto* chooser = frame->findStrip<CSelectLineToolbar>())
            chooser->keepCurrentAlignment();
    // The pick may be answered after this dialog is gone. The `QPointer` is null by then, and the
    // answer is dropped.
    EditorMap::pickLine([self = QPointer(this)](const std::optional<MapPick>& line) {
        if (self)
            self->OnRefLinePicked(line);
    });
}

void CAlignSettings::OnRefLinePicked(const std::optional<MapPick>& line)
{
    RoadChoices& choices = m_alignment.choices;
    // The earlier line is cleared before the new one is judged, so points of two picks never mix.
    // An abandoned or unusable pick therefore leaves no line, and the call at the end sets the
    // mode to `None`.
    choices.refLine.clear();
    choices.refLineName.clear();
    // A line of the project's linework, or one of a drawing; an alignment or a loose point pair is none.
    const bool usable = line && line->kind == MapPick::Kind::FigureNode && line->nodes.size() >= 2 &&
                        (line->figure != 0 || line->fromDrawing);
    if (usable) {
        for (const FigureNode& node : line->nodes)
            choices.refLine.push_back(node.point.coords());
        choices.refLineName = line->figure != 0 ? CLoadStr(Text::RefLineFigure).arg(line->figure)
                                                : CLoadStr(Text::RefLineDrawing);
    }
    setMode(RoadMode::UseRefLine, usable);
}

void CAlignSettings::OnStartPoint()
{
    // The result is not needed, because that dialog moves the start with each entry. Nothing is
    // written here; the move is part of the next snapshot that `saveChanges` compares.
    CAlignSettingsStartDlg start(m_alignment, m_document);
    (void)start.DoModal();
    // A moved start moves the whole road on the map, and its highlight with it.
    if (m_document)
        m_document->draw();
    if (ProjectModel* project = ProjectModel::find())
        project->SetCurrentAlignment(project->GetCurrentAlignment());
    Refresh();
}

void CAlignSettings::OnEditAlignment()
{
    if (!m_alignment.HasUsableStart())
        return;
    // The editor draws the road on the map as it changes; the drawing of the road as it was stays out of
    // sight meanwhile.
    const SceneSegment drawn = drawnAlignment();
    // The earlier state is remembered, so that a drawing that was already hidden does not appear
    // after the edit.
    const bool wasHidden = drawn.isHidden();
    drawn.setHidden(true);
    bool kept = false;
    {
        // The inner block ends the editor's life before the road's own drawing is shown again.
        CAlignEditor editor(m_alignment);
        kept = editor.DoModal() == DialogResult::Ok;
    }
    drawn.setHidden(wasHidden);
    if (m_document)
        m_document->draw();
    if (kept)
        saveChanges();
    Refresh();
}

SceneSegment CAlignSettings::drawnAlignment() const
{
    if (!m_document)
        return {};
    for (const auto& [groupName, group] : m_document->roads.alignmentGroups)
        for (const auto& [name, alignment] : group.alignments)
            if (&alignment == &m_alignment)
                return roadSegment(roadSegment(m_document->segment(LXDocTY::Layer::Alignments), groupName),
                                   name);
    return {};
}

void CAlignSettings::OnNewProfile()
{
    // Looks through all profiles, not just one, for a number that is free. It is only a
    // suggestion: the user can type another name, which is why the same test follows on the input.
    QString name = freeNumberedName(Text::NumberedProfile, [this](const QString& candidate) {
        return std::ranges::any_of(m_alignment.profiles, [&](const auto& entry) {
            return entry.second.profAligns.contains(candidate);
        });
    });
    CPrompt prompt(Text::VerticalAlignment);
    if (!prompt.ShowInput(Text::NewProfileCaption, name))
        return;
    name = prompt.inputText().trimmed();
    if (name.isEmpty())
        return;
    // Another vertical alignment of the name would be lost without a word.
    if (std::ranges::any_of(m_alignment.profiles,
                            [&](const auto& entry) { return entry.second.profAligns.contains(name); }))
        return CPrompt().ShowMessage(CLoadStr(Text::ProfileExists) + name + u'.');
    // Has to be asked before `operator[]`, which creates a missing profile. The answer decides
    // what a cancel may remove.
    const bool newProfile = !m_alignment.profiles.contains(name);
    Profile& profile = m_alignment.profiles[name];
    profile.name = name;
    ProfAlignTY vertical;
    vertical.name = name;
    profile.profAligns.emplace(name, std::move(vertical));
    // Kept so that a cancelled edit can return to the vertical alignment selected before.
    const RoadChoices previous = m_alignment.choices;
    m_alignment.SelectProfAlign(name, name);
    Refresh();
    if (OnEditProfile())
        return;
    // Cancelled before it was given a point: the road keeps the vertical alignment it had, rather than
    // staking against one that gives no elevation.
    if (const ProfAlignTY* created = m_alignment.CurrentProfAlign();
        created && created->PVIElements.empty()) {
        // A profile that was there before may hold other alignments and ground lines, so only the
        // new entry is taken out of it. `created` points to what is erased and must not be used
        // after this.
        if (newProfile)
            m_alignment.profiles.erase(name);
        else
            m_alignment.profiles[name].profAligns.erase(name);
        m_alignment.SelectProfAlign(previous.ProfileGroup, previous.ProfileName);
        Refresh();
    }
}

bool CAlignSettings::OnEditProfile()
{
    // The cast only lifts the constness of the accessor: the object belongs to `m_alignment`,
    // which this dialog holds for writing.
    auto* vertical = const_cast<ProfAlignTY*>(m_alignment.CurrentProfAlign());
    if (!vertical)
        return false;
    CProfileEditor editor(m_alignment, *vertical);
    const bool accepted = editor.DoModal() == DialogResult::Ok;
    if (accepted)
        saveChanges();
    Refresh();
    return accepted;
}

void CAlignSettings::OnNewTemplate()
{
    if (!m_document)
        return;
    RoadDesign& roads = m_document->roads;
    // A new template needs a grade model to live in, so a document without one gets an empty model
    // first.
    if (roads.gradeModels.empty())
        roads.gradeModels.emplace_back();
    GradeModelTY& model = roads.gradeModels.front();
    QString name = freeNumberedName(Text::NumberedTemplate, [&model](const QString& candidate) {
        return model.surfaces.contains(candidate);
    });
    CPrompt prompt(Text::RoadTemplate);
    if (!prompt.ShowInput(Text::NewTemplateCaption, name))
        return;
    name = prompt.inputText().trimmed();
    if (name.isEmpty())
        return;
    if (model.surfaces.contains(name))
        return CPrompt().ShowMessage(CLoadStr(Text::TemplateExists) + name + u'.');
    GradeSurfaceTY surface;
    surface.name = name;
    // This reference is what makes `templates()` find the surface. Without it the new template
    // would not be listed, and `OnEditTemplate` could not open it.
    surface.alignmentRef = m_alignment.name;
    ZonesTY left;
    left.side = SideOfRoad::Left;
    ZonesTY right;
    right.side = SideOfRoad::Right;
    surface.zoneSets = {std::move(left), std::move(right)};
    model.surfaces.emplace(name, std::move(surface));
    // Set before `Refresh`, so that the list selects the new template, and before
    // `OnEditTemplate`, which looks it up by this name.
    m_alignment.choices.TemplateName = name;
    m_alignment.choices.mode = RoadMode::UseTemplate;
    Refresh();
    OnEditTemplate();
}

void CAlignSettings::OnEditTemplate()
{
    for (GradeSurfaceTY* surface : templates())
        if (surface->name == m_alignment.choices.TemplateName) {
            CTemplateTool editor(m_alignment, *surface);
            if (editor.DoModal() == DialogResult::Ok) {
                saveChanges();
                // A template just edited is the one to stake with.
                m_alignment.choices.mode = RoadMode::UseTemplate;
            }
            break;
        }
    Refresh();
}

bool CAlignSettings::saveChanges()
{
    // Only a change is written, so that an imported file that was only looked at stays as it came.
    if (!m_document || snapshot() == m_before)
        return true;
    // A failed write leaves `m_before` as it was, so the change still counts as unsaved and the
    // next call tries again.
    if (!saveRoads(*m_document))
        return false;
    m_before = snapshot();
    return true;
}

void CAlignSettings::OnOK()
{
    // Runs before the comparison in `saveChanges`, so whatever it alters is saved too. If saving
    // fails, the dialog stays open.
    CheckElements(m_alignment, true);
    if (!saveChanges())
        return;
    CZVDialog::OnOK();
}

void CAlignSettings::OnCancel()
{
    if (ProjectModel* project = ProjectModel::find())
        project->SetCurrentAlignment(m_previous);
    CZVDialog::OnCancel();
}

void CAlignSettings::OnExtra()
{
    if (m_alignment.getCoordGeomLength() <= 0.0) {
        showMessage(Text::StakeRoadEmpty);
        return;
    }
    // A surface mode without a surface, and a reference line that was never picked, are switched off.
    if (m_alignment.choices.mode == RoadMode::UseSurface && !takeSurface())
        setMode(RoadMode::UseSurface, false);
    if (m_alignment.choices.mode == RoadMode::UseRefLine && m_alignment.choices.refLine.empty())
        setMode(RoadMode::UseRefLine, false);
    CheckElements(m_alignment, true);
    if (!saveChanges())
        return;
    // The separate result lets the caller tell staking from a plain OK. The road stays current, as
    // only `OnCancel` puts the previous one back.
    EndDialog(DialogResult::Extra);
}
