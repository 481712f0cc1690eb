/*
 * Covers the map with guidance to the point being staked, drawn as a circle reading to turn to, a
 * compass with the distance, or three rows of deltas. UpdateView turns each new measurement into
 * ready texts, angles and marks, and paintEvent picks the picture from that stored state, so
 * drawing works out no distances. The compass and the turn give way to the deltas, which then stay
 * until ResetView. One timer brings up the waiting text when no data comes, another ends the
 * notice and ages the heading. The button on top changes the reference direction through
 * StkManager, whose settings the view reads again whenever it needs them.
 */
#include "stake/CStakeViewDlg.h"

#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ProgramSettings.h"
#include "stake/CStakeBar.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/theme/CHiDpi.h"
#include "ui/theme/IconLoader.h"
#include "ui/units/CSurveyUtility.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// Slower than this, in metres a second, the heading says nothing.
constexpr double kMovingSpeed = 0.3;
// Standing still this long, the last heading is too old to turn the compass.
constexpr Clock::Duration kHeadingLasts = 10s;
// How long the notice of the change to the deltas stays.
constexpr Clock::Duration kNoticeLasts = 3s;
// How often the view looks whether one of those has run out.
constexpr int kWaitCheckMilliseconds = 200;
// The header's height, as a part of the view's, and at least this in design units.
constexpr double kHeaderPart = 0.1;
constexpr int kHeaderDesignUnits = 22;
/// A compass view this many times as wide as it is high has its distance beside the rose, not below it.
constexpr int kBesideShare = 2;
/// The height of the distance beside the rose, as a share of the view's.
constexpr double kBesideTextShare = 0.18;

// The ids of the two entries in the reference point menu; choose() hands the id back as an int, so
// they are compared through casts.
enum class ReferencePointFrom { Map, List };

// The orientation setting as an angle in degrees. The compass adds it to the needle's bearing,
// while the deltas use just the sign of its cosine to tell north from south and east from west.
double orientationDegrees()
{
    return ProgramSettings::instance().coordinatesOriented;
}

/// A shape drawn pointing up, turned clockwise by `angle` degrees about `centre`.
QPolygonF shape(std::initializer_list<QPointF> points, QPointF centre, double size, double angle)
{
    // Screen y grows downwards, so the usual rotation formula turns clockwise here: the tip (0,
    // -1) at 90 degrees becomes (1, 0), pointing right.
    const double a = angle * std::numbers::pi / 180.0;
    QPolygonF polygon;
    for (const QPointF& p : points) {
        const double x = p.x() * size;
        const double y = p.y() * size;
        polygon << centre + QPointF(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a));
    }
    return polygon;
}

// The outline spans one unit each way, from -0.5 to 0.5, so `size` is both its height and its
// width in pixels.
QPolygonF blockArrow(QPointF centre, double size, double angle)
{
    return shape(
        {{0, -0.5}, {0.5, 0.15}, {0.25, 0.15}, {0.25, 0.5}, {-0.25, 0.5}, {-0.25, 0.15}, {-0.5, 0.15}},
        centre, size, angle);
}

/// The sizes of a panel of three rows, each an arrow, a value and a mark: the deltas and the turn.
struct RowPanel {
    // The order of these fields matters twice: each is initialised from those declared before it,
    // and the painters unpack the struct by position. Moving one would read a size not yet set or
    // swap two sizes without an error.
    int rowHeight;
    int fontHeight;
    int margin;
    int gap;
    int arrow;
    int textWidth;

    // An area of 400 by 300 gives rows of 100, a font of 50, a margin of 12, a gap of 25 and an
    // arrow of 62, which leaves 238 for the text. The fontHeight taken off the text's width is
    // room for the round mark. On low rows the font and the arrow are held to the row's height
    // less 3.
    explicit RowPanel(QRect area)
        : rowHeight(area.height() / 3), fontHeight(std::min(int(area.width() * 0.125), rowHeight - 3)),
          margin(int(fontHeight * 0.25)), gap(int(fontHeight * 0.5)),
          arrow(std::min(int(fontHeight * 1.25), rowHeight - 3)),
          textWidth(area.width() - arrow - 2 * margin - gap - fontHeight - 1)
    {
    }
};

/// The font for a value beside an arrow, set smaller on a narrow view until the whole value shows.
QFont fittedFont(QFont font, const QString& value, int width)
{
    // The size shrinks in proportion: 40 pixels for a value 300 wide in a space of 200 becomes 26.
    // It stops at 8 pixels, and a width of zero or less leaves the font as it is.
    const int advance = QFontMetrics(font).horizontalAdvance(value);
    if (advance > width && width > 0)
        font.setPixelSize(std::max(8, font.pixelSize() * width / advance));
    return font;
}

} // namespace

// The view is a child of the map, so it lies over it and is deleted with it. It stays hidden until
// ShowView.
CStakeViewDlg::CStakeViewDlg(QWidget* map) : QWidget(map), m_map(map)
{
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // widget itself or old pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_noData = new QTimer(this);
    m_noData->setSingleShot(true);
    // Runs once after the period set in ResetView. Until then the view stays blank below the
    // header, so data that arrives quickly is shown without the waiting text flashing up first.
    connect(m_noData, &QTimer::timeout, this, [this] {
        if (!m_hasData) {
            m_waiting = true;
            update();
        }
    });
    // Runs only while a deadline is set: startWait starts it and checkWaits stops it.
    m_waits = new QTimer(this);
    m_waits->setInterval(kWaitCheckMilliseconds);
    connect(m_waits, &QTimer::timeout, this, &CStakeViewDlg::checkWaits);
    m_header = new CBtn({}, Icon::StakeGuidance, this);
    m_header->onTap([this] { OnReferenceButton(); });
    // A child widget does not follow its parent's size by itself; the filter lets eventFilter see
    // the map's resizes.
    map->installEventFilter(this);
    setGeometry(map->rect());
    placeHeader();
    hide();
}

// The button sits one pixel inside the view on each side. paintEvent takes the top of its picture
// from the button's geometry, so a change here moves the picture too.
void CStakeViewDlg::placeHeader()
{
    const int height = std::max(CHiDpi::ScaleY(kHeaderDesignUnits), int(this->height() * kHeaderPart));
    m_header->setGeometry(1, 1, width() - 2, height - 2);
    updateReferenceCaption();
}

// Builds the caption from the current settings. It is empty when the reference line's points
// cannot both be found, so the button never names a line that is gone; a value outside the listed
// references gives the text for none.
QString CStakeViewDlg::referenceCaption() const
{
    const StkManager& manager = StkManager::instance();
    const StakingSettings& s = manager.settings();
    const QString prefix = CLoadStr(Text::StakeViewReference);
    switch (manager.GetStakeReference()) {
    case StakeReference::GridNorth: return prefix + CLoadStr(Text::StakeReferenceNorth);
    case StakeReference::GridNorthAhead: return prefix + CLoadStr(Text::StakeReferenceNorthAhead);
    case StakeReference::TowardsInstrument: return prefix + CLoadStr(Text::StakeReferenceTowards);
    case StakeReference::AwayFromInstrument: return prefix + CLoadStr(Text::StakeReferenceAway);
    case StakeReference::TowardsPoint:
        return prefix + CLoadStr(Text::StakeReferencePoint) + u" ("_s + s.refPnt + u')';
    case StakeReference::AlongAlignment: return prefix + CLoadStr(Text::StakeReferenceAlignment);
    case StakeReference::ParallelToLine: {
        const CSvPnts* points = CSvPnts::find();
        if (!points || !points->GetPoint(s.refLine1) || !points->GetPoint(s.refLine2))
            return {};
        return prefix + CLoadStr(Text::StakeReferenceLine) + u" ("_s + s.refLine1 + u'-' + s.refLine2 + u')';
    }
    }
    return CLoadStr(Text::StakeViewReferenceNone);
}

// Called at each paint so that changes made elsewhere, in the settings or the points, show up. The
// remembered text keeps the button untouched while nothing has changed.
void CStakeViewDlg::updateReferenceCaption()
{
    const QString caption = referenceCaption();
    if (m_headerCaption != caption) {
        m_headerCaption = caption;
        m_header->setCaption(caption);
    }
}

// Offers the references that suit the instrument type; with neither GNSS nor a total station a tap
// does nothing. Cancelling either menu leaves the current reference in place.
void CStakeViewDlg::OnReferenceButton()
{
    const bool gnss = IsGnss(ProgramSettings::instance().instrumentType);
    const bool totalStation = IsTotalStation(ProgramSettings::instance().instrumentType);
    if (!gnss && !totalStation)
        return;
    CMenu1Dlg menu(Text::StakeViewReferenceMenu);
    for (const StakeReferenceChoice& choice : stakeReferenceChoices(gnss)) {
        // Along an alignment and parallel to a line need more than a tap: the settings choose them.
        if (choice.method == int(StakeReference::AlongAlignment) ||
            choice.method == int(StakeReference::ParallelToLine))
            continue;
        menu.AddItem(choice.text, choice.method);
    }
    const std::optional<int> chosen = menu.choose();
    if (!chosen)
        return;
    // The point must be known before the reference is switched to it. False also covers a pick on
    // the map still to come, whose callback then does the switching itself.
    if (*chosen == int(StakeReference::TowardsPoint) && !ChooseReferencePoint())
        return;
    StkManager::instance().SetStakeReference(stakeReferenceOf(*chosen));
    applyReference();
}

// Returns true only when a name from the point list has been stored by the time it returns. For a
// pick on the map it returns false at once, and the rest happens in the `done` callback.
bool CStakeViewDlg::ChooseReferencePoint()
{
    CMenu1Dlg menu(Text::StakeViewReferencePoint);
    menu.AddItem(Text::StakeViewPickOnMap, int(ReferencePointFrom::Map));
    menu.AddItem(Text::StakeViewFromList, int(ReferencePointFrom::List));
    const std::optional<int> chosen = menu.choose();
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!chosen || !frame)
        return false;
    if (*chosen == int(ReferencePointFrom::List)) {
        const std::optional<QString> name = frame->ShowPointDatabase();
        if (!name)
            return false;
        StkManager::instance().settings().refPnt = *name;
        return true;
    }
    // The view covers the map, so it has to go away for the user to pick on it. The callback
    // brings it back whether or not a point was picked.
    hide();
    frame->ShowSelectPointToolbar({.prompt = CLoadStr(Text::StakeViewPickPrompt),
                                   .offerStore = false,
                                   .forField = true,
                                   .done = [this](const std::optional<QString>& name) {
                                       show();
                                       raise();
                                       // Only a point actually picked is taken.
                                       if (!name)
                                           return;
                                       StkManager& manager = StkManager::instance();
                                       manager.settings().refPnt = *name;
                                       manager.SetStakeReference(StakeReference::TowardsPoint);
                                       applyReference();
                                   }});
    return false;
}

// Expects the new reference to be set in StkManager already; it then applies the settings and
// redraws the caption and the picture.
void CStakeViewDlg::applyReference()
{
    StkManager::instance().ApplyStakeSettings();
    updateReferenceCaption();
    update();
}

// Only watches: the resize is not consumed and still reaches the map.
bool CStakeViewDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_map && event->type() == QEvent::Resize) {
        setGeometry(m_map->rect());
        placeHeader();
    }
    return QWidget::eventFilter(watched, event);
}

// Starts a staking view afresh. An empty `waiting` selects the standard text, held back for 1200
// ms; a text given by the caller appears after 300 ms.
void CStakeViewDlg::ShowView(const QString& waiting)
{
    ResetView(waiting.isEmpty() ? CLoadStr(Text::StakeViewWaiting) : waiting, waiting.isEmpty() ? 1200 : 300);
    setGeometry(m_map->rect());
    placeHeader();
    show();
    raise();
}

// The only place that lifts the lock on the deltas, so it must run before the compass or the turn
// can be seen again. An angle of -1 means no arrow, since 0 is a real direction. The deadlines are
// just dropped: if m_waits is still running, it finds none at its next check and stops.
void CStakeViewDlg::ResetView(const QString& waiting, int periodMs)
{
    m_hasData = false;
    m_rowAngles = {-1.0, -1.0, -1.0};
    m_rowLabels = {};
    m_rowValues = {};
    m_rowStatus = {};
    m_needle = 0.0;
    m_heading = 0.0;
    m_turnLabel.clear();
    m_turnValue.clear();
    m_turnArrow = -1.0;
    m_deltasForGood = false;
    m_distance.clear();
    m_waitingText = waiting;
    m_waiting = false;
    m_headingStale = false;
    m_notice = false;
    m_headingEnds.reset();
    m_noticeEnds.reset();
    m_noData->start(periodMs);
    update();
}

// Takes one measurement, in which undefined numbers stand for missing values. When the values a
// picture needs are missing it returns early, keeping the stored readings and leaving the no-data
// timer running.
void CStakeViewDlg::UpdateView(ViewType type, double dN, double dE, double dZ, double speed, double heading,
                               double targetAngle, double turnAngle)
{
    // Once near the point or once a position was known, the caller's choice of picture no longer
    // counts. This keeps the view from flipping back and forth around the threshold.
    if (m_deltasForGood)
        type = ViewType::Deltas;
    const CSurveyUtility& units = GetUtility();
    if (type == ViewType::Turn) {
        if (defined(dN, dE)) {
            // A position is known: the deltas lead on from here.
            m_deltasForGood = true;
            type = ViewType::Deltas;
            emit switchedToDeltas();
        } else {
            m_type = type;
            // Only a missing reading means none: 0.0 is where a circle set to zero aims.
            if (!defined(targetAngle))
                return;
            m_turnLabel = CLoadStr(Text::StakeViewTurnTo) + units.FormatAngle(targetAngle);
            m_turnValue.clear();
            m_turnArrow = -1.0;
            // The sign gives the side and the text gives the size: a positive turn points right, a
            // negative one left. The formatted texts are compared, not the numbers, so a turn that
            // rounds to zero on display has no arrow.
            if (defined(turnAngle)) {
                m_turnValue = units.FormatAngle(std::abs(turnAngle));
                if (m_turnValue != units.FormatAngle(0.0))
                    m_turnArrow = turnAngle > 0 ? 90.0 : 270.0;
            }
            m_hasData = true;
            m_noData->stop();
            update();
            return;
        }
    }
    m_type = type;
    // A design without elevation still has a way to go in plan.
    if (!defined(dN, dE))
        return;
    const StkManager& manager = StkManager::instance();
    // The limit is inclusive: with a tolerance of 0.02 a delta of 0.02 is marked as reached and
    // 0.021 is not. It is applied to each row on its own, not to the distance.
    const double tolerance = manager.GetStakeTolerance();
    const double o = orientationDegrees() * std::numbers::pi / 180.0;
    if (type == ViewType::Deltas) {
        const std::array<double, 3> deltas{dN, dE, dZ};
        for (int row = 0; row < 3; ++row) {
            const double delta = deltas[row];
            m_rowAngles[row] = -1.0;
            m_rowLabels[row].clear();
            // With no value the row stays empty, with no arrow and no mark, while the others are
            // still shown; this is how a design without elevation looks.
            if (!defined(delta)) {
                m_rowValues[row].clear();
                m_rowStatus[row] = 0;
                continue;
            }
            m_rowValues[row] = units.FormatLength(std::abs(delta));
            m_rowStatus[row] = std::abs(delta) <= tolerance ? 1 : -1;
            // Judged by the text as shown: with three decimals 0.0004 reads as zero and gets no
            // arrow, though its mark is already set above.
            if (CSurveyUtility::ParseNumber(m_rowValues[row]) == 0.0)
                continue; // shows as none: no way to go
            if (row == 0) {
                // Only the cosine's sign matters: a dN of 2 means north at an orientation of 0
                // degrees and south at 180. The row's value is the size of the delta alone, so the
                // direction has to come from the arrow or letter.
                const bool north = std::cos(o) * dN > 0;
                m_rowAngles[0] = north ? 0.0 : 180.0;
                m_rowLabels[0] = CLoadStr(north ? Text::StakeViewN : Text::StakeViewS);
            } else if (row == 1) {
                const bool east = std::cos(o) * dE > 0;
                m_rowAngles[1] = east ? 90.0 : 270.0;
                m_rowLabels[1] = CLoadStr(east ? Text::StakeViewE : Text::StakeViewW);
            } else {
                // The pole above the design goes down.
                m_rowAngles[2] = dZ > 0 ? 180.0 : 0.0;
            }
        }
    } else {
        const double d = std::hypot(dN, dE);
        // Strictly below the threshold: at a threshold of 3, deltas of 1.8 and 2.4 make exactly 3
        // and keep the compass, while 1.5 and 2.0 make 2.5 and switch.
        if (d < manager.GetCompassThreshold()) {
            // Must be set before the call below, which passes through the lock and so ends in the
            // deltas branch without coming back here.
            m_deltasForGood = true;
            // While this is set, paintEvent shows the notice in place of the deltas, which are
            // already stored and appear when the notice runs out.
            m_notice = true;
            startWait(m_noticeEnds, kNoticeLasts);
            m_type = ViewType::Deltas;
            m_hasData = true;
            m_noData->stop();
            UpdateView(ViewType::Deltas, dN, dE, dZ, speed, heading);
            emit switchedToDeltas();
            return;
        }
        m_distance = units.FormatLength(d);
        // At a distance that reads as zero no direction has a meaning, so the needle is hidden and
        // the heading left alone.
        if (CSurveyUtility::ParseNumber(m_distance) == 0.0) {
            m_needle = -1.0;
        } else {
            // A heading counts only while moving. Standing still keeps the last one and sets its
            // deadline once; later updates do not push that deadline back, and after it has passed
            // the stale flag keeps a new one from starting until the user moves again.
            if (speed >= kMovingSpeed && defined(heading)) {
                m_headingEnds.reset();
                m_heading = heading;
                m_headingStale = false;
            } else if (!m_headingEnds && !m_headingStale) {
                startWait(m_headingEnds, kHeadingLasts);
            }
            // The bearing to the point, clockwise from north, less the heading gives the direction
            // seen by the user. With dN and dE both 10, a heading of 90 and no orientation, 45 -
            // 90 = -45 becomes 315: ahead to the left. Negative results must be lifted because the
            // painter takes them for no needle; values above 360 draw the same as they are.
            double needle = std::atan2(dE, dN) * 180.0 / std::numbers::pi - m_heading + orientationDegrees();
            while (needle < 0)
                needle += 360.0;
            m_needle = needle;
            // The painter leaves out the labels for a negative heading, so it is brought to zero
            // or above in the same way.
            while (m_heading < 0)
                m_heading += 360.0;
        }
    }
    m_hasData = true;
    m_noData->stop();
    update();
}

// Sets a deadline and makes sure the checking timer runs. Both deadlines share that timer, so each
// ends up to about one check interval late.
void CStakeViewDlg::startWait(std::optional<Clock::Duration>& end, Clock::Duration lasts)
{
    end = Clock::instance().elapsed() + lasts;
    if (!m_waits->isActive())
        m_waits->start();
}

// Ends the waits that have run out, repaints for each, and stops the timer once neither is left.
void CStakeViewDlg::checkWaits()
{
    const Clock::Duration now = Clock::instance().elapsed();
    if (m_headingEnds && now >= *m_headingEnds) {
        m_headingEnds.reset();
        m_headingStale = true;
        update();
    }
    if (m_noticeEnds && now >= *m_noticeEnds) {
        m_noticeEnds.reset();
        m_notice = false;
        update();
    }
    if (!m_headingEnds && !m_noticeEnds)
        m_waits->stop();
}

void CStakeViewDlg::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // The picture lies below the header.
    const QRect area = rect().adjusted(0, m_header->geometry().bottom() + 1, 0, 0);
    updateReferenceCaption();
    // The notice goes before the data, and the data before the waiting text. With none of them
    // only the header and a white area show.
    if (m_hasData && !m_notice) {
        if (m_type == ViewType::Compass)
            paintCompass(painter, area);
        else if (m_type == ViewType::Turn)
            paintTurn(painter, area);
        else
            paintDeltas(painter, area);
        return;
    }
    if (!m_waiting && !m_notice)
        return;
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(12, int(area.height() * 0.08)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int margin = area.height() / 20;
    painter.drawText(area.adjusted(margin, margin * 2, -margin, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     m_notice ? CLoadStr(Text::StakeViewNearNotice) : m_waitingText);
}

void CStakeViewDlg::paintCompass(QPainter& painter, QRect area)
{
    // A view higher than wide sets caption and distance on two lines. At 400 by 600 the band is
    // 120 high and the rose gets 400 by 480.
    const int lines = area.height() > area.width() ? 2 : 1;
    const int band = std::max(20 * lines, int(area.height() * lines * 0.1));
    // Over a short, wide view the distance stands beside the rose, which then has the whole height.
    const bool beside = area.width() >= kBesideShare * area.height();
    // At 600 by 250 the rose takes the left 300 and the text the right 300. This case is always
    // wider than high, so its text is a single line.
    const int roseWidth = beside ? area.width() / 2 : area.width();
    const QRect rose(area.left(), area.top(), roseWidth, beside ? area.height() : area.height() - band);
    const QRect text = beside ? QRect(rose.right(), area.top(), area.width() - roseWidth, area.height())
                              : QRect(area.left(), rose.bottom(), area.width(), band);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(10, beside ? int(area.height() * kBesideTextShare) : int(band * 0.9 / lines)));
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 2));
    if (!m_headingStale) {
        const QPointF centre = QRectF(rose).center();
        const double D = std::min(rose.height(), rose.width());
        const double ring = D * 0.9;
        const double needle = D * 0.6;
        // The labels' distance from the centre, halfway between the ring's radius and half the
        // needle's size: with D at 400 these are 180 and 120, so the labels stand at 150.
        const double labels = (ring + needle) / 4.0;
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, ring / 2, ring / 2);
        if (m_needle >= 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x37, 0x37, 0x37));
            // The needle is two halves that meet along its middle line, the right one darker and
            // the left one lighter.
            painter.drawPolygon(shape({{0, -0.55}, {0.3, 0.45}, {0, 0.25}}, centre, needle, m_needle));
            painter.setBrush(QColor(0x61, 0x61, 0x61));
            painter.drawPolygon(shape({{0, -0.55}, {-0.3, 0.45}, {0, 0.25}}, centre, needle, m_needle));
            painter.setPen(QPen(Qt::black, 2));
        }
        if (m_heading >= 0) {
            const StakeReference method = StkManager::instance().GetStakeReference();
            const bool grid = method == StakeReference::GridNorth || method == StakeReference::GridNorthAhead;
            // The labels turn against the heading: facing east at 90, north moves to the left of
            // the rose. Only the position is turned; words and icon stay upright.
            const auto at = [&](double x, double y) {
                return shape({{x, y}}, centre, labels, -m_heading).front();
            };
            const auto label = [&](QPointF point, const QString& word) {
                painter.drawText(QRectF(point.x() - 100, point.y() - 50, 200, 100), Qt::AlignCenter, word);
            };
            // A grid reference has all four directions to name; the others mark only the one their
            // reference lies in.
            if (grid) {
                label(at(0, -1), CLoadStr(Text::StakeViewN));
                label(at(0, 1), CLoadStr(Text::StakeViewS));
                label(at(-1, 0), CLoadStr(Text::StakeViewW));
                label(at(1, 0), CLoadStr(Text::StakeViewE));
            } else if (method == StakeReference::TowardsInstrument ||
                       method == StakeReference::AwayFromInstrument) {
                // The instrument ahead when facing it, behind when walking away from it.
                const int size = painter.fontMetrics().height();
                const QPointF where = at(0, method == StakeReference::TowardsInstrument ? -1 : 1);
                painter.drawPixmap(QPointF(where.x() - size / 2.0, where.y() - size / 2.0),
                                   iconPixmap(Icon::StakeInstrument, size));
            } else {
                label(at(0, -1), method == StakeReference::TowardsPoint ? u"Pnt"_s : u"Ref"_s);
            }
        }
    } else {
        // With the heading too old, an explanation replaces the whole rose, but the distance below
        // is still drawn because it does not depend on the heading.
        painter.drawText(area.adjusted(10, area.height() / 4, -10, 0), Qt::AlignHCenter | Qt::TextWordWrap,
                         CLoadStr(ProgramSettings::instance().instrumentType == InstrumentType::TotalStation
                                      ? Text::StakeViewNoHeadingTs
                                      : Text::StakeViewNoHeading));
    }
    const QString caption = CLoadStr(Text::StakeViewDistance);
    if (lines == 1) {
        painter.drawText(text, Qt::AlignCenter, caption + u' ' + m_distance);
    } else {
        // Each text gives up half the band to the other: the caption is centred in the upper half,
        // the distance in the lower.
        painter.drawText(text.adjusted(0, 0, 0, -band / 2), Qt::AlignCenter, caption);
        painter.drawText(text.adjusted(0, band / 2, 0, 0), Qt::AlignCenter, m_distance);
    }
}

// Maps a place on the screen to an index into the stored rows, which are always north, east,
// height. With east first, place 0 gives row 1 and place 1 gives row 0.
int CStakeViewDlg::rowAt(int place)
{
    // The north and east rows go in the project's coordinate order; the height stays last.
    if (place < 2 && GetUtility().axes()[0] == Axis::East)
        return 1 - place;
    return place;
}

void CStakeViewDlg::paintDeltas(QPainter& painter, QRect area)
{
    // Unpacks by position, so the names here have to follow the order of the fields in RowPanel.
    const auto [rowHeight, fontHeight, margin, gap, arrow, textWidth] = RowPanel(area);
    QFont values = painter.font();
    values.setBold(true);
    values.setPixelSize(std::max(8, fontHeight));
    QFont labels = values;
    labels.setPixelSize(std::max(8, arrow));
    // Letters replace the arrows only for this reference; the one with north ahead keeps the
    // arrows, although the compass labels both alike.
    const bool grid = StkManager::instance().GetStakeReference() == StakeReference::GridNorth;
    for (int place = 0; place < 3; ++place) {
        const int row = rowAt(place);
        const int top = area.top() + 1 + place * (rowHeight + 1);
        // The last row takes whatever height is left, so the pixels lost in dividing by three do
        // not leave a gap at the bottom.
        const int height = place == 2 ? area.bottom() - 1 - top : rowHeight;
        const QPointF cell(area.left() + margin + arrow / 2.0, top + height / 2.0);
        if (m_rowAngles[row] >= 0) {
            if (row < 2 && grid) {
                painter.setFont(labels);
                painter.setPen(Qt::black);
                painter.drawText(QRectF(cell.x() - arrow, cell.y() - arrow, 2 * arrow, 2 * arrow),
                                 Qt::AlignCenter, m_rowLabels[row]);
            } else {
                painter.setPen(QPen(Qt::black, 2));
                painter.setBrush(QColor(0x80, 0x80, 0x80));
                painter.drawPolygon(
                    row < 2 ? blockArrow(cell, arrow, m_rowAngles[row])
                            : shape({{0, -0.2}, {0.5, 0.3}, {-0.5, 0.3}}, cell, arrow, m_rowAngles[row]));
                // A bar at the arrowhead's tip, turned along with it, so the height reads as a
                // move up or down to a line and differs from the plan arrows.
                if (row == 2)
                    painter.drawPolygon(shape({{-0.5, -0.3}, {0.5, -0.3}, {0.5, -0.2}, {-0.5, -0.2}}, cell,
                                              arrow, m_rowAngles[row]));
            }
        }
        painter.setFont(fittedFont(values, m_rowValues[row], textWidth));
        painter.setPen(Qt::black);
        const int x = area.left() + margin + arrow + gap;
        painter.drawText(QRect(x, top, textWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
                         m_rowValues[row]);
        if (m_rowStatus[row] != 0) {
            // The mark fills the space RowPanel kept free to the right of the text and ends one
            // margin short of the edge.
            const QPointF icon(x + textWidth + 1 + fontHeight / 2.0, top + height / 2.0);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_rowStatus[row] > 0 ? QColor(0, 128, 0) : QColor(202, 0, 0));
            painter.drawEllipse(icon, fontHeight / 2.0, fontHeight / 2.0);
            painter.setBrush(Qt::white);
            // The white figure on the disc is a tick within the tolerance and a cross outside it,
            // so the result does not rest on colour alone.
            painter.drawPolygon(m_rowStatus[row] > 0 ? shape({{0.19, -0.22},
                                                              {0.31, -0.13},
                                                              {-0.07, 0.25},
                                                              {-0.31, 0.02},
                                                              {-0.2, -0.1},
                                                              {-0.07, 0.03}},
                                                             icon, fontHeight, 0)
                                                     : shape({{0.17, -0.27},
                                                              {0.27, -0.17},
                                                              {0.1, 0},
                                                              {0.27, 0.17},
                                                              {0.17, 0.27},
                                                              {0, 0.1},
                                                              {-0.17, 0.27},
                                                              {-0.27, 0.17},
                                                              {-0.1, 0},
                                                              {-0.27, -0.17},
                                                              {-0.17, -0.27},
                                                              {0, -0.1}},
                                                             icon, fontHeight, 0));
        }
    }
}

// Uses the sizes of the deltas' rows, so the turn stands where the third row would be, below the
// reading.
void CStakeViewDlg::paintTurn(QPainter& painter, QRect area)
{
    const auto [rowHeight, fontHeight, margin, gap, arrow, textWidth] = RowPanel(area);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, fontHeight));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The reading to turn to, in the upper two thirds.
    painter.drawText(QRect(area.left(), area.top(), area.width(), int(area.height() * 0.67)),
                     Qt::AlignCenter | Qt::TextWordWrap, m_turnLabel);
    // Without a current direction there is no turn to show, and the reading alone is enough to aim
    // by.
    if (m_turnValue.isEmpty())
        return;
    const int top = area.top() + 1 + 2 * (rowHeight + 1);
    const int height = area.bottom() - top - 1;
    // A turn that reads as zero has no arrow, but its value is still drawn below.
    if (m_turnArrow >= 0) {
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(QColor(0x80, 0x80, 0x80));
        painter.drawPolygon(
            blockArrow(QPointF(area.left() + margin + fontHeight + arrow / 2.0, top + height / 2.0), arrow,
                       m_turnArrow));
    }
    painter.setPen(Qt::black);
    // There is no mark at the end of this row, so its space is used to indent the arrow and the
    // value by one font height instead.
    const int x = area.left() + margin + fontHeight + arrow + gap;
    painter.setFont(fittedFont(font, m_turnValue, textWidth));
    painter.drawText(QRect(x, top, textWidth, height), Qt::AlignLeft | Qt::AlignVCenter, m_turnValue);
}
