#pragma once

// A road in US survey feet written by hand as a surveyor's design file: from N 752450, E 2560250 at
// azimuth 60 and station 10+00, a line of 200, a clothoid of 100 into a right-hand arc of radius 500 and
// length 150, a clothoid of 100 out of it and a line of 200, 750 in all. The continuous station 1400 is
// 14+00 back and 15+00 ahead, so the stations 14+00 to 15+00 are not on it. Its profile FG runs by
// continuous station from 1890 at 1000 through 1896 at 1300, under a vertical curve of 200, to 1887 at 1750.
//
// Worked out apart with a numerical integration of the clothoids: at 12+50, 10 right, the road lies at
// N 752565.8551, E 2560471.4939 and at 18+00 (continuous 1700), 20 left, at N 752666.6645, E 2560904.5462.

inline constexpr char kMainStreetRoad[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2" date="2026-12-31" time="08:00:00">
  <Units><Imperial linearUnit="USSurveyFoot" areaUnit="squareFoot" volumeUnit="cubicYard" angularUnit="decimal degrees" directionUnit="decimal degrees"/></Units>
  <Alignments name="Roads">
    <Alignment name="MainSt" length="750" staStart="1000">
      <CoordGeom>
        <Line staStart="1000"><Start>752450.000000 2560250.000000</Start><End>752550.000000 2560423.205081</End></Line>
        <Spiral length="100" radiusStart="INF" radiusEnd="500" rot="cw" spiType="clothoid"><Start>752550.000000 2560423.205081</Start><PI>752583.350810 2560480.970379</PI><End>752597.065333 2560511.386535</End></Spiral>
        <Curve rot="cw" radius="500" length="150"><Start>752597.065333 2560511.386535</Start><Center>752141.257537 2560716.908439</Center><End>752637.443232 2560655.266279</End><PI>752628.126931 2560580.275146</PI></Curve>
        <Spiral length="100" radiusStart="500" radiusEnd="INF" rot="cw" spiType="clothoid"><Start>752637.443232 2560655.266279</Start><PI>752641.556627 2560688.376862</PI><End>752643.130558 2560755.059910</End></Spiral>
        <Line><Start>752643.130558 2560755.059910</Start><End>752647.849875 2560955.004223</End></Line>
      </CoordGeom>
      <StaEquation staInternal="1400" staBack="1400" staAhead="1500" desc="gap"/>
      <Profile name="MainSt">
        <ProfAlign name="FG">
          <PVI>1000 1890</PVI>
          <ParaCurve length="200">1300 1896</ParaCurve>
          <PVI>1750 1887</PVI>
        </ProfAlign>
      </Profile>
    </Alignment>
  </Alignments>
</LandXML>
)";
