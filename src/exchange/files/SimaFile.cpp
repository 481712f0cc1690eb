/*
 * Reads and writes point coordinates as comma-separated SIMA lines in code page 932. On import,
 * parse() turns the A01 lines into records without judging them, and Import() stores the complete
 * ones and asks the caller about the rest. On export, contents() builds the whole file in memory
 * before it replaces the one on disk. Elevations may be undefined both ways, while a northing and
 * an easting are required to store a point.
 */
#include "exchange/files/SimaFile.h"

#include "coord/CGPSPosition.h"
#include "exchange/files/texts.h"
#include "features/exchange/KmlFile.h"
#include "platform/base/CodePages.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "services/CTYBaseDoc.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CPrompt.h"

namespace {

bool isNumericText(const QString& text)
{
    return std::ranges::all_of(text, [](QChar c) { return QStringView(u"+-1234567890. ").contains(c); });
}

/// A coordinate field: nothing when it is missing, empty or not a number.
std::optional<double> coordinate(const QStringList& fields, int index)
{
    if (index >= fields.size())
        return std::nullopt;
    const QString text = fields[index].trimmed();
    if (text.isEmpty() || !isNumericText(fields[index]))
        return std::nullopt;
    // Still needed after the character test: "-" or "1.2.3" passes that but is not a number.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString number(double value)
{
    return QString::asprintf("%f", defined(value) ? value : kUndefined);
}

/// Commas would shift the fields that follow; a description or note holds blanks in their place.
QString fieldText(QString text)
{
    return text.replace(u',', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

Result<std::vector<SimaFile::Record>> SimaFile::parse(const QString& path, QByteArrayView bytes)
{
    std::vector<Record> records;
    int dataLine = 0;
    // In code page 932 no byte of a two-byte character equals a line feed, so the raw bytes can be
    // split before they are decoded.
    for (const QByteArray& raw : bytes.toByteArray().split('\n')) {
        if (raw.isEmpty())
            continue;
        // Lines of other kinds are counted too, so the number reported is a position among the
        // file's non-empty lines.
        ++dataLine;
        const QString line = fromCodePage932(raw.endsWith('\r') ? raw.chopped(1) : raw);
        // A character that could not be decoded fails the whole file, before any point is stored.
        // The message quotes at most 40 characters of the line.
        if (line.contains(QChar::ReplacementCharacter))
            return readFailure(path, CLoadStr(Text::SimaLineDamaged).arg(dataLine).arg(path, line.left(40)));
        const QStringList fields = line.split(u',');
        if (fields.value(0) != u"A01"_s)
            continue;
        // A missing northing or easting stays empty here, so that Import() can report the line. A
        // missing elevation becomes undefined and does not stop the point.
        Record record{.line = dataLine,
                      .name = fields.value(1).trimmed(),
                      .description = fields.value(2).trimmed(),
                      .north = coordinate(fields, 3),
                      .east = coordinate(fields, 4),
                      .elevation = coordinate(fields, 5).value_or(kUndefined)};
        records.push_back(std::move(record));
    }
    return records;
}

QByteArray SimaFile::contents(std::span<const CgPoint* const> points, const QString& project,
                              const QString& coordSys, bool numbered)
{
    QStringList lines{u"G00,4,"_s + project + u',', u"Z00,"_s,
                      coordSys.startsWith(u"JGD2K"_s) ? u"Z01,0,"_s : u"Z01,"_s};
    int running = 0;
    for (const CgPoint* point : points) {
        // A00 opens the point block before the first point. An empty project gets neither this nor
        // the closing A99 and G99.
        if (running == 0)
            lines << u"A00,"_s;
        ++running;
        // A height above zero carries a plus sign: 12.5 becomes "+12.500000". Zero is written
        // without a sign.
        const QString elevation =
            (defined(point->elev) && point->elev > 0 ? u"+"_s : QString()) + number(point->elev);
        // The texts are passed in one arg() call, which fills the places in a single pass; a "%1"
        // inside a description is therefore left as it is. With numbered set, the third point is
        // called 3 whatever its name.
        QString line = u"A01,%1,%2,%3,%4,%5,"_s.arg(
            numbered ? QString::number(running) : fieldText(point->name), fieldText(point->desc),
            number(point->north), number(point->east), elevation);
        // The note is an extra field at the end and is left out when empty, so lines may differ in
        // length.
        if (!point->note.isEmpty())
            line += fieldText(point->note) + u',';
        lines << line;
    }
    if (!points.empty())
        lines << u"A99,"_s << u"G99"_s;
    QByteArray out;
    for (const QString& line : lines)
        out += toCodePage932(line) + '\n';
    return out;
}

Result<int> SimaFile::Import(const QString& path, const std::function<bool(const Refused&)>& notStored)
{
    const Result<QByteArray> bytes = readFile(path);
    if (!bytes)
        return Status::failure(CLoadStr(Text::SimaNotOpened).arg(bytes.message()));
    const Result<std::vector<Record>> records = parse(path, *bytes);
    if (!records)
        return records.status();
    PointStoreBase& store = PointStoreBase::instance();
    int stored = 0;
    QString last;
    {
        // The inner block ends the batch before the traverse is given its next point below.
        const PointBatch batch;
        for (const Record& record : *records) {
            const bool complete = record.north && record.east && !record.name.isEmpty();
            Pnt point{.name = record.name, .desc = record.description};
            if (complete) {
                point.north = *record.north;
                point.east = *record.east;
                point.elev = record.elevation;
            }
            if (complete && store.StorePoint(point, {.updateSurface = false})) {
                ++stored;
                last = point.name;
                continue;
            }
            using enum Refused::Reason;
            // Asked after the store has refused the point: a point found under that name means the
            // name is taken, otherwise storing failed for another reason.
            const Refused refused{.line = record.line,
                                  .name = record.name,
                                  .reason = !complete                    ? NotAPoint
                                            : store.GetPoint(point.name) ? Exists
                                                                         : StoreFailed};
            // Without a callback the import stops at the first refused record. Stopping is not a
            // failure: the points stored so far stay, and their count is returned.
            if (!notStored || !notStored(refused))
                break;
        }
    }
    // The traverse is given the last point that was stored, and is left alone when none was.
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find(); traverse && !last.isEmpty())
        traverse->SetNextPointId(last);
    return stored;
}

Status SimaFile::Export(const QString& path)
{
    const PointStoreBase& store = PointStoreBase::instance();
    // One id that is not numeric renumbers the whole file from 1. The user is told, but the ids in
    // the project do not change.
    const bool numbered = !KmlFile::AllPointIdsNumeric(store.points());
    if (numbered)
        Prompt::info(Text::SimaExportCaption, Text::SimaIdsRenumbered);
    const CTYBaseDoc* doc = CTYBaseDoc::find();
    const QString project = doc ? doc->projectName() : QString();
    const QByteArray bytes = contents(store.points(), project, CGPSPosition::jobCoordSysName(), numbered);
    if (Status written = replaceFile(path, bytes); !written)
        return Status::failure(CLoadStr(Text::SimaNotWritten).arg(project, written.message()));
    return Status::ok();
}
