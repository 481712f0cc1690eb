/*
 * Shows a tapped position and offers to measure from it, turn to it or store it. SetPosition() is
 * the entry for each tap: it moves the last position on, redraws the marks, adds a leg to the
 * running inverse and refreshes the buttons. m_current is what the turn and store handlers act on,
 * and m_previous is the start of the latest leg. Switching the inverse off or closing the strip
 * resets the total.
 */
#include "view/strips/CMapToolbar.h"

#include "platform/geometry/Cogo.h"
#include "services/InstrumentType.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/TotalStationBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/units/CSurveyUtility.h"
#include "view/icons.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"

namespace {

constexpr int kMarkGroup = 1;

// Looked up afresh at each use and null without a map; the distances are still summed then, only
// the drawing is skipped.
MapModelBase* model()
{
    return MapModelBase::find();
}

} // namespace

CMapToolbar::CMapToolbar()
{
    m_coordinates = new CStaticEx({}, Theme::FontRole::Bold);
    m_inverseText = new CStaticEx;
    addRow().addWidget(m_coordinates, 1);
    addRow().addWidget(m_inverseText, 1);

    ButtonRow& buttons = addButtonRow();
    m_inverse = buttons.add(Text::MapStripInverse, Icon::MapStripInverse, [this] { OnInverseToggled(); });
    m_inverse->SetCheck(false);
    m_turn = buttons.add(Text::MapStripTurn, Icon::MapStripTurn, [this] { OnTurn(); });
    m_store = buttons.add(Text::MapStripStore, Icon::MapStripStore, [this] { OnStore(); });
    m_close = buttons.add(Text::MapStripClose, Icon::PointToolClose, [this] { OnCancel(); });
    m_close->setCommitsField(false);
}

void CMapToolbar::SetPosition(const std::optional<Pnt>& position)
{
    // While the inverse is on, the last position becomes the start of the new leg, so the first
    // leg may begin at a tap made before it was switched on. A call without a position breaks the
    // chain: no leg leads to it or away from it, and the total stays.
    const bool inverse = m_inverse->GetCheck();
    if (inverse)
        m_previous = m_current;
    m_current = position;

    if (MapModelBase* map = model()) {
        // Old marks go first, so the group holds the current position and, during an inverse, the
        // start of the leg.
        map->ClearPointSymbols(kMarkGroup);
        if (m_current)
            map->InsertPointSymbol(*m_current, Icon::MapPointMark, kMarkGroup);
    }
    const CSurveyUtility& utility = GetUtility();
    m_coordinates->setText(m_current ? CLoadStr(Text::MapStripCoordinates)
                                           .arg(utility.GetCoordLabel(0, CSurveyUtility::Label::Short),
                                                utility.GetCoordValue(0, *m_current),
                                                utility.GetCoordLabel(1, CSurveyUtility::Label::Short),
                                                utility.GetCoordValue(1, *m_current))
                                     : QString());
    if (inverse && m_previous && m_current) {
        if (MapModelBase* map = model()) {
            map->InsertPointSymbol(*m_previous, Icon::MapPointMark, kMarkGroup);
            map->DrawConstructionLine(m_previous->coords(), m_current->coords(), CadColour::Blue,
                                      ConstructionStyle::Dashed);
        }
        // The distance adds up but the direction is that of the last leg alone. Taps at (0, 0),
        // (3, 4) and (3, 10) show 5 and then 11.
        m_total += dist(m_previous->plan(), m_current->plan());
        const double direction = utility.ApplyAngleDirection(azm(m_previous->plan(), m_current->plan()));
        m_inverseText->setText(CLoadStr(Text::MapStripInverseResult)
                                   .arg(utility.FormatLength(m_total), utility.formatDirection(direction)));
    }
    redrawMap();
    UpdateButtons();
}

void CMapToolbar::UpdateButtons()
{
    const TotalStationBase* station = TotalStationBase::find();
    const ProgramSettings* settings = ProgramSettings::find();
    const bool totalStation = settings && IsTotalStation(settings->instrumentType);
    m_turn->setEnabled(m_current && totalStation && station && station->canTurnToPoint());
    // A tapped project point is stored already.
    m_store->setEnabled(m_current && !m_current->isLinked() && PointStoreBase::find());
}

void CMapToolbar::OnInverseToggled()
{
    // Switching on needs no work, because SetPosition() reads the button at the next tap.
    // Switching off drops the lines and the total but leaves the marks.
    if (!m_inverse->GetCheck()) {
        if (MapModelBase* map = model())
            map->ClearConstructionLines(MapModelBase::kAllConstructionLines);
        redrawMap();
        m_total = 0.0;
        m_inverseText->clear();
    }
}

void CMapToolbar::OnTurn()
{
    TotalStationBase* station = TotalStationBase::find();
    const ProgramSettings* settings = ProgramSettings::find();
    // Checked again here, since the station or the instrument type may have changed after the
    // button was last updated.
    if (!m_current || !station || !settings || IsGnss(settings->instrumentType))
        return;
    (void)station->turnToPoint(m_current->coords());
}

void CMapToolbar::OnStore()
{
    PointStoreBase* store = PointStoreBase::find();
    if (!m_current || !store)
        return;
    // A copy is edited, so that when EditStorePoint() returns false the shown position is
    // unchanged and can still be stored.
    Pnt point = *m_current;
    point.name.clear();
    if (!store->EditStorePoint(point, StoreFlag::Entered))
        return;
    // Written only after the store has accepted the point, so the journal holds no entry for an
    // abandoned one.
    JournalBase::instance().WriteStorePoint(point);
    // The position is a stored point now: storing it again would only make a second one.
    m_current->name = point.name;
    // The link makes the position count as a project point, for which UpdateButtons() disables
    // storing.
    m_current->link = point.name;
    UpdateButtons();
    redrawMap();
}

void CMapToolbar::OnCancel()
{
    if (MapModelBase* map = model()) {
        map->ClearPointSymbols(kMarkGroup);
        map->ClearConstructionLines(MapModelBase::kAllConstructionLines);
    }
    redrawMap();
    // The lines are gone from the map, so the next opening starts a running inverse of its own.
    m_previous.reset();
    // SetPosition() copies m_current into m_previous, so a position left here would become the
    // start of the next opening's first leg.
    m_current.reset();
    m_total = 0.0;
    m_inverseText->clear();
    emit closeRequested();
}
