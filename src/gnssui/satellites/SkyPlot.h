#pragma once

#include "gnss/data/G2DataSatelliteList.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

/// The sky as seen from the antenna: north up, azimuth clockwise, the zenith in the middle and the horizon
/// on the rim. One colour per constellation; a satellite used in the solution is filled.
class SkyPlot : public QWidget {
    Q_OBJECT

public:
    explicit SkyPlot(QWidget* parent = nullptr);

    void setSatellites(const G2DataSatelliteList& satellites);
    /// Degrees; 0 draws no mask ring.
    void setElevationMask(double degrees);

    /// Where a satellite at `elevation` and `azimuth` (degrees) lies on a sky of `radius` around `centre`.
    [[nodiscard]] static QPoint skyPoint(QPoint centre, int radius, int elevation, int azimuth);
    /// The horizon's radius on a plot of `area`: a fixed share of its shorter side, in whole pixels.
    [[nodiscard]] static int skyRadius(QSize area);
    [[nodiscard]] static QColor colourOf(int constellation);
    /// Where the number of a satellite drawn at `at` goes: a box of `size` beside its dot of radius `dot`,
    /// up and to the right where that stays inside the sky of `radius` around `centre`, else on the side
    /// that does, so that no number reaches the compass letters outside the rim.
    [[nodiscard]] static QRect labelBox(QPoint centre, int radius, QPoint at, int dot, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr double kSkyShare = 0.4;

    G2DataSatelliteList m_satellites;
    double m_mask = 0;
};
