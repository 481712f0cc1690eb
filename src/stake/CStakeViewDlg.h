#pragma once

#include "platform/base/Clock.h"
#include "platform/base/Defined.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class CBtn;
class QTimer;

/// The guidance picture laid over the map while a point is staked: far off, a compass whose needle points
/// at the design; near it, three rows of arrows with the north, east and height still to go; for a total
/// station before its first shot, the circle reading to turn to and how far. A button across the top
/// shows the stake reference method and changes it.
class CStakeViewDlg : public QWidget {
    Q_OBJECT

public:
    enum class ViewType { Compass = 1, Deltas = 2, Turn = 3 };

    /// Lies over `map` and follows its size.
    explicit CStakeViewDlg(QWidget* map);

    /// Shows the view with nothing drawn until the first update; `waiting` is shown when none comes.
    void ShowView(const QString& waiting = {});
    void ResetView(const QString& waiting, int periodMs);
    /// One position: `dN`, `dE` lead from it to the design in the strip's frame, `dZ` is current minus
    /// design. A missing height leaves its row empty; the horizontal rows and the compass still show.
    /// `targetAngle` is the circle reading that aims at the design and `turnAngle` what is still to turn,
    /// positive to the right, both degrees; the turn view shows them until the deltas are known, and then
    /// gives way to the deltas for good, as the compass does near the point.
    void UpdateView(ViewType type, double dN, double dE, double dZ, double speed, double heading,
                    double targetAngle = kUndefined, double turnAngle = kUndefined);

    [[nodiscard]] ViewType viewType() const { return m_type; }
    /// Rotation of a row's arrow in degrees, clockwise from up; -1 for none.
    [[nodiscard]] double rowAngle(int row) const { return m_rowAngles[row]; }
    [[nodiscard]] const QString& rowValue(int row) const { return m_rowValues[row]; }
    /// 1 within the tolerance, -1 outside, 0 not known.
    [[nodiscard]] int rowStatus(int row) const { return m_rowStatus[row]; }
    /// The row (0 north, 1 east, 2 height) that is drawn at `place` from the top.
    [[nodiscard]] static int rowAt(int place);
    [[nodiscard]] double needleAngle() const { return m_needle; }
    [[nodiscard]] const QString& distanceText() const { return m_distance; }
    [[nodiscard]] bool showsNotice() const { return m_notice; }
    /// Standing still, the compass has no heading to turn by and says so in place of the rose.
    [[nodiscard]] bool headingStale() const { return m_headingStale; }
    [[nodiscard]] const QString& turnLabel() const { return m_turnLabel; }
    [[nodiscard]] const QString& turnValue() const { return m_turnValue; }
    /// 90 turn right, 270 turn left, -1 none.
    [[nodiscard]] double turnArrow() const { return m_turnArrow; }
    /// The header's words for the stake reference method.
    [[nodiscard]] QString referenceCaption() const;
    /// The header button: choose the stake reference method.
    void OnReferenceButton();

signals:
    /// The compass near the point, or the turn once a position came, gave way to the deltas for good: the
    /// strip's staking method is the deltas from now on.
    void switchedToDeltas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintCompass(class QPainter& painter, QRect area);
    void paintDeltas(class QPainter& painter, QRect area);
    void paintTurn(class QPainter& painter, QRect area);
    void placeHeader();
    void updateReferenceCaption();
    /// Method 4 needs its point: picked on the map (false, the answer comes later) or from the list.
    [[nodiscard]] bool ChooseReferencePoint();
    void applyReference();
    /// Starts a wait measured on the program's clock, which ends `lasts` from now.
    void startWait(std::optional<Clock::Duration>& end, Clock::Duration lasts);
    /// Ends the waits that have run out: the heading goes stale, the notice goes.
    void checkWaits();

    QWidget* m_map;
    CBtn* m_header;
    QString m_headerCaption;
    QString m_turnLabel;
    QString m_turnValue;
    double m_turnArrow = -1.0;
    bool m_deltasForGood = false; ///< near the point, or once a turn gave way to a position
    ViewType m_type = ViewType::Deltas;
    bool m_hasData = false;
    std::array<double, 3> m_rowAngles{-1.0, -1.0, -1.0};
    std::array<QString, 3> m_rowLabels;
    std::array<QString, 3> m_rowValues;
    std::array<int, 3> m_rowStatus{};
    double m_needle = -1.0;
    QString m_distance;
    double m_heading = 0.0;
    QString m_waitingText;
    bool m_waiting = false;
    bool m_headingStale = false;
    bool m_notice = false;
    QTimer* m_noData;
    std::optional<Clock::Duration> m_headingEnds; ///< while standing still
    std::optional<Clock::Duration> m_noticeEnds;  ///< while the notice shows
    QTimer* m_waits;
};
