#pragma once

#include "gnss/data/G2DataTilt.h"

#include <QWidget>

struct G2Data;
struct structProfileG2;

/// Where the bubble of an electronic level sits and how it is drawn.
struct BubblePlacement {
    QPointF centre;
    double diameter = 0.0;
    double totalTilt = 0.0; ///< degrees
    bool outOfTolerance = false;
};

/// The tilt sensor of a receiver as an electronic bubble: two rings, the bubble moved by the pole's tilt,
/// the heading when the receiver has a compass, the tilt components, and the sensor's warning or error.
class G2LevelCtrl : public QWidget {
    Q_OBJECT

public:
    explicit G2LevelCtrl(QWidget* parent = nullptr);

    /// Takes the sensor's reading of one epoch and redraws.
    void SetData(const GnssTiltReading& reading);
    /// The same from the epoch's position record.
    void SetData(const G2Data& data);
    [[nodiscard]] const GnssTiltReading& reading() const { return m_reading; }

    /// Sets the control up for the profile's receiver and shows it; false, with the control hidden, when
    /// the receiver has no tilt sensor or the profile does not use it. An owner that shows the sensor
    /// whatever the profile says shows the control again afterwards.
    bool Configure(const structProfileG2& profile, bool tiltSensor, bool electronicBubble);

    /// How the bubble sits in a square area of side `side` centred on `centre`.
    [[nodiscard]] static BubblePlacement placeBubble(QPointF centre, double side,
                                                     const GnssTiltReading& reading, double maxAngle,
                                                     bool rejectOn, double rejectAngle);

    bool hasBubble = true;    ///< the receiver has a compass: the heading is drawn
    double maxAngle = 1.0;    ///< degrees of tilt at which the bubble reaches the outer ring
    bool rejectOn = true;     ///< tilt rejection on
    double rejectAngle = 0.5; ///< degrees
    /// What the next paint shows: 0 the bubble, 1 the texts, 2 both. It applies to one paint.
    int layout = 2;

    [[nodiscard]] QSize sizeHint() const override { return {240, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawBubble(QPainter& painter, const QRectF& area) const;
    void drawTexts(QPainter& painter, const QRectF& area) const;
    void drawMessage(QPainter& painter, const QRectF& area) const;

    GnssTiltReading m_reading;
};
