#include "model/landxml/LengthScale.h"

#include "platform/landxml/XmlAttributes.h"
#include "platform/landxml/XmlElement.h"
#include "platform/landxml/XmlValue.h"

#include <QStringList>

#include <cmath>

namespace {

/// Two feet are of one kind within this, and of another when they differ by more than `kSameUnit`.
constexpr double kFootKinds = 1e-5;
constexpr double kSameUnit = 1e-12;

/// Attributes that hold a length, a station or an elevation, wherever they stand.
constexpr const char* kLengths[] = {
    "chord",
    "distClosure",
    "elevMax",
    "elevMin",
    "endWidth",
    "external",
    "length",
    "lengthIn",
    "lengthOut",
    "midOrd",
    "radius",
    "radiusEnd",
    "radiusStart",
    "sta",
    "staAhead",
    "staBack",
    "staEnd",
    "staInternal",
    "staStart",
    "startWidth",
    "tangent",
    "totalX",
    "totalY",
    "tanLong",
    "tanShort",
    "constant",
    "setbackFront",
    "setbackRear",
    "setbackSide",
    "parabolicStartStation",
    "parabolicEndStation",
    "centroidCut",
    "centroidFill",
    "hghthO",
    "hghtE",
};
constexpr const char* kAreas[] = {"area", "area2DSurf", "area3DSurf", "areaCut", "areaFill"};
constexpr const char* kVolumes[] = {"volumeCut", "volumeFill"};
/// A zone's rise is a length, its slope a ratio; its type says which.
constexpr const char* kVerticalValues[][2] = {{"startVertValue", "startVertType"},
                                              {"endVertValue", "endVertType"}};
constexpr QLatin1String kRise("vertical distance");
/// The grid position of a point of a HeXML survey.
constexpr const char* kGridElement = "Grid";
constexpr const char* kGridLengths[] = {"n", "e"};

/// Elements whose text is coordinates, or stations with their elevations or offsets.
constexpr const char* kCoordinateTexts[] = {
    "CgPoint",   "Start", "End",       "Center",         "PI",       "P", "PntList2D",
    "PntList3D", "PVI",   "ParaCurve", "UnsymParaCurve", "CircCurve"};
/// The children of a superelevation whose names end in this hold a station.
constexpr QLatin1String kStationChild("Sta");

QString scaled(const QString& text, double factor)
{
    double value = kUndefined;
    parseXmlText(text, value);
    return defined(value) ? xmlText(value * factor) : text;
}

void scale(XmlAttributes& attributes, const char* name, double factor)
{
    if (const std::optional<QString> text = attributes.xmlGetAttr(name))
        attributes.replace(name, scaled(*text, factor));
}

QString scaledNumbers(const QString& text, double factor)
{
    QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words)
        word = scaled(word, factor);
    return words.join(u' ');
}

bool holdsCoordinates(const XmlElement& element)
{
    return std::ranges::any_of(kCoordinateTexts, [&](const char* name) { return element.is(name); });
}

void scaleTexts(XmlElement& element, double factor, bool inSuperelevation)
{
    if (holdsCoordinates(element) ||
        (inSuperelevation && element.name.endsWith(kStationChild, Qt::CaseInsensitive)))
        element.text = scaledNumbers(element.text, factor);
    for (XmlElement& child : element.children)
        scaleTexts(child, factor, element.is("Superelevation"));
}

} // namespace

std::optional<double> LengthScale::footConversion(double fileMetres, double projectMetres)
{
    const double factor = fileMetres / projectMetres;
    if (std::abs(factor - 1.0) <= kSameUnit || std::abs(factor - 1.0) >= kFootKinds)
        return std::nullopt;
    return factor;
}

void LengthScale::scaleAttributes(const QString& element, XmlAttributes& attributes, double factor)
{
    for (const char* name : kLengths)
        scale(attributes, name, factor);
    for (const char* name : kAreas)
        scale(attributes, name, factor * factor);
    for (const char* name : kVolumes)
        scale(attributes, name, factor * factor * factor);
    for (const auto& [value, type] : kVerticalValues) {
        if (attributes.value(type).compare(kRise, Qt::CaseInsensitive) == 0)
            scale(attributes, value, factor);
    }
    if (element.compare(QLatin1String(kGridElement), Qt::CaseInsensitive) == 0) {
        for (const char* name : kGridLengths)
            scale(attributes, name, factor);
    }
}

void LengthScale::scaleTexts(XmlElement& element, double factor)
{
    ::scaleTexts(element, factor, false);
}
