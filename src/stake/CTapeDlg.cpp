/*
 * Resolves three typed point names, shows the distances between them and keeps a map drawing in
 * step. A form change runs UpdateDistances, which refills the optional points and then calls
 * DrawTape; DrawTape reads those points as they stand, so they have to be resolved first. OK
 * closes the dialog but keeps the drawing and a way back, while Cancel clears the drawing and
 * resumes the menu.
 */
#include "stake/CTapeDlg.h"

#include "model/points/CSvPnts.h"
#include "platform/geometry/Cogo.h"
#include "platform/scene/CadPalette.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/input/Recall.h"
#include "ui/units/CSurveyUtility.h"

namespace {

const QString kSketch = QStringLiteral("tapestaking");

enum Corner { A, B, C };

// Returns the point by value, so the dialog holds no pointer into the point store between updates.
// A blank name, no store, an unknown name and a point without a defined plan position all come out
// as nothing.
std::optional<Pnt> resolve(const QString& name)
{
    const CSvPnts* points = CSvPnts::find();
    const CgPoint* point = points && !name.trimmed().isEmpty() ? points->GetPoint(name.trimmed()) : nullptr;
    return point && point->plan().IsDefined() ? std::optional(point->getPnt()) : std::nullopt;
}

QString length(double value)
{
    return GetUtility().FormatLength(value);
}

} // namespace

CTapeDlg::CTapeDlg() : CZVDialog(Text::TapeTitle, "Tape Layout.htm")
{
    SetOkButton(Text::TapeShowOnMap);
    Form& f = form();
    for (const auto& [corner, label] :
         {std::pair{A, Text::TapePointA}, std::pair{B, Text::TapePointB}, std::pair{C, Text::TapePointC}}) {
        CEditEx* field = f.addPointName(label, m_names[corner]);
        // Typing resolves silently; a name left that is no point is said.
        connect(field, &CEditEx::committed, this,
                [this, corner] { (void)GetPointByName(m_names[corner].trimmed()); });
    }
    m_ac = f.addReadout(Text::TapeDistanceAC);
    m_bc = f.addReadout(Text::TapeDistanceBC);
    m_ab = f.addReadout(Text::TapeDistanceAB);
    // Set after the readouts exist, because UpdateDistances writes to all three without a check.
    f.onChange([this] { UpdateDistances(); });
}

void CTapeDlg::Show()
{
    ShowModeless(true);
    UpdateDistances();
}

void CTapeDlg::UpdateDistances()
{
    for (int corner : {A, B, C})
        m_points[corner] = resolve(m_names[corner]);
    // A-B needs only its two ends, the tape lengths all three points. At equal heights, with A at
    // north 0, east 0, B at 0, 4 and C at 3, 0, the values before formatting are A-B 4, A-C 3 and
    // B-C 5.
    const bool base = m_points[A] && m_points[B];
    const bool all = base && m_points[C];
    m_ab->setText(base ? CLoadStr(Text::TapeCheck).arg(length(dist(*m_points[A], *m_points[B]))) : QString());
    m_ac->setText(all ? length(dist(*m_points[A], *m_points[C])) : QString());
    m_bc->setText(all ? length(dist(*m_points[B], *m_points[C])) : QString());
    DrawTape(false);
}

void CTapeDlg::DrawTape(bool clearOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // Removed first in either case, so a name that no longer resolves leaves no old mark behind.
    model->DeleteSketch(kSketch);
    if (!clearOnly) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        const SketchMark known{.colour = CadColour::Blue, .contrastColour = CadColour::Red};
        for (int corner : {A, B})
            if (m_points[corner])
                model->InsertSketchMarker(sketch, m_points[corner]->coords(), known);
        // C is drawn only once A and B both resolve; a lone A or B still gets its marker above.
        if (m_points[A] && m_points[B]) {
            model->InsertSketchArrowLine(
                sketch, m_points[A]->coords(), m_points[B]->coords(),
                {.colour = CadColour::Red, .pattern = LinePattern::Dashed, .weight = 2});
            if (m_points[C]) {
                model->InsertSketchMarker(sketch, m_points[C]->coords(),
                                          {.colour = CadColour::Blue, .contrastColour = CadColour::Green});
                for (int from : {A, B})
                    model->InsertSketchArrowLine(
                        sketch, m_points[from]->coords(), m_points[C]->coords(),
                        {.colour = CadColour::Green, .pattern = LinePattern::Dashed});
            }
        }
    }
    redrawMap();
}

void CTapeDlg::OnOK()
{
    DrawTape(false);
    EndModeless();
    // The map stays with the drawing until the surveyor comes back.
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->ShowMapViewBar([this] { ShowModeless(true); });
}

void CTapeDlg::OnCancel()
{
    DrawTape(true);
    EndModeless();
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->postResume();
}
