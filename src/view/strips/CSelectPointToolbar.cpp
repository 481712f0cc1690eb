/*
 * Lets the user choose one point by typing its name, tapping it on the map, taking it from the
 * list or creating it. These ways meet in UpdateFields, which turns the name into m_chosen, fills
 * in the values, enables OK and redraws the marker. OnOK and OnCancel both end in finish, which
 * gives the view back its former state and emits the answer.
 */
#include "view/strips/CSelectPointToolbar.h"

#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"

#include <QGridLayout>
#include <QHideEvent>

namespace {

const QString kSketch = QStringLiteral("selectpointtoolbar");

} // namespace

CSelectPointToolbar::CSelectPointToolbar()
{
    QHBoxLayout& top = addRow();
    m_id = new CEditEx(EditKind::Plain);
    addField(top, Text::ChooserPoint, m_id, 2);
    m_acceptOnPick = new CheckBox(Text::ChooserAcceptOnPick);
    top.addWidget(m_acceptOnPick, 3);
    connect(m_id, &QLineEdit::textEdited, this, [this] { UpdateFields(); });

    auto* cells = new QGridLayout;
    for (int row = 0; row < 3; ++row) {
        // The first two coordinates share grid row 0, in columns 0-1 and 2-3. The third takes
        // columns 0-1 of row 1, which leaves 2-3 for the code.
        m_labels[row] = new CStaticEx;
        m_values[row] = new CStaticEx({}, Theme::FontRole::Bold);
        cells->addWidget(m_labels[row], row < 2 ? 0 : 1, row < 2 ? row * 2 : 0);
        cells->addWidget(m_values[row], row < 2 ? 0 : 1, row < 2 ? row * 2 + 1 : 1);
    }
    m_code = new CStaticEx({}, Theme::FontRole::Bold);
    cells->addWidget(new CStaticEx(Text::ChooserCode), 1, 2);
    cells->addWidget(m_code, 1, 3);
    cells->setColumnStretch(1, 1);
    cells->setColumnStretch(3, 1);
    rows().addLayout(cells);

    ButtonRow& buttons = addButtonRow();
    m_ok = buttons.add(Text::ChooserOk, Icon::ChooserOk, [this] { OnOK(); });
    m_list = buttons.add(Text::ChooserList, Icon::ChooserList, [this] { OnList(); });
    m_new = buttons.add(Text::ChooserNew, Icon::ChooserNew, [this] { OnNewPoint(); });
    m_cancel = buttons.add(Text::ChooserCancel, Icon::ChooserCancel, [this] { OnCancel(); });
    m_cancel->setCommitsField(false);
    setDefaultButton(m_ok);
}

void CSelectPointToolbar::OnOrientationChanged(bool /*landscape*/)
{
    UpdateFields();
}

// A spontaneous hide comes from the window system, as when the window is minimised. The choice is
// still running then, and finish still needs m_wasDimmed.
void CSelectPointToolbar::hideEvent(QHideEvent* event)
{
    // Put away without an answer, as when another project opens: the next choice starts afresh.
    if (!event->spontaneous())
        m_wasDimmed.reset();
    CZVToolbar::hideEvent(event);
}

void CSelectPointToolbar::Show(const PointChoice& choice)
{
    m_choice = choice;
    // Without this, UpdateFields could keep an unlinked point of the last choice when the proposed
    // name is the same.
    m_chosen.reset();
    // Every point shows with its name while one is chosen, also over a tool that dims the drawing.
    if (!m_wasDimmed) {
        // Read once per choice: a second Show before the answer would otherwise record the view as
        // this strip has already changed it.
        const MapViewBase* view = MapViewBase::find();
        m_wasDimmed = view && view->isDrawingDimmed();
        if (*m_wasDimmed)
            CTYBaseMainFrame::instance().SetViewMode(true);
    }
    setMapPrompt(choice.prompt);
    m_id->setText(choice.proposed);
    UpdateFields();
    m_id->setFocus();
}

void CSelectPointToolbar::UpdateFields()
{
    CSurveyUtility& utility = GetUtility();
    for (int row = 0; row < 3; ++row)
        m_labels[row]->setText(utility.GetCoordLabel(row, CSurveyUtility::Label::Short));
    const QString name = m_id->text().trimmed();
    const CSvPnts* store = CSvPnts::find();
    const CgPoint* point = store && !name.isEmpty() ? store->GetPoint(name) : nullptr;
    // An unlinked point taken as it is need not be in the store, so it is kept while the field
    // still shows its name. Once A1 is edited to A12 it is dropped. An unnamed point matches the
    // empty field in the same way. A stored point of that name goes first.
    const bool keepTaken = m_chosen && !m_chosen->isLinked() && m_chosen->name == name;
    if (point)
        m_chosen = point->getPnt();
    else if (!keepTaken)
        m_chosen.reset();
    // Until a point is chosen its values read as missing rather than as blank labels.
    const QString none = CLoadStr(Text::ChooserNoValue);
    for (int row = 0; row < 3; ++row)
        m_values[row]->setText(m_chosen ? utility.GetCoordValue(row, *m_chosen) : none);
    m_code->setText(m_chosen ? m_chosen->desc : none);
    m_ok->setEnabled(m_chosen.has_value());
    ShowMarker();
}

void CSelectPointToolbar::ShowMarker()
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // The old marker goes first, so none is left behind when no point is chosen or its coordinates
    // are undefined.
    model->DeleteSketch(kSketch);
    if (m_chosen && m_chosen->IsDefined()) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        model->InsertSketchMarker(sketch, m_chosen->coords());
    }
    redrawMap();
}

void CSelectPointToolbar::InputCallback(const MapPick& pick)
{
    if (pick.kind != MapPick::Kind::Point)
        return;
    // Set before UpdateFields, which keeps a point without a store entry only if it is already in
    // m_chosen. A refused question leaves both the choice and the field empty.
    m_chosen = ResolvePickedPoint(pick);
    m_id->setText(m_chosen ? m_chosen->name : QString());
    UpdateFields();
    if (m_chosen && m_acceptOnPick->isChecked())
        OnOK();
}

// A linked point that is not from a drawing is returned at once. Others are taken as they are when
// the choice allows it, or else stored after a question; a refusal or a failed store gives
// nothing.
std::optional<Pnt> CSelectPointToolbar::ResolvePickedPoint(const MapPick& pick)
{
    Pnt point = pick.point;
    if (point.isLinked() && !pick.fromDrawing)
        return point;
    const bool mayTakeAsItIs = !m_choice.offerStore && m_choice.doneWithPoint;
    if (mayTakeAsItIs)
        return point;
    const TextId question = pick.fromDrawing ? Text::ChooserDrawingPoint : Text::ChooserLayerPoint;
    if (!Prompt::yesNo(m_choice.prompt, question))
        return std::nullopt;
    // The new point keeps the tapped coordinates but not the old name and link.
    point.name.clear();
    point.link.clear();
    if (!PointStoreBase::instance().EditStorePoint(point,
                                                   StoreFlag::Calculated | StoreFlag::FixedCoordinates))
        return std::nullopt;
    if (JournalBase* journal = JournalBase::find())
        journal->WriteStorePoint(point);
    // The name is settled by the store step, so the link can be set only after it.
    point.link = point.name;
    return point;
}

void CSelectPointToolbar::OnList()
{
    const std::optional<QString> name = CTYBaseMainFrame::instance().ShowPointDatabase(m_choice.averagedOnly);
    // Leaving the list without a name keeps the present choice.
    if (!name)
        return;
    m_id->setText(*name);
    UpdateFields();
    if (m_chosen && m_acceptOnPick->isChecked())
        OnOK();
}

void CSelectPointToolbar::OnNewPoint()
{
    Pnt point;
    if (!PointStoreBase::instance().EditStorePoint(point, StoreFlag::Entered))
        return;
    // Written once the store step has succeeded, so an abandoned entry leaves no record.
    if (JournalBase* journal = JournalBase::find())
        journal->WriteStorePoint(point);
    redrawMap();
    m_id->setText(point.name);
    UpdateFields();
    if (m_chosen && m_acceptOnPick->isChecked())
        OnOK();
}

void CSelectPointToolbar::OnOK()
{
    // Looks the name up again, so a stored point deleted meanwhile is not accepted.
    UpdateFields();
    if (!m_chosen)
        return;
    CTYBaseApp::instance().PlayAppSound(AppSound::Click);
    finish(true);
}

void CSelectPointToolbar::OnCancel()
{
    // Emptied before finish, so a receiver of the signal finds no chosen point.
    m_chosen.reset();
    finish(false);
}

void CSelectPointToolbar::finish(bool accepted)
{
    // The remembered state is cleared before the signal goes out, so a choice started by its
    // receiver reads the view afresh.
    if (std::exchange(m_wasDimmed, std::nullopt).value_or(false))
        CTYBaseMainFrame::instance().SetViewMode(false);
    if (MapModelBase* model = MapModelBase::find())
        model->DeleteSketch(kSketch);
    redrawMap();
    setMapPrompt({});
    emit finished(accepted);
}
