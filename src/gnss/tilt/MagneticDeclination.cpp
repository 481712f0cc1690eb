/*
 * Computes the magnetic declination from the shipped model, or passes on a value entered by hand.
 * The choice is made first; a computed value then needs the model, a valid time and a year within
 * the model's span, and a failure of one of them gives nothing. The model is the only state,
 * loaded at the first request and shared by later ones.
 */
#include "gnss/tilt/MagneticDeclination.h"

#include "platform/base/Paths.h"

#include <GeographicLib/MagneticModel.hpp>

#include <cmath>
#include <memory>

namespace MagneticDeclination {

namespace {

/// Read once; nothing when the shipped files are missing or damaged.
const GeographicLib::MagneticModel* model()
{
    // A function-local static is initialised once, even with several threads. A failed load is
    // kept as well: the null stays until the program ends.
    static const std::unique_ptr<GeographicLib::MagneticModel> loaded =
        []() -> std::unique_ptr<GeographicLib::MagneticModel> {
        try {
            return std::make_unique<GeographicLib::MagneticModel>(
                kModel, Paths::resource(QStringLiteral("magnetic")).toStdString());
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return loaded.get();
}

} // namespace

double decimalYear(const QDateTime& time)
{
    // Counted in UTC, so that the same instant gives the same year in each time zone.
    const QDateTime utc = time.toUTC();
    const int year = utc.date().year();
    const QDateTime start(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    // Dividing by the real length of the year covers leap years. Noon on 2 July 2025 is 182.5 of
    // 365 days, giving 2025.5.
    const QDateTime end(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
    return year + double(start.msecsTo(utc)) / double(start.msecsTo(end));
}

std::optional<double> at(const GeoPos& position, const QDateTime& time)
{
    const GeographicLib::MagneticModel* m = model();
    if (!m || !time.isValid())
        return std::nullopt;
    const double year = decimalYear(time);
    // Outside its span the model would extrapolate.
    if (year < m->MinTime() || year > m->MaxTime())
        return std::nullopt;
    double east = 0, north = 0, up = 0;
    (*m)(year, position.latitude, position.longitude, position.height, east, north, up);
    double horizontal = 0, total = 0, declination = 0, inclination = 0;
    GeographicLib::MagneticModel::FieldComponents(east, north, up, horizontal, total, declination,
                                                  inclination);
    return declination;
}

std::optional<double> inUse(bool computed, double entered, const GeoPos& position, const QDateTime& time)
{
    // An entered value never touches the model, so it works without the shipped files.
    return computed ? at(position, time) : std::optional(entered);
}

} // namespace MagneticDeclination
