/*
 * Turns the open project's points into a KML text and writes it to disk. Export supplies the
 * conversion to WGS 84 as a callback; Build runs it on the points in store order and collects both
 * the text and the names it had to leave out. The file is written before those names are looked
 * at, so a failed export can still have replaced the file.
 */
#include "features/exchange/KmlFile.h"

#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "features/exchange/texts.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Angle brackets, ampersands and double quotes become entities that XML defines too, so a point
// name or description cannot break the document.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Nine decimals of a degree are a tenth of a millimetre on the ground.
constexpr int kDegreeDecimals = 9;
constexpr int kHeightDecimals = 3;
// Points named in the message about those left out; the rest are counted.
constexpr qsizetype kNamesShown = 10;

} // namespace

bool KmlFile::AllPointIdsNumeric(std::span<const CgPoint* const> points)
{
    // Compares with the characters 0 to 9 because QChar::isDigit would also accept the digits of
    // other scripts. An empty list of points gives true.
    return std::ranges::all_of(points, [](const CgPoint* point) {
        return std::ranges::all_of(point->name, [](QChar c) { return c >= u'0' && c <= u'9'; });
    });
}

KmlFile::Coordinates KmlFile::FormatCoordinates(double latitude, double longitude, double height)
{
    const QString h = formatFixed(defined(height) ? height : 0.0, kHeightDecimals);
    // The sign is decided on the rounded text as well: 12.5 gives +12.500, but 0.0004 rounds to
    // 0.000 and gets no plus.
    const bool above = height > 0.0 && h != formatFixed(0.0, kHeightDecimals);
    return {formatFixed(latitude, kDegreeDecimals), formatFixed(longitude, kDegreeDecimals),
            above ? QStringLiteral("+") + h : h};
}

KmlFile::Document KmlFile::Build(std::span<const CgPoint* const> points, const ToGeographic& convert)
{
    Document document;
    QString text;
    text += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                           "<Document>\n"
                           "<Folder>\n"
                           "<name>Points</name>\n"
                           "<descriptions></descriptions>\n");
    for (const CgPoint* point : points) {
        // An undefined position never reaches the callback; it is left out in the same way as a
        // failed conversion.
        const std::optional<Geographic> position = Pnt{point->north, point->east}.IsDefined()
                                                       ? convert({point->north, point->east, point->elev})
                                                       : std::nullopt;
        if (!position) {
            document.left << point->name;
            continue;
        }
        ++document.placemarks;
        const Coordinates c = FormatCoordinates(position->latitude, position->longitude, position->height);
        // KML wants longitude before latitude. The five texts go into one arg call, which fills
        // all places in a single pass, so a point named %2 is not taken for a place to fill.
        text += QStringLiteral("<Placemark>\n<name>%1</name>\n<description>%2</description>\n<Point>\n"
                               "<coordinates>%3,%4,%5</coordinates>\n</Point>\n</Placemark>\n")
                    .arg(escaped(point->name), escaped(point->desc), c.longitude, c.latitude, c.height);
    }
    text += QStringLiteral("</Folder>\n</Document>\n</kml>\n");
    document.text = text.toUtf8();
    return document;
}

QString KmlFile::LeftOutNames(const QStringList& left)
{
    const QString named = left.mid(0, kNamesShown).join(QStringLiteral(", "));
    if (left.size() <= kNamesShown)
        return named;
    // With 13 names the message gets the first ten and the number 3.
    return CLoadStr(Text::KmlMoreLeftOut).arg(named).arg(left.size() - kNamesShown);
}

Status KmlFile::Export(const QString& path)
{
    const CSvPnts& store = CSvPnts::instance();
    const CSurveyUtility& units = CSurveyUtility::instance();
    const CTransform& localisation = CTransform::instance();
    QString conversionFailure;
    const auto convert = [&](Coord3 site) -> std::optional<Geographic> {
        // A localised or ground-scaled job goes back to the projection's grid first, as GNSS positions came.
        const Coord3 grid = localisation.ToGrid(site);
        if (!grid.IsDefined())
            return std::nullopt;
        const Coord3 metres{units.toMetres(grid.north), units.toMetres(grid.east),
                            defined(grid.elev) ? units.toMetres(grid.elev) : kUndefined};
        // The way back from the grid that GNSS positions take, through the job's datum transformation.
        const Result<GeoPos> geographic = CGPSPosition::instance().ConvertToGeodetic(metres);
        if (!geographic) {
            // Each failure overwrites the one before, so the message carries the last reason. It
            // stays empty when no call of ConvertToGeodetic failed.
            conversionFailure = geographic.message();
            return std::nullopt;
        }
        // Without a site elevation the converted height means nothing, so it is marked undefined
        // again and FormatCoordinates writes 0.000.
        return Geographic{geographic->latitude, geographic->longitude,
                          defined(grid.elev) ? geographic->height : kUndefined};
    };

    const Document document = Build(store.points(), convert);
    if (Status written = replaceFile(path, document.text); !written)
        return Status::failure(CLoadStr(Text::KmlNotWritten).arg(path, written.message()));
    // The file holds the points that were placed, but the export is not done.
    if (!document.left.isEmpty())
        return Status::failure(CLoadStr(Text::KmlPointsLeftOut)
                                   .arg(document.left.size())
                                   .arg(LeftOutNames(document.left), conversionFailure));
    return Status::ok();
}
