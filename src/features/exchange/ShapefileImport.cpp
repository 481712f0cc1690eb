#include "features/exchange/ShapefileImport.h"

#include "features/exchange/CImportShapeDlg.h"
#include "features/exchange/texts.h"
#include "features/linework/CFigures.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/automap/AutomapObjectTY.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"

#include <limits>

namespace {

constexpr int kDescriptionLength = 65;
constexpr int kFeatureDescriptionLength = 50;

/// Where the next point goes, and how it is stored. The next point id is told once, when it is done.
class PointWriter {
public:
    PointWriter()
    {
        if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
            m_next = traverse->GetNextPointId();
        if (m_next.isEmpty())
            m_next = u"1"_s;
    }
    ~PointWriter()
    {
        TraverseCtrlBase* traverse = TraverseCtrlBase::find();
        if (traverse && !m_last.isEmpty())
            traverse->SetNextPointId(m_last);
    }
    Q_DISABLE_COPY_MOVE(PointWriter)

    /// The name it was stored under, or a failure.
    Result<QString> store(Coord3 position, const QString& description)
    {
        PointStoreBase& points = PointStoreBase::instance();
        const QString name = points.NextFreePointName(m_next);
        const Pnt point{.north = position.north,
                        .east = position.east,
                        .elev = position.elev,
                        .name = name,
                        .desc = description};
        if (!points.StorePoint(point, {.updateSurface = false, .rememberName = true}))
            return Status::failure(CLoadStr(Text::ShapeImportNotStored).arg(name, QString()));
        m_last = name;
        m_next = name; // taken now: the next search steps past it
        return name;
    }

private:
    QString m_next;
    QString m_last;
};

/// The code of a record's points and figures from its attribute text, as the library holds it; empty when the
/// text cannot be one.
QString codeOf(const QString& text, bool& libraryChanged)
{
    bool created = false;
    AutomapObjectTY* row = AutomapCollectionTY::instance().AddFeatureCode(text, &created);
    if (!row)
        return {};
    if (created) {
        // A code that the library already holds keeps its own description.
        row->SetFromFeature();
        row->SetDescription(text.left(kFeatureDescriptionLength));
        libraryChanged = true;
    }
    return row->feature().code;
}

/// Stores the records of an import one after the other, and counts what it stored.
class RecordStore {
public:
    explicit RecordStore(ShapefileImport::Outcome& outcome)
        : m_outcome(outcome), m_topoCode(CTYBaseApp::instance().GetTopoCode())
    {
    }

    /// Each part of a line becomes an open figure and each ring of a polygon, a hole as much as an island, a
    /// closed one; all of them carry the record's code.
    Status store(const ShapeFile::Record& record, const QString& text)
    {
        ++m_outcome.records;
        // Records in a row mostly share their text.
        if (!m_lastText || *m_lastText != text)
            m_lastCode = codeOf(*(m_lastText = text), m_libraryChanged);
        const QString& code = m_lastCode;
        const bool line = ShapeFile::isLine(record.type);
        const bool area = ShapeFile::isArea(record.type);
        CFigures& figures = CFigures::instance();
        const QString figureCode = CFigures::figureCodeOf(code.isEmpty() ? m_topoCode : code);
        for (const ShapeFile::Part& part : record.parts) {
            m_outcome.vertices += static_cast<int>(part.size());
            std::size_t count = part.size();
            if (area && count > 1 && part.front().north == part.back().north &&
                part.front().east == part.back().east)
                --count;
            FigureNodes nodes;
            for (std::size_t v = 0; v < count; ++v) {
                const Result<QString> name =
                    m_writer.store(part[v], area ? text : text.left(kDescriptionLength));
                if (!name)
                    return name.status();
                ++m_outcome.stored;
                if (line)
                    nodes.push_back(
                        {PointStoreBase::instance().GetPoint(*name)->getPnt(), FigureSegmentType::Straight});
            }
            if (nodes.empty())
                continue;
            // A line's figure is named after its code, a polygon's after the whole text.
            const int figure = figures.AddFigure(
                {.code = figureCode, .name = area ? text : figureCode, .nodes = std::move(nodes)});
            if (figure == 0)
                continue;
            ++m_outcome.figures;
            if (area)
                figures.CloseFigure(figure);
        }
        return Status::ok();
    }

    [[nodiscard]] bool libraryChanged() const { return m_libraryChanged; }

private:
    ShapefileImport::Outcome& m_outcome;
    PointWriter m_writer;
    const QString m_topoCode;
    bool m_libraryChanged = false;
    std::optional<QString> m_lastText;
    QString m_lastCode;
};

} // namespace

Result<ShapefileImport::Outcome> ShapefileImport::store(const ShapeFile& file, int field,
                                                        const Progress& progress)
{
    Outcome outcome;
    RecordStore records(outcome);
    {
        const PointBatch batch;
        qsizetype vertices = 0;
        for (const ShapeFile::Record& record : file.records)
            for (const ShapeFile::Part& part : record.parts)
                vertices += std::ssize(part);
        PointStoreBase::instance().ExpectPoints(
            int(std::min<qsizetype>(vertices, std::numeric_limits<int>::max())));
        for (std::size_t k = 0; k < file.records.size(); ++k) {
            const ShapeFile::Record& record = file.records[k];
            // A record's row is the one at its own place, whatever the records before it are.
            const QString text = field >= 0 && k < file.values.size() && field < file.values[k].size()
                                     ? file.values[k][field]
                                     : QString();
            if (record.empty())
                ++outcome.emptyShapes;
            else if (record.type != file.type)
                ++outcome.otherTypes;
            else if (Status stored = records.store(record, text); !stored)
                return stored;
            if (progress && !progress(static_cast<int>(k + 1), static_cast<int>(file.records.size()))) {
                outcome.stopped = true;
                break;
            }
        }
    }
    // The batch's end has drawn the new figures.
    if (records.libraryChanged())
        AutomapCollectionTY::instance().Save();
    return outcome;
}

QString ShapefileImport::describe(const ShapeFile& file, const Outcome& outcome)
{
    QString summary = CLoadStr(Text::ShapeImportSummary)
                          .arg(outcome.stopped ? CLoadStr(Text::ShapeImportStopped) : QString())
                          .arg(outcome.records)
                          .arg(ShapeFile::typeName(file.type))
                          .arg(outcome.vertices)
                          .arg(outcome.stored)
                          .arg(outcome.figures);
    if (outcome.emptyShapes > 0)
        summary += CLoadStr(Text::ShapeEmptyShapesSkipped).arg(outcome.emptyShapes);
    if (outcome.otherTypes > 0)
        summary += CLoadStr(Text::ShapeOtherTypesSkipped).arg(outcome.otherTypes);
    return summary;
}

Result<QString> ShapefileImport::Run(const QString& path)
{
    const Result<ShapefileSet> set = loadShapefileSet(path);
    if (!set)
        return set.status();
    // A type that is not imported is refused by the header alone.
    const Result<int> type = readShapeType(path, set->shp);
    if (!type)
        return type.status();
    if (!ShapeFile::isImported(*type))
        return Status::failure(CLoadStr(Text::ShapeTypeNotImported).arg(ShapeFile::typeName(*type)));
    const Result<ShapeFile> file = readShapefile(*set);
    if (!file)
        return file.status();
    int field = -1;
    if (!file->fieldNames.isEmpty()) {
        const std::optional<int> chosen =
            CImportShapeDlg::ChooseAttributeField(ShapeFile::typeName(file->type), file->fieldNames);
        if (!chosen)
            return Status::failure(CLoadStr(Text::ShapeImportCancelled));
        field = *chosen;
    }
    CProgressWnd progress(Text::ShapeImportReading, static_cast<qint64>(file->records.size()));
    const Result<Outcome> outcome = store(*file, field, [&](int, int) { return progress.step(); });
    if (!outcome)
        return outcome.status();
    return describe(*file, *outcome);
}
