/*
 * Reads a template file and takes the user through inserting it in two steps: first a target
 * point, then the template point that is to stand on it. Typing in the fields and tapping on the
 * map change the same target and rotation. After each such change, or a new base, the template is
 * placed again before the preview is drawn, because the preview shows placed positions.
 * Cancelling, a failed read and a finished insertion all leave through OnCancel(), which empties
 * the strip.
 */
#include "features/templates/CTemplateOpenToolbar.h"

#include "features/templates/TemplateInsert.h"
#include "features/templates/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// The save strip draws under this same sketch name, so either strip's DeleteSketch() also removes
// what the other drew.
const QString kSketch = QStringLiteral("templatetoolbar");
/// How near a tap must come to a template point to choose it, as a share of the template's extent.
constexpr double kPickShare = 0.05;
// A floor for small or one-point templates: an extent of 4 would give 0.05 * 4 = 0.2, so 0.5 is
// used, while an extent of 40 gives 2.
constexpr double kSmallestPickReach = 0.5;

double pickReach(const CTemplateFile& templ)
{
    double north = 0, east = 0;
    if (templ.points().empty())
        return kSmallestPickReach;
    // Offsets are taken from the first point, not across the whole group: points 30 north and 30
    // south of it give 30, not 60.
    const Pnt& first = templ.points().front().placed;
    for (const CTemplateFile::Point& p : templ.points()) {
        north = std::max(north, std::abs(p.placed.north - first.north));
        east = std::max(east, std::abs(p.placed.east - first.east));
    }
    return std::max(kSmallestPickReach, kPickShare * std::max(north, east));
}

} // namespace

CTemplateOpenToolbar::CTemplateOpenToolbar()
{
    QHBoxLayout& fields = addRow();
    m_point = new CEditEx(EditKind::PointName);
    addField(fields, Text::TemplatePoint, m_point);
    m_rotationField = new CEditEx(EditKind::Plain);
    addField(fields, Text::TemplateRotation, m_rotationField);
    // textEdited comes only from the user's typing, not from setText(), so RefreshFields() can
    // write both fields without running these handlers again.
    connect(m_point, &QLineEdit::textEdited, this, [this] { OnChangePoint(); });
    connect(m_rotationField, &QLineEdit::textEdited, this, [this] { OnChangeRotation(); });
    // The angle is rewritten in its formatted form only once editing ends; doing so at each
    // keystroke would change the text under the cursor.
    connect(m_rotationField, &QLineEdit::editingFinished, this, [this] { RefreshFields(); });

    ButtonRow& buttons = addButtonRow();
    m_next = buttons.add(Text::TemplateNext, Icon::Next, [this] { OnNext(); });
    m_close = buttons.add(Text::TemplateClose, Icon::Cancel, [this] { OnCancel(); });
    m_close->setCommitsField(false);
    setDefaultButton(m_next);
}

bool CTemplateOpenToolbar::Start()
{
    auto* strip = CTYBaseMainFrame::instance().openStrip<CTemplateOpenToolbar>(ToolbarMode::TemplateInsert);
    return strip && strip->Activate();
}

bool CTemplateOpenToolbar::Activate()
{
    const std::optional<QString> path =
        CFileBrowse::openFile(Text::TemplateOpenTitle, u"*.tpl"_s, CTYBaseDoc::instance().GetProjectFolder());
    if (!path) {
        OnCancel();
        return false;
    }
    return ActivateWith(*path);
}

bool CTemplateOpenToolbar::ActivateWith(const QString& path)
{
    m_target.reset();
    m_rotation = 0;
    if (Status read = m_template.Load(path); !read) {
        Prompt::message(Text::TemplateOpenTitle, CLoadStr(Text::TemplateNotRead).arg(read.message()));
        OnCancel();
        return false;
    }
    SetStep(1);
    return true;
}

void CTemplateOpenToolbar::SetStep(int step)
{
    // Set first, because RefreshFields() and the preview and button updates it calls read m_step.
    m_step = step;
    CTYBaseMainFrame& frame = CTYBaseMainFrame::instance();
    if (step == 1) {
        setMapPrompt(CLoadStr(Text::TemplateTargetPrompt));
        frame.SetPickMode(PickMode::Points, [this](const MapPick& pick) { InputCallback(pick); });
    } else {
        ResetMapPrompt();
        setMapPrompt(CLoadStr(Text::TemplateBasePrompt));
        frame.SetPickMode(PickMode::Position, [this](const MapPick& pick) { InputCallback(pick); });
    }
    m_point->setEnabled(step == 1);
    RefreshFields();
    if (step == 1)
        m_point->setFocus();
}

void CTemplateOpenToolbar::place()
{
    if (m_target)
        m_template.Place(*m_target, m_rotation);
}

// Runs at each edit and looks the typed name up in the project: with points 1 and 12, typing 12
// targets first 1 and then 12. An unknown or empty name drops the target. RefreshFields() is not
// called here, since without a target it would blank a half-typed name.
void CTemplateOpenToolbar::OnChangePoint()
{
    const QString name = m_point->text().trimmed();
    const CgPoint* point = name.isEmpty() ? nullptr : PointStoreBase::instance().GetPoint(name);
    m_target = point ? std::optional(point->getPnt()) : std::nullopt;
    place();
    DrawPreview();
    OnUpdateNext();
}

void CTemplateOpenToolbar::OnChangeRotation()
{
    const QString text = m_rotationField->text().trimmed();
    const Result<double> angle = text.isEmpty() ? Result<double>(0.0) : GetUtility().ParseAngle(text);
    // Empty, unreadable or undefined input counts as no rotation, so the preview can be drawn
    // while an angle is half typed.
    m_rotation = angle && defined(*angle) ? *angle : 0.0;
    place();
    DrawPreview();
}

void CTemplateOpenToolbar::InputCallback(const MapPick& pick)
{
    if (m_step == 1) {
        if (pick.kind != MapPick::Kind::Point || !pick.point.isLinked())
            return;
        m_target = pick.point;
        place();
        RefreshFields();
        return;
    }
    // Only a template point chooses the base; a tap elsewhere changes nothing.
    const std::optional<QString> base = m_template.pointNear(pick.point.plan(), pickReach(m_template));
    if (!base)
        return;
    m_template.SetBase(*base);
    // Placing again puts the new base on the target, so the whole template shifts while its
    // rotation stays.
    place();
    DrawPreview();
}

void CTemplateOpenToolbar::RefreshFields()
{
    m_point->setText(m_target ? m_target->name : QString());
    m_rotationField->setText(GetUtility().FormatAngle(m_rotation));
    DrawPreview();
    OnUpdateNext();
}

void CTemplateOpenToolbar::DrawPreview(bool removeOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // The old sketch goes before the conditions are checked, so a lost target or removeOnly leaves
    // a clean map.
    model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!removeOnly && frame && frame->GetToolbarMode() == ToolbarMode::TemplateInsert && m_target) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        // While the base is being chosen a tap finds the template's points, and only them; before that the
        // preview must not stand in front of the project points that a tap chooses as the target.
        sketch.setSelectable(ScenePart::Geometry, false).setSelectable(ScenePart::Markers, m_step == 2);
        const SketchMark mark{
            .colour = CadColour::Green, .symbol = MarkerSymbol::FilledCircle, .size = 3, .contrastWidth = 0};
        for (const CTemplateFile::Point& p : m_template.points())
            model->InsertSketchMarker(sketch, p.placed.coords(), mark);
        const SceneSegment lines = model->CreateStyledSubSegment(
            sketch, {.colour = CadColour::Green, .pattern = LinePattern::Dashed});
        for (const FigureNodes& nodes : m_template.placedFigures())
            model->DrawFigure(lines, nodes);
        model->InsertSketchMarker(sketch, m_target->coords(), {.colour = CadColour::Red, .size = 4});
    }
    redrawMap();
}

void CTemplateOpenToolbar::OnUpdateNext()
{
    const TextId caption = m_step == 1 ? Text::TemplateNext : Text::TemplateInsert;
    if (m_next->text() != CLoadStr(caption))
        m_next->setText(CLoadStr(caption));
    // Step 2 needs no check: it is entered only with a target, and neither the disabled point
    // field nor a base pick changes that target.
    m_next->setEnabled(m_step == 2 || m_target.has_value());
}

void CTemplateOpenToolbar::OnNext()
{
    if (m_step == 1) {
        if (m_target)
            SetStep(2);
        return;
    }
    if (m_target) {
        if (Status inserted = insertTemplate(m_template, *m_target); !inserted)
            Prompt::message(Text::TemplateOpenTitle, inserted.message());
    }
    OnCancel();
}

void CTemplateOpenToolbar::OnCancel()
{
    ResetMapPrompt();
    m_template.Clear();
    m_target.reset();
    DrawPreview(true);
    emit closeRequested();
}
