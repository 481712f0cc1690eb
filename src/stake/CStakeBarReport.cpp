// The texts of the stake strip: the report button's and the results shown before a staked point is stored.
#include "stake/CStakeBar.h"

#include "model/project/ProjectModel.h"
#include "roads/AlignmentTY.h"
#include "stake/CAlignStakeRefDlg.h"
#include "stake/StakeBarSupport.h"
#include "stake/StkManager.h"
#include "stake/texts.h"
#include "ui/units/CSurveyUtility.h"

using namespace Qt::StringLiterals;
using namespace StakeBarSupport;

namespace {

// A design offset up to this is staked as on the centre line: moving off it is always "in".
constexpr double kNearCentreLine = 0.05;

} // namespace

QString CStakeBar::resultsText(const Pnt& staked, double distance, bool outside) const
{
    QStringList lines;
    if (outside) {
        lines << CLoadStr(Text::StakeOutsideTitle)
              << CLoadStr(Text::StakeOutsideDistance)
                     .arg(length(distance), length(manager().GetStakeTolerance()));
    }
    if (m_kind == Kind::Slope) {
        lines << slopeResultsText(staked);
        return lines.join(u'\n');
    }
    if (m_kind == Kind::PointOnLine || m_kind == Kind::Line) {
        lines << lineResultsText(staked);
        return lines.join(u'\n');
    }
    const auto difference = [](double a, double b) { return defined(a, b) ? a - b : kUndefined; };
    // In the robot's own staking modes the elevation is the one the robot measured on the prism it follows.
    const bool robotPlaced = robotPlaces();
    const QString code = m_target.desc.isEmpty() ? CLoadStr(Text::StakeNoDescription) : m_target.desc;
    // A stake without a design point (an elevation, a surface) is named by what was staked.
    if (targetLabel().isEmpty() && !m_target.desc.isEmpty())
        lines << m_target.desc;
    else
        lines << CLoadStr(Text::StakeResultsPoint).arg(targetLabel(), code);
    // The design elevation of the point stored, which the rod may have left before it was stored.
    const double design = designFor(staked).elev;
    lines << CLoadStr(robotPlaced ? Text::StakeResultsRobotCutFill : Text::StakeResultsCutFill)
                 .arg(length(difference(design, staked.elev)))
          << CLoadStr(Text::StakeResultsDesign).arg(length(design))
          << CLoadStr(Text::StakeResultsStaked).arg(length(staked.elev));
    if (m_target.IsDefined()) {
        const QString north =
            CLoadStr(Text::StakeResultsNorth).arg(length(difference(m_target.north, staked.north)));
        const QString east =
            CLoadStr(Text::StakeResultsEast).arg(length(difference(m_target.east, staked.east)));
        // In the project's coordinate order.
        if (GetUtility().axes()[0] == Axis::East)
            lines << east << north;
        else
            lines << north << east;
    }
    // A point staked on its own is also placed on the road the user works on, when it lies along it.
    if (!m_alignment)
        if (const QString road = selectedAlignmentBlock(m_target); !road.isEmpty())
            lines << road;
    return lines.join(u'\n');
}

QString CStakeBar::lineResultsText(const Pnt& staked) const
{
    const CSurveyUtility& units = GetUtility();
    const std::optional<StationOffset> at = alongAlignment(staked);
    QStringList lines;
    if (m_kind == Kind::Line) {
        // The side as the offset shows: none for one that shows as zero.
        const QString offset = length(at ? std::abs(at->offset) : kUndefined);
        const QString side =
            !at || CSurveyUtility::ParseNumber(offset) == 0.0
                ? QString()
                : CLoadStr(at->offset > 0 ? Text::StakeSideRight : Text::StakeSideLeft) + u' ';
        // Design minus staked, as for a point, of the point stored: the line's elevation at its own station,
        // not where the rod stood last, which moves during an occupation.
        const std::optional<Pnt> design = lineDesignAt(staked.coords());
        const double difference =
            design && defined(design->elev, staked.elev) ? design->elev - staked.elev : kUndefined;
        lines << CLoadStr(Text::StakeAlignmentResultsStation)
                     .arg(at ? units.formatStation(m_alignment->InternalToDisplayStation(at->station))
                             : CLoadStr(Text::StakeOffAlignment))
              << CLoadStr(Text::StakeAlignmentResultsOffset).arg(side + offset)
              << CLoadStr(Text::StakeResultsCutFill).arg(length(difference));
        return lines.join(u'\n');
    }
    // Both stations through the road's equations, so that they compare.
    const auto station = [&](double internal) {
        return defined(internal) ? units.formatStation(m_alignment->InternalToDisplayStation(internal))
                                 : CLoadStr(Text::StakeOffAlignment);
    };
    const TextId side = !at || std::abs(at->offset) < kCentreLineOffset ? Text::StakeResultsOnCentre
                        : at->offset > 0                                ? Text::StakeRight
                                                                        : Text::StakeLeft;
    lines << CLoadStr(Text::StakeSlopeStation) << CLoadStr(Text::StakeSlopeDesign) + station(m_station)
          << CLoadStr(Text::StakeSlopeStaked) + station(at ? at->station : kUndefined)
          << CLoadStr(Text::StakeResultsOffsetTitle)
          << CLoadStr(Text::StakeSlopeDesign) + length(defined(m_offset) ? std::abs(m_offset) : kUndefined)
          << CLoadStr(Text::StakeSlopeStaked) + length(at ? std::abs(at->offset) : kUndefined)
          << CLoadStr(Text::StakeResultsSide) + CLoadStr(side);
    // No elevation on either side: no cut or fill.
    if (defined(m_target.elev, staked.elev)) {
        const double difference = m_target.elev - staked.elev;
        lines << CLoadStr(difference < 0 ? Text::StakeResultsCutLine : Text::StakeResultsFillLine) +
                     length(std::abs(difference));
    }
    return lines.join(u'\n');
}

QString CStakeBar::reportText() const
{
    const CSurveyUtility& units = GetUtility();
    QStringList lines;
    if (m_kind == Kind::PointOnLine || m_kind == Kind::Line || m_kind == Kind::Slope) {
        // Against a reference line, the rod is placed along and across that line.
        lines << CLoadStr(Text::StakeReportStaking) + m_target.desc
              << (m_refLine ? m_refLine->FormatStakeReport(m_current, m_target) : alignmentSummary())
              << QString();
    }
    if (m_kind != Kind::Slope && m_target.IsDefined()) {
        lines << CLoadStr(Text::StakeReportDesign);
        if (!m_target.name.isEmpty())
            lines << CLoadStr(Text::StakeReportId) + m_target.name
                  << CLoadStr(Text::StakeReportDescription) + m_target.desc;
        for (int position = 0; position < 3; ++position)
            lines << u"  "_s + units.GetCoordLabel(position) + u"  "_s +
                         units.GetCoordValue(position, m_target);
        lines << QString();
    }
    // How the instrument aims at the point, also at a station and offset of a line; a slope's catch point
    // moves with the rod.
    if (isTotalStation() && m_kind != Kind::Slope && defined(m_stakeShot.horizontal)) {
        lines << CLoadStr(Text::StakeReportAim)
              << CLoadStr(Text::StakeReportHorizontal) + units.FormatAngle(m_stakeShot.horizontal)
              << (defined(m_target.elev)
                      ? CLoadStr(Text::StakeReportZenith) + units.FormatAngle(m_stakeShot.zenith)
                      : CLoadStr(Text::StakeReportNoZenith))
              << CLoadStr(Text::StakeReportSlope) + length(m_stakeShot.slope)
              << CLoadStr(Text::StakeReportHorizontalDistance) + length(hdist(m_stakeShot)) << QString();
    }
    if (m_kind == Kind::Point)
        lines << selectedAlignmentBlock(m_target);
    lines.removeAll(QString());
    return lines.join(u'\n');
}

QString CStakeBar::alignmentSummary() const
{
    if (!m_alignment || !m_current.IsDefined())
        return {};
    const auto at = rodOnRoad(m_current);
    if (!at)
        return CLoadStr(Text::StakeSummaryOff);
    const TextId side = std::abs(at->offset) < kCentreLineOffset ? Text::StakeCentreLine
                        : at->offset > 0                         ? Text::StakeRightOf
                                                                 : Text::StakeLeftOf;
    QStringList lines;
    lines << CLoadStr(Text::StakeSummaryAt)
                 .arg(GetUtility().formatStation(m_alignment->InternalToDisplayStation(at->station)),
                      CLoadStr(side), length(std::abs(at->offset)));
    // A whole line has no design station or offset to go to; a slope's is the catch point's, which moves
    // with the rod.
    double designStation = m_kind == Kind::PointOnLine ? m_station : kUndefined;
    double designOffset = m_kind == Kind::PointOnLine ? m_offset : kUndefined;
    if (const auto catchAt =
            m_kind == Kind::Slope && m_target.IsDefined() ? alongAlignment(m_target) : std::nullopt) {
        designStation = catchAt->station;
        designOffset = catchAt->offset;
    }
    if (!defined(designStation, designOffset))
        return lines.join(u'\n');
    const double dS = designStation - at->station;
    lines << CLoadStr(Text::StakeSummaryStation) +
                 (std::abs(dS) < kCentreLineOffset ? CLoadStr(Text::StakeSummaryOnStation)
                  : dS > 0                         ? CLoadStr(Text::StakeSummaryAhead) + length(std::abs(dS))
                                                   : CLoadStr(Text::StakeSummaryBack) + length(std::abs(dS)));
    if (at->offset != 0.0) {
        // Out is away from the centre line on the design's side.
        const double dO = designOffset < 0 ? at->offset - designOffset : designOffset - at->offset;
        lines << u"        "_s + (std::abs(dO) < kCentreLineOffset ? CLoadStr(Text::StakeSummaryOnOffset)
                                  : dO > 0 && std::abs(designOffset) > kNearCentreLine
                                      ? CLoadStr(Text::StakeSummaryOut) + length(std::abs(dO))
                                      : CLoadStr(Text::StakeSummaryIn) + length(std::abs(dO)));
    }
    return lines.join(u'\n');
}

QString CStakeBar::selectedAlignmentBlock(const Pnt& point) const
{
    const ProjectModel* project = ProjectModel::find();
    const AlignmentTY* current = project ? project->GetCurrentAlignment() : nullptr;
    const auto at = current && point.IsDefined()
                        ? current->getStationOffsetAtPnt(point, StationReach::WithinOnly)
                        : std::nullopt;
    if (!at)
        return {};
    return QStringList{CLoadStr(Text::StakeSelectedAlignment),
                       CLoadStr(Text::StakeSelectedName) + current->name,
                       CLoadStr(Text::StakeSelectedStation) +
                           GetUtility().formatStation(current->InternalToDisplayStation(at->station)),
                       CLoadStr(Text::StakeSelectedOffset) + length(at->offset)}
        .join(u'\n');
}

QString CStakeBar::slopeResultsText(const Pnt& staked) const
{
    const StakingSettings& s = manager().settings();
    const SlopeResults r = slopeResults(m_slope, staked.coords(), s.cutSlope, s.fillSlope);
    const std::optional<StationOffset> at = alongAlignment(staked);
    const CSurveyUtility& units = GetUtility();
    const QString word = CLoadStr(r.cut ? Text::StakeCut : Text::StakeFill);
    const auto slope = [](double value) {
        return defined(value) ? QString::number(value, 'f', 4) : CLoadStr(Text::StakeAcrossPlaceholder);
    };
    // Both stations with the road's equations, so that they compare.
    const auto station = [&](double internal) {
        return defined(internal) ? units.formatStation(m_alignment->InternalToDisplayStation(internal))
                                 : CLoadStr(Text::StakeOffAlignment);
    };
    const auto height = [](double a, double b) { return defined(a, b) ? std::abs(a - b) : kUndefined; };
    QStringList lines;
    lines << word + CLoadStr(Text::StakeSlopeRatio) << CLoadStr(Text::StakeSlopeDesign) + slope(r.designSlope)
          << CLoadStr(Text::StakeSlopeStaked) + slope(r.measuredSlope) << CLoadStr(Text::StakeSlopeStation)
          << CLoadStr(Text::StakeSlopeDesign) + station(m_station)
          << CLoadStr(Text::StakeSlopeStaked) + station(at ? at->station : kUndefined)
          << CLoadStr(Text::StakeSlopeFromHinge)
          << CLoadStr(Text::StakeSlopeHorizontal) + length(r.hingeHorizontal)
          << u"  "_s + word + u"        "_s +
                 length(defined(r.hingeVertical) ? std::abs(r.hingeVertical) : kUndefined)
          << CLoadStr(Text::StakeSlopeFromCentre)
          << CLoadStr(Text::StakeSlopeHorizontal) + length(at ? std::abs(at->offset) : kUndefined)
          << u"  "_s + word + u"        "_s + length(height(staked.elev, m_centreElevation));
    return lines.join(u'\n');
}
