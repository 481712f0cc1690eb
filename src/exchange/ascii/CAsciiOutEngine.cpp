/*
 * Exports the job's points to a text file. The journal's records are read, brought up to date from
 * the point store and turned into rows, either by the CST writer or by a column layout, and the
 * whole text goes to disk in one call at the end. One record collection runs through these steps
 * and is altered in place, so merging has to come before rows are chosen. The journal, point
 * store, averaging and program settings may each be absent, and the code then goes on without
 * them.
 */
#include "exchange/ascii/CAsciiOutEngine.h"

#include <QHash>

#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "exchange/ascii/AsciiFieldCaptions.h"
#include "exchange/ascii/CExportXyzCst.h"
#include "exchange/texts.h"
#include "platform/base/CPntNames.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseDoc.h"
#include "services/PointAveragingBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/units/CSurveyUtility.h"

#include <QFileInfo>

namespace {

Encoding fileEncoding()
{
    const ProgramSettings* settings = ProgramSettings::find();
    // Without settings the type counts as 0, which like any number not listed gives the plain
    // encoding.
    switch (settings ? settings->encodingType : 0) {
    case 1:
    case 2: return Encoding::Utf8;
    case 3: return Encoding::Utf16LE;
    default: return Encoding::Plain;
    }
}

QStringList averagedNames()
{
    // Without the averaging service the list is empty, and the merge treats every point as an
    // ordinary one.
    const PointAveragingBase* averaging = PointAveragingBase::find();
    return averaging ? averaging->averagedPointNames() : QStringList();
}

/// A point that no GNSS measured has its latitude, longitude and ellipsoidal height from the projection,
/// while the project's coordinates are the projection's grid.
void takeGeodeticFromGrid(CRawRecord& record, const CgPoint& point)
{
    // A latitude that is already there is kept, so a measured position is never replaced by a
    // computed one.
    if (defined(record.m_lat) || !Pnt{point.north, point.east}.IsDefined() ||
        !CTransform::instance().onProjectionGrid())
        return;
    const CSurveyUtility& units = GetUtility();
    // The conversion works in metres, while the point is in project units. A missing elevation is
    // passed on as kUndefined rather than converted, because scaling would turn the marker into an
    // ordinary number.
    const Coord3 metres{units.toMetres(point.north), units.toMetres(point.east),
                        defined(point.elev) ? units.toMetres(point.elev) : kUndefined};
    // The way back from the grid that GNSS positions take, through the job's datum transformation.
    const Result<GeoPos> geodetic = CGPSPosition::instance().ConvertToGeodetic(metres);
    // A failed conversion leaves the geodetic fields undefined and does not stop the export.
    if (!geodetic)
        return;
    record.m_lat = geodetic->latitude;
    record.m_lon = geodetic->longitude;
    // The height is kept only if the point had an elevation, as otherwise it would rest on no
    // known value.
    record.m_height = defined(point.elev) ? units.fromMetres(geodetic->height) : kUndefined;
}

/// How ids compare for sorting: lower case, as bytes.
QByteArray sortKey(const QString& id)
{
    // Ids compare character by character and not by number, so "P10" comes before "P2".
    return id.toLower().toLatin1();
}

} // namespace

// Translates the user's options and the chosen layout into what a record needs to build its row. A
// time type other than UTC counts as GPS, which also covers unknown numbers from the settings.
RawExportSpec CAsciiOutEngine::recordSpecOf(const CAsciiOutSpec& spec, const CAsciiOutFormat& format)
{
    return {.format = RawExportSpec::Format{.name = format.name,
                                            .fieldIds = format.fieldIds,
                                            .timeType = format.gnssTime == CAsciiOutFormat::Time::Utc
                                                            ? RawExportSpec::TimeType::Utc
                                                            : RawExportSpec::TimeType::Gps},
            .decimals = spec.GetDecimals(),
            .packedAngles = spec.angleFormat == 1,
            .delimiter = spec.delimiterText(),
            .includeAveraged = spec.includeAveraged};
}

Status CAsciiOutEngine::ReadRawRecords(CRawRecordCollection& records)
{
    // Through the journal itself, so that an enciphered journal reads as well as a plain one.
    auto* journal = static_cast<CTDSRaw*>(JournalBase::find());
    // No journal counts as success with no records, so the points of the store can still be
    // exported. The cast above relies on the journal service being a CTDSRaw.
    if (!journal)
        return {};
    const Result<RawFile::Contents> contents = journal->ReadAll();
    if (!contents)
        return contents.status();
    records.ReadLines(contents->lines);
    return {};
}

// Brings the journal's records into line with the point store: known points are updated, points
// without a record get one, and averaged points are reduced either to their mean or to their
// observations. Without a store the records stay as they were read.
void CAsciiOutEngine::MergeProjectPoints(CRawRecordCollection& records, bool includeAveraged)
{
    const PointStoreBase* store = PointStoreBase::find();
    if (!store)
        return;
    const QStringList averaged = averagedNames();
    // The first record of each id, as FindById finds it, without a search for every point.
    QHash<QString, CRawRecord*> byId;
    const auto index = [&] {
        byId.clear();
        for (qsizetype i = 0; i < records.size(); ++i)
            if (!byId.contains(records.at(i)->GetPointIdText()))
                byId.insert(records.at(i)->GetPointIdText(), records.at(i));
    };
    index();
    // Goes backwards so that a removal does not shift the records still to be tested. The map is
    // rebuilt afterwards, since it could otherwise hold pointers to removed records.
    const auto removeIf = [&](const auto& condition) {
        for (qsizetype i = records.size() - 1; i >= 0; --i) {
            if (condition(*records.at(i)))
                records.RemoveAt(i);
        }
        index();
    };
    for (const CgPoint* point : store->points()) {
        const QString& name = point->name;
        if (averaged.contains(name, Qt::CaseInsensitive)) {
            if (!includeAveraged) {
                // The single observations are not exported; the point is, as any other.
                removeIf([&](const CRawRecord& record) { return record.m_avgPointId == name; });
            } else {
                // Each observation is exported with the final averaged coordinates, the mean itself not.
                removeIf([&](const CRawRecord& record) { return record.m_pointId == name; });
                // Runs after the mean's own records are gone. The observations keep their own ids
                // and are matched by m_avgPointId, the name of the point they were averaged into.
                for (qsizetype i = 0; i < records.size(); ++i) {
                    if (CRawRecord* record = records.at(i); record->m_avgPointId == name)
                        record->SetAveragedCoordinates(point->east, point->north, point->elev);
                }
                // Skips the ordinary path below, which would add the mean again as a record of its
                // own.
                continue;
            }
        }
        // value() gives null for an unknown name. With several records of one id, only the first
        // takes the store's coordinates.
        if (CRawRecord* record = byId.value(name)) {
            record->UpdateFromPoint(*point);
            takeGeodeticFromGrid(*record, *point);
            continue;
        }
        auto record = std::make_unique<CRawRecord>();
        record->UpdateFromPoint(*point);
        takeGeodeticFromGrid(*record, *point);
        // WriteRows passes over records that are not marked as points, so without this the new
        // point would be missing from its rows.
        record->SetPointRecord(true);
        // The pointer must be taken before the move below empties the unique_ptr. Entering it in
        // the map lets a second point of the same name update this record instead of adding
        // another.
        if (!byId.contains(name))
            byId.insert(name, record.get());
        records.Add(std::move(record));
    }
}

bool CAsciiOutEngine::IsPointInRange(const QString& id, const QString& range)
{
    // A record without an id belongs to no range, whatever CPntNames would say.
    return !id.isEmpty() && CPntNames::IsInRange(id, range);
}

// Builds the caption row in the order of the layout's fields, with the three averaged columns
// after them. An id without a caption still gives an empty entry: ids 1, 0, 5 with a comma leave
// two commas in a row.
QString CAsciiOutEngine::WriteHeader(const CAsciiOutFormat& format, const CAsciiOutSpec& spec)
{
    const QString delimiter = spec.delimiterText();
    QStringList captions;
    for (int id : format.fieldIds) {
        QString caption = GetAsciiFieldCaption(id);
        // With a space as delimiter, a space within a field's caption would look like a column
        // break.
        if (spec.delimiter == 1)
            caption.remove(u' ');
        // Every field keeps its column, an empty one too.
        captions << caption;
    }
    if (spec.includeAveraged)
        captions << CLoadStr(Text::AvgNorthCaption) << CLoadStr(Text::AvgEastCaption)
                 << CLoadStr(Text::AvgElevCaption);
    return captions.join(delimiter);
}

// Picks the point records to export, sorts them if the layout asks for it and lets each build its
// row. The chosen pointers still belong to the collection, which must not change until the rows
// are done. Without a store, every record that has an id is left out.
QStringList CAsciiOutEngine::WriteRows(CRawRecordCollection& records, const RawExportSpec& recordSpec,
                                       const CAsciiOutFormat& format, const CAsciiOutSpec& spec)
{
    const PointStoreBase* store = PointStoreBase::find();
    const bool filtered = spec.range.compare(u"All"_s, Qt::CaseInsensitive) != 0;
    std::vector<CRawRecord*> chosen;
    for (qsizetype i = 0; i < records.size(); ++i) {
        CRawRecord* record = records.at(i);
        if (!record->IsPointRecord())
            continue;
        if (filtered && !IsPointInRange(record->m_pointId, spec.range))
            continue;
        // A point deleted since it was journalled is not exported.
        if (!record->m_pointId.isEmpty() && (!store || !store->GetPoint(record->m_pointId)))
            continue;
        chosen.push_back(record);
    }
    // Any setting other than journal order sorts by id. The sort is stable, so records with equal
    // keys stay in journal order.
    if (format.sort != CAsciiOutFormat::Sort::Journal) {
        std::ranges::stable_sort(chosen, {}, [&](const CRawRecord* record) {
            return sortKey(record->GetPointIdText(&recordSpec));
        });
    }
    QStringList rows;
    for (CRawRecord* record : chosen) {
        // A record may give no row, so there can be fewer rows than chosen records.
        if (const std::optional<QString> row = record->BuildExportLine(recordSpec))
            rows << *row;
    }
    return rows;
}

// Runs the whole export and returns the number of rows, not counting the header. A missing format,
// a failed read or a cancellation returns before anything is written to the path.
Result<int> CAsciiOutEngine::ExportRawToAscii(const QString& path, const CAsciiOutSpec& spec,
                                              const CAsciiOutFormatCollection& formats,
                                              const Progress& progress)
{
    const CAsciiOutFormat* format = formats.FindFormat(spec.outputFormat);
    if (!format)
        return Status::failure(CLoadStr(Text::ExportAsciiNoFormat).arg(spec.outputFormat));
    // The callback returns false to cancel, and an empty one never cancels. It is asked after
    // reading and after merging, but no more once rows are being built.
    const auto cancelled = [&] { return progress && !progress(); };

    CRawRecordCollection records;
    if (const Status read = ReadRawRecords(records); !read)
        return read;
    if (cancelled())
        return Status::failure(CLoadStr(Text::ExportAsciiCancelled));
    MergeProjectPoints(records, spec.includeAveraged);
    if (cancelled())
        return Status::failure(CLoadStr(Text::ExportAsciiCancelled));

    QString text;
    QStringList lines;
    // Compares the name of the format found, not the one asked for. A setting of "cst" finds the
    // built-in format, whose own name is "CST", and so still comes here.
    if (format->name == u"CST"_s) {
        if (spec.includeHeader)
            text += CExportXyzCst::headerLine() + u'\n';
        // The job is the project's folder and name with the platform's separators, or empty when
        // no document is open.
        const CTYBaseDoc* document = CTYBaseDoc::find();
        const QString job =
            document ? QDir::toNativeSeparators(document->GetProjectFolder() + document->projectName())
                     : QString();
        lines = CExportXyzCst().WriteCstRows(records, spec, job);
    } else {
        if (spec.includeHeader)
            text += WriteHeader(*format, spec) + u'\n';
        lines = WriteRows(records, recordSpecOf(spec, *format), *format, spec);
    }
    // The last row ends with a line break as well.
    for (const QString& line : lines)
        text += line + u'\n';
    const int rows = static_cast<int>(lines.size());
    // The count is returned only once the file is written; a failure here is passed on instead.
    if (const Status written = replaceTextFile(path, text, fileEncoding()); !written)
        return written;
    return rows;
}
