/*
 * Turns the raw journal into a text report of the job, its coordinate system, the reference
 * stations and the measured and adjusted points. A first pass over the journal finds deletions and
 * the localisation in force; a second hands the remaining records, one by one, to a handler for
 * their code. Some handlers write lines at once, while others only keep values for a later record,
 * so the report depends on journal order: unit, antenna, statistics and epoch must come before the
 * point they describe. Flags remember which headings and sections are already written.
 */
#include "exchange/reports/CExportGnssReport.h"

#include "coord/CGPSPosition.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/engine/GeoidModel.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "ui/units/CSurveyUtility.h"

#include <QHash>

namespace {

// Column widths in characters: the label of a single-value line, the label and the value in the
// two-column point block, and the label of a DOP value.
constexpr int kLabel = 26;
constexpr int kPointLabel = 16;
constexpr int kPointValue = 20;
constexpr int kDopLabel = 8;

QString pad(const QString& text, int width)
{
    return CExportReportBase::PadRight(text, u" "_s, width);
}

/// Field `n` of a record when it carries `code`, without the code and a line end; empty otherwise.
QString field(const QStringList& fields, int n, QStringView code)
{
    if (n >= fields.size())
        return {};
    QString text = fields[n];
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (!code.isEmpty() && !text.startsWith(code))
        return {};
    // Codes are two characters long, so "LA45.5" read with the code "LA" gives "45.5". With an
    // empty code nothing is compared, but two characters are still cut off.
    return text.mid(2);
}

/// A point id: its field without a check of the code.
QString idField(const QStringList& fields, int n)
{
    return field(fields, n, {});
}

/// The key=value pairs of a note's body, in order; a pair without "=" has no key.
QList<std::pair<QString, QString>> pairs(const QString& body)
{
    QList<std::pair<QString, QString>> result;
    // Commas and line feeds both separate pairs, and empty pieces are dropped: "Obs=5,,SVMin=9"
    // gives two pairs. Only the first "=" splits, so a value may itself contain one.
    for (const QStringView piece : QStringView(body).tokenize(u',')) {
        for (const QStringView token : piece.tokenize(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype equals = token.indexOf(u'=');
            result.push_back(
                equals < 0 ? std::pair(QString(), token.toString())
                           : std::pair(token.left(equals).toString(), token.mid(equals + 1).toString()));
        }
    }
    return result;
}

// Shows a number with four decimals, "12.5" as "12.5000". Text that is not a number, an empty one
// included, is returned as it is.
QString number4(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? QString::asprintf("%.4f", value) : text;
}

} // namespace

// Clears the lines and every value carried between records, so that the next report does not start
// with the unit, antenna or mount point of the last.
void CExportGnssReport::Reset()
{
    ClearLines();
    for (QString* text : {&m_antennaHeight,
                          &m_unit,
                          &m_epochs,
                          &m_solution,
                          &m_minSatellites,
                          &m_startLine,
                          &m_rmsNorthLine,
                          &m_rmsEastLine,
                          &m_rmsElevLine,
                          &m_pdopLine,
                          &m_hdopLine,
                          &m_vdopLine,
                          &m_mountPoint,
                          &m_shownMountPoint,
                          &m_refId,
                          &m_refHeight,
                          &m_refLat,
                          &m_refLon,
                          &m_refFormat,
                          &m_antennaKind,
                          &m_antennaId,
                          &m_shownAntennaId,
                          &m_l1,
                          &m_l2})
        text->clear();
    m_epochSeen = m_jobSeen = m_modeSeen = m_systemWritten = m_adjustedHeading = m_measuredHeading = false;
}

Status CExportGnssReport::Export(const QString& path, const QString& title)
{
    setTitle(title);
    // Without a journal the report is written with its title and no records. A journal that cannot
    // be read ends the export before the report file is touched.
    if (CTDSRaw* journal = CTDSRaw::find()) {
        const Result<RawFile::Contents> contents = journal->ReadAll();
        if (!contents)
            return contents.status();
        BuildGnssReport(contents->lines);
    }
    const Status written = WriteReportFile(path);
    // Runs whether or not the write succeeded; the status was taken beforehand.
    Reset();
    return written;
}

// Whether a record belongs in the report can depend on a later one, hence two passes. For a point
// stored at index 4, deleted at 9 and stored again at 12, the record at 4 is left out and the one
// at 12 is kept.
void CExportGnssReport::BuildGnssReport(const QStringList& journal)
{
    // "Transformation not applied" counts as a method too: it adds nothing to the report itself,
    // but as the last such note it keeps out the earlier localisations.
    const auto isMethodNote = [](const QString& line) {
        return line.startsWith(u"--  Similarity: "_s, Qt::CaseInsensitive) ||
               line.startsWith(u"--  Helmert: "_s, Qt::CaseInsensitive) ||
               line.startsWith(u"--  Transformation not applied"_s, Qt::CaseInsensitive);
    };
    QHash<QString, qsizetype> lastDeletion;
    qsizetype inForce = -1;
    for (qsizetype i = 0; i < journal.size(); ++i) {
        const QString& line = journal[i];
        // A later deletion of the same id overwrites the index, so the last one counts. Ids are
        // trimmed here and in the lookup below, so that blanks around them do not prevent a match.
        if (line.startsWith(u"DP,"_s))
            lastDeletion[idField(line.split(u','), 1).trimmed()] = i;
        else if (isMethodNote(line))
            inForce = i;
    }
    bool replaced = false; // within a localisation that a later one replaced
    for (qsizetype i = 0; i < journal.size(); ++i) {
        const QString& line = journal[i];
        // The flag holds until the next method note, so the scale note that follows a method
        // shares its fate. With methods at 10 and 50, the one at 10 and a scale at 11 are skipped,
        // while those from 50 on are written.
        if (isMethodNote(line))
            replaced = i < inForce;
        if (replaced && (isMethodNote(line) || line.startsWith(u"--  Scale: "_s, Qt::CaseInsensitive)))
            continue;
        const QStringView code = QStringView(line).left(3);
        // A point that was never deleted gives -1, which is below every index, so its record
        // stays.
        if ((code == u"GS," || code == u"GK," || code == u"AP,") &&
            lastDeletion.value(idField(line.split(u','), 1).trimmed(), -1) > i)
            continue;
        BuildGnssReport(line);
    }
}

// Passes one record to its handler. Records with a code not listed here are ignored.
void CExportGnssReport::BuildGnssReport(const QString& line)
{
    // Only the records that the report reads are split into their fields.
    const QStringView head = QStringView(line).left(line.indexOf(u','));
    static const QStringList kRead{u"JB"_s, u"MO"_s, u"AH"_s, u"BP"_s, u"EP"_s, u"GS"_s, u"GK"_s, u"AP"_s};
    // Notes are told apart by their opening words and are not split here, because the commas in
    // their body separate key=value pairs.
    const bool note = line.startsWith(u"--"_s);
    if (!note && !kRead.contains(head))
        return;
    const QStringList fields = note ? QStringList() : line.split(u',');
    const QString code = note ? u"--"_s : fields.value(0);
    const auto startsWith = [&line](const QString& prefix) {
        return line.startsWith(prefix, Qt::CaseInsensitive);
    };
    // Only the first JB record is written; later ones match no other branch and add nothing.
    if (code == u"JB"_s && !m_jobSeen) {
        m_jobSeen = true;
        projectInformation(fields);
    } else if (code == u"MO"_s) {
        distanceUnit(fields);
    } else if (code == u"AH"_s) {
        antennaHeight(fields);
    } else if (code == u"BP"_s) {
        referencePosition(fields);
    } else if (code == u"--"_s) {
        QString body = line;
        // Without this the last value of the note would carry the line end into the report.
        while (body.endsWith(u'\n') || body.endsWith(u'\r'))
            body.chop(1);
        // The number given to mid() is the length of the prefix tested just before, here 22
        // characters. The two must change together, or the first key is cut wrongly and no longer
        // recognised.
        if (startsWith(u"--GNSS Statistics RT: "_s))
            statisticsNote(body.mid(22));
        else if (startsWith(u"--Antenna: "_s))
            antennaNote(body.mid(11));
        else if (startsWith(u"--  Similarity: "_s))
            transformationNote(body.mid(16), u"Similarity"_s,
                               {{"OriginX", "Origin X:"},
                                {"OriginY", "Origin Y:"},
                                {"TransX", "Trans X:"},
                                {"TransY", "Trans Y:"},
                                {"Rotation", "Rotation:"},
                                {"Scale", "Scale:"},
                                {"TransZ", "Trans Z:"},
                                {"SlopeX", "Slope X:"},
                                {"SlopeY", "Slope Y:"}});
        else if (startsWith(u"--  Helmert: "_s))
            transformationNote(body.mid(13), u"Helmert"_s,
                               {{"Tx", "Tx:"},
                                {"Ty", "Ty:"},
                                {"Tz", "Tz:"},
                                {"Rx", "Rx:"},
                                {"Ry", "Ry:"},
                                {"Rz", "Rz:"},
                                {"Scale", "Scale:"}});
        else if (startsWith(u"--  Scale: "_s))
            scaleNote(body.mid(11));
    } else if (code == u"EP"_s) {
        epoch(fields);
    } else if (code == u"GS"_s || code == u"GK"_s) {
        storedPoint(fields);
    } else if (code == u"AP"_s) {
        adjustedPoint(fields);
    }
}

// Name, date and time come from the record, but the horizontal and vertical systems are those the
// job has when the report is made.
void CExportGnssReport::projectInformation(const QStringList& fields)
{
    AddLine(heading(u"--Project Information"_s));
    AddLine({});
    AddLine(labelled(u"Project Name:"_s, idField(fields, 1), kLabel));
    AddLine(labelled(u"Creation Date:"_s, idField(fields, 2), kLabel));
    AddLine(labelled(u"Creation Time:"_s, idField(fields, 3), kLabel));
    AddLine(labelled(u"Horizontal System:"_s, CGPSPosition::jobCoordSysName(), kLabel));
    AddLine(labelled(u"Vertical System:"_s, FormatGeoidLabel(CGPSPosition::jobGeoid()), kLabel));
}

void CExportGnssReport::distanceUnit(const QStringList& fields)
{
    bool ok = false;
    // 0 is feet, 2 is US feet and any other number metres. A missing or unreadable unit counts as
    // 0, hence feet.
    const int unit = field(fields, 2, u"UN").toInt(&ok);
    const int code = ok ? unit : 0;
    const QString name = code == 0 ? u"Feet"_s : code == 2 ? u"Feet US"_s : u"Meters"_s;
    // Every MO record sets the unit for the values that follow, although the "Distance Unit:" line
    // is written only for the first.
    m_unit = code == 0 || code == 2 ? u"ft"_s : u"m"_s;
    if (!m_modeSeen) {
        m_modeSeen = true;
        AddLine(labelled(u"Distance Unit:"_s, name, kLabel));
    }
    // The sections appear once, and only after the job's own block. An MO record that comes before
    // the JB record leaves them to the next MO record.
    if (m_jobSeen && m_modeSeen && !m_systemWritten) {
        m_systemWritten = true;
        coordinateSystemSections();
    }
}

void CExportGnssReport::coordinateSystemSections()
{
    const CGeoCoordSys system(CGPSPosition::jobCoordSysName());
    const struct {
        const char16_t* heading;
        QList<CGeocsField> fields;
    } sections[] = {{u"--Datum Parameters", system.ListDatumParams()},
                    {u"--Projection Parameters", system.ListProjectionParams()},
                    {u"--Ellipsoid Parameters", system.ListEllipsoidParams()}};
    for (const auto& section : sections) {
        AddLine({});
        AddLine(heading(QString::fromUtf16(section.heading)));
        AddLine({});
        // Only the part of a label before the first "|" is shown, so "A|B" becomes "A:".
        for (const CGeocsField& parameter : section.fields)
            AddLine(labelled(parameter.label.section(u'|', 0, 0) + u':', parameter.FormatValue(), kLabel));
    }
}

// Writes nothing itself: the height is kept for the reference and point blocks that follow. A
// value that cannot be read becomes "0.000".
void CExportGnssReport::antennaHeight(const QStringList& fields)
{
    bool ok = false;
    const double height = field(fields, 2, u"MA").toDouble(&ok);
    m_antennaHeight = QString::asprintf("%0.3f", ok ? height : 0.0);
}

void CExportGnssReport::referencePosition(const QStringList& fields)
{
    const CSurveyUtility& utility = GetUtility();
    // Angles arrive in decimal degrees and are shown in the user's format. Text that is not a
    // number is shown as it stands, so an absent field stays empty.
    const auto angle = [&](const QString& text, UnitAngle unit) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? utility.FormatAngle(value, {.from = UnitAngle::Degrees, .to = unit}) : text;
    };
    AddLine({});
    AddLine(heading(u"--Reference Information"_s));
    AddLine({});
    AddLine(labelled(u"Reference ID:"_s, idField(fields, 1), kLabel));
    AddLine(labelled(u"Latitude:"_s, angle(field(fields, 2, u"LA"), UnitAngle::Latitude), kLabel));
    AddLine(labelled(u"Longitude:"_s, angle(field(fields, 3, u"LN"), UnitAngle::Longitude), kLabel));
    AddLine(labelled(u"Ellipsoid Height:"_s, field(fields, 4, u"HT") + m_unit, kLabel));
    AddLine(labelled(u"Antenna Height:"_s, m_antennaHeight + m_unit, kLabel));
    AddLine(labelled(u"Antenna NGS_ID:"_s, m_antennaId, kLabel));
    // The next stored point is then the reference itself: until an epoch record arrives,
    // storedPoint() writes bare coordinates under this block instead of a measured point.
    m_epochSeen = false;
}

// Writes the reference as the statistics note gave it. The values are shown as text, with no
// conversion and no unit added.
void CExportGnssReport::referenceBlock()
{
    AddLine({});
    AddLine(heading(u"--Reference Information"_s));
    AddLine({});
    AddLine(labelled(u"Reference ID:"_s, m_refId, kLabel));
    AddLine(labelled(u"Mount Point:"_s, m_mountPoint, kLabel));
    AddLine(labelled(u"Reference Format:"_s, m_refFormat, kLabel));
    AddLine(labelled(u"Latitude:"_s, m_refLat, kLabel));
    AddLine(labelled(u"Longitude:"_s, m_refLon, kLabel));
    AddLine(labelled(u"Ellipsoid Height:"_s, m_refHeight, kLabel));
}

// Keeps the values for the next measured point. PDOP comes from here, whereas HDOP and VDOP come
// from the epoch record.
void CExportGnssReport::statisticsNote(const QString& body)
{
    for (const auto& [key, value] : pairs(body)) {
        if (key == u"Obs"_s)
            m_epochs = value;
        else if (key == u"Solution"_s)
            m_solution = value;
        else if (key == u"PDOPMax"_s)
            m_pdopLine =
                pad(u"PDOP:"_s, kDopLabel) + QString::asprintf("%0.2f", CSurveyUtility::ParseNumber(value));
        else if (key == u"SVMin"_s)
            m_minSatellites =
                QString::asprintf("%-20d", static_cast<int>(CSurveyUtility::ParseNumber(value)));
        else if (key == u"RefID"_s)
            m_refId = value;
        else if (key == u"RefLat"_s)
            m_refLat = value;
        else if (key == u"RefLon"_s)
            m_refLon = value;
        else if (key == u"RefHgt"_s)
            m_refHeight = value;
        else if (key == u"RefFormat"_s)
            m_refFormat = value;
        else if (key == u"MountPoint"_s)
            m_mountPoint = value;
        // Tested after each pair, so the block is written as soon as a different mount point is
        // read. It shows the reference values known by then, from the pairs before it or from
        // earlier notes. Repeated notes of the same mount point write no further block.
        if (m_mountPoint != m_shownMountPoint) {
            referenceBlock();
            m_shownMountPoint = m_mountPoint;
            // The reference block interrupts the list of points, so the next one needs its heading
            // again.
            m_measuredHeading = false;
        }
    }
}

QString CExportGnssReport::collapsedBlanks(QString text)
{
    // One replacement may leave pairs behind, so it is repeated: four blanks become two, then one.
    while (text.contains(u"  "_s))
        text.replace(u"  "_s, u" "_s);
    return text;
}

// Only stores the values. The id and the L1 and L2 values are printed with the next measured
// point, and only if the id has changed.
void CExportGnssReport::antennaNote(const QString& body)
{
    for (const auto& [key, value] : pairs(body)) {
        if (key == u"Meas"_s)
            m_antennaKind = value;
        else if (key == u"NGS_ID"_s)
            m_antennaId = collapsedBlanks(value);
        else if (key == u"NGS_L1"_s)
            m_l1 = value;
        else if (key == u"NGS_L2"_s)
            m_l2 = value;
    }
}

void CExportGnssReport::transformationNote(const QString& body, const QString& method,
                                           std::initializer_list<std::pair<const char*, const char*>> labels)
{
    AddLine({});
    AddLine(heading(u"--Local Transformation"_s));
    AddLine({});
    AddLine(labelled(u"Method:"_s, method, kLabel));
    // Lines follow the order of the pairs in the note, not that of the labels. Keys without a
    // label are left out.
    for (const auto& [key, value] : pairs(body)) {
        for (const auto& [known, label] : labels)
            if (key == QLatin1String(known))
                AddLine(labelled(QLatin1String(label), value, kLabel));
    }
}

// Adds its factors without a heading of its own, so they continue the transformation block when
// the note follows a method.
void CExportGnssReport::scaleNote(const QString& body)
{
    for (const auto& [key, value] : pairs(body)) {
        if (key == u"Grid"_s)
            AddLine(labelled(u"Grid Factor:"_s, value, kLabel));
        else if (key == u"Elev"_s)
            AddLine(labelled(u"Elev Factor:"_s, value, kLabel));
        else if (key == u"Combined"_s)
            AddLine(labelled(u"Combined Factor:"_s, value, kLabel));
    }
}

// Prepares the finished text lines for the next measured point. Each epoch overwrites the one
// before, so a point shows the last epoch ahead of it.
void CExportGnssReport::epoch(const QStringList& fields)
{
    m_epochSeen = true;
    // Drops fractions of a second: "TM101530.25" gives "101530".
    const QString time = field(fields, 1, u"TM").section(u'.', 0, 0);
    QString north, east, elevation, hdop, vdop;
    // Records come in two forms. With a single horizontal RMS there is one field fewer, so the DOP
    // values stand one place earlier. "RH0.012" and "RV0.020" then give 0.012 on the north line,
    // nothing on the east line and 0.020 for elevation.
    if (fields.value(5).startsWith(u"RH"_s) && fields.value(6).startsWith(u"RV"_s)) {
        north = field(fields, 5, u"RH");
        elevation = field(fields, 6, u"RV");
        hdop = field(fields, 7, u"DH");
        vdop = field(fields, 8, u"DV");
    } else {
        north = field(fields, 5, u"RN");
        east = field(fields, 6, u"RE");
        elevation = field(fields, 7, u"RV");
        hdop = field(fields, 8, u"DH");
        vdop = field(fields, 9, u"DV");
    }
    m_startLine = pad(u"GPS Start Time:"_s, kPointLabel) + time;
    m_rmsNorthLine = pad(u"RMS North:"_s, kPointLabel) + north;
    m_rmsEastLine = pad(u"RMS East:"_s, kPointLabel) + east;
    m_rmsElevLine = pad(u"RMS Elev:"_s, kPointLabel) + elevation;
    m_hdopLine = pad(u"HDOP:"_s, kDopLabel) + hdop;
    m_vdopLine = pad(u"VDOP:"_s, kDopLabel) + vdop;
}

// Writes a GS or GK record either as the coordinates of a reference or as a full measured point,
// depending on whether an epoch has come since the last BP record.
void CExportGnssReport::storedPoint(const QStringList& fields)
{
    const QString id = idField(fields, 1);
    const QString north = number4(field(fields, 2, u"N "));
    const QString east = number4(field(fields, 3, u"E "));
    const QString elevation = number4(field(fields, 4, u"EL"));
    const QString description = field(fields, 5, u"--");
    if (!m_epochSeen) {
        AddLine(labelled(u"Northing:"_s, north + m_unit, kLabel));
        AddLine(labelled(u"Easting:"_s, east + m_unit, kLabel));
        AddLine(labelled(u"Elevation:"_s, elevation + m_unit, kLabel));
        AddLine(labelled(u"Description:"_s, description, kLabel));
        return;
    }
    // Points in a row share one heading; an adjusted point or a new reference block makes it
    // appear again.
    if (!m_measuredHeading) {
        AddLine({});
        AddLine(heading(u"--Measured Points"_s));
    }
    AddLine({});
    // The antenna lines are written only for the first point after a change of antenna, and the id
    // is then remembered as shown.
    if (m_antennaId != m_shownAntennaId) {
        AddLine(pad(u"Antenna NGS_ID:"_s, kPointLabel) + m_antennaId);
        AddLine(pad(u"NGS_L1:"_s, kPointLabel) + pad(m_l1, kPointValue) + pad(u"NGS_L2:"_s, kPointLabel) +
                m_l2);
        AddLine({});
        m_shownAntennaId = collapsedBlanks(m_antennaId);
    }
    // The second label starts after 16 + 20 = 36 characters, which lines up the right-hand column
    // throughout the block.
    const auto twoColumns = [](const QString& a, const QString& b, const QString& c, const QString& d) {
        return pad(a, kPointLabel) + pad(b, kPointValue) + pad(c, kPointLabel) + d;
    };
    AddLine(twoColumns(u"Point ID:"_s, id, u"Description:"_s, description));
    AddLine(twoColumns(u"Antenna Height:"_s, m_antennaHeight, u"Solution:"_s, m_solution));
    AddLine(twoColumns(u"No. Satellites:"_s, m_minSatellites, u"No. Epochs:"_s, m_epochs));
    AddLine(m_startLine);
    // The RMS text already holds its own padded label, so it is appended directly and still falls
    // into the right-hand column.
    AddLine(pad(u"Northing:"_s, kPointLabel) + pad(north, kPointValue) + m_rmsNorthLine);
    AddLine(pad(u"Easting:"_s, kPointLabel) + pad(east, kPointValue) + m_rmsEastLine);
    AddLine(pad(u"Elevation:"_s, kPointLabel) + pad(elevation, kPointValue) + m_rmsElevLine);
    AddLine(u"    "_s + m_hdopLine + u"       "_s + m_vdopLine + u"      "_s + m_pdopLine);
    // Measured and adjusted points each clear the other's flag, so the heading is repeated
    // whenever the list changes from one kind to the other.
    m_adjustedHeading = false;
    m_measuredHeading = true;
}

// Writes the coordinates as the journal has them, without the four-decimal rounding or the unit,
// and needs no epoch or antenna record before it.
void CExportGnssReport::adjustedPoint(const QStringList& fields)
{
    if (!m_adjustedHeading) {
        AddLine({});
        AddLine(heading(u"--Adjusted Points"_s));
    }
    AddLine({});
    AddLine(labelled(u"Point ID:"_s, idField(fields, 1), kLabel));
    AddLine(labelled(u"Northing:"_s, field(fields, 2, u"N "), kLabel));
    AddLine(labelled(u"Easting:"_s, field(fields, 3, u"E "), kLabel));
    AddLine(labelled(u"Elevation:"_s, field(fields, 4, u"EL"), kLabel));
    AddLine(labelled(u"Description:"_s, field(fields, 5, u"--"), kLabel));
    m_adjustedHeading = true;
    m_measuredHeading = false;
}
