#pragma once

#include "platform/geometry/Coord.h"

#include <QString>

#include <optional>
#include <vector>

class XmlWriter;

// HeXML extends LandXML by, among other things, laser scans. The journal's export run fills a CHexSurvey
// before every LandXML export; the reader collects CHexPoints.

/// One scan of a setup.
struct CHexScan {
    /// A corner of the scanned area, in radians.
    struct DefPoint {
        double horizontal = 0;
        double zenith = 0;
    };

    QString name;
    QString state;
    QString timeCreated;
    QString timeModified;
    QString scanArea; ///< These four are set from the journal's codes and path by the functions below.
    QString scanMode;
    QString scanRate;
    QString docFileRef;
    double horizontalResolution = 0;
    double verticalResolution = 0;
    bool distanceFilter = false;
    double minDistance = 0; ///< A distance that is not a finite number is written as 0.
    double maxDistance = 0;
    std::vector<DefPoint> defPoints;

    /// 0 rectangular, 1 full dome, 2 polygon, 3 by angles. With any other code no area is written.
    void SetScanArea(int code);
    /// 0 continuous, 1 stop and go.
    void SetScanMode(int code);
    /// 0 full, 1 middle, 2 low, 3 adaptive.
    void SetScanRate(int code);
    /// Keeps the file's name without folders, quotes and extension.
    void SetDocFileRef(const QString& path);
    void AddDefPoint(double horizontal, double zenith) { defPoints.push_back({horizontal, zenith}); }

    void toXml(XmlWriter& out) const;
};

/// One station setup and the scans made from it.
struct CHexInstrumentSetup {
    int id = 0;
    QString stationName;
    QString timeStamp;
    Coord3 position;
    double instrumentHeight = 0;
    std::optional<double> orientationAzimuth; ///< Degrees.
    QString setupMethod;                      ///< "setOrientation" or "knownBacksight".
    std::vector<CHexScan> scans;
};

struct CHexSurvey {
    QString name;
    std::vector<CHexInstrumentSetup> setups;

    /// A survey without any scan is not written.
    [[nodiscard]] bool hasScans() const;
    /// The LandXML "Survey" element.
    void toXml(XmlWriter& out) const;
    /// The nested HeXML document with the scans.
    void WriteHeXMLSection(XmlWriter& out) const;
};

/// A point of a HeXML file, in the file's own words.
struct CHexPoint {
    QString uniqueID;
    QString code;
    QString northing;
    QString easting;
    QString hghthO; ///< Orthometric height.
    QString hghtE;  ///< Ellipsoidal height.
};
