/*
 * Words what the user reads about roads and turns a typed station back into an internal one.
 * Stations are shown through `formatDisplayStation`, which applies the station equations, and
 * `DisplayTextToInternalStation` goes the other way, where one text can fit several places. The
 * `getHUDInfo` overloads build on each other, each adding its own line to the alignment's text.
 */
#include "roads/RoadTexts.h"

#include "platform/base/Strings.h"
#include "platform/landxml/XmlValue.h"
#include "roads/horizontal/SpiralTY.h"
#include "roads/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <QStringList>

namespace {

// Null for a clothoid as well as for an element that is no spiral, so callers need no check of the
// kind first.
const SpiralTY* asForeignSpiral(const CoordGeomType& element)
{
    const auto* spiral = dynamic_cast<const SpiralTY*>(&element);
    return spiral && !spiral->isClothoid() ? spiral : nullptr;
}

QString describe(const CoordGeomType& element)
{
    // Asked before the kind, because the switch would give such a spiral the plain spiral text and
    // lose its type.
    if (const SpiralTY* spiral = asForeignSpiral(element))
        return CLoadStr(Text::HudForeignSpiral).arg(spiral->spiType);
    switch (element.kind()) {
    case GeometryKind::Line:
        return CLoadStr(Text::HudLine).arg(GetUtility().FormatLength(element.getLength()));
    case GeometryKind::Curve: return CLoadStr(Text::HudCurve);
    case GeometryKind::Spiral: return CLoadStr(Text::HudSpiral);
    case GeometryKind::Chain: break;
    }
    return {};
}

// Empty lines are taken out first, so a part with nothing to say, such as the description of a
// chain, leaves no gap.
QString joinLines(QStringList lines)
{
    lines.removeAll(QString());
    return lines.join(u'\n');
}

QString describe(const AlignmentTY& alignment, const TangentCorrection& correction)
{
    const TextId text = correction.kind == GeometryKind::Line    ? Text::TurnedLine
                        : correction.kind == GeometryKind::Curve ? Text::TurnedCurve
                                                                 : Text::TurnedSpiral;
    // Both texts go in with a single `arg` call, so a percent sign and digit in the first is not
    // taken for a placeholder of the second.
    return QStringLiteral("%1 [%2]").arg(
        CLoadStr(text).arg(formatDisplayStation(alignment, correction.station)),
        GetUtility().FormatAngle(correction.angle));
}

} // namespace

QString formatDisplayStation(const AlignmentTY& alignment, double station, StationSide side)
{
    return GetUtility().formatStation(alignment.InternalToDisplayStation(station, side));
}

// Where an equation makes stations count again, one text fits several places. If the count jumps
// back to 100 at internal 300, display station 150 lies at internal 150 and 350, and `choose` has
// to decide.
Result<double> DisplayTextToInternalStation(const AlignmentTY& alignment, const QString& text,
                                            const StationChooser& choose)
{
    const Result<double> display =
        GetUtility().ParseDistance(text, {.pointPairs = false, .arithmetic = false});
    if (!display)
        return display;
    const std::vector<double> stations = alignment.FindInternalStations(*display);
    // Blank text is refused here even if the parser made a number of it.
    if (stations.empty() || text.trimmed().isEmpty())
        return Status::failure(CLoadStr(Text::StationNotOnAlignment).arg(text));
    if (stations.size() == 1)
        return stations.front();
    // Without a chooser, or when it returns nothing, the call fails instead of taking one of the
    // stations.
    if (const auto chosen = choose ? choose(*display, stations) : std::nullopt)
        return *chosen;
    return Status::failure(CLoadStr(Text::StationUnclear).arg(text));
}

QString getHUDInfo(const AlignmentTY& alignment)
{
    const CSurveyUtility& utility = GetUtility();
    return joinLines(
        {(CLoadStr(Text::HudAlignment) + alignment.name + u"  "_s + alignment.desc).trimmed(),
         CLoadStr(Text::HudStationFrom) + utility.formatStation(alignment.startStation()) +
             CLoadStr(Text::HudStationTo) + formatDisplayStation(alignment, alignment.endStation()),
         CLoadStr(Text::HudAlignmentLength) + utility.FormatLength(alignment.getCoordGeomLength())});
}

QString getHUDInfo(const AlignmentTY& alignment, const CoordGeomType& element)
{
    return joinLines({getHUDInfo(alignment), describe(element)});
}

QString getHUDInfo(const AlignmentTY& alignment, const ProfAlignTY& profile)
{
    return joinLines({getHUDInfo(alignment), CLoadStr(Text::HudVerticalAlignment) + profile.name});
}

QString getHUDInfo(const AlignmentTY& alignment, const CrossSectTY& section)
{
    return joinLines({getHUDInfo(alignment),
                      CLoadStr(Text::HudCrossSection) + formatDisplayStation(alignment, section.sta)});
}

// Unlike the other overloads, this one puts its own line on top, above the section's text.
QString getHUDInfo(const AlignmentTY& alignment, const CrossSectTY& section, const CrossSectSurfTY& surface)
{
    QString title = (CLoadStr(Text::HudSectionSurface) + surface.name + u"  "_s + surface.desc).trimmed();
    if (surface.state != StateType::None)
        title += QStringLiteral(" (%1)").arg(xmlText(surface.state));
    return joinLines({title, getHUDInfo(alignment, section)});
}

// Empty when nothing was turned and no spiral is of a foreign type; `CheckElements` relies on that
// to stay silent.
QString elementCheckReport(const AlignmentTY& alignment, std::span<const TangentCorrection> turned)
{
    QStringList paragraphs;
    QStringList lines;
    for (const TangentCorrection& correction : turned)
        lines.append(describe(alignment, correction));
    if (!lines.isEmpty())
        paragraphs << CLoadStr(Text::ElementsTurned).arg(alignment.name) << joinLines(lines);

    QStringList types;
    for (const CoordGeomType& element : alignment.geometry.elements()) {
        if (const SpiralTY* spiral = asForeignSpiral(element))
            types.append(spiral->spiType);
    }
    // Names each type once, in the order of first appearance, however many spirals have it.
    types.removeDuplicates();
    if (!types.isEmpty())
        paragraphs << CLoadStr(Text::SpiralsComputedAsClothoids).arg(alignment.name, types.join(u", "));
    return paragraphs.join(u"\n\n");
}
