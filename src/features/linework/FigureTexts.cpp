/*
 * Puts a figure into words: its name, the report on one of its segments, the questions asked
 * before something is removed, and its Chain element. A report starts with the lines of the
 * segment, straight or arc, and goes on with one block about the whole: the area of a closed
 * figure, the measures of a circle, or the total lengths. Wording comes from the text catalogue
 * and numbers are formatted by the survey utility. Figures that stand for a drawing's line get
 * texts without point ids, so each block that names points looks at the figure's kind first.
 */
#include "features/linework/FigureTexts.h"

#include "features/linework/FigureMeasures.h"
#include "features/linework/texts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "platform/landxml/Attribute.h"
#include "platform/landxml/XmlWriter.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/units/CSurveyUtility.h"

#include <numbers>

namespace {

// The grade divides by the horizontal length; at or below this run the line is called vertical
// instead.
constexpr double kShortestGradeRun = 0.001;
// From this size on, the area is given in hectares or acres only.
constexpr double kLargestAreaInSquares = 1e9;

// An empty code is looked up too; the entry found for it supplies the description that
// figureCodeText shows.
const FeatureControl& featureOf(const FigInfo& figure)
{
    return AutomapCollectionTY::instance().FindFeat(figure.code);
}

// A name that only repeats the code text, in whatever case, does not count: "ep" for the code "EP"
// is no name of its own.
bool hasOwnName(const FigInfo& figure)
{
    return !figure.name.isEmpty() && figure.name.compare(figureCodeText(figure), Qt::CaseInsensitive) != 0;
}

// The result refers into `figure` and must not outlive it. `node` has to be a position in the
// chain, as it is not checked.
const QString& idOf(const FigInfo& figure, std::size_t node)
{
    return figure.nodes[node].point.name;
}

QString lengthLine(TextId text, double length)
{
    return CLoadStr(text).arg(GetUtility().FormatLength(length));
}

// Positive when the segment climbs from its start: 100.0 to 102.5 gives 2.5. Nothing unless both
// ends have an elevation, so that the report leaves the line out rather than show a false
// difference.
std::optional<double> riseOf(const StationCalc& shape)
{
    const bool known = defined(shape.start().elev) && defined(shape.end().elev);
    return known ? std::optional(shape.end().elev - shape.start().elev) : std::nullopt;
}

// `arc` must come from InitStationCalc for the same `node`; that is what ensures the middle and
// end nodes read here.
QStringList arcLines(const FigInfo& figure, std::size_t node, const StationCalc& arc)
{
    QStringList lines{CLoadStr(arc.turn() == Turn::Clockwise ? Text::FigureArcRight : Text::FigureArcLeft)};
    const TextId points =
        isArcCentre(figure.nodes[node + 1].type) ? Text::FigureArcAboutCentre : Text::FigureArcThroughPoint;
    if (figure.kind == kDrawingFigureKind)
        lines << CLoadStr(Text::FigureArcOfDrawing);
    else
        lines << CLoadStr(points).arg(idOf(figure, node), idOf(figure, node + 1), idOf(figure, node + 2));
    lines << lengthLine(Text::FigureArcLength, arc.length()) << lengthLine(Text::FigureRadius, arc.radius());
    if (const auto rise = riseOf(arc))
        lines << lengthLine(Text::FigureRise, *rise);
    return lines;
}

// `line` must come from InitStationCalc for the same `node`; it exists only with an end node,
// which is dereferenced here without a test.
QStringList straightLines(const FigInfo& figure, std::size_t node, const StationCalc& line)
{
    const CSurveyUtility& units = GetUtility();
    QStringList lines;
    if (figure.kind == kDrawingFigureKind)
        lines << CLoadStr(Text::FigureLineOfDrawing);
    else
        lines << CLoadStr(Text::FigureLineBetween)
                     .arg(idOf(figure, node), idOf(figure, *GetSegmentEndNode(figure, node)));
    lines << CLoadStr(Text::FigureLineMeasures)
                 .arg(units.FormatLength(line.length()), units.formatAzimuth(line.directionAt(0.0)));
    if (const auto rise = riseOf(line)) {
        // Rise over horizontal length, in percent: 1.5 over 30 gives 5.0%, and a falling line
        // gives a negative grade.
        const QString grade = line.length() > kShortestGradeRun
                                  ? formatFixed(*rise / line.length() * 100.0, 1) + u'%'
                                  : CLoadStr(Text::FigureGradeVertical);
        lines << CLoadStr(Text::FigureSlopeMeasures)
                     .arg(units.FormatLength(line.slopeLength()), grade, units.FormatLength(*rise));
    }
    return lines;
}

QStringList areaLines(const AreaResult& enclosed)
{
    const CSurveyUtility& units = GetUtility();
    // Metre projects get hectares; every other length unit gets acres.
    const UnitArea land = units.project.length == UnitLength::Metre ? UnitArea::Hectare : UnitArea::Acre;
    QStringList lines;
    if (enclosed.area < kLargestAreaInSquares)
        lines << CLoadStr(Text::FigureArea).arg(units.FormatArea(enclosed.area));
    // The same text as above with the area converted from project units, so a figure below the
    // limit shows its area twice, in two units.
    lines << CLoadStr(Text::FigureArea).arg(units.FormatArea(enclosed.area, UnitArea::Project, land));
    return lines << lengthLine(Text::FigurePerimeter, enclosed.perimeter);
}

/// A drawing's circle, from its centre at `centre` through the next node.
QStringList circleLines(const FigInfo& figure, std::size_t centre)
{
    const CSurveyUtility& units = GetUtility();
    const Pnt& at = figure.nodes[centre].point;
    // isCircleCentre must have held for `centre`, as it ensures the next node. A radius of 10
    // gives a circumference of 62.83 and an area of 314.16.
    const double radius = dist(at, figure.nodes[centre + 1].point);
    return {CLoadStr(Text::FigureCircleCentre)
                .arg(units.FormatLength(at.north), units.FormatLength(at.east),
                     defined(at.elev) ? units.FormatLength(at.elev) : QString()),
            lengthLine(Text::FigureRadius, radius),
            lengthLine(Text::FigureCircumference, 2.0 * std::numbers::pi * radius),
            CLoadStr(Text::FigureArea).arg(units.FormatArea(std::numbers::pi * radius * radius))};
}

// Reads the first and last node, so the figure must not be empty; BuildSegmentReport gets here
// only after it has found a segment.
QStringList totalLines(const FigInfo& figure)
{
    // The text has to suit the figure's kind: a drawing's text has one place, for the length, the
    // others have three.
    const auto total = [&](TextId text, LengthKind kind) {
        const QString length = GetUtility().FormatLength(GetFigureLength(figure, kind));
        // A drawing's line has no points to name its ends.
        if (figure.kind == kDrawingFigureKind)
            return CLoadStr(text).arg(length);
        return CLoadStr(text).arg(idOf(figure, 0), figure.nodes.back().point.name, length);
    };
    const bool drawing = figure.kind == kDrawingFigureKind;
    return {total(drawing ? Text::FigureDrawingTotalLength : Text::FigureTotalLength, LengthKind::Horizontal),
            total(drawing ? Text::FigureDrawingTotalSlopeLength : Text::FigureTotalSlopeLength,
                  LengthKind::Slope)};
}

// A Chain never carries an empty code: both an empty text and one that stands for "no code" become
// the same word.
QString chainText(const QString& text)
{
    return text.isEmpty() || AutomapCollectionTY::isNoCodeText(text) ? u"NODESC"_s : text;
}

QString chainReference(const Pnt& point)
{
    if (!ProgramSettings::instance().prefixCode)
        return point.name;
    // The code is the one in the point store. Point 12 stored with code EP is written as "EP12"; a
    // point that is not in the store, or has no code there, as "NODESC12".
    const CgPoint* stored = PointStoreBase::instance().GetPoint(point.name);
    return chainText(stored ? stored->code : QString()) + point.name;
}

} // namespace

bool isCircleCentre(const FigInfo& figure, std::size_t node)
{
    return node + 1 < figure.nodes.size() && figure.nodes[node].entity == FigureEntityKind::Circle;
}

QString figureCodeText(const FigInfo& figure)
{
    return figure.code.isEmpty() ? featureOf(figure).description : figure.code;
}

QString GetFigureName(const FigInfo& figure)
{
    const QString label = figureCodeText(figure) + u':' + QString::number(figure.codeIndex);
    // hasOwnName keeps a name equal to the library's text from being shown twice.
    return figure.code.isEmpty() && hasOwnName(figure) ? label + u' ' + figure.name : label;
}

QString BuildSegmentReport(const FigInfo& figure, std::size_t node)
{
    const std::optional<StationCalc> shape = InitStationCalc(figure, node);
    if (!shape)
        return {};
    const QStringList segment =
        shape->isArc() ? arcLines(figure, node, *shape) : straightLines(figure, node, *shape);
    const std::optional<AreaResult> enclosed = ComputeArea(figure);
    // Tested before the circle, so a closed figure shows its area whichever node was given.
    if (enclosed)
        return (segment + areaLines(*enclosed)).join(u"\r\n");
    if (isCircleCentre(figure, node))
        return (segment + circleLines(figure, node)).join(u"\r\n");
    return (segment + totalLines(figure)).join(u"\r\n");
}

QString deleteFigureQuestion(const FigInfo& figure)
{
    // Without this the texts below would read a first node that does not exist, and the unsigned
    // size less one would wrap.
    if (figure.nodes.empty())
        return CLoadStr(Text::FigureDeleteEmptyQuestion);
    return CLoadStr(Text::FigureDeleteQuestion)
        .arg(idOf(figure, 0), figure.nodes.back().point.name, QString::number(figure.nodes.size() - 1));
}

QString removeSegmentQuestion(const FigInfo& figure, std::size_t node)
{
    // An arc that has no end yet has no end node either; the question then runs from its start to
    // its middle node.
    const std::size_t end = GetSegmentEndNode(figure, node).value_or(node + 1);
    // Only an arc through a point names its middle node; an arc about a centre is described by its
    // two ends alone.
    const bool throughPoint = end > node + 1 && !isArcCentre(figure.nodes[node + 1].type);
    const QString segment =
        throughPoint ? CLoadStr(Text::FigureArcThroughPoint)
                           .arg(idOf(figure, node), idOf(figure, node + 1), idOf(figure, end))
                     : CLoadStr(Text::FigureSegmentBetween).arg(idOf(figure, node), idOf(figure, end));
    const QString heading = CLoadStr(Text::FigureHeading)
                                .arg(figureCodeText(figure), QString::number(figure.codeIndex), figure.name);
    return QStringList{CLoadStr(Text::FigureRemoveSegmentQuestion), heading, segment}.join(u'\n');
}

void writeChain(XmlWriter& xml, const FigInfo& figure)
{
    const bool coded = !figure.code.isEmpty();
    const QString code = chainText(figureCodeText(figure));

    xml.start("Chain");
    // The name of a chain without a code ends in a blank; that is part of the format.
    xml.attribute("name", code + QString::number(figure.codeIndex) + (coded ? QString() : u" "_s));
    // A coded figure writes any name it has, even one that repeats the code; without a code the
    // name has to differ from the library's text.
    if (coded ? !figure.name.isEmpty() : hasOwnName(figure))
        xml.attribute("desc", chainText(figure.name));
    xml.attribute("code", code);
    writeAttribute(xml, "DTMAttribute",
                   featureOf(figure).excludedFromSurface ? DtmAttribute::Feature : DtmAttribute::Ground);
    // The element's text lists the points in chain order, separated by blanks, arc centres
    // included. It follows the attributes, which belong to the start tag.
    QStringList references;
    for (const FigureNode& node : figure.nodes)
        references << chainReference(node.point);
    xml.text(references.join(u' '));
    xml.end();
}
