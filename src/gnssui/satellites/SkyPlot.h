#pragma once

#include "gnss/data/G2DataSatelliteList.h"

#include <QPoint>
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
    [[nodiscard]] static QColor colourOf(int constellation);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    G2DataSatelliteList m_satellites;
    double m_mask = 0;
};
