/*
 * Writes the project's points, its figures and the tables of the feature library as separate
 * shapefile sets, then tells the user the result. One Job serves all sets in turn: each begins
 * with start, takes its records through add or skip, and ends with finish or fail. The Job records
 * names, failures and skipped records in the shared Report, so a failed set ends only itself and
 * the next one can start. Run wraps this in the wait cursor and shows the text that describe makes
 * of the Report.
 */
#include "features/exchange/ShapefileExport.h"

#include "coord/CGPSPosition.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/localisation/CTransform.h"
#include "features/exchange/ShapeVertices.h"
#include "features/exchange/ShapefileWriter.h"
#include "features/exchange/texts.h"
#include "features/gis/CFeatureDB.h"
#include "features/linework/CFigures.h"
#include "model/points/CCgPointDB.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "platform/xbase/DbfTable.h"
#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

#include <QApplication>

namespace {

constexpr char kFolderName[] = "Shapefile Export";

/// One set being written, and what the report says of it.
class Job {
public:
    // Keeps a reference to the report, which must outlive the job. The same projection text goes
    // with each set.
    Job(ShapefileExport::Report& report, QString prj) : m_report(report), m_prj(std::move(prj)) {}

    bool start(const QString& name, ShapefileWriter::Shape shape, const std::vector<ShapeColumn>& columns)
    {
        // Set before create is called, so that a failure there is reported under this set's name.
        m_name = name;
        return check(m_writer.create(joinPath(m_report.folder, name), shape, columns, m_prj));
    }
    bool add(const std::vector<Coord3>& vertices, const std::vector<ShapeValue>& values)
    {
        return check(m_writer.add(vertices, values));
    }
    void skip() { ++m_report.skipped; }
    void finish()
    {
        // A set is listed as written only once finish has succeeded; otherwise check has already
        // reported it.
        if (check(m_writer.finish()))
            m_report.written << m_name;
    }
    // Ends the current set: its output is discarded and one line goes into the report. The caller
    // must add nothing more until the next start.
    void fail(const QString& reason)
    {
        m_writer.discard();
        m_report.failures << CLoadStr(Text::ShapeSetFailed).arg(m_name, reason);
    }

private:
    // Passes a failed status on to fail, so when start or add returns false the failure is already
    // recorded and the caller only has to return.
    bool check(const Status& status)
    {
        if (!status)
            fail(status.message());
        return bool(status);
    }

    ShapefileExport::Report& m_report;
    QString m_prj;
    ShapefileWriter m_writer;
    QString m_name;
};

/// A point without an elevation keeps the program's mark for none, -99999999, which this program reads back
/// as none: 0 would give it an elevation that a reader could not tell from a real one.
Coord3 pointVertex(const CgPoint& point)
{
    return {point.north, point.east, defined(point.elev) ? point.elev : kUndefined};
}

// Returns true for a skipped figure too, since false tells the caller that the whole set has
// failed. A figure with a single straight node gives one vertex, which makes no line.
bool addFigure(Job& job, const FigInfo& figure, std::vector<ShapeValue> values)
{
    const std::vector<Coord3> vertices = figureShapeVertices(figure.nodes);
    if (vertices.size() < 2) {
        job.skip();
        return true;
    }
    return job.add(vertices, values);
}

void exportFigures(Job& job, const QString& name)
{
    if (!job.start(name, ShapefileWriter::Shape::PolyLineZ,
                   {{.name = "FIG_NUM", .type = ShapeColumn::Type::Integer, .width = 16},
                    {.name = "CODE", .type = ShapeColumn::Type::Text, .width = 32}}))
        return;
    for (const FigInfo* figure : CFigures::instance().figures()) {
        // The name is cut to the 32 characters that the CODE column holds.
        if (!addFigure(job, *figure, {qint64(figure->number), figure->name.left(32)}))
            return;
    }
    job.finish();
}

/// The source column as a shapefile column; nothing for a type that shapefiles cannot hold.
std::optional<ShapeColumn> columnOf(const DbfField& field)
{
    using Type = ShapeColumn::Type;
    switch (field.type) {
    case DbfField::Type::Text: return ShapeColumn{field.name, Type::Text, field.width, field.decimals};
    case DbfField::Type::Logical: return ShapeColumn{field.name, Type::Logical, field.width, field.decimals};
    case DbfField::Type::Number:
        // A numeric column without decimals becomes Integer, one with 2 decimals Double.
        return ShapeColumn{field.name, field.decimals == 0 ? Type::Integer : Type::Double, field.width,
                           field.decimals};
    }
    return std::nullopt;
}

/// A blank number stays blank: GIS programs read it as no value, not as 0.
ShapeValue valueOf(const DbfRecord& record, int field, ShapeColumn::Type type)
{
    const std::optional<double> number = record.number(field);
    switch (type) {
    // Rounds because a plain cast would cut a value read as 2.9999999 down to 2.
    case ShapeColumn::Type::Integer: return number ? ShapeValue(qint64(std::llround(*number))) : QString();
    case ShapeColumn::Type::Double: return number ? ShapeValue(*number) : QString();
    case ShapeColumn::Type::Text:
    case ShapeColumn::Type::Logical: break;
    }
    return record.text(field).trimmed();
}

/// The point table's columns that the shape itself or the program's own bookkeeping holds.
bool IsStandardPointField(const QByteArray& name)
{
    // Names are compared exactly, case included. NAME is not listed, so a column of that name is
    // exported.
    static const QByteArrayList kStandard{"DESC",      "NORTH",   "EAST",       "ELEVATION", "STATE",
                                          "PNTREF",    "PNTGEO",  "DTMATTRIB",  "ROLE",      "ID",
                                          "SURVORDER", "PNTSURV", "ZONENUMBER", "SURVHORD",  "SURVVORD"};
    return kStandard.contains(name);
}

/// The point table's lengths beside the geodetic position, which the table holds in metres.
bool IsMetricPointField(const QByteArray& name)
{
    static const QByteArrayList kMetric{"ELLHEIGHT", "SDLAT", "SDLON", "SDHEIGHT"};
    return kMetric.contains(name);
}

void exportPoints(Job& job, const QString& name)
{
    const DbfLayout& layout = CCgPointDB::layout();
    // Both lists grow together: fields[i] is the table index of the column described by
    // columns[i]. The values are later built in the order of fields and so match the columns.
    std::vector<int> fields;
    std::vector<ShapeColumn> columns;
    for (int field = 0; field < int(layout.fields().size()); ++field) {
        const std::optional<ShapeColumn> column = columnOf(layout.fields()[field]);
        if (column && !IsStandardPointField(column->name)) {
            fields.push_back(field);
            columns.push_back(*column);
        }
    }
    // Beside a geometry in the project's unit, the heights and precisions are given in that unit too.
    const CSurveyUtility& utility = GetUtility();
    const bool inMetres = utility.project.length == UnitLength::Metre;
    if (!job.start(name, ShapefileWriter::Shape::PointZ, columns))
        return;
    const DbfRecord blank(layout);
    for (const CgPoint* point : CSvPnts::instance().points()) {
        // Each point starts from a blank record, so no value of the point before can remain in it.
        DbfRecord record = blank;
        if (!Pnt{point->north, point->east}.IsDefined() || !CCgPointDB::recordOf(*point, record, fields)) {
            job.skip();
            continue;
        }
        // The columns are the table's own, so the record's bytes are already what the set holds.
        std::vector<ShapeValue> values;
        values.reserve(fields.size());
        for (const int field : fields) {
            // When the project is not in metres, these columns cannot be copied as bytes. The
            // number is read, converted and passed as a value, and a blank one is passed as empty
            // text.
            if (!inMetres && IsMetricPointField(layout.fields()[field].name)) {
                const std::optional<double> metres = record.number(field);
                values.push_back(metres ? ShapeValue(utility.fromMetres(*metres)) : ShapeValue(QString()));
                continue;
            }
            // A column at offset 11 with a width of 8 is bytes 11 to 18 of the record.
            values.push_back(ShapeFieldBytes{
                QByteArrayView(record.bytes()).sliced(layout.offsetOf(field), layout.fields()[field].width)});
        }
        if (!job.add({pointVertex(*point)}, values))
            return;
    }
    job.finish();
}

// A feature without a table name, a file or a key column is passed over and leaves nothing in the
// report. A table that cannot be opened, or that has a column of an unsupported type, is reported
// as a failed set.
void exportFeatureTable(Job& job, const QString& folder, const GisFeature& feature, FeatureList list)
{
    if (feature.tableName.isEmpty())
        return;
    const QString path = resolvePath(joinPath(folder, feature.tableName + u".dbf"_s));
    if (!fileExists(path))
        return;
    DbfTable table;
    if (const DbfStatus opened = table.open(path); !opened) {
        // Called to give the job this table's name; otherwise fail would report the set handled
        // before it.
        job.start(feature.tableName, ShapefileWriter::Shape::PointZ, {});
        job.fail(opened.message());
        return;
    }
    const bool points = list == FeatureList::Points;
    // The key column ties a row to its geometry: to a point by name, to a figure by number.
    const std::optional<int> key = table.layout().indexOf(points ? "NAME" : "FIG_NUM");
    if (!key)
        return;
    std::vector<ShapeColumn> columns;
    for (const DbfField& field : table.layout().fields()) {
        const std::optional<ShapeColumn> column = columnOf(field);
        if (!column) {
            // One such column gives up the whole table, so no set is written with columns missing.
            job.start(feature.tableName, ShapefileWriter::Shape::PointZ, {});
            job.fail(CLoadStr(Text::ShapeColumnNotExported).arg(QString::fromLatin1(field.name)));
            return;
        }
        columns.push_back(*column);
    }
    if (!job.start(feature.tableName,
                   points ? ShapefileWriter::Shape::PointZ : ShapefileWriter::Shape::PolyLineZ, columns))
        return;
    // The callback returns nothing, so it cannot end the walk itself; once an add has failed, this
    // flag makes it ignore the remaining records.
    bool written = true;
    const DbfStatus read = table.forEach([&](DbfTable::RecordId, const DbfRecord& record) {
        if (!written)
            return;
        std::vector<ShapeValue> values;
        // All of the table's columns are in the list, so c is the index in both. If a column were
        // left out above, this would need a separate index list as in exportPoints.
        for (std::size_t c = 0; c < columns.size(); ++c)
            values.push_back(valueOf(record, static_cast<int>(c), columns[c].type));
        const QString keyText = record.text(*key).trimmed();
        if (points) {
            const CgPoint* point = CSvPnts::instance().GetPoint(keyText);
            if (!point || !Pnt{point->north, point->east}.IsDefined())
                job.skip();
            else
                written = job.add({pointVertex(*point)}, values);
        } else {
            bool isNumber = false;
            // toInt gives 0 for text that is not a number, so isNumber is tested before the figure
            // found is used.
            const FigInfo* figure = CFigures::instance().FindFigure(keyText.toInt(&isNumber));
            if (!isNumber || !figure)
                job.skip();
            else
                written = addFigure(job, *figure, values);
        }
    });
    // The failed add has already discarded and reported the set, so it must be neither finished
    // nor reported again.
    if (!written)
        return;
    if (!read) {
        // A table that breaks off while being read loses its whole set, including the records
        // already added.
        job.fail(read.message());
        return;
    }
    job.finish();
}

QString projectionText()
{
    // Coordinates of a plane localisation, or brought to the ground, are not the projection's grid: a file
    // that named the projection would put them in the wrong place, so it names none. The coordinates are
    // written in the project's unit, so the file describes the grid in that unit.
    const std::optional<CGeoCoordSys::LinearUnit> unit =
        CGeoCoordSys::linearUnitOf(GetUtility().project.length);
    // The text is also empty when linearUnitOf has no unit for the project's length.
    if (!CTransform::instance().onProjectionGrid() || !unit)
        return {};
    return CGeoCoordSys(CGPSPosition::jobCoordSysName()).esriWkt(unit);
}

} // namespace

ShapefileExport::Report ShapefileExport::Export()
{
    const CTYBaseDoc& doc = CTYBaseDoc::instance();
    Report report;
    const QString projectFolder = doc.GetProjectFolder();
    // The feature tables are read from the project folder and exported under the same names, so a
    // folder of their own keeps a set's .dbf from landing on its source.
    report.folder = joinPath(projectFolder, QString::fromLatin1(kFolderName));
    if (Status made = createFolder(report.folder); !made) {
        report.failures << made.message();
        return report;
    }
    report.localGrid = !CTransform::instance().onProjectionGrid();
    Job job(report, projectionText());
    // A project named Site gives the sets Site and Site_figures.
    exportPoints(job, doc.projectName());
    exportFigures(job, doc.projectName() + u"_figures"_s);
    // When find gives no library, the points and figures are still exported.
    if (CFeatureDB* library = CFeatureDB::find()) {
        for (const FeatureList list : {FeatureList::Points, FeatureList::Figures}) {
            for (const GisFeature& feature : library->features(list))
                exportFeatureTable(job, projectFolder, feature, list);
        }
    }
    return report;
}

QString ShapefileExport::describe(const Report& report)
{
    QStringList lines;
    if (!report.written.isEmpty())
        lines << CLoadStr(Text::ShapeExported).arg(report.written.join(u", "_s), report.folder);
    if (!report.written.isEmpty() && report.localGrid)
        lines << CLoadStr(Text::ShapeNoProjection);
    // The count runs over all sets: a point without coordinates counts once in the point set and
    // once more for each feature table row that names it.
    if (report.skipped > 0)
        lines << CLoadStr(Text::ShapeRecordsSkipped).arg(report.skipped);
    lines << report.failures;
    // Empty when nothing was written, skipped or failed; Run then shows a message of its own.
    return lines.join(u"\n\n"_s);
}

bool ShapefileExport::Run()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Report report = Export();
    // Restored before the prompt opens, so the user does not face it under the wait cursor.
    QApplication::restoreOverrideCursor();
    const QString text = describe(report);
    CPrompt prompt(Text::ShapeExportTitle);
    prompt.SetHelpPage(u"shape_file_export.htm"_s);
    prompt.ShowMessage(text.isEmpty() ? CLoadStr(Text::ShapeNothingWritten) : text);
    // Skipped records do not make the result false; only failures do.
    return report.failures.isEmpty();
}
