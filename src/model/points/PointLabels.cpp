/*
 * Draws the texts beside map points with the canvas's painter. DrawLabels() first turns away sets
 * that get no labels, then walks the markers in view, finds the point of each, filters it and
 * passes it to writeLabels(). The canvas carries a running count from one set to the next, so with
 * the density limit on, the order in which sets are drawn decides which of them go without labels.
 */
#include "model/points/PointLabels.h"

#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CgPointsTY.h"
#include "platform/scene/ScenePicker.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "services/StkManagerBase.h"
#include "services/TraverseCtrlBase.h"

#include "ui/theme/CHiDpi.h"
#include "ui/units/CSurveyUtility.h"

#include <QPainter>

namespace {

// In design units.
constexpr int kAreaPerLabel = 1000;
constexpr int kRightOfPoint = 5;
constexpr int kLeftOfPoint = 2;
constexpr int kBelowPoint = 1;

constexpr double kRiseInFontSizes = 1.5;
constexpr int kTenthsPerPoint = 10;

/// Counts the set's points in view, on top of those of earlier sets, and stops as soon as there are too many.
bool isCrowded(const CgPointsTY& points, MapLabelCanvas& canvas)
{
    const QRectF view = canvas.projection.viewport();
    // One label is allowed per kAreaPerLabel of the view: where scaling leaves 1000 unchanged, a
    // view of 1000 by 800 pixels allows 800.
    const double mostLabels = view.width() * view.height() / CHiDpi::ScaleX(kAreaPerLabel);
    // Returning false ends the walk at the first marker over the limit. Markers count even if
    // their points would be muted later.
    forEachMarkerInView(points.segment(), canvas.projection,
                        [&](SceneKey, const QPointF&) { return ++canvas.labelledCount <= mostLabels; });
    return canvas.labelledCount > mostLabels;
}

bool isWorkedWith(const CgPoint& point)
{
    // The station and its backsight are worked with only while an instrument measures from them.
    const TraverseCtrlBase* setup =
        IsTotalStation(ProgramSettings::instance().instrumentType) ? TraverseCtrlBase::find() : nullptr;
    const StkManagerBase* stakeout = StkManagerBase::find();
    // With another type of instrument `setup` stays null, and only the stakeout target can
    // qualify.
    return (setup && (setup->IsOccupiedPoint(point.name) || setup->IsBacksightPoint(point.name))) ||
           (stakeout && stakeout->targetName() == point.name);
}

bool isMutedByStaking(const CgPoint& point, const StakingSettings& staking)
{
    return (point.role == SurveyRole::Staked && staking.fadeStakedOut) ||
           (point.role == SurveyRole::StoredWhileStaking && !staking.showStakedStoredPoints);
}

void writeLabels(QPainter& painter, const CgPoint& point, QPoint at, const ProgramSettings& settings)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int right = at.x() + CHiDpi::ScaleX(kRightOfPoint);
    const int rise = static_cast<int>(kRiseInFontSizes * CHiDpi::ScaleY(settings.hudFontSize));
    // drawText() takes a baseline, so the ascent is added to the wanted top edge. With a font size
    // of 12 and no scaling, that edge lies 18 pixels above the point.
    const int upperBaseline = at.y() - rise + metrics.ascent();

    if (settings.labelId)
        painter.drawText(right, upperBaseline, point.name);
    if (settings.labelDesc && !point.code.isEmpty() && !AutomapCollectionTY::isNoCodeText(point.code))
        painter.drawText(right, at.y() + CHiDpi::ScaleY(kBelowPoint) + metrics.ascent(), point.code);
    if (settings.labelElev && defined(point.elev)) {
        const QString elevation = GetUtility().FormatLength(point.elev);
        // Subtracting the text's width makes the elevation end just left of the point, clear of
        // the name on the right.
        const int left = at.x() - metrics.horizontalAdvance(elevation) - CHiDpi::ScaleX(kLeftOfPoint);
        painter.drawText(left, upperBaseline, elevation);
    }
}

} // namespace

void DrawLabels(const CgPointsTY& points, MapLabelCanvas& canvas)
{
    const ProgramSettings& settings = ProgramSettings::instance();
    // Unless all points are wanted, only database-backed sets go on, and the loop below then keeps
    // just the points being worked with.
    if (!(settings.labelId || settings.labelDesc || settings.labelElev) ||
        !(canvas.allPoints || points.isDatabaseBacked()))
        return;
    // isCrowded() stands last because it raises the shared count: sets that skip the density test
    // must not add to it.
    if (settings.labelLod && canvas.allPoints && !canvas.tilted && isCrowded(points, canvas))
        return;

    QFont font = canvas.painter.font();
    // QFont needs a pixel size above zero, hence the lower bound of 1.
    font.setPixelSize(std::max(1, CHiDpi::ScaleY2(settings.hudFontSize * kTenthsPerPoint)));
    canvas.painter.save();
    canvas.painter.setFont(font);
    forEachMarkerInView(points.segment(), canvas.projection, [&](SceneKey marker, const QPointF& pixel) {
        // A marker whose key leads to no point is skipped.
        const CgPoint* point = points.FindPointByKey(marker);
        if (point && (canvas.allPoints || isWorkedWith(*point)) &&
            !isMutedByStaking(*point, settings.staking))
            writeLabels(canvas.painter, *point, pixel.toPoint(), settings);
        // Keeps the walk going to the last marker in view.
        return true;
    });
    canvas.painter.restore();
}
