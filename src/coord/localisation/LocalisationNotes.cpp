/*
 * Renders a localisation as plain text lines, in a fixed order: a heading, the method with its
 * parameters, one line for each control pair, and the scale factors. localisationNotes drives it
 * and asks the localisation for each pair's residual; the note builders lay out the fields and
 * leave number formatting to the small helpers above them. Nothing is stored or changed here, so
 * the result depends on the argument and on how GetUtility formats lengths and angles.
 */
#include "coord/localisation/LocalisationNotes.h"

#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "ui/units/CSurveyUtility.h"

namespace {

QString yesNo(bool value)
{
    return value ? u"Yes"_s : u"No"_s;
}

QString length(double metres)
{
    return GetUtility().formatMetres(metres);
}

QString angle(double degrees)
{
    return GetUtility().FormatAngle(degrees, {.to = UnitAngle::Degrees, .precision = 6});
}

// Thirteen decimals keep small departures visible: a datum scale step of 0.00001 ppm is
// 0.00000000001, the eleventh decimal.
QString factor(double value)
{
    return formatFixed(value, 13);
}

// The text starts with a comma, so it can only follow a line that already holds a field.
QString positionFields(const GeoPos& position)
{
    return u",Lat=%1,Lon=%2,Hgt=%3"_s.arg(
        GetUtility().FormatAngle(position.latitude, {.to = UnitAngle::Latitude}),
        GetUtility().FormatAngle(position.longitude, {.to = UnitAngle::Longitude}), length(position.height));
}

QString similarityNote(const CTransSimilarity& s)
{
    // Slopes are metres per metre and not lengths, so they bypass the length formatter; the last
    // decimal is 1 mm in a kilometre.
    constexpr int kSlopeDecimals = 6;
    return u"  Similarity: Calculate=%1,CalcScale=%2,CalcSlope=%3"_s.arg(
               yesNo(s.calculate), yesNo(s.calculateScale), yesNo(s.calculateSlope)) +
           u",OriginX=%1,OriginY=%2"_s.arg(length(s.origin.east), length(s.origin.north)) +
           u",TransX=%1,TransY=%2"_s.arg(length(s.translation.east), length(s.translation.north)) +
           u",Rotation=%1,Scale=%2,TransZ=%3"_s.arg(angle(s.rotation), factor(s.scale),
                                                    length(s.translation.elev)) +
           u",SlopeX=%1,SlopeY=%2"_s.arg(formatFixed(s.slope.east, kSlopeDecimals),
                                         formatFixed(s.slope.north, kSlopeDecimals));
}

QString helmertNote(const CTransHelmert& h)
{
    const auto metres = [](double value) {
        return GetUtility().FormatLength(value, {UnitLength::Metre, UnitLength::Metre});
    };
    return u"  Helmert: Tx=%1,Ty=%2,Tz=%3,Rx=%4,Ry=%5,Rz=%6,Scale=%7"_s.arg(
        metres(h.translation.x), metres(h.translation.y), metres(h.translation.z), angle(h.rotation.x),
        angle(h.rotation.y), angle(h.rotation.z), factor(h.scale));
}

QString methodNote(const Localisation& localisation)
{
    // The default takes None and also a value outside the enumeration, so the method line is
    // present in either case.
    switch (localisation.method) {
    case Localisation::Method::Similarity: return similarityNote(localisation.similarity);
    case Localisation::Method::Helmert: return helmertNote(localisation.helmert);
    default: return u"  Transformation not applied"_s;
    }
}

QString controlNote(const CCtrlPnt& pair, const Result<Coord3>& residual)
{
    // A pair whose residual cannot be computed still gets its line, with Invalid in all three
    // fields. A source transformed to easting 100.012 against a local 100.000 gives ResidualX
    // 0.012.
    const QString residuals =
        residual ? u",ResidualX=%1,ResidualY=%2,ResidualZ=%3"_s.arg(
                       length(residual->east), length(residual->north), length(residual->elev))
                 : u",ResidualX=Invalid,ResidualY=Invalid,ResidualZ=Invalid"_s;
    // All the texts go into one arg call, which substitutes in a single pass, so an ID that itself
    // contains %2 is left as it is.
    return u"  Control: ID=%1,Horz=%2,Vert=%3"_s.arg(pair.id, yesNo(pair.useHorizontal),
                                                     yesNo(pair.useVertical)) +
           residuals +
           u",LocalX=%1,LocalY=%2,LocalZ=%3"_s.arg(length(pair.local.east), length(pair.local.north),
                                                   length(pair.local.elev)) +
           positionFields(pair.gnss);
}

} // namespace

QStringList localisationNotes(const Localisation& localisation)
{
    QStringList notes{u"Local Transformation"_s, methodNote(localisation)};
    for (const CCtrlPnt& pair : localisation.control)
        notes.append(controlNote(pair, localisation.residual(pair)));
    const CTransScale& scale = localisation.scale;
    return notes << u"  Scale: Grid=%1,Elev=%2,Combined=%3"_s.arg(factor(scale.grid), factor(scale.elevation),
                                                                  factor(scale.combined())) +
                        positionFields(scale.position);
}
