/*
 * Computes direction and distance between points, along lines or arcs, and shows them as text and
 * as a sketch on the map. Typed names and map picks both end in Apply, which turns the fields into
 * legs of m_chain. Apply then has BuildResults work out the texts and DrawElements redraw the
 * sketch, and moves the focus to the field needed next. m_historyLegs counts the legs already
 * written to the history, so that rebuilding the whole chain doesn't repeat them. When another
 * tool opened the strip, closing it hands the direction or distance back to that tool.
 */
#include "cogo/inverse/CInverseToolbar.h"

#include "cogo/CogoPoints.h"
#include "cogo/inverse/icons.h"
#include "cogo/inverse/texts.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapPick.h"
#include "services/MapPrompt.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/icons.h"
#include "ui/theme/Theme.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

const QString kSketch = u"inversetoolbar"_s;
constexpr double kMarkerSize = 4.0;
constexpr double kLegWeight = 2.0;
/// The earlier legs of a chain recede.
constexpr int kEarlierLegColour = CadColour::Grey;

struct KindRow {
    InverseKind kind;
    TextId text;
};

// The order here is the order in the list. Each row carries its own kind, so rows can be moved
// without touching other code. InverseKind::Start is left out because it marks the first element
// of a chain, which is no leg.
constexpr KindRow kKinds[] = {
    {InverseKind::Line, Text::InverseLine},
    {InverseKind::ArcRight, Text::InverseArcRight},
    {InverseKind::ArcLeft, Text::InverseArcLeft},
    {InverseKind::ArcThrough, Text::InverseArcThrough},
};

} // namespace

CInverseToolbar::CInverseToolbar()
{
    QHBoxLayout& top = addRow();
    m_topRow = &top;
    m_summary = new CStaticEx(Text::InverseTitle, Theme::FontRole::Bold);
    m_summary->setWordWrap(true);
    top.addWidget(m_summary, 1);
    ButtonRow* reportRow = new ButtonRow;
    m_report = reportRow->add(Text::InverseReport, Icon::InverseReport, [this] { OnReport(); });
    top.addWidget(reportRow);

    QHBoxLayout& names = addRow();
    const TextId labels[] = {Text::InverseFromLabel, Text::InverseToLabel, Text::InverseCentreLabel};
    // Field values serve as indexes into the labels and fields, so First to Third must stay
    // consecutive and in the order of these captions.
    for (int i = First; i <= Third; ++i) {
        auto* label = new CStaticEx(labels[i]);
        label->SetTextColor(Theme::kMuted);
        auto* field = new CEditEx(EditKind::PointName);
        field->setAccessibleName(label->text());
        names.addWidget(label);
        names.addWidget(field, 1);
        m_labels[i] = label;
        m_fields[i] = field;
        // Captured by value, since the loop counter is gone by the time the signal arrives.
        const auto which = static_cast<Field>(i);
        connect(field, &CEditEx::committed, this, [this, which] { OnFieldCommitted(which); });
        // Lets eventFilter see the field gain focus, which is what aims the map pick at it.
        field->installEventFilter(this);
    }

    QHBoxLayout& choices = addRow();
    m_choicesRow = &choices;
    m_modeList = new CComboEx;
    m_modeList->setAccessibleName(CLoadStr(Text::InverseModeLabel));
    m_modeList->AddItem(Text::InverseChained, Mode::Chained);
    m_modeList->AddItem(Text::InverseRadial, Mode::Radial);
    m_kindList = new CComboEx;
    m_kindList->setAccessibleName(CLoadStr(Text::InverseKindLabel));
    for (const KindRow& row : kKinds)
        m_kindList->AddItem(row.text, row.kind);
    choices.addWidget(m_modeList, 1);
    choices.addWidget(m_kindList, 1);
    ButtonRow* closeRow = new ButtonRow;
    closeRow->add(Text::InverseClose, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
    choices.addWidget(closeRow);
    m_closeRow = closeRow;
    connect(m_modeList, &CComboEx::chosen, this, [this] { OnModeChange(); });
    connect(m_kindList, &CComboEx::chosen, this, [this] { OnKindChange(); });
}

// Resets the strip for a new opening. The kind goes back to a line, while the chained or radial
// mode stays as last chosen.
void CInverseToolbar::InitToolbar(const ToolRequest& request)
{
    m_request = request;
    m_modeList->SelectItemData(m_mode);
    m_kind = InverseKind::Line;
    m_kindList->SelectItemData(m_kind);
    if (MapModelBase* model = MapModelBase::find())
        model->DeleteSketch(u"*"_s);
    m_chain.clear();
    m_results = {};
    m_reportText.clear();
    m_historyLegs = 0;
    m_freeFirst.reset();
    for (CEditEx* field : m_fields)
        field->clear();
    // A position wins over a point name. It is kept in m_freeFirst because it need not be a point
    // of the project; the field shows only its name.
    if (request.position) {
        m_freeFirst = *request.position;
        m_fields[First]->setText(m_freeFirst->name);
    } else if (!request.point.isEmpty()) {
        m_fields[First]->setText(request.point);
    }
    // BuildResults leaves the summary alone when it has no new text, so the old one has to be
    // replaced here.
    m_summary->setText(CLoadStr(Text::InverseTitle));
    UpdateLayout();
    // With a start already filled in, Apply makes it the start of the chain and moves on to the
    // second field. Otherwise the user is asked for the first point.
    if (m_fields[First]->text().isEmpty() && !m_freeFirst)
        focusField(First);
    else
        Apply();
}

void CInverseToolbar::OnOrientationChanged(bool landscape)
{
    // Taken out of both rows because nothing records which one holds it; removing a widget from a
    // layout that doesn't have it does nothing.
    m_topRow->removeWidget(m_closeRow);
    m_choicesRow->removeWidget(m_closeRow);
    (landscape ? m_choicesRow : m_topRow)->addWidget(m_closeRow);
}

// Fits the captions to the chosen kind and shows the third field for arcs only. Text in the hidden
// field is kept, but Apply reads that field only for an arc.
void CInverseToolbar::UpdateLayout()
{
    const bool arc = isArc();
    m_labels[First]->setText(CLoadStr(arc ? Text::InverseStartLabel : Text::InverseFromLabel));
    m_labels[Second]->setText(CLoadStr(arc ? Text::InverseEndLabel : Text::InverseToLabel));
    m_labels[Third]->setText(
        CLoadStr(m_kind == InverseKind::ArcThrough ? Text::InverseOnArcLabel : Text::InverseCentreLabel));
    for (int i = First; i <= Second; ++i)
        m_fields[i]->setAccessibleName(m_labels[i]->text());
    m_fields[Third]->setAccessibleName(m_labels[Third]->text());
    m_labels[Third]->setVisible(arc);
    m_fields[Third]->setVisible(arc);
    m_report->setEnabled(!m_reportText.isEmpty());
}

bool CInverseToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i = First; i <= Third; ++i)
            if (watched == m_fields[i])
                OnFieldFocus(static_cast<Field>(i));
    // The focus event is only observed, so it still goes on to the field.
    return CZVToolbar::eventFilter(watched, event);
}

void CInverseToolbar::OnFieldFocus(Field field)
{
    // The pick callback reads m_target when the pick arrives, so the point lands in the field
    // focused last.
    m_target = field;
    TextId prompt = Text::InversePickFirst;
    if (field == Second)
        prompt = Text::InversePickSecond;
    else if (field == Third)
        prompt = m_kind == InverseKind::ArcThrough ? Text::InversePickOnArc : Text::InversePickCentre;
    setMapPrompt(CLoadStr(prompt));
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->SetPickMode(PickMode::Points, [this](const MapPick& pick) { InputCallback(pick); });
}

void CInverseToolbar::InputCallback(const MapPick& pick)
{
    if (pick.kind != MapPick::Kind::Point)
        return;
    ResetMapPrompt();
    if (pick.point.isLinked()) {
        // A linked point is entered by name, just as if it had been typed.
        setName(m_target, pick.point.link);
    } else if (m_target == First) {
        // A point of a drawing or layer can start the legs by its coordinates.
        m_freeFirst = pick.point;
        if (m_freeFirst->name.isEmpty())
            m_freeFirst->name = pick.name;
        setName(First, m_freeFirst->name);
    } else {
        // Only the first point may lie outside the project; the other two fields take linked
        // points only.
        return;
    }
    Apply(m_target);
}

void CInverseToolbar::OnFieldCommitted(Field field)
{
    // The name of a free start point may be unknown to the project, so the project lookup is
    // skipped while the field still shows it.
    if (field != First || !m_freeFirst || m_fields[First]->text().trimmed() != m_freeFirst->name)
        (void)takePointField(*m_fields[field], Text::InverseTitle);
    Apply(field);
}

std::optional<Pnt> CInverseToolbar::resolve(Field field) const
{
    const QString name = m_fields[field]->text().trimmed();
    // The free point counts only while the first field shows its name. Typing another name turns
    // to the project without clearing m_freeFirst.
    if (field == First && m_freeFirst && !name.isEmpty() && name == m_freeFirst->name)
        return m_freeFirst;
    return projectPoint(name);
}

void CInverseToolbar::setName(Field field, const QString& name)
{
    m_fields[field]->setText(name);
}

void CInverseToolbar::focusField(Field field)
{
    m_fields[field]->setFocus();
    // Called directly as well, because Qt sends no FocusIn to a field that already has the focus.
    // When the focus does move, the second call just sets the same target again.
    OnFieldFocus(field);
}

// Chained example: A and B give the chain A, B; the first field then becomes B, and entering C
// gives A, B, C. In radial mode the first field stays A, and entering C gives A, C. `committed`
// names the field just entered and affects only where the focus goes.
void CInverseToolbar::Apply(std::optional<Field> committed)
{
    const std::optional<Pnt> first = resolve(First);
    const std::optional<Pnt> second = resolve(Second);
    const std::optional<Pnt> third = isArc() ? resolve(Third) : std::nullopt;
    bool changed = false;
    if (!first) {
        m_chain.clear();
    } else {
        const bool radial = m_mode == Mode::Radial;
        const Pnt& anchor = m_chain.empty() ? Pnt{} : (radial ? m_chain.front().point : m_chain.back().point);
        // Position is compared as well as name, so a point whose coordinates have changed starts a
        // new chain instead of extending legs measured from its old place.
        if (m_chain.empty() || anchor.name != first->name || !samePosition(anchor, *first))
            m_chain = {{.kind = InverseKind::Start, .point = *first}};
        // An incomplete leg changes nothing in the chain, and the fields keep what was entered
        // until the missing point arrives.
        if (second && (!isArc() || third)) {
            const InverseElement leg{.kind = m_kind, .point = *second, .third = third.value_or(Pnt{})};
            if (radial) {
                // A radial leg replaces the one before it: a different leg is a new one for the history.
                if (m_chain.size() != 2 || m_chain.back() != leg)
                    m_historyLegs = 0;
                // Only the start remains, so a radial chain never holds more than two elements.
                m_chain.resize(1);
            }
            m_chain.push_back(leg);
            if (!radial) {
                // The end of this leg is the start of the next and matches the last element of the
                // chain, so the next leg extends it.
                setName(First, second->name);
                // If the project point now in the first field shares its name with the free point,
                // resolve would return the free one, so that is dropped.
                if (m_freeFirst && m_freeFirst->name == second->name)
                    m_freeFirst.reset();
            }
            setName(Second, {});
            setName(Third, {});
            changed = true;
        }
    }
    // Lowers the count when the chain gets shorter. With three legs reported and the chain cut
    // back to its start, min(3, 0) gives 0, and the next leg counts as new.
    m_historyLegs = std::min(m_historyLegs, std::max(int(m_chain.size()) - 1, 0));
    BuildResults();
    DrawElements(false);
    if (changed || (first && !second))
        focusField(isArc() && !resolve(Third) && m_chain.size() > 0 && changed ? Third : Second);
    else if (committed == Second && second && isArc() && !third)
        focusField(Third); // an arc's end without its centre or point on the arc: that is asked for next
}

void CInverseToolbar::BuildResults()
{
    // The whole chain is computed again, not just the new leg. Up to the end of this method
    // m_historyLegs still holds the old count, which separates new legs from those already
    // handled.
    m_results = buildInverseResults(m_chain);
    // Said once, for the leg just added: the legs before it were said when they came.
    if (m_results.refusedArc >= m_historyLegs)
        Prompt::message(Text::InverseTitle, Text::InverseArcImpossible);
    if (!m_results.summary.isEmpty())
        m_summary->setText(m_results.summary);
    // Overwritten only by a defined distance, so a chain that has no leg yet leaves the earlier
    // pair in place.
    if (defined(m_results.distance)) {
        m_returnedDirection = m_results.direction;
        m_returnedDistance = m_results.distance;
    }
    // The report covers the latest leg only.
    m_reportText = m_results.legTexts.isEmpty() ? QString() : m_results.legTexts.back();
    // Each leg reaches the history once, however often the chain is shown again.
    for (int leg = m_historyLegs; leg < m_results.legTexts.size(); ++leg)
        CTYBaseApp::instance().AppendCogoHistory(CLoadStr(Text::InverseHistoryHeading) +
                                                 m_results.legTexts[leg]);
    // Must come last: the refusal check and the history loop both compare with the old count.
    m_historyLegs = int(m_results.legTexts.size());
    m_report->setEnabled(!m_reportText.isEmpty());
}

void CInverseToolbar::DrawElements(bool closing)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // Removed before the early return too, so nothing of the sketch stays behind when the strip
    // closes or another tool is active.
    model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (closing || !frame || frame->GetToolbarMode() != ToolbarMode::Inverse)
        return redrawMap();
    const SceneSegment sketch = model->ResetSketch(kSketch);
    for (std::size_t i = 0; i < m_chain.size(); ++i) {
        const InverseElement& element = m_chain[i];
        const bool last = i + 1 == m_chain.size();
        if (i == 0) {
            // With one leg at most, the start is red like the leg. For A, B, C the marker at A and
            // the leg A to B are grey, and B to C is red with an arrow.
            const int colour = m_chain.size() <= 2 ? CadColour::Red : kEarlierLegColour;
            model->InsertSketchMarker(sketch, element.point, {.colour = colour, .size = kMarkerSize});
            continue;
        }
        const SketchPen pen{.colour = last ? CadColour::Red : kEarlierLegColour,
                            .pattern = LinePattern::Dashed,
                            .weight = kLegWeight,
                            .arrow = last};
        // The start element was skipped above, so there is always one before this. In radial mode
        // that is the common start.
        const Pnt& from = m_chain[i - 1].point;
        switch (element.kind) {
        case InverseKind::ArcRight:
        case InverseKind::ArcLeft:
            model->InsertSketchArc(
                sketch, from, element.point, element.third,
                element.kind == InverseKind::ArcRight ? Turn::Clockwise : Turn::CounterClockwise, pen);
            break;
        case InverseKind::ArcThrough:
            model->InsertSketchArc3(sketch, from, element.point, element.third, pen);
            break;
        default: model->InsertSketchArrowLine(sketch, from, element.point, pen); break;
        }
    }
    // Shows a centre or point on the arc that is entered while the leg still waits for its end.
    // Once the leg is added the field is empty and the marker goes.
    if (const std::optional<Pnt> third = isArc() ? resolve(Third) : std::nullopt)
        model->InsertSketchMarker(sketch, *third, {.colour = CadColour::Green, .size = kMarkerSize});
    redrawMap();
}

void CInverseToolbar::OnModeChange()
{
    ResetMapPrompt();
    m_mode = m_modeList->GetSelItemData<Mode>();
    // The modes measure from different ends of the chain, the last point or the first, so legs of
    // one mode are not carried into the other. Apply starts again from the first field.
    m_chain.clear();
    Apply();
}

void CInverseToolbar::OnKindChange()
{
    ResetMapPrompt();
    // The chain is kept: each leg stores its own kind, so lines and arcs can follow one another,
    // and the new choice applies to the next leg.
    m_kind = m_kindList->GetSelItemData<InverseKind>();
    UpdateLayout();
    if (resolve(First))
        focusField(isArc() ? Third : Second);
}

void CInverseToolbar::OnReport()
{
    ResetMapPrompt();
    CTextDlg().ShowText(Text::InverseTitle, m_reportText);
}

void CInverseToolbar::OnCancel()
{
    ResetMapPrompt();
    // The frame may still report this strip as active at this point, so the flag is what keeps the
    // sketch from being drawn again.
    DrawElements(true);
    CTYBaseMainFrame& frame = CTYBaseMainFrame::instance();
    // Moved out first, so the request can't be answered twice, and a new one set while the answer
    // runs isn't overwritten.
    const ToolRequest request = std::exchange(m_request, {});
    if (!request.answer)
        return frame.CloseStrip(ToolbarMode::Inverse, true);
    // Closed before the answer is given, so the asking tool gets its value after this strip has
    // been dismissed.
    frame.CloseStrip(ToolbarMode::Inverse, false);
    if (request.wanted == ToolRequest::Wanted::Direction)
        request.answer(m_results.directionText, m_returnedDirection);
    else
        request.answer(m_results.distanceText, m_returnedDistance);
}
