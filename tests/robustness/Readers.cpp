/*
 * Builds the table of readers that the robustness tests damage and feed: a name, a function that
 * makes an intact sample, a function that hands bytes to the reader, and for some a few corpus
 * files. Samples are literals, or come from the program's own writers and the receiver simulators.
 * Feeds drop the reader's result, because refusing bad input is a fair outcome and the tests look
 * for exceptions, hangs and memory growth instead. Samples and feeds share one directory, the test
 * home, which file() empties on each call, so a sample must be in memory before the first feed
 * runs.
 */
#include "robustness/Readers.h"

#include "app/settings/ProgramIni.h"
#include "app/settings/ProjectIni.h"
#include "cogo/calc/RpnStack.h"
#include "coord/engine/CGeocsCollection.h"
#include "coord/localisation/LocFile.h"
#include "coord/rtcm/CRTCMTransformaitonMessages.h"
#include "exchange/ascii/AsciiOutSpec.h"
#include "exchange/files/SimaFile.h"
#include "exchange/import/AsciiPointLine.h"
#include "features/exchange/ShapefileReader.h"
#include "features/exchange/ShapefileWriter.h"
#include "features/gis/FeatureLibraryFile.h"
#include "features/groupcodes/GroupCodeDefaults.h"
#include "features/groupcodes/GroupCodeIni.h"
#include "features/templates/TemplateFile.h"
#include "gnss/data/G2DataNTRIPSourcetable.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/nmea/NmeaSentence.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/G2CorrectionServerList.h"
#include "instrument/models/ModelRow.h"
#include "instrument/profiles/InstrumentProfiles.h"
#include "instrument/protocols/ReplyParser.h"
#include "instrument/targets/CTargetCollection.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/landxml/LXDocTY.h"
#include "model/landxml/LandXML.h"
#include "model/points/CCgPointDB.h"
#include "model/voice/WavFile.h"
#include "platform/base/CProjectFiles.h"
#include "platform/base/IniFile.h"
#include "platform/geometry/PointPattern.h"
#include "platform/landxml/CgPoint.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/SurfaceStatistics.h"
#include "platform/terrain/TinSurface.h"
#include "platform/terrain/TkbFile.h"
#include "platform/xbase/DbfTable.h"
#include "raw/journal/RawFile.h"
#include "raw/records/CRawRecord.h"
#include "services/CTYBaseDoc.h"
#include "services/ProgramSettings.h"
#include "services/TscStat.h"
#include "services/UnitSettings.h"
#include "support/Corpora.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedChc.h"
#include "support/simulators/SimulatedComNav.h"
#include "support/simulators/SimulatedHemisphere.h"
#include "support/simulators/SimulatedHollin.h"
#include "support/simulators/SimulatedJavad.h"
#include "support/simulators/SimulatedKerrow.h"
#include "support/simulators/SimulatedKqgeo.h"
#include "support/simulators/SimulatedQuenby.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/SimulatedZarn.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/settings/XmlHandle.h"
#include "view/background/WorldFile.h"
#include "view/dxf/DxfDrawing.h"
#include "view/dxf/KRVDxf.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <set>

namespace {

/// The bytes as the file `name` in an empty home: what earlier inputs left there (backups, files set aside,
/// the user's own lists) would pile up and change what the next one meets.
QString file(const QByteArray& bytes, const QString& name)
{
    // The path returned by an earlier call leads nowhere, or to the newer bytes, once this runs
    // again, so a feed must finish with one file before it asks for the next. NoDotAndDotDot
    // matters here: with ".." in the list the recursive removal would climb out of the test home.
    const QDir home(TempHome::path());
    for (const QFileInfo& entry : home.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        entry.isDir() ? (void)QDir(entry.filePath()).removeRecursively()
                      : (void)QFile::remove(entry.filePath());
    return TempHome::write(name, bytes);
}

// Splits at '\n' alone, so a line that ended in "\r\n" keeps its '\r'. Empty parts are passed on
// too: "a\r\nb\n" gives "a\r", "b" and "", and empty input gives one empty line, so the reader is
// called at least once.
void eachLine(const QByteArray& bytes, const std::function<void(const QByteArray&)>& take)
{
    for (const QByteArray& line : bytes.split('\n'))
        take(line);
}

/// A dBASE III table of three points, byte by byte as the format lays it out.
QByteArray pointTable()
{
    struct Column {
        const char* name;
        char type;
        int width;
        int decimals;
    };
    // The widths 10, 14 and 8 are repeated where the rows are padded below. Change both together,
    // or the records no longer match the record size in the header.
    const Column columns[] = {{"NAME", 'C', 10, 0}, {"NORTH", 'N', 14, 4}, {"DESC", 'C', 8, 0}};
    const char* const rows[][3] = {{"1", "1000.5000", "EP"}, {"2", "-12.2500", "TREE"}, {"A3", "5.0", ""}};
    // Writes the low byte first, whatever the byte order of the machine. The record size 33 in two
    // bytes becomes 0x21 0x00.
    const auto le = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char(value >> (8 * i) & 0xFF);
        return out;
    };
    // Starts at 1 for the deletion mark in front of the fields, so a record takes 1 + 10 + 14 + 8
    // = 33 bytes.
    int recordSize = 1;
    for (const Column& column : columns)
        recordSize += column.width;
    // The fixed part is 4 + 4 + 2 + 2 + 20 = 32 bytes. The header length stored in it also counts
    // 32 bytes for each column and the closing '\r': 32 + 96 + 1 = 129, which is where the first
    // record begins.
    QByteArray table = "\x03\x7A\x0C\x1C"_ba + le(std::size(rows), 4) +
                       le(32 + 32 * std::size(columns) + 1, 2) + le(recordSize, 2) + QByteArray(20, '\0');
    // A column descriptor has to come to 32 bytes, as the header length assumes: 11 for the name,
    // 1 for the type, 4 zeros, 1 for the width, 1 for the decimals and 14 zeros.
    for (const Column& column : columns)
        table += QByteArray(column.name).leftJustified(11, '\0') + column.type + QByteArray(4, '\0') +
                 char(column.width) + char(column.decimals) + QByteArray(14, '\0');
    table += '\r';
    for (const auto& row : rows) {
        // A space marks the record as live. The padding that follows does not cut: a value longer
        // than its column would push the later fields, and the records after it, out of place.
        table += ' ';
        table += QByteArray(row[0]).leftJustified(10, ' ');
        table += QByteArray(row[1]).rightJustified(14, ' ');
        table += QByteArray(row[2]).leftJustified(8, ' ');
    }
    return table + '\x1A';
}

// Goes through the real writer and reads the file back, so the sample follows the format when
// LocFile changes. A failed write is reported by the expectation, but does not stop the function.
QByteArray localisation()
{
    Localisation written{.method = Localisation::Method::Helmert,
                         .control = {{"A1", "pin", {1, 2, 3}, true, false, {49.5, -117.25, 500}}},
                         .helmert = {{{1, 2, 3}, {0.125, 0.25, 0.5}, 3.2e-9}}};
    const QString path = TempHome::path(u"sample.loc"_s);
    EXPECT_TRUE(succeeded(LocFile::write(path, written)));
    return TempHome::read(path);
}

/// Every reply family, fed each damaged reply as the answer to each of a few commands.
void feedReplies(const QByteArray& replies)
{
    // A reply is read in the light of the command it answers, so the same bytes can take another
    // path for each of these. The empty command and the single zero byte stand beside commands
    // with text in them.
    const QByteArray commands[] = {"", QByteArray(1, '\0'), "%R1Q,2108,2108:", "Ea\r\n", "RG,7", "a"};
    // Many models may share a family, and the parser is chosen by family alone. The set lets the
    // first model of a family through and skips the rest, which keeps the work at families times
    // commands times lines.
    std::set<ReplyFamily> seen;
    for (const ModelEntry& entry : builtInModels()) {
        if (entry.family == ReplyFamily::None || !seen.insert(entry.family).second)
            continue;
        ModelRow row(entry);
        const std::unique_ptr<ReplyParser> parser = makeReplyParser(entry.family);
        // State and profile live as long as the family's turn, not just for one reply. Whatever a
        // damaged reply leaves in them is what the next reply and the next command start from, as
        // in a running session.
        InstrumentState state;
        CProfileT2 profile;
        for (const QByteArray& command : commands)
            eachLine(replies, [&](const QByteArray& reply) {
                ReplyContext context{.row = row, .state = state, .profile = profile, .command = command};
                (void)parser->parse(reply, context);
            });
    }
}

/// A polyline and a point with their table, as the shapefile export writes them.
QByteArray shapefileSample(const QString& ending)
{
    // The writer makes its whole set of files on each call, and only the one with the wanted
    // ending is returned. Calls for ".shp", ".shx" and ".dbf" write the same records, so the parts
    // from separate calls fit together.
    const QString base = TempHome::path(u"sample"_s);
    ShapefileWriter writer;
    // The values given to add() stand in the order of these columns: text for CODE, then a number
    // for N.
    const std::vector<ShapeColumn> columns{
        {.name = "CODE", .type = ShapeColumn::Type::Text, .width = 12},
        {.name = "N", .type = ShapeColumn::Type::Double, .width = 10, .decimals = 3}};
    EXPECT_TRUE(writer.create(base, ShapefileWriter::Shape::PolyLineZ, columns, {}));
    EXPECT_TRUE(writer.add({{0, 0, 1}, {10, 5, 2}, {20, 0, 3}}, {u"EP"_s, 1.5}));
    EXPECT_TRUE(writer.add({{3, 4, 5}, {6, 7, 8}}, {u"KERB"_s, 2.25}));
    // The file is read back only after finish(), since a format with lengths and counts in its
    // header cannot be complete while records are still being added.
    EXPECT_TRUE(writer.finish());
    return TempHome::read(base + ending);
}

/// A board's best position log: status, type, position, sigmas, age, satellites.
QByteArray boardBestPosition()
{
    // Fields are put at fixed byte offsets, and the bytes not set stay zero. The type of the value
    // decides how much is written: 47.5 fills eight bytes, 47.0F four. Without its F, 0.012 at
    // offset 40 would run to 47, into the field that starts at 44. The conversions keep the layout
    // the same on any machine.
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(50, body.data() + 4);
    qToLittleEndian(47.5, body.data() + 8);
    qToLittleEndian(8.25, body.data() + 16);
    qToLittleEndian(500.0, body.data() + 24);
    qToLittleEndian(47.0F, body.data() + 32);
    qToLittleEndian(0.012F, body.data() + 40);
    qToLittleEndian(0.010F, body.data() + 44);
    qToLittleEndian(0.03F, body.data() + 48);
    qToLittleEndian(1.5F, body.data() + 56);
    body[64] = char(14);
    body[65] = char(14);
    return NovAtel::frame(42, 2000, 345600000, body);
}

/// The tilt sensor's frame of the caret-frame receivers.
QByteArray caretTilt()
{
    // The fields start at odd offsets, which is fine because the endian helpers have no alignment
    // demands. The one at 13 is big-endian, unlike those before it: 100 is stored as 0x00 0x64,
    // and written the other way round it would be taken for 25600.
    QByteArray p(36, '\0');
    qToLittleEndian(quint16(1536), p.data() + 1);
    for (const int at : {3, 7, 9, 11})
        qToLittleEndian(quint16(1024), p.data() + at);
    qToBigEndian(qint16(100), p.data() + 13);
    return SimulatedZarn::frame(117, p);
}

/// A road with its profiles, a section, superelevation and a template on both sides.
QByteArray roadDesign()
{
    // Used twice below, once for each side, so both sides stay alike. Shoulder, with priority
    // 2000, stands before Lane, with 1000, so document order and priority order differ. Lane also
    // leaves out the end width and the end slope that Shoulder gives.
    const QByteArray zones = R"(
        <Zone name='Shoulder' priority='2000' staStart='0' staEnd='500' startWidth='1.5' endWidth='1.5'
              startVertValue='-4' startVertType='slope' endVertValue='-4' endVertType='slope'>
          <ZoneCutFill staStart='0' staEnd='300' cutSlope='2' fillSlope='3'/></Zone>
        <Zone name='Lane' priority='1000' staStart='0' staEnd='500' startWidth='3.5' startVertValue='-2'
              startVertType='slope'/>)";
    // The numbers fit together, so the intact road is a connected line: the curve starts where the
    // straight ends, and its end lies 106.066 from the center in both coordinates, which gives the
    // radius of 150. The spiral starts at that same end. Keep this when editing, or the sample
    // would test a broken road before any damage is done.
    return R"(<?xml version="1.0"?>
<LandXML version="1.2"><CgPoints><CgPoint name="P1">10 20 30</CgPoint></CgPoints>
<Alignments name='Roads'><Alignment name='Main' staStart='0'>
<CoordGeom><Line><Start>0 0</Start><End>200 0</End></Line><Curve rot='cw' radius='150'><Start>200 0</Start>
<Center>200 -150</Center><End>306.066 -43.934</End></Curve><Spiral length='50' radiusStart='INF' radiusEnd='150'
rot='cw' spiType='clothoid'><Start>306.066 -43.934</Start><PI>330 -70</PI><End>340 -90</End></Spiral></CoordGeom>
<Profile><ProfSurf name='Ground'><PntList2D>0 99 400 101</PntList2D></ProfSurf>
<ProfAlign name='Design'><PVI>0 100</PVI><ParaCurve length='100'>200 106</ParaCurve><CircCurve length='40'
radius='2000'>300 104</CircCurve><PVI>400 102</PVI></ProfAlign></Profile>
<CrossSects><CrossSect sta='123.4567'><CrossSectSurf name='Ground' desc='2024'><PntList2D>-4 100 0 101 4 103
</PntList2D></CrossSectSurf></CrossSect></CrossSects>
<Superelevation staStart='100' staEnd='180'><FullSuperSta>140</FullSuperSta><FullSuperelev>5</FullSuperelev>
</Superelevation></Alignment></Alignments>
<Roadways><Roadway name='R' alignmentRefs='Main'/></Roadways>
<GradeModel><GradeSurface name='Standard' alignmentRef='Main'><Zones side='left'>)" +
           zones + "</Zones><Zones side='right'>" + zones +
           "</Zones></GradeSurface></GradeModel></LandXML>\n";
}

QByteArray simaSample()
{
    // The first point has all five values set, the second has no elevation and no description, so
    // the sample holds both a full and a sparse line.
    const CgPoint a{{.north = 1000.25, .east = 500.5, .elev = 50.125, .name = u"A1"_s, .desc = u"EP"_s}};
    const CgPoint b{{.north = -12.0, .east = 3.75, .name = u"7"_s}};
    const CgPoint* const points[] = {&a, &b};
    return SimaFile::contents(points, u"Job"_s, u"Zone IX"_s, false);
}

QByteArray stackSample()
{
    // A plain number, a negative one with an exponent, pi and a tagged value, so that the text
    // written by toFile() shows several kinds of entry to the damage.
    RpnStack stack;
    stack.push(12.5);
    stack.push(-3e10);
    stack.pushPi();
    stack.push(45.3015, RpnTag(1));
    return stack.toFile();
}

/// A project's points table with three points.
QByteArray pointsTable()
{
    // Any table left at this path is removed first, so that DBCreate() starts from a free name
    // when the sample is made again in a later round. The bytes are taken after DBClose(), when
    // the table has been finished.
    const QString path = TempHome::path(u"sample-points.dbf"_s);
    QFile::remove(path);
    CCgPointDB table;
    EXPECT_TRUE(table.DBCreate(path));
    const CgPoint points[] = {
        {{.north = 1000.25, .east = 500.5, .elev = 50.125, .name = u"1"_s, .desc = u"EP"_s}},
        {{.north = -12.0, .east = 3.75, .name = u"A7"_s, .desc = u"TREE oak"_s}},
        {{.north = 5, .east = 6, .elev = 7, .name = u"CP 3"_s}}};
    for (const CgPoint& point : points)
        EXPECT_TRUE(table.RecAdd(point));
    EXPECT_TRUE(table.DBClose());
    return TempHome::read(path);
}

/// A journal as opening a project reads it: its records, then made ready for appending.
void readJournal(const QByteArray& bytes, bool enciphered)
{
    // The file's ending and the flag have to agree, hence both come from the same argument. The
    // key must be the one encipheredJournal() writes with; with another key even the undamaged
    // lines would not be readable and the damage would test little.
    RawFile raw(file(bytes, enciphered ? u"Job.rae"_s : u"Job.raw"_s), enciphered,
                QByteArray(ProgramSettings::kDefaultRawCipherKey));
    const auto contents = raw.read();
    if (!contents)
        return;
    // Starts with one blank record, so that back() is valid for the first line. It also serves as
    // the previous record that the first line is parsed against.
    std::vector<CRawRecord> records(1);
    for (const QString& line : contents->lines) {
        CRawRecord record;
        // The context comes from the last record that was accepted. A line that does not parse is
        // not added, so the line after it goes on from the last good one rather than from
        // half-read values.
        record.CopyContextFrom(&records.back());
        if (record.ParseRawLine(line, &records.back()))
            records.push_back(std::move(record));
    }
    (void)raw.prepare();
}

QByteArray journalSample()
{
    // The text opens with the three bytes of the UTF-8 byte order mark. encipheredJournal() cuts
    // them off by count with mid(3), so taking the mark away here would cost that sample the first
    // three letters of its first record.
    return "\xEF\xBB\xBFJB,NMJob,DT12-28-2026,TM08:00:00\nMO,AD0,UN0,SF1.00000000,EC0,EO0.0,AU0\n"
           "SP,PN1,N 1000.0000,E 500.0000,EL50.0000,--EP\nOC,OP1,N 1000,E 500,EL50,--\n"
           "SS,OP1,FP2,AR90.0000,ZE90.0000,SD12.345,--TREE\n--a note\n"_ba;
}

QByteArray encipheredJournal()
{
    // Needs no path, since the object is used only to frame lines and no file is opened through it
    // here. Each line is framed by itself without its line break, and SkipEmptyParts drops the
    // empty piece after the last '\n', so the six lines of the journal give six frames.
    const RawFile raw({}, true, QByteArray(ProgramSettings::kDefaultRawCipherKey));
    QByteArray bytes;
    for (const QString& line : QString::fromUtf8(journalSample().mid(3)).split(u'\n', Qt::SkipEmptyParts))
        bytes += raw.frame(line);
    return bytes;
}

/// Two surfaces as the surface export writes them.
QByteArray surfaceFile()
{
    // Hill is a square with a raised point in the middle, so its mesh has several triangles. Level
    // has just three points at one height, the smallest surface there can be and a flat one. Its
    // description is empty, which puts a text of no length into the file.
    const std::vector<Coord3> hill{{0, 0, 1}, {0, 10, 2}, {10, 10, 3}, {10, 0, 2}, {5, 5, 4.5}};
    const std::vector<Coord3> level{{0, 0, 1.5}, {0, 10, 1.5}, {10, 10, 1.5}};
    const std::vector<TkbSurface> surfaces{
        {u"Ground"_s, u"Before stripping"_s, TinSurface::build(hill, {}, {}).mesh()},
        {u"Level"_s, {}, TinSurface::build(level, {}, {}).mesh()}};
    const QString path = TempHome::path(u"sample.tkb"_s);
    EXPECT_TRUE(succeeded(writeTkbFile(path, surfaces)));
    return TempHome::read(path);
}

/// Reads a surface file and builds the surfaces, as opening a project's surface layer does.
void readSurfaces(const QByteArray& bytes)
{
    // A file that is refused ends here. One that is accepted may still hold a mesh with odd
    // values, and the steps below are what puts such a mesh to use.
    Result<std::vector<TkbSurface>> read = readTkbFile(file(bytes, u"ground.tkb"_s));
    if (!read)
        return;
    for (TkbSurface& surface : *read) {
        (void)surfaceStatistics(surface.mesh);
        // The statistics of the mesh as read are taken before this line, because the move leaves
        // surface.mesh without defined contents. They are taken again from the mesh that the
        // surface holds after it has been built.
        const TinSurface tin = TinSurface::fromMesh(std::move(surface.mesh), {});
        (void)surfaceStatistics(tin.mesh());
    }
}

/// One second of a voice note: the header and rising 8-bit samples.
QByteArray voiceNote()
{
    QByteArray samples(64, '\0');
    // The values rise by 4 from 0 to 252, so the 64 samples just fit the range of a byte without
    // wrapping round.
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = char(i * 4);
    // The header is given the real number of sample bytes, 64. In the damaged copies that number
    // and the data no longer agree, which is the case the parser has to withstand.
    return wavHeader(voiceNoteFormat(), quint32(samples.size())) + samples;
}

QByteArray groupCodes()
{
    // Nothing is typed in here: the groups are those that readGroupCodes() gives for an empty
    // file, written out again. The sample therefore changes along with those groups.
    IniFile ini;
    writeGroupCodes(ini, readGroupCodes(IniFile()));
    return ini.toText().toUtf8();
}

/// A project's settings file, with its layers and code groups.
struct ProjectSettings {
    // Sets a path in the test home. No project is created there; the name only has to be set
    // before values() is passed on.
    ProjectSettings() { files.SetProjectFile(TempHome::path(u"Lot7"_s)); }
    [[nodiscard]] ProjectValues values() { return {files, job, units, grid}; }

    CProjectFiles files;
    JobInfo job;
    UnitSettings units;
    MapGridSettings grid;
};

QByteArray projectIni()
{
    // The code groups reach the sample by way of the previous file, the third argument of
    // writeProjectIni(). The second layer has an empty second value, so the sample shows a layer
    // with and without it.
    ProjectSettings project;
    IniFile previous;
    writeGroupCodes(previous, readGroupCodes(IniFile()));
    const std::vector<ProjectLayer> layers{{u"ortho.jpg"_s, u"1"_s}, {u"ground.tkb"_s, {}}};
    return writeProjectIni(project.values(), layers, previous).toText().toUtf8();
}

QByteArray programIni()
{
    // The part from the writer holds default settings and has no receiver profiles of its own
    // making here, so two are added by hand, one with many keys and one with few. The raw text
    // begins with a line break, which puts [INSTRUMENT] on a line of its own however the written
    // part ends.
    return writeProgramIni(ProgramSettings(), UnitSettings()).toText().toUtf8() + R"(
[INSTRUMENT]
Type=4
GNSSProfileRov=1
GNSSProfileRef=2
[GNSS01]
GNSSProfile=Caster rover
GNSSModel=0
GNSSMode=4
NTRIPIPAddress=caster.example
NTRIPPort=2101
NTRIPCasterMountpoint=MP1
NetworkIPAddress=10.1.1.1
NetworkPort=5000
Tolerance2PPTime7SV=12
[GNSS02]
GNSSProfile=Base
GNSSMode=16
)"_ba;
}

/// An owner of a section of the settings file that hands it to a function.
class SettingsSectionOwner : public CSettingsCollection {
public:
    using Loader = std::function<void(XmlHandle, double)>;
    using Saver = std::function<void(XmlHandle)>;
    // Lets an object own a section without being a CSettingsCollection itself, and lets one object
    // own several: InstrumentProfiles has two sections with a pair of functions for each, which a
    // single Save() and Load() could not tell apart. Both functions must be set, as calling an
    // empty std::function throws.
    SettingsSectionOwner(Saver save, Loader load) : m_save(std::move(save)), m_load(std::move(load)) {}
    void Save(XmlHandle section) const override { m_save(section); }
    void Load(XmlHandle section, double version) override { m_load(section, version); }

private:
    Saver m_save;
    Loader m_load;
};

/// "Settings.xml" with every section's owner, as the program reads it at its start.
struct ProgramSettingsFile {
    ProgramSettingsFile()
    {
        // Owners are attached before the file is loaded or saved, so that their sections are taken
        // along. They are declared further down, but members are built before this body runs, so
        // the references are to finished objects.
        file.attach(SettingsSection::BTDevices, devices);
        file.attach(SettingsSection::GnssProfiles, gnss);
        file.attach(SettingsSection::GnssCorrectionServers, servers);
        file.attach(SettingsSection::TargetCollection, targetSection);
        file.attach(SettingsSection::TsProfiles, tsSection);
        file.attach(SettingsSection::DistoProfiles, distoSection);
    }

    ProgramSettings settings;
    CSettingsXML file;
    CBTDeviceCollection devices;
    GroupCodeDefaults groupCodes;
    AsciiExportSettings ascii;
    CGPSConfig gnss;
    G2CorrectionServerList servers;
    CTargetCollection targets;
    InstrumentProfiles profiles;
    // The section owners keep the addresses of targets and profiles, or of this struct. The two
    // must therefore be declared above them, and the struct must not be copied or moved: the
    // copy's owners would still work on the members of the first one.
    SettingsSectionOwner targetSection{std::bind_front(&CTargetCollection::Save, &targets),
                                       std::bind_front(&CTargetCollection::Load, &targets)};
    // Loading goes through a lambda because LoadTSProfiles() takes no version, while the owner
    // passes one. Saving has matching arguments and can be bound directly.
    SettingsSectionOwner tsSection{std::bind_front(&InstrumentProfiles::SaveTSProfiles, &profiles),
                                   [this](XmlHandle section, double) { profiles.LoadTSProfiles(section); }};
    SettingsSectionOwner distoSection{
        std::bind_front(&InstrumentProfiles::SaveDistoProfiles, &profiles),
        [this](XmlHandle section, double) { profiles.LoadDistoProfiles(section); }};
};

QByteArray programSettingsFile()
{
    ProgramSettingsFile settings;
    // Fills the profile section before saving. Without the sample profiles there would be little
    // in that part of the file for the damage to hit.
    settings.gnss.Reset();
    settings.gnss.CreateSampleProfiles();
    const QString path = TempHome::path(u"sample-settings.xml"_s);
    EXPECT_TRUE(succeeded(settings.file.SaveToFile(path)));
    return TempHome::read(path);
}

QByteArray quenbyTextBoard()
{
    QByteArray log = boardBestPosition();
    // The tilt frame goes inside the position log, six bytes before its end, so one message
    // interrupts another. The reader has to lift it out and still put the log together from the
    // two pieces. A further frame and plain sentences follow, so the stream changes its form twice
    // more.
    log.insert(log.size() - 6, SimulatedQuenby::tilt(false, 150, true, 250, 9000));
    return log + SimulatedQuenby::frame("KB", QByteArray(8, '\x01')) + SimulatedReceiver::sentences({});
}

} // namespace

const std::vector<Reader>& allReaders()
{
    // Built once, on the first call, and kept to the end of the program, so pointers to its
    // entries stay valid. The entries hold functions, so no sample file is written at this point.
    // The names are also keys: the inputs found by fuzzing look up their reader by them. The order
    // counts too, because the damage for all readers is drawn from one random sequence: a reader
    // put in the middle changes what the later ones are fed.
    static const std::vector<Reader> readers = {
        {.name = "journal",
         .sample = journalSample,
         .feed = [](const QByteArray& bytes) { readJournal(bytes, false); }},
        {.name = "enciphered journal",
         .sample = encipheredJournal,
         .feed = [](const QByteArray& bytes) { readJournal(bytes, true); }},
        {.name = "dBASE table",
         .sample = pointTable,
         .feed =
             [](const QByteArray& bytes) {
                 DbfTable table;
                 // Only a table that opened is walked and closed. The walk asks for the text of
                 // the first column of each record, which makes the reader use the column layout
                 // from the damaged header.
                 if (table.open(file(bytes, u"Job.dbf"_s))) {
                     (void)table.forEach(
                         [](DbfTable::RecordId, const DbfRecord& record) { (void)record.text(0); });
                     (void)table.close();
                 }
             }},
        {.name = "INI",
         .sample =
             [] {
                 // Even the intact text is awkward towards its end: a section that is opened and
                 // not closed, and a key without "=". The bytes are read twice, once as text and
                 // once from a file, since those are two entrances to the reader.
                 return "; settings\n[GENERAL]\nPointIDInterval=1\nName=Job\n[UNITS]\nLength=0\n\n[ \nkey\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 (void)IniFile::parse(QString::fromUtf8(bytes));
                 (void)IniFile::load(file(bytes, u"a.ini"_s));
             }},
        {.name = "Settings.xml",
         .sample =
             [] {
                 return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings version=\"2.5\">\n"
                        " <Profiles><Profile name=\"A\" height=\"1.500\"/></Profiles>\n"
                        " <Other a=\"1\">text &amp; more</Other>\n</Settings>\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 // No owners are attached here, so this covers the reading of the file itself. The
                 // entry "program lists" reads the same kind of file with its owners.
                 CSettingsXML settings;
                 (void)settings.Load(file(bytes, u"Settings.xml"_s));
             }},
        {.name = "LandXML",
         .sample =
             [] {
                 // The face names its corners by point id. When damage changes an id or cuts a
                 // point, the face refers to a point that is not there, a case the reader has to
                 // notice.
                 return "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Units><Metric "
                        "linearUnit=\"meter\"/>"
                        "</Units>\n<CgPoints><CgPoint name=\"1\" code=\"EP\">1000.0 500.0 50.0</CgPoint>\n"
                        "<CgPoint name=\"2\">1010.5 505.25 51</CgPoint></CgPoints>\n<Surfaces><Surface "
                        "name=\"S\"><Definition surfType=\"TIN\"><Pnts><P id=\"1\">0 0 1</P><P id=\"2\">10 0 "
                        "2</P><P id=\"3\">0 10 3</P></Pnts><Faces><F>1 2 3</F></Faces></Definition></Surface>"
                        "</Surfaces></LandXML>\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 LXDocTY document;
                 (void)LandXML::Load(file(bytes, u"design.xml"_s), document);
             }},
        {.name = "DXF",
         .sample =
             [] {
                 // The lines go in pairs, a group code and then its value, so one lost or added
                 // line shifts the pairs after it. The polyline also says that it has 3 vertices,
                 // a count that can be damaged apart from the vertices themselves.
                 return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nEDGE\n62\n1\n0\nENDTAB\n0\n"
                        "ENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nEDGE\n10\n0.0\n20\n0.0\n11\n10."
                        "0\n21\n5.0\n"
                        "0\nCIRCLE\n8\n0\n10\n3.0\n20\n4.0\n40\n2."
                        "5\n0\nLWPOLYLINE\n8\nEDGE\n90\n3\n70\n1\n10\n"
                        "0\n20\n0\n10\n5\n20\n0\n42\n0.5\n10\n5\n20\n5\n0\nTEXT\n8\n0\n10\n1\n20\n1\n40\n0."
                        "5\n1\n"
                        "Kerb\n0\nENDSEC\n0\nEOF\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 // A new scene for each input, so that nothing drawn from an earlier one remains.
                 // It is declared before the drawing, which takes its two branches from it, and so
                 // outlives it.
                 Scene scene;
                 DxfDrawing drawing;
                 drawing.segment = scene.root().child(u"layers"_s);
                 drawing.blocks = scene.root().child(u"blocks"_s);
                 (void)KRVDxf().ReadFile(file(bytes, u"drawing.dxf"_s), drawing);
             },
         .corpus = {u"dxf/3d.dxf"_s, u"dxf/3dface.dxf"_s, u"dxf/additional-entities.dxf"_s,
                    u"dxf/assorted.dxf"_s, u"dxf/bin_dxf_r12.dxf"_s, u"dxf/block-insert-order.dxf"_s,
                    u"dxf/hatch.dxf"_s}},
        {.name = "ASCII coordinates",
         .sample =
             [] {
                 return "Name,North,East,Elev,Code\n1,1000.000,500.000,50.000,EP\n2,1010.5,505.25,51,TREE "
                        "oak\n3 1020 510 52 CL\n4,49 30 15.5,-117 15 0.25,100,GPS,note,49.5,-117.25,100,0.01,"
                        "0.02,0.03\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 // Each line is tried with both layouts and both delimiters, four times in all, so
                 // a line with commas is also read as if spaces parted its fields. The heading
                 // line goes in as data too.
                 for (const ImportLayout layout : {ImportLayout::ExtendedWithHeader, ImportLayout::Basic})
                     for (const ImportDelimiter delimiter : {ImportDelimiter::Comma, ImportDelimiter::Space})
                         eachLine(bytes, [&](const QByteArray& line) {
                             (void)parseImportLine(QString::fromUtf8(line),
                                                   {.layout = layout, .delimiter = delimiter});
                         });
             }},
        {.name = "code library",
         .sample =
             [] {
                 // The rows run on past the last column that the heading names, and many fields
                 // are empty, so the reader must not take the number of headings for the number of
                 // fields.
                 return "KEY,DESC TEXT,DESC LAYER,SYMBOL,SYM SCALE,SYM LAYER,SYM TRIM,MOVE DESC,MOVE NUM,"
                        "MOVE ELEV,MOVE NODE,CONNECT,LINE LAYER,LINE TYPE,COLOR,2D,LINES,PLINE WIDTH,LEGAL "
                        "DESC\nBDY,Boundary line,,,,,,,,,,1,BOUNDARY,,6,,1,,,,2,,6,1,,,,,,,,\nBM,Benchmark,,,"
                        ",,,,,,,0,CONTROL,,1,,,,,,19,,1,1,,,,,,,,\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 AutomapCollectionTY library;
                 (void)library.LoadFeatureCodeLibrary(file(bytes, u"codes.csv"_s));
             }},
        {.name = "feature library",
         .sample =
             [] {
                 // This is the XML form. The same reader also gets a text form that begins with
                 // "$F1", from the inputs found by fuzzing; damage to this sample will hardly ever
                 // turn into that one.
                 return "<?xml version=\"1.0\"?>\n<FeatureLibrary><Point name=\"Tree\" table=\"trees\">"
                        "<Attribute name=\"Species\" type=\"List\"><Entry>Oak</Entry><Entry>Ash</Entry>"
                        "</Attribute><Attribute name=\"Height\" type=\"Number\" min=\"0\" max=\"99\"/>"
                        "</Point></FeatureLibrary>\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 (void)readFeatureLibrary(file(bytes, u"lib.fea"_s), FeatureList::Points);
             }},
        {.name = "localisation",
         .sample = localisation,
         .feed = [](const QByteArray& bytes) { (void)LocFile::read(file(bytes, u"a.loc"_s)); }},
        {.name = "reply families",
         .sample =
             [] {
                 // Replies of several families stand together, and each family's parser is fed the
                 // whole list. It meets its own replies and those of the others, which it has to
                 // turn down. Some lines end in "\r\n", so they arrive with the '\r' still on.
                 return "%R1P,0,2108:1284,1,1,12\n%R1P,0,0:0,1.2345,1.5708,0,12.345\n@E139\nEa 0000,0,1.5,0,"
                        "45.678,88.3015,123.4506\r\nB 0,0,0,-30,1,0,0,1,2,3,4,0\r\n"
                        "Q+*00456780m08830150+12345060d00010000\nA,166=100,165=200\n7=10.3000\n158."
                        "1224\n006\n"
                        "HHD123.45VVD088.30.15SLM45.678\nTEF+68PRM 760PPM-003\r\n0 1000000 2000000\r\n"
                        "*110001+0000000000000001 21.324+0000000012345678 22.324+0000000009012345 "
                        "31..00+0000000000012345 \r\nEf 456780,3186150,4455060,0\r\n"
                        "Ee 0,0,0,0,90.0000,0.0000,0.0224,359.5736\r\n"_ba;
             },
         .feed = feedReplies},
        {.name = "NMEA",
         .sample =
             [] {
                 return "$GPGGA,120000.00,4930.0000000,N,11715.0000000,W,4,12,0.8,500.000,M,-17.0,M,1.0,0001*"
                        "4B\r\n"
                        "$GPGST,120000.00,0.02,0.0100,0.0100,0.0,0.0100,0.0100,0.0200*6A\r\n"
                        "$GPGSA,A,3,02,05,12,13,15,,,,,,,,1.50,0.80,1.10*05\r\n"
                        "$GPGSV,2,1,06,02,40,060,40,05,56,150,44,12,16,300,34,13,50,215,42*7C\r\n"
                        "$GPRMC,120000.00,A,4930.0000,N,11715.0000,W,0.0,0.0,281226,,,D*6E\r\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 // One driver takes all the lines of an input, so what it gathers from one
                 // sentence is still there when a damaged one follows. NmeaSentence::parse() is
                 // tried on the same line by itself, without that memory.
                 G2Nmea driver(G2ReceiverSettings{});
                 eachLine(bytes, [&](const QByteArray& line) {
                     (void)NmeaSentence::parse(line);
                     // Set anew for each line, so that no outcome is carried over from the one
                     // before. The '\n' that the split took away is added again for the driver.
                     CommandResult result = CommandResult::NoReply;
                     (void)driver.ParseMessage(line + '\n', result);
                 });
             }},
        {.name = "RTCM transformation messages",
         .sample =
             [] {
                 return QByteArray::fromHex("D300343FD000040400200000000000000000001F4000000000000000000000"
                                            "000000000000000007C292833841D3E149419C20E80079CD95D30019401010"
                                            "400000000B0C0BF1193AB668000EE6B2800000000000402FDF");
             },
         .feed =
             [](const QByteArray& bytes) {
                 CRTCMTransformaitonMessages messages;
                 // The three calls work on the same object, so snapshot() at the end sees whatever
                 // any of them took in.
                 messages.CollectRtcmFrame(bytes);
                 // Damaged frames fail their check sum; the messages are also decoded as a receiver hands
                 // them over.
                 messages.DecodeTransformationMessage(bytes.mid(3));
                 // An input shorter than the offset needs no check: mid() then gives an empty
                 // array, so the cut copies and the empty input also try the decoder with no bytes
                 // at all.
                 messages.DecodeTransformationMessage(bytes.mid(0x37 + 3));
                 (void)messages.snapshot();
             }},
        {.name = "shapefile",
         .sample = [] { return shapefileSample(u".shp"_s); },
         .feed = [](const QByteArray& bytes) { (void)readShapes(u"x.shp"_s, bytes); }},
        {.name = "shapefile index",
         .sample = [] { return shapefileSample(u".shx"_s); },
         .feed =
             [](const QByteArray& bytes) {
                 // The intact shapes are made on the first feed and kept, so that the index is the
                 // only damaged part. They are held as bytes, since the files in the test home do
                 // not last.
                 static const QByteArray shapes = shapefileSample(u".shp"_s);
                 (void)readShapes(u"x.shp"_s, shapes, bytes);
             }},
        {.name = "shapefile table",
         .sample = [] { return shapefileSample(u".dbf"_s); },
         .feed =
             [](const QByteArray& bytes) {
                 // The table is read into a shape file without any shapes, so its records have
                 // nothing to belong to, however many the header claims.
                 ShapeFile shapes;
                 (void)readShapeTable(u"x.dbf"_s, bytes, {}, shapes);
             }},
        {.name = "NTRIP source table",
         .sample =
             [] {
                 return "SOURCETABLE 200 OK\r\nContent-Type: text/plain\r\n\r\nSTR;NEAR;Near;RTCM "
                        "3.2;1004(1),1006(10);"
                        "2;GPS+GLO;TEST;CAN;49.00;-117.00;1;0;sim;none;B;N;9600;\r\nCAS;caster.example;2101;"
                        "X;"
                        "Y;0;CAN;49;-117;0.0.0.0;0;http://x\r\nNET;N;O;B;N;x;y;z;\r\nENDSOURCETABLE\r\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 // The status line, the headers and the CAS and NET lines go to ParseSTR() as well
                 // as the STR line, so it also meets whole lines of the wrong kind.
                 eachLine(bytes,
                          [](const QByteArray& line) { (void)G2DataNTRIPSourcetable::ParseSTR(line); });
             }},
        {.name = "template",
         .sample =
             [] {
                 // The figure names its points by text, so a damaged name leaves a node without a
                 // point. The intact points already vary: one has nothing after its last comma,
                 // one has a whole number where the others have decimals.
                 return "Points_Start\n  Point,B,0.0000,0.0000,100.0000,MH\n  Point,N10,10.0000,0.0000,"
                        "-99999999.0000,\n  Point,E5,0,5.0000,abc\nPoints_End\n\nFigures_Start\n  "
                        "Figure_Start\n"
                        "    Node,N10,Tangent\n    Node,B,Arc-CCW\n    Node,E5,Tangent\n  Figure_End\n"
                        "Figures_End\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 CTemplateFile templ;
                 templ.read(bytes);
                 // The steps after read() run whether or not it made sense of the bytes, so they
                 // must cope with a template that is empty or half filled. Placing comes before
                 // the placed figures are asked for.
                 templ.Place({.north = 100, .east = 200, .elev = 50}, 90);
                 (void)templ.placedFigures();
                 (void)templ.text();
             }},
        {.name = "calculator stack",
         .sample = stackSample,
         .feed = [](const QByteArray& bytes) { (void)RpnStack::fromFile(bytes); }},
        {.name = "SIMA",
         .sample = simaSample,
         .feed = [](const QByteArray& bytes) { (void)SimaFile::parse(u"job.sim"_s, bytes); }},
        {.name = "road LandXML",
         .sample = roadDesign,
         .feed =
             [](const QByteArray& bytes) {
                 LXDocTY document;
                 (void)LandXML::Load(file(bytes, u"road.xml"_s), document);
             }},
        {.name = "NMEA receiver",
         .sample = [] { return SimulatedReceiver::sentences({}); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x00400001, bytes); },
         .corpus = {u"nmea/humminbird-M37.log"_s, u"nmea/nmea-rtk.log"_s, u"nmea/quectel-l76k-dual.log"_s,
                    u"nmea/ublox-8.log"_s}},
        {.name = "Hemisphere receiver",
         .sample = [] { return SimulatedHemisphere::kEpoch; },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x00040001, bytes); }},
        {.name = "Hemisphere2 receiver",
         .sample = [] { return SimulatedHemisphere::binaryPosition({}) + SimulatedHemisphere::kEpoch; },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x00040008, bytes); }},
        {.name = "Kerrow receiver",
         .sample = [] { return SimulatedKerrow::epoch({}); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x40000001, bytes); }},
        {.name = "Kerrow2 receiver",
         .sample =
             [] { return SimulatedKerrow::block(4083, QByteArray(8, '\x10')) + SimulatedKerrow::epoch({}); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x00010004, bytes); }},
        {.name = "Hollin receiver",
         .sample =
             [] {
                 return SimulatedHollin::reply("@GEREF,48.1173,11.5,500.0") +
                        SimulatedReceiver::sentences({});
             },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x02000001, bytes); }},
        {.name = "Hollin2 receiver",
         .sample = [] { return SimulatedHollin::reply("@GEREF,48.1173,11.5,500.0") + boardBestPosition(); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x02000004, bytes); }},
        {.name = "Ledmore receiver",
         .sample = [] { return SimulatedReceiver::sentences({}); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x00030001, bytes); }},
        {.name = "ComNav receiver",
         .sample = [] { return SimulatedComNav::bestPos({}) + SimulatedComNav::psrDop(1.5F, 0.8F); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x80120001, bytes); }},
        {.name = "Javad receiver",
         .sample = [] { return SimulatedJavad::navPos({}); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x00080001, bytes); }},
        {.name = "CHC receiver",
         .sample = [] { return SimulatedChc::outputFrames(boardBestPosition(), 40); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x80080001, bytes); }},
        {.name = "Zarn receiver",
         .sample = [] { return caretTilt() + SimulatedZarn::gsofEpoch({}); },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x00020004, bytes); }},
        {.name = "Quenby receiver",
         .sample =
             [] {
                 // Several kinds of frame follow one another in one stream. A damaged length in
                 // one of them can swallow the start of the next, so the receiver has to find its
                 // way back to a frame that is whole.
                 return SimulatedQuenby::gsofEpoch({}) + SimulatedQuenby::tilt(true, 10, false, 10, 0) +
                        SimulatedQuenby::stx(0x06, {}) + SimulatedQuenby::frame("FC", "JOB01.T02");
             },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x80000020, bytes); }},
        {.name = "Quenby text receiver",
         .sample = quenbyTextBoard,
         .feed = [](const QByteArray& bytes) { feedReceiver(0x80480001, bytes); }},
        {.name = "KQGEO receiver",
         .sample =
             [] {
                 return SimulatedKqgeo::tilt(49.25, -117.5, 598.5F, 1.5F, 2.0F, 120.0F) +
                        SimulatedReceiver::sentences({}) + SimulatedKqgeo::frame(211, "STR,OTHER,CMR,END") +
                        SimulatedKqgeo::frame(210, QByteArray::fromHex("01000300")) +
                        SimulatedKqgeo::frame(133, QByteArray(1, char(40)));
             },
         .feed = [](const QByteArray& bytes) { feedReceiver(0x80180001, bytes); }},
        {.name = "surface file",
         .sample = surfaceFile,
         .feed =
             [](const QByteArray& bytes) {
                 readSurfaces(bytes);
                 // The file ends in a hash of the rest; with the hash made right the damage reaches the
                 // surfaces themselves.
                 constexpr qsizetype kHashSize = 32;
                 // Shorter inputs have no room for a hash and are read once only. From a file of
                 // 100 bytes the first 68 are kept and hashed again; from one of exactly 32 bytes
                 // the content is empty and only its hash is left. Where the damage lay in the
                 // hash itself, the second reading gets a sound file.
                 if (bytes.size() >= kHashSize) {
                     const QByteArray content = bytes.first(bytes.size() - kHashSize);
                     readSurfaces(content + QCryptographicHash::hash(content, QCryptographicHash::Sha256));
                 }
             }},
        {.name = "voice note",
         .sample = voiceNote,
         .feed = [](const QByteArray& bytes) { (void)parseWav(bytes); }},
        {.name = "point pattern",
         .sample = [] { return "X,Y\n0,0\n1.5,-2.25\n-3e2,4\nnote\n5,\n6,7,8\n"_ba; },
         .feed =
             [](const QByteArray& bytes) {
                 // The sample mixes good lines with a heading, a word, a line without its second
                 // number and one with a number too many. What still comes out as an offset is
                 // placed, so odd values also go through the arithmetic.
                 for (const PatternOffset& offset : readPattern(bytes))
                     (void)placeOffset({1000, 500, 50}, offset, 37.5);
             }},
        {.name = "world file",
         .sample = [] { return "0.5\n0.0\n0.0\n-0.5\n1000.25\n2000.75\n"_ba; },
         .feed =
             [](const QByteArray& bytes) {
                 (void)file(bytes, u"site.jgw"_s);
                 // The reader is asked for the picture's path and finds the world file by its
                 // name, so "site.jgw" above and "site.jpg" here must keep the same base name. The
                 // picture itself is not there and is not needed; its size is given to corners()
                 // instead.
                 if (const Result<WorldFile> world = WorldFile::readFor(TempHome::path(u"site.jpg"_s)))
                     (void)world->corners(640, 480);
             }},
        {.name = "code groups",
         .sample = groupCodes,
         .feed =
             [](const QByteArray& bytes) {
                 // The groups are written back into the INI they came from, so the writer too has
                 // to deal with whatever damaged sections and keys are already in it.
                 IniFile ini = IniFile::parse(QString::fromUtf8(bytes));
                 writeGroupCodes(ini, readGroupCodes(ini));
             }},
        {.name = "project settings",
         .sample = projectIni,
         .feed =
             [](const QByteArray& bytes) {
                 const IniFile ini = IniFile::parse(QString::fromUtf8(bytes));
                 ProjectSettings project;
                 // Read and then written again, with the damaged file as the previous one, as
                 // happens when a project is opened and saved.
                 readProjectIni(ini, project.values());
                 (void)writeProjectIni(project.values(), readProjectLayers(ini), ini);
             }},
        {.name = "program settings",
         .sample = programIni,
         .feed =
             [](const QByteArray& bytes) {
                 const IniFile ini = IniFile::parse(QString::fromUtf8(bytes));
                 ProgramSettings settings;
                 UnitSettings units;
                 readProgramIni(ini, settings, units);
                 // The receiver profiles are loaded separately from the same text. The [GNSS01]
                 // and [GNSS02] sections that programIni() adds give this step something to read.
                 CGPSConfig gnss;
                 G2CorrectionServerList servers;
                 (void)gnss.LoadFromINI(ini, &servers);
             }},
        {.name = "program lists",
         .sample = programSettingsFile,
         .feed =
             [](const QByteArray& bytes) {
                 // Built anew for each input, with its own owners, so that lists loaded from one
                 // damaged file do not mix with those of the next.
                 ProgramSettingsFile settings;
                 (void)settings.file.Load(file(bytes, u"lists.xml"_s));
             }},
        {.name = "user coordinate systems",
         .sample =
             [] {
                 // The two systems are defined in different ways, one by a PROJ string and the
                 // other by well-known text, so that both kinds of definition get damaged.
                 return "[CSMAP]\nVersion=1\n[SYSTEM1]\nName=Quarry\nDescription=Quarry "
                        "grid\nDefinition=+proj="
                        "tmerc +lat_0=49 +lon_0=-117 +x_0=1000 +y_0=5000 +datum=WGS84\n[SYSTEM2]\nName=Pit\n"
                        "Definition=PROJCS[\"Pit\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\","
                        "6378137,298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]"
                        ","
                        "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"central_meridian\",-117],UNIT["
                        "\"metre\",1]]\n"_ba;
             },
         .feed =
             [](const QByteArray& bytes) {
                 // The lookup uses the name of the first system in the sample. Where the damage
                 // has hit that name, the search simply looks for something that was not imported.
                 if (CGeocsCollection::ImportUserFile(file(bytes, u"site.csmap"_s)))
                     (void)CGeocsCollection::findUserSystem(u"Quarry"_s);
             }},
        {.name = "points table",
         .sample = pointsTable,
         .feed =
             [](const QByteArray& bytes) {
                 CCgPointDB table;
                 if (!table.DBOpen(file(bytes, u"Job.dbf"_s)))
                     return;
                 // The names are gathered first and the table is changed only when the walk is
                 // over, so that no record is added or deleted underneath it. If the walk fails,
                 // the table is just closed.
                 QStringList names;
                 if (table.readAll([&](CgPoint&& point) { names.append(point.name); })) {
                     (void)table.RecAdd(CgPoint{{.north = 1, .east = 2, .name = u"NEW1"_s}});
                     // A table can be opened and read without yielding a single point, and front()
                     // must not be called on an empty list.
                     if (!names.isEmpty())
                         (void)table.RecDel(names.front());
                 }
                 (void)table.DBClose();
             }},
    };
    return readers;
}

// Compares names without regard to case and returns the first match, or null when there is none,
// which callers have to check. The pointer leads into the static table and is not to be deleted.
const Reader* findReader(const QString& name)
{
    for (const Reader& reader : allReaders())
        if (name.compare(QString::fromLatin1(reader.name), Qt::CaseInsensitive) == 0)
            return &reader;
    return nullptr;
}

std::vector<QByteArray> samplesOf(const Reader& reader)
{
    // The reader's own sample comes first and is there even without any corpora. All samples are
    // in memory when this returns, so the feeds may empty the test home afterwards.
    std::vector<QByteArray> samples{reader.sample()};
    // A corpus file that is not found or cannot be opened is left out without a failure, so the
    // number of inputs a run feeds depends on which corpora are at hand.
    for (const QString& name : reader.corpus)
        if (const std::optional<QString> path = corpusFile(name)) {
            // This local variable hides the function file() of the same name. The corpus file is
            // read where it lies and is not copied to the test home.
            QFile file(*path);
            if (file.open(QIODevice::ReadOnly))
                samples.push_back(file.readAll());
        }
    return samples;
}
