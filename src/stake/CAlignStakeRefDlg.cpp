/*
 * Turns a station, an offset and a height typed against a line beside a road into a stake point.
 * Input lands in pending fields; commitFields moves it into the staking logic, and the step
 * buttons and OK pass through it before they compute. Results are written back to the fields and
 * to the copy of what was last shown, so the two differ only where something typed is still
 * pending. OK closes the dialog and hands the point to the manager, while the formatting methods
 * describe measured points from the same logic, alignment and line.
 */
#include "stake/CAlignStakeRefDlg.h"

#include "roads/AlignmentTY.h"
#include "roads/editors/StationInput.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Stations closer than this to the ends of the reference line still lie on it.
constexpr double kRangeTolerance = 1e-6;
// A foot this close before the road's start or past its end still lies on the road.
constexpr double kRoadEndTolerance = 0.001;

QString lengthText(double value)
{
    return GetUtility().FormatLength(value);
}

} // namespace

CAlignStakeRefDlg::CAlignStakeRefDlg(StkManager& manager)
    : CZVDialog(Text::StakeRefLineTitle, "StakeRefAlign.htm"), m_manager(manager)
{
    SetOkButton(Text::StakePointsStake);
    Form& f = form();
    // The station field is kept so that commitFields can put the focus back on a refused text.
    m_stationField = f.addText(Text::RefLineStation, m_fields.station);
    f.addLength(Text::RefLineInterval, m_fields.interval);
    f.addLength(Text::RefLineOffset, m_fields.offset);
    f.addLength(Text::RefLineOffsetStep, m_fields.offsetStep);
    f.addLength(Text::RefLineVerticalOffset, m_fields.verticalOffset);
    ButtonRow* steps = f.addButtons();
    steps->add(Text::StakeLineBack, Icon::StakePrevious, [this] { step(false); });
    steps->add(Text::StakeLineAhead, Icon::StakeNextPoint, [this] { step(true); });
    steps->add(Text::StakeLineLeft, Icon::StakeLineLeft, [this] { stepOffset(-1.0); });
    steps->add(Text::StakeLineRight, Icon::StakeLineRight, [this] { stepOffset(1.0); });
    // The check boxes work on the live members, not on the pending fields, so a change to them
    // needs no take-over.
    f.addCheck(Text::RefLineAutoAdvance, m_autoAdvance);
    f.addCheck(Text::RefLineStopAtGeometry, m_logic.stopAtGeometry);
    f.addCheck(Text::RefLineBackward, m_stepBackward);
}

CAlignStakeRefDlg::~CAlignStakeRefDlg() = default;

// A null alignment means "go on with what is held"; any other is copied together with its line and
// starts afresh. The interval and the offset step survive a new binding, since only the station
// and the two offsets are reset.
void CAlignStakeRefDlg::SetRefLine(const AlignmentTY* alignment, const std::vector<Coord3>& line)
{
    if (!alignment) {
        // Going on with the line held: the next station, when the surveyor wants that.
        if (m_alignment && m_autoAdvance) {
            const bool forward = !m_stepBackward;
            if (!(forward ? m_logic.NextStation(*m_alignment, m_line)
                          : m_logic.PreviousStation(*m_alignment, m_line)))
                showMessage(Text::RefLineBadInterval);
        }
        showLogic();
        return;
    }
    m_alignment = std::make_unique<AlignmentTY>(*alignment);
    m_line = line;
    m_logic.offset = 0.0;
    m_logic.verticalOffset = 0.0;
    // The start is the lower end of the stations the line covers: a line from 100 to 180 starts at
    // 100. A line that yields no range starts at 0.
    const auto range = RefLineStake::stationRange(*m_alignment, m_line);
    m_logic.station = range ? range->first : 0.0;
    SetTitle(CLoadStr(Text::StakeRefLineTitle) + u' ' + m_alignment->name);
    showLogic();
}

// Overwrites every field, so anything typed but not yet taken over is dropped here.
void CAlignStakeRefDlg::showLogic()
{
    m_fields = {.station = stationText(m_alignment.get(), m_logic.station),
                .interval = m_logic.stationInterval,
                .offset = m_logic.offset,
                .offsetStep = m_logic.offsetStep,
                .verticalOffset = m_logic.verticalOffset};
    // With both copies equal nothing counts as pending.
    m_shown = m_fields;
    form().refresh();
}

// Works in order: station, offsets, interval, offset step. A refused station stops before anything
// else is taken over; a refused interval comes later, when the station and offsets have already
// reached the logic.
bool CAlignStakeRefDlg::commitFields(Takes takes, bool intervalCounts)
{
    CEditEx::commitFocused();
    // A field counts as taken over only once the staking has its value: one that was refused, or that this
    // take-over does not reach, stays pending, so that what the fields show is what is staked.
    if (takes == Takes::Station) {
        // An untouched text is not read back, so the held station keeps the digits that its
        // display rounds away.
        if (m_fields.station != m_shown.station) {
            if (!setStation(m_fields.station)) {
                m_stationField->setFocus();
                m_stationField->selectAll();
                return false;
            }
            m_shown.station = m_fields.station;
        }
        m_logic.offset = m_shown.offset = m_fields.offset;
        m_logic.verticalOffset = m_shown.verticalOffset = m_fields.verticalOffset;
    }
    if (m_fields.interval != m_shown.interval) {
        // An interval of zero or less never reaches the logic. It is an error only for a caller
        // about to step by it; otherwise the old interval stays in force and the typed one stays
        // pending.
        if (m_fields.interval > 0.0) {
            m_logic.stationInterval = m_shown.interval = m_fields.interval;
        } else if (intervalCounts) {
            showError(CLoadStr(Text::RefLineBadInterval));
            return false;
        }
    }
    m_logic.offsetStep = m_shown.offsetStep = m_fields.offsetStep;
    return true;
}

bool CAlignStakeRefDlg::setStation(const QString& text)
{
    if (!m_alignment)
        return false;
    if (text.trimmed().isEmpty()) {
        showError(CLoadStr(Text::RefLineNoStation));
        return false;
    }
    // The alignment's own words say why a text gives no station.
    const std::optional<double> station = readStation(m_alignment.get(), text);
    if (!station)
        return false;
    // Without a range there is nothing to check against, and the station passes. With a range of
    // 100 to 180, 180.0000005 is accepted and 180.001 refused.
    const auto range = RefLineStake::stationRange(*m_alignment, m_line);
    if (range && (*station < range->first - kRangeTolerance || *station > range->second + kRangeTolerance)) {
        showError(CLoadStr(Text::RefLineStationOutside));
        return false;
    }
    // A station that shows as the one held is that station.
    const double shown = std::pow(10.0, -GetUtility().project.lengthPrecision);
    // With three decimals the threshold is 0.001. If 123.4567 is held and shown as 123.457, typing
    // 123.457 differs by 0.0003 and changes nothing, while 123.458 differs by 0.0013 and is taken.
    if (std::abs(*station - m_logic.station) >= shown)
        m_logic.station = *station;
    return true;
}

void CAlignStakeRefDlg::showError(const QString& message)
{
    CPrompt(Text::RefLineErrorTitle).ShowMessage(message);
}

void CAlignStakeRefDlg::ForgetAlignment(const QString& name)
{
    if (!m_alignment || m_alignment->name != name)
        return;
    // Clearing both members makes IsReady false, and the methods that need an alignment return
    // early.
    m_alignment.reset();
    m_line.clear();
    // The staking that ended with the road brought the dialog back; with the road gone it has nothing to
    // stake.
    if (isVisible())
        EndModeless();
}

// Gives both points or neither, so a caller never has to deal with half a pair.
std::optional<std::pair<Coord3, Coord3>> CAlignStakeRefDlg::designPoints() const
{
    if (!m_alignment)
        return std::nullopt;
    const std::optional<Coord3> centre = m_alignment->getPntAtStationOffset(m_logic.station, 0.0);
    const std::optional<Coord3> onLine = m_logic.refLinePoint(*m_alignment, m_line);
    if (!centre || !onLine)
        return std::nullopt;
    return std::pair{*centre, *onLine};
}

QString CAlignStakeRefDlg::BuildRefLineStakeRecord(const Pnt& measured) const
{
    if (!m_alignment)
        return {};
    return m_logic.BuildRefLineStakeRecord(*m_alignment, m_line, measured,
                                           GetUtility().project.lengthPrecision);
}

void CAlignStakeRefDlg::step(bool forward)
{
    // Taking over first makes the step start from a station just typed. The interval has to be
    // valid here because the step uses it.
    if (!m_alignment || !commitFields(Takes::Station, true))
        return;
    const bool stepped =
        forward ? m_logic.NextStation(*m_alignment, m_line) : m_logic.PreviousStation(*m_alignment, m_line);
    if (!stepped)
        showMessage(Text::RefLineBadInterval);
    // The field is rewritten even when the step failed. Setting both copies keeps the new station
    // from counting as typed input; other pending fields are left as they are.
    m_fields.station = m_shown.station = stationText(m_alignment.get(), m_logic.station);
    form().refresh();
}

// The factor is -1 for left and 1 for right: from an offset of 0.5 with a step of 0.2, right gives
// 0.7 and left 0.3. A typed station or height stays pending.
void CAlignStakeRefDlg::stepOffset(double by)
{
    // From the offset held: one typed and not yet taken over does not count.
    if (!commitFields(Takes::Offsets, false))
        return;
    m_logic.offset += by * m_logic.offsetStep;
    m_fields.offset = m_shown.offset = m_logic.offset;
    form().refresh();
}

void CAlignStakeRefDlg::OnOK()
{
    // A bad interval does not block staking, as the point does not depend on it.
    if (!m_alignment || !commitFields(Takes::Station, false))
        return;
    // Without the instrument or its setup the staking cannot start: the dialog goes.
    if (!m_manager.CheckReadyToStake()) {
        EndModeless();
        return;
    }
    EndModeless();
    QString message;
    const auto point = m_logic.stakePoint(*m_alignment, m_line, &message);
    // Both failures, no stake point and a point without station and offset, leave this empty, so
    // one test below covers them.
    const auto at = point ? m_alignment->getStationOffsetAtPnt(*point) : std::nullopt;
    if (point && !at)
        message = u"Unable to compute station offset at intersection point"_s;
    if (!at) {
        CPrompt().ShowMessage(message.isEmpty() ? CLoadStr(Text::StakeLineNoPoint) : message);
        return;
    }
    // If the staking does not start, the dialog closed above is shown again.
    if (!m_manager.StartLineStaking(*m_alignment, *point, at->station, at->offset, this))
        ShowModeless(true);
}

QString CAlignStakeRefDlg::FormatSideDistance(double value)
{
    // Right is positive and left negative; the side carries the sign and the number is shown
    // without it. So 1.2 reads as right 1.2, -1.2 as left 1.2, and anything within 1e-6 of zero as
    // on the line.
    const TextId side = std::abs(value) <= 1e-6 ? Text::StakeCentreLine
                        : value > 0             ? Text::StakeRightOf
                                                : Text::StakeLeftOf;
    return CLoadStr(side) + u' ' + lengthText(std::abs(value));
}

std::optional<std::array<QString, 3>> CAlignStakeRefDlg::FormatStakeValues(const Pnt& measured) const
{
    if (!IsReady() || !measured.IsDefined())
        return std::nullopt;
    const auto relation = m_logic.relate(*m_alignment, m_line, measured.plan());
    const auto stake = relation ? m_logic.stakePoint(*m_alignment, m_line) : std::nullopt;
    if (!stake)
        return std::nullopt;
    // The last value is stake height minus measured height: 101.5 against 101.2 gives 0.3 still to
    // go up. If either height is undefined, the undefined value goes to the formatter instead of a
    // false difference.
    return std::array{
        stationText(m_alignment.get(), relation->footStation),
        FormatSideDistance(relation->distance) + u' ' + CLoadStr(Text::RefLineOfTheLine),
        lengthText(defined(stake->elev, measured.elev) ? stake->elev - measured.elev : kUndefined)};
}

// Undefined points give an empty text, and a rod or target that cannot be placed gives a single
// message. Otherwise the report has three lines: the rod's position, the distance along, and the
// distance out or in.
QString CAlignStakeRefDlg::FormatStakeReport(const Pnt& current, const Pnt& target) const
{
    if (!current.IsDefined() || !target.IsDefined())
        return {};
    if (!m_alignment)
        return u"RefLine not initialized"_s;
    if (!m_alignment->getStationOffsetAtPnt(target, StationReach::Extended, m_logic.station))
        return CLoadStr(Text::RefLineTargetOff);
    // A rod before the road's start or past its end is off the road, whatever the lines at its ends would
    // give when drawn on.
    if (!m_alignment->getStationOffsetAtPnt(current, StationReach::WithinOnly, m_logic.station))
        return CLoadStr(Text::StakeSummaryOff);
    const auto relation = m_logic.relate(*m_alignment, m_line, current.plan());
    if (!relation)
        return {};
    // The foot on the reference line is tested as well as the rod itself. With a start station of
    // 0, a foot at -0.0005 still counts as on the road and one at -0.002 does not.
    if (relation->footStation < m_alignment->startStation() - kRoadEndTolerance ||
        relation->footStation > m_alignment->endStation() + kRoadEndTolerance)
        return CLoadStr(Text::StakeSummaryOff);
    QStringList lines;
    lines << CLoadStr(Text::RefLineRodAt) + stationText(m_alignment.get(), relation->footStation) + u' ' +
                 FormatSideDistance(relation->distance);
    // Negative means the rod has to go ahead, positive back: -2.5 reads as ahead 2.5. Only an
    // exact zero reads as on station.
    const double along = relation->along;
    lines << CLoadStr(Text::StakeSummaryStation) +
                 (along == 0.0  ? CLoadStr(Text::StakeSummaryOnStation)
                  : along < 0.0 ? CLoadStr(Text::StakeSummaryAhead) + lengthText(std::abs(along))
                                : CLoadStr(Text::StakeSummaryBack) + lengthText(std::abs(along)));
    // Out is away from the line on the offset's side.
    const double h =
        m_logic.offset < 0.0 ? relation->distance - m_logic.offset : m_logic.offset - relation->distance;
    // With an offset of 2 and the rod at 1.5, h is 0.5, so out; at 3 it is -1, so in. On the left
    // the signs turn: offset -2 and rod at -1.5 also give 0.5 out.
    lines << u"        "_s + (h == 0.0  ? CLoadStr(Text::StakeSummaryOnOffset)
                              : h > 0.0 ? CLoadStr(Text::StakeSummaryOut) + lengthText(std::abs(h))
                                        : CLoadStr(Text::StakeSummaryIn) + lengthText(std::abs(h)));
    return lines.join(u'\n');
}
