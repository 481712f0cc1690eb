/*
 * Reads an ASCII DXF drawing into scene segments in one pass through the file. ReadFile loops over
 * the sections; ReadPair, on top of ReadLine, leaves the current code and value in members that
 * the section readers share. An entity gathers its groups in takeGroup and goes to drawEntity once
 * the next 0 code shows that it is complete. Polylines wait in m_polyline for their vertices, and
 * inserts wait in m_blocks until resolveInserts runs after the last section. Entities of unknown
 * type are counted for SkippedTypesReport.
 */
#include "view/dxf/KRVDxf.h"

#include "platform/base/Encoding.h"
#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "view/dxf/DxfEntity.h"
#include "view/dxf/DxfGeometry.h"
#include "view/dxf/DxfTexts.h"
#include "view/dxf/texts.h"

#include <QFileInfo>

namespace {

using Type = DxfEntity::Type;

// Lines below this length, and arcs whose radius does not exceed the next limit, are left out;
// circles have no such limit. Both are compared in the entity's own coordinates.
constexpr double kShortestLine = 0.01;
constexpr double kSmallestArc = 0.4;
// Stands for a missing height. takeGroup turns it into 0, so that it does not pull geometry far
// below the rest of the drawing.
constexpr double kNullHeight = -999999.0;
constexpr int kProgressSteps = 100;
constexpr int kCommentCode = 999;
constexpr qsizetype kReadBlock = 1 << 16;

// Bits of group 70. Their meaning depends on the record: 16 is a mesh in a polyline's header but a
// spline frame point in a vertex, 64 a polyface in the header but a face corner in a vertex.
constexpr int kClosedFlag = 1;
constexpr int k3dPolylineFlag = 8;
constexpr int kMeshFlag = 16;
constexpr int kPolyfaceFlag = 64;
constexpr int kSplineFrameFlag = 16;
constexpr int kFaceRecordFlag = 128;
constexpr int kFaceCornerFlag = 64;
constexpr int kFrozenFlag = 1;
/// A grid of copies beyond this is no drawing but damage, and would hold up the screen.
constexpr int kMostInsertCopies = 10000;

constexpr char kBinarySignature[] = "AutoCAD Binary DXF";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

struct TypeName {
    const char* keyword;
    Type type;
};

constexpr TypeName kTypes[] = {
    {"LINE", Type::Line},          {"POINT", Type::Point},
    {"CIRCLE", Type::Circle},      {"ARC", Type::Arc},
    {"TEXT", Type::Text},          {"INSERT", Type::Insert},
    {"POLYLINE", Type::Polyline},  {"VERTEX", Type::Vertex},
    {"SEQEND", Type::SequenceEnd}, {"LWPOLYLINE", Type::LightPolyline},
    {"TRACE", Type::Trace},        {"3DFACE", Type::Face},
    {"SHAPE", Type::Shape},        {"VIEWPORT", Type::NotDrawn},
};

const char* keywordOf(Type type)
{
    const auto found = std::ranges::find(kTypes, type, &TypeName::type);
    return found == std::end(kTypes) ? "" : found->keyword;
}

// A keyword outside the table is Skipped, which ReadEntities counts for the report, whereas
// VIEWPORT maps to NotDrawn and is passed over without a count. The comparison is exact, so a
// keyword in lower case is unknown.
Type typeOf(const QByteArray& keyword)
{
    for (const TypeName& name : kTypes) {
        if (keyword == name.keyword)
            return name.type;
    }
    return Type::Skipped;
}

/// The insert counter runs for the whole program, so that insert names stay unique.
int s_inserts = 0;

// Hands out a reference, so that takeGroup can write the component picked by a group code. An axis
// other than 0 or 1 means z.
double& axisOf(ScenePoint& point, int axis)
{
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

} // namespace

// Succeeds on an EOF pair, or when the file simply ends after at least one whole section. What
// went into the drawing before a failure is not taken out here, so a caller has to look at the
// status before using the drawing.
Status KRVDxf::ReadFile(const QString& path, DxfDrawing& drawing, const Progress& progress)
{
    if (path.isEmpty())
        return Status::failure(CLoadStr(Text::DxfNoFile));
    const QString found = resolvePath(path);
    if (!QFileInfo(found).isFile())
        return Status::failure(CLoadStr(Text::DxfFileMissing).arg(QDir::toNativeSeparators(path)));
    m_file.setFileName(found);
    if (!m_file.open(QIODevice::ReadOnly))
        return Status::failure(
            CLoadStr(Text::DxfCannotOpen).arg(QDir::toNativeSeparators(path), m_file.errorString()));

    // Peeking leaves the file position alone, so the text is still read from its first byte.
    if (m_file.peek(qstrlen(kBinarySignature)) == kBinarySignature) {
        m_file.close();
        return Status::failure(CLoadStr(Text::DxfBinary).arg(QDir::toNativeSeparators(path)));
    }

    // A byte-order mark says that the text is UTF-8, which the values are read as anyway.
    if (m_file.peek(qstrlen(kUtf8Mark)) == kUtf8Mark)
        m_file.skip(qstrlen(kUtf8Mark));

    // Each file starts afresh: nothing of an earlier read carries over.
    m_drawing = &drawing;
    m_progress = progress;
    m_size = m_file.size();
    m_read = 0;
    m_lineNumber = 0;
    // One hundredth of the file. Below 100 bytes this is 0, and the first line already reports.
    m_nextProgress = m_size / kProgressSteps;
    m_cancelled = false;
    m_pastEnd = false;
    m_code = -1;
    m_value.clear();
    m_buffer.clear();
    m_at = 0;
    m_blocks.reset(drawing);
    m_frozenLayers.clear();
    m_polyline = {};

    bool sections = false;
    bool read = false;
    for (;;) {
        if (!ReadPair()) {
            // Running out of lines is a good end only between sections and after at least one of
            // them. A line that is no code, or a cancel, leaves m_pastEnd false and so ends in a
            // failure.
            read = m_pastEnd && sections;
            break;
        }
        if (m_code == 0 && m_value == "SECTION") {
            if (!ReadSection())
                break;
            // A section left without its name at the very end closes the file.
            if (isZero("EOF")) {
                read = sections;
                break;
            }
            sections = true;
            continue;
        }
        // The end of the file may come before any section: an empty drawing.
        read = m_code == 0 && m_value == "EOF";
        break;
    }
    // Inserts are filled only now that the blocks have been read, and while m_drawing still points
    // at the drawing that layerSegment and countSkipped write to.
    if (read)
        resolveInserts();
    const Status status = read ? Status() : failure();
    m_file.close();
    m_buffer.clear();
    // The line is a view into the buffer just cleared and must not outlive it.
    m_line = {};
    m_drawing = nullptr;
    return status;
}

Status KRVDxf::failure() const
{
    const QString name = QDir::toNativeSeparators(m_file.fileName());
    // A cancel also reaches the callers as a failed read, so it is asked for first. What is
    // neither a cancel nor an early end is an error in the content, reported with the number of
    // the last line read.
    if (m_cancelled)
        return Status::failure(CLoadStr(Text::DxfCancelled).arg(name));
    if (m_pastEnd)
        return Status::failure(CLoadStr(Text::DxfEndsEarly).arg(name));
    return Status::failure(CLoadStr(Text::DxfNotReadable).arg(name).arg(m_lineNumber));
}

namespace {

/// The drawing unit codes of the project's units; a foot of either kind counts as the other, the two being
/// 2 ppm apart.
bool sameUnit(int drawingUnit, UnitLength projectUnit)
{
    switch (projectUnit) {
    case UnitLength::Metre: return drawingUnit == 6;
    case UnitLength::Foot:
    case UnitLength::FootInch:
    case UnitLength::UsFoot:
    case UnitLength::UsFootInch: return drawingUnit == 2 || drawingUnit == 21;
    case UnitLength::Millimetre: return drawingUnit == 4;
    case UnitLength::Centimetre: return drawingUnit == 5;
    case UnitLength::Inch: return drawingUnit == 1;
    // There is no unit to compare with, so the drawing counts as matching and no report appears.
    case UnitLength::Project: break;
    }
    return true;
}

QString drawingUnitName(int code)
{
    struct Named {
        int code;
        const TextId& text;
    };
    static const Named kNames[] = {
        {1, Text::DxfUnitInches},      {2, Text::DxfUnitFeet},        {3, Text::DxfUnitMiles},
        {4, Text::DxfUnitMillimetres}, {5, Text::DxfUnitCentimetres}, {6, Text::DxfUnitMetres},
        {7, Text::DxfUnitKilometres},  {10, Text::DxfUnitYards},      {21, Text::DxfUnitUsFeet},
    };
    for (const Named& named : kNames)
        if (named.code == code)
            return CLoadStr(named.text);
    // A code outside the list, 8 for instance, is shown by its number.
    return CLoadStr(Text::DxfUnitCode).arg(code);
}

} // namespace

QString KRVDxf::UnitsReport(const DxfDrawing& drawing, UnitLength projectUnit)
{
    // An empty text means that there is nothing to report. That includes a drawing without units,
    // for which ReadHeader leaves the field untouched. Code 21 in a Foot project gives no report,
    // code 6 does.
    if (!drawing.units || sameUnit(*drawing.units, projectUnit))
        return {};
    return CLoadStr(Text::DxfOtherUnits).arg(drawingUnitName(*drawing.units));
}

QString KRVDxf::SkippedTypesReport(const DxfDrawing& drawing)
{
    if (drawing.skippedTypes.empty())
        return {};
    QString report = CLoadStr(Text::DxfSkippedHeader);
    // The lines follow the order in which countSkipped first met the types.
    for (const auto& [type, count] : drawing.skippedTypes)
        report += u'\n' + CLoadStr(Text::DxfSkippedLine).arg(type).arg(count);
    return report;
}

// Lines and pairs

bool KRVDxf::ReadLine()
{
    // Once cancelled, reading stays stopped: further calls fail here, and the user is not asked
    // again.
    if (m_cancelled)
        return false;
    // The file is read in blocks; a line is a view into the block that holds it whole.
    qsizetype end = m_buffer.indexOf('\n', m_at);
    // The unread tail moves to the front of the buffer and up to 65536 new bytes go behind it. The
    // search resumes at `kept`, because the tail is known to hold no line end; a line longer than
    // a block takes several rounds. The move overwrites the bytes that the previous m_line pointed
    // into, so a line is usable only until the next call.
    while (end < 0 && !m_file.atEnd()) {
        m_buffer.remove(0, m_at);
        m_at = 0;
        const qsizetype kept = m_buffer.size();
        m_buffer.resize(kept + kReadBlock);
        const qint64 got = m_file.read(m_buffer.data() + kept, kReadBlock);
        m_buffer.resize(kept + std::max<qint64>(got, 0));
        if (got <= 0)
            break;
        end = m_buffer.indexOf('\n', kept);
    }
    // The end counts as passed only when a call finds no byte left, not when the last line is
    // delivered. ReadFile and failure() rely on this to tell an early end from bad content.
    if (m_at >= m_buffer.size()) {
        m_pastEnd = true;
        return false;
    }
    // The last line may have no line end.
    const qsizetype next = end < 0 ? m_buffer.size() : end + 1;
    m_line = QByteArrayView(m_buffer.constData() + m_at, next - m_at);
    m_read += next - m_at;
    m_at = next;
    ++m_lineNumber;
    // Both characters are stripped, so files with CRLF and with LF line ends read alike.
    while (!m_line.isEmpty() && (m_line.back() == '\n' || m_line.back() == '\r'))
        m_line.chop(1);
    if (m_progress && m_read >= m_nextProgress) {
        // The next report is due a hundredth of the file further on, but at least one byte: with
        // 50000 bytes, about every 500. A false from the callback makes this very read fail, and
        // the line is not used.
        m_nextProgress = m_read + std::max<qint64>(1, m_size / kProgressSteps);
        m_cancelled = !m_progress(m_read, m_size);
        return !m_cancelled;
    }
    return true;
}

bool KRVDxf::ReadPair()
{
    for (;;) {
        // Blank lines where a code belongs are passed over.
        do {
            if (!ReadLine())
                return false;
        } while (m_line.trimmed().isEmpty());
        // Parsed before the second ReadLine, which replaces m_line. A line that is no integer
        // means that codes and values are out of step, so the read fails instead of guessing.
        const std::optional<int> code = parseInt(m_line.trimmed());
        if (!code)
            return false;
        // The value is read before the test for a comment, so that a comment uses up both its
        // lines and the next line is a code again. Unlike a code, a value may be blank. When the
        // read fails here, m_code and m_value still hold the previous pair.
        if (!ReadLine())
            return false;
        // A comment may stand anywhere, even before the first section; it is no part of the drawing.
        if (*code == kCommentCode)
            continue;
        m_code = *code;
        // Copied into the value's own bytes, which are reused from pair to pair.
        const QByteArrayView value = m_line.trimmed();
        m_value.resize(value.size());
        std::copy(value.begin(), value.end(), m_value.begin());
        return true;
    }
}

QString KRVDxf::value() const
{
    return decodeText(m_value);
}

double KRVDxf::realValue() const
{
    // Text that is no number reads as 0, so one damaged value does not stop the whole file.
    return parseDouble(QByteArrayView(m_value)).value_or(0.0);
}

int KRVDxf::intValue() const
{
    return leadingInt(QByteArrayView(m_value));
}

bool KRVDxf::isZero(const char* keyword) const
{
    return m_code == 0 && m_value == keyword;
}

// Sections

bool KRVDxf::ReadSection()
{
    if (!ReadPair())
        return false;
    if (isZero("EOF"))
        return true;
    if (m_code != 2)
        return false;
    if (m_value == "HEADER")
        return ReadHeader();
    if (m_value == "TABLES")
        return ReadTables();
    if (m_value == "BLOCKS")
        return ReadBlocks();
    // ReadEntities expects its first pair to be current already, hence the ReadPair ahead of it.
    // Only ENDSEC is a valid end here; an ENDBLK outside a block fails the section.
    if (m_value == "ENTITIES")
        return ReadPair() && ReadEntities(Mode::Layers) == Ending::Section;
    return SkipSection();
}

// Read in pairs and not searched line by line, so that a value "ENDSEC" under another code, a text
// for instance, does not end the section.
bool KRVDxf::SkipSection()
{
    while (ReadPair()) {
        if (isZero("ENDSEC"))
            return true;
    }
    return false;
}

bool KRVDxf::ReadHeader()
{
    bool units = false;
    while (ReadPair()) {
        if (isZero("ENDSEC"))
            return true;
        // Code 9 names a header variable, and the groups behind it belong to it until the next 9.
        // The flag keeps the 70 of another variable from being taken for the unit.
        if (m_code == 9)
            units = m_value == "$INSUNITS";
        else if (units && m_code == 70) {
            bool read = false;
            // 0 is a drawing without units.
            if (const int code = m_value.trimmed().toInt(&read); read && code > 0)
                m_drawing->units = code;
        }
    }
    return false;
}

bool KRVDxf::ReadTables()
{
    while (ReadPair()) {
        if (m_code != 0)
            return false;
        if (m_value == "ENDSEC") {
            // When the tables define no layer, layer "0" is created, so that the list of layers is
            // not empty.
            if (m_drawing->layers.empty())
                layerSegment(u"0"_s);
            return true;
        }
        if (m_value == "TABLE" && !ReadTable())
            return false;
    }
    return false;
}

bool KRVDxf::ReadTable()
{
    if (!ReadPair() || m_code != 2)
        return false;
    if (m_value == "LAYER")
        return ReadLayerTable();
    // Tables other than the layers are passed over up to their ENDTAB.
    while (ReadPair()) {
        if (isZero("ENDTAB"))
            return true;
    }
    return false;
}

bool KRVDxf::ReadLayerTable()
{
    struct Entry {
        QString name;
        int flags = 0;
        int colour = CadColour::Foreground;
    };
    std::optional<Entry> entry;
    const auto addEntry = [&] {
        if (!entry || entry->name.isEmpty())
            return;
        // A negative colour number switches the layer off: -3 is colour 3, hidden. Such a layer is
        // marked frozen in the drawing like a truly frozen one, but only the frozen bit puts a
        // name into m_frozenLayers, which is what the resolving of the blocks receives.
        const bool off = entry->colour < 0;
        const int colour = std::abs(entry->colour);
        SceneSegment segment = layerSegment(entry->name);
        segment.setColour(ScenePart::Geometry,
                          colour == DxfEntity::kByLayer ? CadColour::Foreground : colour);
        if ((entry->flags & kFrozenFlag) != 0)
            m_frozenLayers.insert(entry->name);
        const bool frozen = (entry->flags & kFrozenFlag) != 0 || off;
        segment.setHidden(frozen);
        for (DxfDrawing::Layer& layer : m_drawing->layers) {
            if (layer.segment == segment)
                layer.frozen = frozen;
        }
    };
    while (ReadPair()) {
        // A layer is complete only when the next 0 code arrives. It is added before the check for
        // ENDTAB, as the last layer of the table would be lost otherwise.
        if (m_code == 0) {
            addEntry();
            entry.reset();
            if (m_value == "ENDTAB")
                return true;
            if (m_value == "LAYER")
                entry.emplace();
            continue;
        }
        // Groups ahead of the first LAYER, such as the table's own 70, belong to no entry and must
        // not set flags.
        if (!entry)
            continue;
        switch (m_code) {
        case 2: entry->name = Dxf::DecodeUnicodeEscapes(value()); break;
        case 62: entry->colour = intValue(); break;
        case 70: entry->flags = intValue(); break;
        default: break;
        }
    }
    return false;
}

// Finds the layer or creates it in the foreground colour, so an entity may name a layer that the
// tables do not define. A repeated name leads to the same segment, and a second table entry
// changes the first instead of adding another.
SceneSegment KRVDxf::layerSegment(const QString& name)
{
    if (const DxfDrawing::Layer* layer = m_drawing->findLayer(name))
        return layer->segment;
    SceneSegment segment = m_drawing->segment.child(name);
    segment.setColour(ScenePart::Geometry, CadColour::Foreground);
    m_drawing->layers.push_back({.name = name, .segment = segment});
    return segment;
}

// Blocks

bool KRVDxf::ReadBlocks()
{
    if (!ReadPair())
        return false;
    for (;;) {
        if (m_code != 0)
            return false;
        if (m_value == "ENDSEC")
            return true;
        // ReadBlock leaves the next 0 pair current, so the loop goes on without reading. One more
        // ReadPair here would swallow the following BLOCK or the ENDSEC.
        if (m_value == "BLOCK") {
            if (!ReadBlock())
                return false;
            continue;
        }
        if (!ReadPair())
            return false;
    }
}

bool KRVDxf::ReadBlock()
{
    QString name;
    ScenePoint base;
    // The block's own groups run up to the first 0 code. That pair, the first entity or the
    // ENDBLK, stays current for ReadEntities.
    do {
        if (!ReadPair())
            return false;
        switch (m_code) {
        case 2: name = Dxf::EscapeSegmentName(Dxf::DecodeUnicodeEscapes(value())); break;
        case 10: base.x = realValue(); break;
        case 20: base.y = realValue(); break;
        case 30: base.z = realValue(); break;
        default: break;
        }
    } while (m_code != 0);
    if (m_value == "ENDSEC")
        return true;

    m_blocks.begin(name, base);
    const Ending ending = ReadEntities(Mode::Block);
    if (ending == Ending::Failed)
        return false;
    m_blocks.end();
    // ENDBLK may have groups of its own, such as a layer; they are passed over up to the next 0
    // code. When the entities ended at ENDSEC, that pair is current already and must be left for
    // ReadBlocks.
    if (ending == Ending::Block) {
        do {
            if (!ReadPair())
                return false;
        } while (m_code != 0);
    }
    return true;
}

// Entities

KRVDxf::Ending KRVDxf::ReadEntities(Mode mode)
{
    DxfEntity entity;
    for (;;) {
        if (m_code == 0) {
            // A 0 code means that the entity before it has all its groups. It is drawn before the
            // end marks are checked, so that the last entity of a block or section is not lost.
            drawEntity(entity, mode);
            if (m_value == "ENDBLK")
                return Ending::Block;
            if (m_value == "ENDSEC")
                return Ending::Section;
            entity.start(typeOf(m_value));
            if (entity.type == Type::Skipped)
                countSkipped(value());
        } else {
            takeGroup(entity);
        }
        if (!ReadPair())
            return Ending::Failed;
    }
}

void KRVDxf::takeGroup(DxfEntity& entity)
{
    const int code = m_code;
    // The tens of the code give the axis and the units the point: 21 is the y of points[1], 30 the
    // z of points[0].
    if (code >= 10 && code <= 33 && code % 10 <= 3 && code != 19) {
        const int index = code % 10;
        const int axis = code / 10 - 1;
        if (index > 3 || axis > 2)
            return;
        double v = realValue();
        if (axis == 2 && v == kNullHeight)
            v = 0.0;
        // In this entity the codes repeat for each vertex: 10 opens a new one and 20 completes it,
        // so the order of the groups matters, and a 20 ahead of the first 10 is ignored. Other
        // coordinates are dropped; the height comes from group 38.
        if (entity.type == Type::LightPolyline) {
            if (code == 10)
                entity.vertices.push_back({{v, 0.0, 0.0}});
            else if (code == 20 && !entity.vertices.empty())
                entity.vertices.back().at.y = v;
            return;
        }
        axisOf(entity.points[index], axis) = v;
        return;
    }
    switch (code) {
    case 1: entity.text = Dxf::DecodeUnicodeEscapes(value()); break;
    case 2: entity.name = Dxf::EscapeSegmentName(Dxf::DecodeUnicodeEscapes(value())); break;
    case 8: entity.layer = m_value.isEmpty() ? u"NO_NAME"_s : Dxf::DecodeUnicodeEscapes(value()); break;
    case 38: {
        const double v = realValue();
        entity.elevation = v == kNullHeight ? 0.0 : v;
        // Copied into the first point too, since that is where the other entities, and the header
        // of a 2D polyline, take their height from.
        entity.points[0].z = entity.elevation;
        break;
    }
    case 40: entity.radius = realValue(); break;
    case 41: entity.scale.x = realValue(); break;
    // One code with three uses: the bulge of the light polyline vertex opened last, the bulge of a
    // VERTEX, and otherwise the y scale of an insert.
    case 42:
        if (entity.type == Type::LightPolyline) {
            if (!entity.vertices.empty())
                entity.vertices.back().bulge = realValue();
        } else if (entity.type == Type::Vertex) {
            entity.bulge = realValue();
        } else {
            entity.scale.y = realValue();
        }
        break;
    case 43: entity.scale.z = realValue(); break;
    case 44: entity.columnSpacing = realValue(); break;
    case 45: entity.rowSpacing = realValue(); break;
    case 50: entity.angle = realValue(); break;
    case 51: entity.endAngle = realValue(); break;
    case 60: entity.invisible = intValue() == 1; break;
    case 62: entity.colour = intValue(); break;
    case 66: entity.attributesFollow = intValue() == 1; break;
    case 67: entity.paperSpace = intValue() == 1; break;
    // For an insert this is the number of columns, which placementsOf reads from `flags`.
    case 70: entity.flags = intValue(); break;
    case 71:
        if (entity.type == Type::Insert)
            entity.rows = intValue();
        else
            entity.faceVertices[0] = intValue();
        break;
    // Codes 72 to 74 fill the entries 1 to 3, next to entry 0 from code 71.
    case 72:
    case 73:
    case 74: entity.faceVertices[code - 71] = intValue(); break;
    case 210: entity.extrusion.x = realValue(); break;
    case 220: entity.extrusion.y = realValue(); break;
    case 230: entity.extrusion.z = realValue(); break;
    default: break;
    }
}

void KRVDxf::countSkipped(const QString& type)
{
    if (type.isEmpty())
        return;
    auto& skipped = m_drawing->skippedTypes;
    const auto found = std::ranges::find(skipped, type, &std::pair<QString, int>::first);
    if (found == skipped.end())
        skipped.emplace_back(type, 1);
    else
        ++found->second;
}

SceneSegment KRVDxf::targetOf(const DxfEntity& entity, Mode mode)
{
    const SceneSegment base =
        mode == Mode::Block ? m_blocks.portion(m_blocks.current(), entity.layer) : layerSegment(entity.layer);
    // The layer's own colour needs no segment of its own, and a negative number is treated the
    // same way.
    if (entity.colour == DxfEntity::kByLayer || entity.colour < 0)
        return base;
    // By block takes the colour of the insert that shows the block; outside a block there is none to take.
    if (entity.colour == DxfEntity::kByBlock && mode == Mode::Block)
        return base;
    const int colour = entity.colour == DxfEntity::kByBlock ? CadColour::Foreground : entity.colour;
    // The colour belongs to a segment, not to a single line, so an entity with a colour of its own
    // goes into a child: colour 1 on layer "0" lands in "colour 1" below that layer.
    const SceneSegment coloured = base.child(u"colour %1"_s.arg(colour));
    coloured.setColour(ScenePart::Geometry, colour);
    return coloured;
}

void KRVDxf::drawPolyline(const SceneSegment& target, const std::vector<DxfEntity::Vertex>& vertices,
                          const SceneTransform& toWorld)
{
    // The bulge of the last vertex does not count, because no segment starts there.
    const bool arcs =
        vertices.size() >= 2 && std::any_of(vertices.begin(), vertices.end() - 1,
                                            [](const auto& vertex) { return vertex.bulge != 0.0; });
    // Arcs break the polyline into several pieces. A child with a running number holds them
    // together as one group.
    const SceneSegment into =
        arcs ? target.child(kPolylineGroup.toString() + QString::number(++m_polylineGroups)) : target;
    std::vector<ScenePoint> run;
    const auto flush = [&] {
        if (run.size() >= 2)
            into.addPolyline(run);
        run.clear();
    };
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        run.push_back(toWorld.map(vertices[i].at));
        // Take A, B with a bulge, C and D: the run A-B is written out, then the arc from B to C,
        // and the next round starts a new run at C, giving C-D. The last vertex returns to the
        // loop here before vertices[i + 1] could reach past the end.
        if (vertices[i].bulge == 0.0 || i + 1 == vertices.size())
            continue;
        flush();
        double radius = 0.0;
        const Dxf::ArcPoints arc =
            Dxf::bulgeArc(vertices[i].at, vertices[i + 1].at, vertices[i].bulge, radius);
        // Coincident ends give radius 0 in bulgeArc and drop out here together with the small
        // arcs.
        if (radius > kSmallestArc)
            into.addArc(toWorld.map(arc.start), toWorld.map(arc.middle), toWorld.map(arc.end));
    }
    flush();
}

namespace {

// Repeats the first vertex at the end with bulge 0. The former last vertex now starts a segment,
// so its own bulge shapes the closing side. It has to run once, before drawPolyline; fewer than
// two vertices stay as they are.
void closeRing(std::vector<DxfEntity::Vertex>& vertices)
{
    if (vertices.size() >= 2)
        vertices.push_back({vertices.front().at, 0.0});
}

} // namespace

// Takes a finished entity and either draws it, counts it or drops it. The old-style polyline spans
// several calls through m_polyline: POLYLINE opens it, each VERTEX adds to it, and SEQEND draws
// and closes it. A VERTEX or SEQEND without an open polyline does nothing.
void KRVDxf::drawEntity(DxfEntity& entity, Mode mode)
{
    DxfPolyline& polyline = m_polyline;
    if (entity.type == Type::None || entity.type == Type::Skipped || entity.type == Type::NotDrawn)
        return;
    // The map shows model space only. A polyline is counted once, by its header, whose vertices then start
    // no sequence.
    if (entity.paperSpace) {
        if (entity.type != Type::Vertex && entity.type != Type::SequenceEnd)
            countSkipped(CLoadStr(Text::DxfPaperSpace).arg(QLatin1StringView(keywordOf(entity.type))));
        return;
    }
    // An invisible POLYLINE starts no sequence, so that its vertices are not drawn either.
    if (entity.invisible)
        return;
    // SHAPE is in the keyword table, so ReadEntities has not counted it. Counting it here, behind
    // the tests above, leaves out the invisible ones.
    if (entity.type == Type::Shape) {
        countSkipped(u"SHAPE"_s);
        return;
    }
    const SceneTransform toWorld = Dxf::objectToWorld(entity.extrusion);
    switch (entity.type) {
    case Type::Line: {
        // LINE is in world coordinates whatever its extrusion.
        if ((entity.points[1] - entity.points[0]).length() < kShortestLine)
            return;
        const ScenePoint ends[] = {entity.points[0], entity.points[1]};
        targetOf(entity, mode).addPolyline(ends);
        return;
    }
    case Type::Point: targetOf(entity, mode).addMarker(entity.points[0]); return;
    case Type::Circle: {
        // Three points at 0, 90 and 180 degrees fix the circle. Mapping each of them carries over
        // the tilt that the extrusion gives to its plane.
        const ScenePoint& c = entity.points[0];
        const double r = entity.radius;
        targetOf(entity, mode)
            .addCircle(toWorld.map({c.x + r, c.y, c.z}), toWorld.map({c.x, c.y + r, c.z}),
                       toWorld.map({c.x - r, c.y, c.z}));
        return;
    }
    case Type::Arc: {
        if (entity.radius <= kSmallestArc)
            return;
        if (const auto arc = Dxf::arcByAngles(entity.points[0], entity.radius, entity.angle, entity.endAngle))
            targetOf(entity, mode)
                .addArc(toWorld.map(arc->start), toWorld.map(arc->middle), toWorld.map(arc->end));
        return;
    }
    case Type::Text: {
        // An empty text is shown as "?", so that its place in the drawing stays visible.
        const QString text = entity.text.isEmpty() ? u"?"_s : Dxf::TranslateControlCodes(entity.text);
        targetOf(entity, mode).addText(toWorld.map(entity.points[0]), text);
        return;
    }
    case Type::LightPolyline: {
        // The height is set only now, when the groups are all in, so it does not matter whether
        // the elevation came before or after the vertices.
        for (DxfEntity::Vertex& vertex : entity.vertices)
            vertex.at.z = entity.elevation;
        if (entity.flags & kClosedFlag)
            closeRing(entity.vertices);
        drawPolyline(targetOf(entity, mode), entity.vertices, toWorld);
        return;
    }
    // The corners are world coordinates and are not mapped, unlike those of a trace.
    case Type::Face: {
        // The fourth corner of a triangle repeats the third.
        std::vector<ScenePoint> ring(entity.points, entity.points + 4);
        if (ring[3] == ring[2])
            ring.pop_back();
        ring.push_back(ring.front());
        targetOf(entity, mode).addPolyline(ring);
        return;
    }
    case Type::Trace: {
        // The corners of a trace run along one side and back along the other.
        const ScenePoint* p = entity.points;
        // Hence the order 0, 1, 3, 2 and back to 0; in stored order the outline would cross
        // itself.
        const ScenePoint ring[] = {toWorld.map(p[0]), toWorld.map(p[1]), toWorld.map(p[3]), toWorld.map(p[2]),
                                   toWorld.map(p[0])};
        targetOf(entity, mode).addPolyline(ring);
        return;
    }
    // The header is copied because `entity` goes on to hold the records that follow. A new
    // POLYLINE also replaces one that did not get its SEQEND.
    case Type::Polyline: polyline = {.active = true, .header = entity, .vertices = {}, .faces = {}}; return;
    case Type::Vertex: {
        if (!polyline.active)
            return;
        const int kind = polyline.header.flags;
        if ((kind & kMeshFlag) != 0)
            return;
        if ((kind & kPolyfaceFlag) != 0) {
            // The corner bit is tested first, because a corner can have the face bit set as well:
            // 64 + 128 = 192 is a corner, 128 alone a face record.
            if ((entity.flags & kFaceCornerFlag) != 0)
                polyline.vertices.push_back({entity.points[0], 0.0});
            else if ((entity.flags & kFaceRecordFlag) != 0)
                polyline.faces.push_back(entity.faceVertices);
            return;
        }
        if ((entity.flags & kSplineFrameFlag) != 0)
            return;
        ScenePoint at = entity.points[0];
        // A 2D polyline's vertices lie at the header's elevation.
        if ((kind & k3dPolylineFlag) == 0)
            at.z = polyline.header.points[0].z;
        polyline.vertices.push_back({at, entity.bulge});
        return;
    }
    case Type::SequenceEnd: {
        if (!polyline.active)
            return;
        DxfEntity& header = polyline.header;
        polyline.active = false;
        if (header.paperSpace)
            return;
        // The vertices of a mesh were ignored one by one; it is counted here, once, at its end.
        if ((header.flags & kMeshFlag) != 0) {
            countSkipped(CLoadStr(Text::DxfPolygonMesh));
            return;
        }
        if ((header.flags & kPolyfaceFlag) != 0) {
            // Layer and colour come from the header, as for the other polylines; those of the
            // vertices play no part.
            drawFaceEdges(targetOf(header, mode), polyline);
            return;
        }
        if (polyline.vertices.size() < 2)
            return;
        if (header.flags & kClosedFlag)
            closeRing(polyline.vertices);
        const bool is3d = (header.flags & k3dPolylineFlag) != 0;
        // The vertices of a 3D polyline are world coordinates and get the identity. Those of a 2D
        // polyline lie in the plane of the header's extrusion.
        drawPolyline(targetOf(header, mode), polyline.vertices,
                     is3d ? SceneTransform{} : Dxf::objectToWorld(header.extrusion));
        return;
    }
    case Type::Insert: drawInsert(entity, mode); return;
    default: return;
    }
}

namespace {

/// Where each copy of an insert lies: one, or a grid of columns and rows along the insert's turned axes.
std::vector<SceneTransform> placementsOf(const DxfEntity& insert)
{
    // A count that is missing, 0 or negative means one, so at least one placement comes out.
    const int columns = std::max(1, insert.flags);
    const int rows = std::max(1, insert.rows);
    const SceneTransform toWorld = Dxf::objectToWorld(insert.extrusion);
    const SceneTransform scaling = SceneTransform::scaling(insert.scale.x, insert.scale.y, insert.scale.z);
    const SceneTransform turnAndPlace = SceneTransform::rotation(insert.angle)
                                            .then(SceneTransform::translation(insert.points[0]))
                                            .then(toWorld);
    std::vector<SceneTransform> placements;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const ScenePoint offset{column * insert.columnSpacing, row * insert.rowSpacing, 0.0};
            // The scale is applied before the grid offset and so does not stretch the spacing,
            // while the rotation comes after it and turns the whole grid. With scale 2 and column
            // spacing 5, three columns start at 0, 5 and 10 along the turned axis.
            placements.push_back(scaling.then(SceneTransform::translation(offset)).then(turnAndPlace));
        }
    }
    return placements;
}

} // namespace

void KRVDxf::drawInsert(const DxfEntity& entity, Mode mode)
{
    // Multiplied in 64 bits, since two large counts would overflow an int. A grid of 100 by 100
    // just passes; 101 by 100 is refused and counted, before memory is taken for the placements.
    if (qint64(std::max(1, entity.flags)) * std::max(1, entity.rows) > kMostInsertCopies) {
        countSkipped(CLoadStr(Text::DxfTooManyCopies).arg(kMostInsertCopies));
        return;
    }
    std::vector<SceneTransform> placements = placementsOf(entity);
    // Inside a block the insert is only noted with its placements. Where it shows depends on the
    // inserts of the block around it, so it gets no name and no entry in the drawing's list.
    if (mode == Mode::Block) {
        m_blocks.addNested(entity.layer, entity.name, std::move(placements));
        return;
    }
    const ScenePoint at = Dxf::objectToWorld(entity.extrusion).map(entity.points[0]);
    const QString name = u"Ins%1"_s.arg(++s_inserts);
    const SceneSegment insert = layerSegment(entity.layer).child(name);
    // x and y change places in the stored point: an insert at (3, 7, 0) is listed as 7, 3, 0.
    m_drawing->inserts.push_back({.name = name, .segment = insert, .point = {at.y, at.x, at.z}, .parts = {}});
    std::vector<SceneSegment> copies;
    // A single copy puts its transform on the insert's own segment. A grid gives each copy a child
    // instead, in the order of the placements, so that both lists match index by index.
    if (placements.size() == 1) {
        insert.setTransform(placements.front());
        copies.push_back(insert);
    } else {
        for (const SceneTransform& placement : placements) {
            copies.push_back(insert.child());
            copies.back().setTransform(placement);
        }
    }
    // The insert is passed by its index, because a pointer into the vector would dangle once later
    // inserts make it grow. The placements are moved away last, after the transforms have been set
    // from them.
    m_blocks.addPlaced(m_drawing->inserts.size() - 1, entity.layer, entity.name, std::move(placements),
                       std::move(copies));
}

void KRVDxf::drawFaceEdges(const SceneSegment& into, const DxfPolyline& polyface)
{
    const auto cornerOf = [&](int index) -> std::optional<ScenePoint> {
        // Corner numbers count from 1, and a minus sign only marks the edge that starts there as
        // hidden. An unused 0 gives -1 and so no corner, as does a number past the end. The
        // widening comes before std::abs, since the smallest int has no positive counterpart.
        const qint64 at = std::abs(qint64(index)) - 1;
        if (at < 0 || at >= qint64(polyface.vertices.size()))
            return std::nullopt;
        return polyface.vertices[at].at;
    };
    for (const std::array<int, 4>& face : polyface.faces) {
        std::vector<int> corners;
        // Unusable numbers are dropped first, so that a triangle stored as 1, 2, 3, 0 closes from
        // 3 back to 1.
        for (const int index : face) {
            if (cornerOf(index))
                corners.push_back(index);
        }
        // Each visible edge runs from a corner to the next, the last back to the first.
        std::vector<ScenePoint> run;
        const auto flush = [&] {
            if (run.size() >= 2)
                into.addPolyline(run);
            run.clear();
        };
        // The face 1, 2, -3, 4 gives the run 1-2-3; the hidden edge from 3 to 4 writes it out, and
        // a new run 4-1 follows. With fewer than two usable corners there is no edge, and the loop
        // does not start.
        for (std::size_t i = 0; corners.size() >= 2 && i < corners.size(); ++i) {
            if (corners[i] < 0) {
                flush();
                continue;
            }
            if (run.empty())
                run.push_back(*cornerOf(corners[i]));
            run.push_back(*cornerOf(corners[(i + 1) % corners.size()]));
        }
        flush();
    }
}

// Runs once for a file, after it has been read successfully. The layer lookup handed over can
// create layers, and each text that comes back adds one to the count of skipped items.
void KRVDxf::resolveInserts()
{
    const auto layer = [this](const QString& name) { return layerSegment(name); };
    for (const QString& notShown : m_blocks.resolve(layer, m_frozenLayers))
        countSkipped(notShown);
}
