#pragma once

#include "exchange/reports/CExportReportBase.h"

/// The survey report: the project's GNSS work as the journal recorded it, line by line: the project and its
/// coordinate system with its datum, projection and ellipsoid parameters, the reference stations, the
/// antenna, the site localisation, and every measured and adjusted point with its quality figures.
class CExportGnssReport : public CExportReportBase {
public:
    CExportGnssReport() { Reset(); }

    /// Reads the open project's journal through the report and writes the page.
    Status Export(const QString& path, const QString& title) override;
    /// Adds what one journal line gives.
    void BuildGnssReport(const QString& line);
    /// Adds what a whole journal gives, as the report of the day's end: a point that the journal deletes
    /// later leaves it, and of the localisations only the one in force is shown.
    void BuildGnssReport(const QStringList& journal);
    void Reset();

private:
    void projectInformation(const QStringList& fields);
    void distanceUnit(const QStringList& fields);
    void coordinateSystemSections();
    void antennaHeight(const QStringList& fields);
    void referencePosition(const QStringList& fields);
    void statisticsNote(const QString& body);
    void antennaNote(const QString& body);
    void transformationNote(const QString& body, const QString& method,
                            std::initializer_list<std::pair<const char*, const char*>> labels);
    void scaleNote(const QString& body);
    void epoch(const QStringList& fields);
    void storedPoint(const QStringList& fields);
    void adjustedPoint(const QStringList& fields);
    void referenceBlock();
    static QString collapsedBlanks(QString text);

    QString m_antennaHeight;
    QString m_unit;
    QString m_epochs;
    QString m_solution;
    QString m_minSatellites;
    QString m_startLine;
    QString m_rmsNorthLine;
    QString m_rmsEastLine;
    QString m_rmsElevLine;
    QString m_pdopLine;
    QString m_hdopLine;
    QString m_vdopLine;
    QString m_mountPoint;
    QString m_shownMountPoint;
    QString m_refId;
    QString m_refHeight;
    QString m_refLat;
    QString m_refLon;
    QString m_refFormat;
    QString m_antennaKind;
    QString m_antennaId;
    QString m_shownAntennaId;
    QString m_l1;
    QString m_l2;
    bool m_epochSeen = false;
    bool m_jobSeen = false;
    bool m_modeSeen = false;
    bool m_systemWritten = false;
    bool m_adjustedHeading = false;
    bool m_measuredHeading = false;
};
