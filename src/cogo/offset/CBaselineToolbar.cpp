/*
 * Computes a point from a station along a line between two project points and an offset to its
 * left or right, previews it on the map and stores it. Typed values, map picks and the side
 * buttons all update the members and then call Draw, which recomputes the point through
 * ComputePoint. StorePoint computes it once more, so what is stored follows from the members and
 * not from the drawing. Start, end, station and offset stay in the members, from which InitToolbar
 * fills the fields again.
 */
#include "cogo/offset/CBaselineToolbar.h"

#include "cogo/CogoPoints.h"
#include "cogo/offset/texts.h"
#include "cogo/traverse/texts.h"
#include "platform/geometry/StationCalc.h"
#include "services/CTYBaseMainFrame.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapPick.h"
#include "services/MapPrompt.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>

namespace {

// The map's groups of the baseline and of the offset line.
constexpr int kBaselineGroup = 5;
constexpr int kOffsetGroup = 6;

} // namespace

CBaselineToolbar::CBaselineToolbar()
{
    QHBoxLayout& first = addRow();
    m_startField = new CEditEx(EditKind::PointName);
    addField(first, Text::BaselineStart, m_startField);
    m_stationField = new ValueField(Quantity::Distance);
    addField(first, Text::BaselineStation, m_stationField);
    m_left = new RadioButton(Text::BaselineLeft);
    first.addWidget(m_left);
    QHBoxLayout& second = addRow();
    m_endField = new CEditEx(EditKind::PointName);
    addField(second, Text::BaselineEnd, m_endField);
    m_offsetField = new ValueField(Quantity::Distance);
    addField(second, Text::BaselineOffset, m_offsetField);
    m_right = new RadioButton(Text::BaselineRight);
    second.addWidget(m_right);
    auto* side = new QButtonGroup(this);
    side->addButton(m_left);
    side->addButton(m_right);
    m_left->setChecked(true);
    // buttonClicked answers to clicks and not to setChecked(), so choosing the left side above
    // draws nothing. Draw needs m_store, which is created further down.
    connect(side, &QButtonGroup::buttonClicked, this, [this] {
        ResetMapPrompt();
        Draw();
    });

    ButtonRow& buttons = addButtonRow();
    m_store = buttons.add(Text::BaselineStore, Icon::Ok, [this] { (void)StorePoint(); });
    // Close is told not to commit the field, so leaving doesn't depend on a half-typed entry.
    buttons.add(Text::BaselineClose, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
    setDefaultButton(m_store);

    for (CEditEx* field : {m_startField, m_endField}) {
        field->installEventFilter(this);
        // Both ends share one handler; the captured field decides which member takes the result.
        connect(field, &CEditEx::committed, this, [this, field] {
            (field == m_startField ? m_start : m_end) = takePointField(*field, Text::BaselineClose);
            Draw();
        });
    }
    for (ValueField* field : {m_stationField, m_offsetField}) {
        field->installEventFilter(this);
        // A field left without a value counts as 0: station 0 is the start of the baseline, and
        // offset 0 lies on the line.
        connect(field, &ValueField::valueEntered, this, [this, field](double value) {
            (field == m_stationField ? m_station : m_offset) = defined(value) ? value : 0.0;
            Draw();
        });
    }
}

// Looks both ends up again by name before filling the fields, so that the baseline follows the
// project's present points. An end that comes back empty leaves its field blank.
void CBaselineToolbar::InitToolbar()
{
    for (auto* end : {&m_start, &m_end})
        if (*end)
            *end = projectPoint((*end)->name);
    m_startField->setText(m_start ? m_start->name : QString());
    m_endField->setText(m_end ? m_end->name : QString());
    m_stationField->setValue(m_station);
    m_offsetField->setValue(m_offset);
    Draw();
}

// Couples map picking to the focus: entering a point field asks for a pick for that end, while
// entering another watched field drops the prompt. The event is always handed on to the base
// class, so the field still reacts to its focus.
bool CBaselineToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_startField || watched == m_endField) {
            const bool start = watched == m_startField;
            setMapPrompt(CLoadStr(start ? Text::TravPickA : Text::TravPickB));
            // The handler runs later, when the map is tapped, so it keeps its own copy of which
            // end is meant.
            CTYBaseMainFrame::instance().SetPickMode(PickMode::Points, [this, start](const MapPick& pick) {
                // A pick that is no point, or a point without a link to the project, is ignored
                // and the prompt stays up for another try.
                if (pick.kind != MapPick::Kind::Point || !pick.point.isLinked())
                    return;
                (start ? m_start : m_end) = projectPoint(pick.point.link);
                (start ? m_startField : m_endField)->setText(pick.point.link);
                ResetMapPrompt();
                Draw();
                focusAfter(start ? *m_startField : *m_endField);
            });
        } else {
            ResetMapPrompt();
        }
    }
    return CZVToolbar::eventFilter(watched, event);
}

// Turns the typed offset and the chosen side into one signed number: 2 with left gives -2. A
// negative entry changes sides, so -2 with left gives 2, to the right.
double CBaselineToolbar::signedOffset() const
{
    // Offsets are positive to the right.
    return m_left->isChecked() ? -m_offset : m_offset;
}

// Gives the point at the station and signed offset, or nothing when an end is missing, both ends
// have the same name, or no line or defined point results. The foot is the point on the baseline
// at the same station, and is written only on success. Station 10 with offset 2 left asks for the
// point at (10, -2) and a foot at 10.
std::optional<Coord3> CBaselineToolbar::ComputePoint(Coord3* foot) const
{
    if (!m_start || !m_end || m_start->name == m_end->name)
        return std::nullopt;
    const std::optional<StationCalc> line = StationCalc::line(*m_start, *m_end);
    if (!line)
        return std::nullopt;
    const Coord3 point = line->pointAt(m_station, signedOffset());
    if (!point.IsDefined())
        return std::nullopt;
    if (foot)
        *foot = line->pointAt(m_station);
    return point;
}

// Clears both map groups and draws them anew from the members; with closing set it only clears. An
// incomplete baseline still shows whichever end is known.
void CBaselineToolbar::Draw(bool closing)
{
    // Set before the map is looked for, so the button is right even without one. The test covers
    // the ends only; StorePoint checks again that a point can be computed.
    m_store->setEnabled(m_start && m_end && m_start->name != m_end->name);
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // Old lines and symbols go first, or each change would leave the previous preview on the map.
    for (int group : {kBaselineGroup, kOffsetGroup}) {
        model->ClearConstructionLines(group);
        model->ClearPointSymbols(group);
    }
    if (!closing) {
        if (m_start)
            model->InsertPointSymbol(*m_start, {}, kBaselineGroup, {.title = CLoadStr(Text::BaselineStart)});
        if (m_end)
            model->InsertPointSymbol(*m_end, {}, kBaselineGroup, {.title = CLoadStr(Text::BaselineEnd)});
        if (m_start && m_end)
            model->DrawConstructionLine(*m_start, *m_end, CadColour::Red, ConstructionStyle::Dashed,
                                        kBaselineGroup);
        Coord3 foot;
        // The foot has a value only when a point is returned, so it is used inside this branch
        // alone.
        if (const std::optional<Coord3> point = ComputePoint(&foot)) {
            model->InsertPointSymbol(Pnt::at(*point), {}, kOffsetGroup);
            model->DrawConstructionLine(*point, foot, CadColour::Blue, ConstructionStyle::Dashed,
                                        kOffsetGroup);
        }
    }
    redrawMap();
}

// Computes the point, passes it through the store's dialog and writes the journal. Returns false,
// with nothing noted, if there is no point or store or if the dialog gives no stored point.
bool CBaselineToolbar::StorePoint()
{
    ResetMapPrompt();
    const std::optional<Coord3> position = ComputePoint();
    PointStoreBase* store = PointStoreBase::find();
    if (!position || !store)
        return false;
    Pnt point = Pnt::at(*position);
    // The dialog proposes the next name, as for any new point, and the baseline's own description, which is
    // no code to offer to the library.
    if (const TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        point.name = traverse->GetNextPointId();
    point.desc = CLoadStr(Text::BaselineDescription);
    if (!store->EditStorePoint(point, StoreFlags(StoreFlag::Measured) | StoreFlag::KeepNameAndCode |
                                          StoreFlag::NoNewCodeOffer))
        return false;
    JournalBase& journal = JournalBase::instance();
    // The first arg() call fills the two lowest markers with the names; the next two fill what
    // remains, station and then signed offset, with three decimals.
    journal.WriteNote(CLoadStr(Text::BaselineNote)
                          .arg(m_start->name, m_end->name)
                          .arg(m_station, 0, 'f', 3)
                          .arg(signedOffset(), 0, 'f', 3));
    journal.WriteStorePoint(point);
    // The station is selected so that typing replaces it: a row of points at one offset needs just
    // a new station each time.
    m_stationField->setFocus();
    m_stationField->selectAll();
    return true;
}

void CBaselineToolbar::OnCancel()
{
    ResetMapPrompt();
    // Takes the preview off the map before the strip closes.
    Draw(true);
    CTYBaseMainFrame::instance().CloseStrip(ToolbarMode::Baseline, false);
    // Working along a baseline stands for the station setup: the assistant is not offered again.
    ProgramSettings& settings = ProgramSettings::instance();
    if (settings.useAssistantOnOpen)
        settings.setupAsked = true;
}
