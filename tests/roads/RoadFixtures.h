/*
 * Builds the roads, points and designs that the tests work on, and turns designs from and into
 * LandXML. Alignments are either put together element by element or read from XML text, the latter
 * with profile, sections and template included. The builders return by value, so a test may change
 * its copy freely. The template design goes through the same reading helper as other XML and then
 * has its profile selected.
 */
#pragma once

#include "platform/landxml/CgPoint.h"
#include "roads/RoadDesign.h"
#include "roads/horizontal/CurveTY.h"
#include "roads/horizontal/LineTY.h"
#include "roads/horizontal/SpiralTY.h"
#include "support/Near.h"
#include "support/Testing.h"
#include "support/XmlText.h"

/// From `origin` and station 1000 due north: a line of 100, then to the right a spiral of 60, a curve of 80
/// with radius 200 and a spiral of 60.
inline AlignmentTY spiralRoad(Coord2 origin = {0, 0})
{
    // The elements meet at stations 1100, 1160 and 1240, and the road ends at 1300.
    AlignmentTY road;
    road.name = u"Main"_s;
    road.staStart = 1000;
    const LineTY line(withElevation(origin, kUndefined), {origin.north + 100, origin.east});
    SpiralTY in;
    CurveTY curve;
    SpiralTY out;
    // Each element takes its start point and direction from the end of the one before, so they
    // must be calculated in this order to join without a kink. With only an end radius given, the
    // spiral starts straight.
    in.CalcSpiral(line.getEnd().plan(), line.getDirEnd(), {.length = 60, .radiusEnd = 200});
    curve.CalcCurv(CurveMethod::RadiusLength,
                   {.start = in.getEnd().plan(), .dirStart = in.getDirEnd(), .radius = 200, .length = 80});
    out.CalcSpiral(curve.getEnd().plan(), curve.getDirEnd(), {.length = 60, .radiusStart = 200});
    road.geometry.append(line);
    road.geometry.append(in);
    road.geometry.append(curve);
    road.geometry.append(out);
    return road;
}

/// Straight lines from corner to corner.
inline AlignmentTY straightRoad(std::initializer_list<Coord3> corners, double startStation = 0)
{
    AlignmentTY road;
    road.staStart = startStation;
    // Stops one short of the last corner, since each line needs a pair: three corners give two
    // lines.
    for (auto corner = corners.begin(); corner + 1 != corners.end(); ++corner)
        road.geometry.append(LineTY(corner[0], corner[1]));
    return road;
}

/// Finds the points of a list, which must outlive the lookup.
inline PointLookup lookupIn(const std::vector<CgPoint>& points)
{
    // Returns a pointer into the caller's list, or null for an unknown name; of several points
    // with one name the first is found. Changing the list may invalidate a pointer already handed
    // out.
    return [&points](const QString& name) -> const CgPoint* {
        const auto found = std::ranges::find(points, name, &CgPoint::name);
        return found == points.end() ? nullptr : &*found;
    };
}

inline CgPoint namedPoint(const char* name, double north, double east,
                          PointGeometry geometry = PointGeometry::Point)
{
    return {{.north = north, .east = east, .name = QString::fromLatin1(name), .pointGeometry = geometry}};
}

/// The roads among the children of a root element.
inline RoadDesign readDesign(const QByteArray& xml)
{
    RoadDesign design;
    // Only direct children of the root are considered, and each one accepted adds to the same
    // design, so alignments and grade models end up together.
    for (const XmlElement& element : parseXml(xml).children) {
        if (RoadDesign::reads(element.name))
            design.read(element);
    }
    return design;
}

inline XmlWriter savedDesign(const RoadDesign& design)
{
    // Returns the writer itself, with the root element already closed.
    XmlWriter out;
    out.declaration();
    out.start("LandXML");
    design.writeAlignments(out);
    design.writeGradeModels(out);
    out.end();
    return out;
}

/// 500 due north with a crest (PVIs 0/100, 200/106 with a parabola of 100, 400/102), one surveyed section,
/// and a template of a 3.5 lane at -2 % and a 1.5 shoulder at -4 % on both sides.
inline RoadDesign templateDesign()
{
    // The shoulder is listed first but lies outside the lane, as the lower priority number comes
    // nearer the centre line. The lane gives only start values, which hold along its whole range.
    // The same text serves both sides, so they begin as mirror images.
    const QByteArray zones = R"(
        <Zone name='Shoulder' priority='2000' staStart='0' staEnd='500' startWidth='1.5' endWidth='1.5'
              startVertValue='-4' startVertType='slope' endVertValue='-4' endVertType='slope'>
          <ZoneCutFill staStart='0' staEnd='300' cutSlope='2' fillSlope='3'/></Zone>
        <Zone name='Lane' priority='1000' staStart='0' staEnd='500' startWidth='3.5' startVertValue='-2'
              startVertType='slope'/>)";
    RoadDesign design = readDesign(R"(<LandXML><Alignments name='Roads'><Alignment name='Main' staStart='0'>
        <CoordGeom><Line><Start>0 0</Start><End>500 0</End></Line></CoordGeom>
        <Profile><ProfSurf name='Ground'><PntList2D>0 99 400 101</PntList2D></ProfSurf>
          <ProfAlign name='Design'><PVI>0 100</PVI><ParaCurve length='100'>200 106</ParaCurve><PVI>400 102</PVI>
          </ProfAlign></Profile>
        <CrossSects><CrossSect sta='123.4567'>
          <CrossSectSurf name='Ground' desc='2024'><PntList2D>-4 100 0 101 4 103</PntList2D></CrossSectSurf>
        </CrossSect></CrossSects>
        <Superelevation staStart='100' staEnd='180'><FullSuperSta>140</FullSuperSta><FullSuperelev>5</FullSuperelev>
        </Superelevation></Alignment></Alignments>
        <GradeModel><GradeSurface name='Standard' alignmentRef='Main'><Zones side='left'>)" +
                                   zones + "</Zones><Zones side='right'>" + zones +
                                   "</Zones></GradeSurface></GradeModel></LandXML>");
    // Elevations come from the selected profile, so without this step sections would not follow
    // the crest.
    design.FindAlignment(u"Main"_s)->SelectFirstProfAlign();
    return design;
}

inline GradeSurfaceTY& standardTemplate(RoadDesign& design)
{
    // Gives a reference into the design, so that changes a test makes to the template show in the
    // next section built.
    return design.gradeModels.front().surfaces.at(u"Standard"_s);
}
