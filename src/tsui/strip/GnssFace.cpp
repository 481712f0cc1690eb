/*
 * Builds the GNSS buttons in a column that the caller supplies and keeps their captions, icons and
 * enabled states in step with the receiver. Taps either act at once, as for following, the sky
 * plot and the status views, or go out as the signals modeRequested and measureRequested for the
 * owner to handle. refresh() is the one path by which receiver data reaches the buttons: it looks
 * up G2 and its current epoch anew and stores the mode. A status tap therefore redraws through it
 * with the stored mode.
 */
#include "tsui/strip/GnssFace.h"

#include "coord/dialogs/texts.h"
#include "gnss/G2.h"
#include "gnssui/CGnssTaskMenu.h"
#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/texts.h"
#include "gnssui/satellites/CGPSDlgSkyPlot.h"
#include "platform/base/Clock.h"
#include "platform/base/Strings.h"
#include "tsui/strip/StripButton.h"
#include "tsui/strip/icons.h"
#include "tsui/strip/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/units/CSurveyUtility.h"

#include <QBoxLayout>

namespace {

// Must match the switch in statusText(): views 1 to 4 have their own case and view 0 falls to the
// default.
constexpr int kStatusViews = 5;
constexpr Clock::Duration kFollowDoubleTap{750};

struct GnssModeFace {
    MeasureMode mode;
    TextId name;
    IconId icon; ///< on the measure button
};

// Searched by mode in refresh(), so the order of rows doesn't matter. A mode without a row gets
// the "not set up" caption and the plain measure icon.
constexpr GnssModeFace kModeNames[] = {
    {MeasureMode::Stakeout, Text::ModeStakeout, Icon::ModeStakeout},
    {MeasureMode::CheckPoint, Text::ModeCheckShot, Icon::ModeCheckShot},
    {MeasureMode::GnssStandard, Text::GnssModeStandard, Icon::GnssMeasureStandard},
    {MeasureMode::GnssAutoRecord, Text::GnssModeContinuous, Icon::GnssMeasureContinuous},
    {MeasureMode::GnssRawLogging, Text::GnssModeOffset, Icon::GnssMeasureOffset},
    {MeasureMode::GnssTilt, Text::GnssModeTilt, Icon::GnssMeasureTilt},
    {MeasureMode::GnssTiltOffset, Text::GnssModeTiltOffset, Icon::GnssMeasureTilt},
    {MeasureMode::GnssLocalise, Text::GnssModeControl, Icon::GnssMeasureControl},
    {MeasureMode::GnssReferencePoint, Text::ReferencePointTitle, Icon::GnssMeasureControl},
    {MeasureMode::BaseKnownPosition, Text::GnssModeKnownBase, Icon::GnssMeasureKnownBase},
    {MeasureMode::BaseAveragedPosition, Text::GnssModeAveragedBase, Icon::GnssMeasureAveragedBase},
    {MeasureMode::BaseLocalPoint, Text::GnssModeLocalBase, Icon::GnssMeasureLocalBase},
    {MeasureMode::GroupCode, Text::ModeGroupCode, Icon::ModeGroupCode},
};

// Empty both when there is no manager and when the manager has no current epoch; callers treat the
// two alike.
std::optional<G2Data> latest()
{
    G2* manager = G2::find();
    return manager ? manager->currentEpoch() : std::nullopt;
}

} // namespace

// The face widget is the QObject parent and so deletes this object. `column` is used only during
// construction.
GnssFace::GnssFace(QWidget* face, QVBoxLayout& column, bool reference) : QObject(face), m_reference(reference)
{
    m_follow = CBtn::iconOnly(Text::GnssFollow, Icon::GnssFollow, face);
    m_follow->setCheckable(true);
    m_follow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A second tap soon after the first keeps following; one tap centres the map once and stops.
    m_follow->onTap([this] {
        const Clock::Duration now = Clock::instance().elapsed();
        // The gap is measured from the previous tap, whatever that tap did. Taps at 0, 500, 1000
        // and 3000 give off, on, on, off: the first has no predecessor, and the last comes 2000
        // after the one before, beyond 750.
        m_following = m_lastFollowTap && now - *m_lastFollowTap <= kFollowDoubleTap;
        m_lastFollowTap = now;
        // Sets the check from m_following, so that the button shows the following state and not
        // merely that it was tapped.
        m_follow->SetCheck(m_following);
        if (const G2* manager = G2::find())
            manager->PanMapToPosition();
    });
    CBtn* tasks = CBtn::iconOnly(Text::StripSettings, Icon::GnssTasks, face);
    tasks->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tasks->onTap([] { CGnssTaskMenu::show(); });
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(m_follow, 1);
    row->addWidget(tasks, 1);
    column.addLayout(row);

    m_status = stripButton(face, Text::GnssStatus, {}, Text::GnssStatusTip);
    m_status->SetAlign(CBtn::Align::Centre);
    m_status->onTap([this] { nextStatusView(); });
    column.addWidget(m_status, 1);
    m_satellites =
        stripButton(face, Text::StripGnssSatellites, Icon::GnssSatellites, Text::GnssSatellitesTip);
    m_satellites->onTap([] { CGPSDlgSkyPlot().DoModal(); });
    column.addWidget(m_satellites, 1);
    // A reference gets no antenna button, which is why refresh() handles m_antenna apart from the
    // other buttons.
    if (!reference) {
        m_antenna = stripButton(face, Text::AntennaTitle, Icon::GnssAntenna);
        m_antenna->onTap([] { GnssProfilePages::ShowAntennaPage(); });
        column.addWidget(m_antenna, 1);
    }
    m_modeButton = stripButton(face, Text::StripMode, {});
    m_modeButton->SetAlign(CBtn::Align::Centre);
    m_modeButton->onTap([this] { emit modeRequested(); });
    column.addWidget(m_modeButton, 1);
    m_measure = stripButton(face, Text::StripMeasure, Icon::GnssMeasure);
    m_measure->setLook(CBtn::Look::Primary);
    m_measure->EnableLargeFont();
    m_measure->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // Checked while continuous storing runs, whatever a tap would make of it.
    m_measure->onTap([this] {
        showContinuousStoring();
        emit measureRequested();
    });
    column.addWidget(m_measure, 3);
}

void GnssFace::showContinuousStoring()
{
    const G2* manager = G2::find();
    m_measure->SetCheck(manager && manager->isContinuousStoring());
}

void GnssFace::nextStatusView()
{
    // Wraps round: from view 4, (4 + 1) % 5 leads back to view 0.
    m_statusView = (m_statusView + 1) % kStatusViews;
    refresh(m_mode);
}

QString GnssFace::statusText() const
{
    const std::optional<G2Data> epoch = latest();
    // An epoch can exist without a position, so both are tested before any view reads the
    // position's fields.
    if (!epoch || !epoch->position.hasPosition())
        return CLoadStr(Text::GnssNoSolution);
    const G2DataPosition& position = epoch->position;
    const CSurveyUtility& units = GetUtility();
    switch (m_statusView) {
    case 1:
        return CLoadStr(Text::GnssPrecision)
            .arg(units.formatMetres(position.geodetic.stdDevHorizontal()),
                 units.formatMetres(position.geodetic.stdDevVertical));
    case 2: return CLoadStr(Text::StripGnssPdop).arg(position.pdop, 0, 'f', 1);
    case 3: return CLoadStr(Text::GnssSatelliteCount).arg(position.satellites);
    case 4: return position.time.toString(u"HH:mm:ss"_s) + u' ' + position.GetTimeBaseText();
    default: return G2::instance().GetSolutionText(position.solution);
    }
}

void GnssFace::refresh(MeasureMode mode)
{
    m_mode = mode;
    const G2* manager = G2::find();
    // False without a manager, so the short-circuit below reaches manager->IsBaseReady() only with
    // a non-null pointer.
    const bool active = manager && manager->IsReceiverActive();
    const std::optional<G2Data> epoch = latest();
    for (CBtn* button : {m_follow, m_status, m_satellites, m_measure})
        button->setEnabled(active);
    // A reference chooses how its base starts, not how a running one was started.
    m_modeButton->setEnabled(active && (!m_reference || manager->IsBaseReady()));
    if (m_antenna) {
        m_antenna->setEnabled(active);
        const double height = manager ? manager->GetAntennaHeight(AntennaHeightKind::Entered) : 0;
        m_antenna->setCaption(
            u"%1\n%2"_s.arg(CLoadStr(Text::GnssAntennaHeight), GetUtility().formatMetres(height)));
    }
    // Needs only an epoch, not a position, so a satellite count can show here while the status
    // button reports no solution.
    m_satellites->setCaption(QString::number(epoch ? epoch->position.satellites : 0));
    m_status->setCaption(statusText());
    m_measure->setCaption(epoch && manager ? manager->GetSolutionText(epoch->position.solution, true)
                                           : CLoadStr(Text::StripMeasure));
    showContinuousStoring();
    const auto* face = std::ranges::find(kModeNames, mode, &GnssModeFace::mode);
    const bool known = face != std::end(kModeNames);
    m_modeButton->setCaption(known ? CLoadStr(face->name) : CLoadStr(Text::ModeNotSetUp));
    m_measure->SetIcon(known ? face->icon : Icon::GnssMeasure);
    // Stakeout still needs its row in kModeNames: the mode button is hidden, but the measure
    // button takes its icon from there.
    m_modeButton->setVisible(mode != MeasureMode::Stakeout);

    // Following has no timer of its own here: the map is centred once per refresh, so it moves
    // only as often as refresh() is called.
    if (m_following && manager)
        manager->PanMapToPosition();
}
