#include "model/landxml/HeXml.h"

#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Angles.h"
#include "platform/landxml/PointType.h"
#include "platform/landxml/XmlValue.h"
#include "platform/landxml/XmlWriter.h"

#include <algorithm>

namespace {

constexpr double kFullCircle = 360.0;
constexpr double kAngleTolerance = 1e-12;

QString setupId(const CHexInstrumentSetup& setup)
{
    return u"TPSSetupID_%1"_s.arg(setup.id);
}

QString finiteText(double value)
{
    return xmlText(defined(value) ? value : 0.0);
}

double circleReading(double radians)
{
    const double degrees = toDegrees(radians);
    if (degrees >= kFullCircle - kAngleTolerance)
        return std::max(0.0, degrees - kFullCircle);
    return degrees < -kAngleTolerance ? degrees + kFullCircle : std::max(0.0, degrees);
}

void writeScanArea(XmlWriter& out, const CHexScan& scan)
{
    out.start(scan.scanArea.toLatin1());
    out.attribute("AngleResolutionHz", finiteText(scan.horizontalResolution));
    out.attribute("AngleResolutionV", finiteText(scan.verticalResolution));
    out.attribute("ScanMode", scan.scanMode);
    out.attribute("ScanRate", scan.scanRate);
    out.attribute("MinDistance", finiteText(scan.minDistance));
    out.attribute("MaxDistance", finiteText(scan.maxDistance));
    out.attribute("DistanceFilter", scan.distanceFilter ? u"Min_Max"_s : u"None"_s);
    for (const CHexScan::DefPoint& corner : scan.defPoints) {
        out.start("ScanDefPoints");
        out.attribute("horizAngle", xmlText(circleReading(corner.horizontal)));
        out.attribute("zenithAngle", xmlText(toDegrees(corner.zenith)));
        out.end();
    }
    out.end();
}

void writeIdentityTransformation(XmlWriter& out)
{
    out.start("Scan3DTransformation");
    for (const char* name : {"shiftdX", "shiftdY", "shiftdZ", "rotationX", "rotationY", "rotationZ"})
        out.attribute(name, u"0"_s);
    for (const char* name : {"scaleX", "scaleY", "scaleZ"})
        out.attribute(name, u"1"_s);
    out.end();
}

void writeLandXmlSetup(XmlWriter& out, const CHexInstrumentSetup& setup)
{
    out.start("InstrumentSetup");
    out.attribute("id", setupId(setup));
    out.attribute("stationName", setup.stationName);
    out.attribute("instrumentHeight", finiteText(setup.instrumentHeight));
    if (setup.orientationAzimuth)
        out.attribute("orientationAzimuth", finiteText(*setup.orientationAzimuth));
    out.start("InstrumentPoint");
    out.attribute("pntRef", setup.stationName);
    out.attribute("timeStamp", setup.timeStamp);
    if (setup.position.IsDefined())
        out.text(coordinateText(setup.position));
    out.end();
    out.end();
}

} // namespace

void CHexScan::SetScanArea(int code)
{
    scanArea =
        QStringList{u"ScanAreaRectangular"_s, u"ScanAreaFullDome"_s, u"ScanAreaPolygon"_s, u"ScanAreaHzV"_s}
            .value(code);
}

void CHexScan::SetScanMode(int code)
{
    scanMode = QStringList{u"Continuous"_s, u"StopNGo"_s}.value(code);
}

void CHexScan::SetScanRate(int code)
{
    scanRate = QStringList{u"Full"_s, u"Middle"_s, u"Low"_s, u"Adaptive"_s}.value(code, u"Invalid"_s);
}

void CHexScan::SetDocFileRef(const QString& path)
{
    docFileRef = fileNameOf(path).remove(u'"');
    if (const qsizetype stop = docFileRef.lastIndexOf(u'.'); stop > 0)
        docFileRef.truncate(stop);
}

void CHexScan::toXml(XmlWriter& out) const
{
    out.start("Scan");
    out.attribute("name", name);
    out.attribute("State", state);
    out.attribute("NumberPoints", u"1"_s);
    out.attribute("TimeCreated", timeCreated);
    out.attribute("TimeModified", timeModified);
    out.attribute("TimeStarted", timeCreated);
    out.attribute("TimeEnded", timeModified);
    out.attribute("PanoramaImage", u"0"_s);

    out.start("ScanDefinition");
    if (!scanArea.isEmpty())
        writeScanArea(out, *this);
    out.end();

    out.start("landxml:DocFileRef");
    out.attribute("name", docFileRef);
    out.attribute("location", u"Scans"_s);
    out.end();
    writeIdentityTransformation(out);
    out.end();
}

bool CHexSurvey::hasScans() const
{
    return std::ranges::any_of(setups, [](const CHexInstrumentSetup& setup) { return !setup.scans.empty(); });
}

void CHexSurvey::toXml(XmlWriter& out) const
{
    out.start("Survey");
    out.start("SurveyHeader");
    out.attribute("name", name);
    out.end();
    for (const CHexInstrumentSetup& setup : setups)
        writeLandXmlSetup(out, setup);
    out.end();
}

void CHexSurvey::WriteHeXMLSection(XmlWriter& out) const
{
    const QString heXml = u"http://xml.oxbarrow.example/schema/HeXML-1.5"_s;
    out.start("OxbarrowLandXML");
    out.attribute("xmlns", heXml);
    out.attribute("xsi:schemaLocation", u"%1 %1.xsd"_s.arg(heXml));
    out.attribute("xmlns:landxml", u"http://www.landxml.org/schema/LandXML-1.2"_s);
    out.start("Survey");
    out.attribute("name", name);
    for (const CHexInstrumentSetup& setup : setups) {
        out.start("InstrumentSetup");
        out.attribute("uniqueID", setupId(setup));
        out.attribute("tpsSetupMethod", setup.setupMethod);
        for (const CHexScan& scan : setup.scans)
            scan.toXml(out);
        out.end();
    }
    out.end();
    out.end();
}
