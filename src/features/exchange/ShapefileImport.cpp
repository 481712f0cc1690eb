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

namespace {

constexpr int kDescriptionLength = 65;
constexpr int kFeatureDescriptionLength = 50;

/// Where the next point goes, and how it is stored.
class PointWriter {
public:
    PointWriter()
    {
        if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
            m_next = traverse->GetNextPointId();
        if (m_next.isEmpty())
            m_next = u"1"_s;
    }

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
        m_next = points.NextFreePointName(name);
        if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
            traverse->SetNextPointId(name);
        if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
            m_next = traverse->GetNextPointId();
        return name;
    }

private:
    QString m_next;
    QString m_last;
};

/// The code of a record's points and figure from its attribute text; empty when the text cannot be one.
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
    return text;
}

} // namespace

Result<ShapefileImport::Outcome> ShapefileImport::store(const ShapeFile& file, int field,
                                                        const Progress& progress)
{
    Outcome outcome;
    PointWriter writer;
    bool libraryChanged = false;
    CFigures& figures = CFigures::instance();
    const QString topoCode = CTYBaseApp::instance().GetTopoCode();
    {
        const PointBatch batch;
        for (std::size_t k = 0; k < file.records.size(); ++k) {
            const ShapeFile::Record& record = file.records[k];
            if (record.type == ShapeFile::Null) {
                ++outcome.nullShapes;
                continue;
            }
            ++outcome.records;
            // A record's row is the one at its own place, null shapes counted.
            const QString text = field >= 0 && k < file.values.size() && field < file.values[k].size()
                                     ? file.values[k][field]
                                     : QString();
            const QString code = codeOf(text, libraryChanged);
            const bool line = ShapeFile::isLine(record.type);
            const bool area = ShapeFile::isArea(record.type);
            outcome.vertices += static_cast<int>(record.vertices.size());
            std::size_t count = record.vertices.size();
            if (area && count > 1 && record.vertices.front().north == record.vertices.back().north &&
                record.vertices.front().east == record.vertices.back().east)
                --count;
            int figure = 0;
            for (std::size_t v = 0; v < count; ++v) {
                const Result<QString> name =
                    writer.store(record.vertices[v], area ? text : text.left(kDescriptionLength));
                if (!name)
                    return name.status();
                ++outcome.stored;
                if (line) {
                    const Pnt stored = PointStoreBase::instance().GetPoint(*name)->getPnt();
                    figure = figures.AddPoint(stored, FigureLineMode::Straight,
                                              code.isEmpty() ? topoCode : code, figure);
                }
            }
            if (figure != 0) {
                ++outcome.figures;
                if (area) {
                    figures.SetFigureName(figure, text);
                    figures.CloseFigure(figure);
                }
            }
            if (progress && !progress(static_cast<int>(k + 1), static_cast<int>(file.records.size()))) {
                outcome.stopped = true;
                break;
            }
        }
    }
    if (libraryChanged)
        AutomapCollectionTY::instance().Save();
    figures.RedrawAll();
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
    if (outcome.nullShapes > 0)
        summary += CLoadStr(Text::ShapeNullShapesSkipped).arg(outcome.nullShapes);
    return summary;
}

Result<QString> ShapefileImport::Run(const QString& path)
{
    const Result<ShapeFile> file = readShapefile(path);
    if (!file)
        return file.status();
    if (!ShapeFile::isImported(file->type))
        return Status::failure(CLoadStr(Text::ShapeTypeNotImported).arg(ShapeFile::typeName(file->type)));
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
