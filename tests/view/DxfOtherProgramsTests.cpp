/*
 * Checks DXF reading and export against programs that know the format independently. In one
 * direction ezdxf, run by the system's Python, writes a drawing that KRVDxf reads; in the other a
 * stored point is exported and a script prints what ezdxf finds, which is compared as text. Tests
 * ask hasEzdxf first and skip without it, so a script that fails after that counts as a real
 * failure.
 */
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "view/dxf/DxfExport.h"
#include "view/dxf/KRVDxf.h"

#include <QProcess>

namespace {

const QString kPython = u"/usr/bin/python3"_s;

/// Runs a script with the system's Python; nothing when it or ezdxf is missing.
std::optional<QByteArray> runPython(const QString& script)
{
    QProcess python;
    python.start(kPython, {u"-c"_s, script});
    // A program that cannot start makes waitForFinished return false, just as a run over 60
    // seconds does. Neither adds a failure here; the caller's ASSERT_TRUE on the result does that.
    if (!python.waitForFinished(60'000) || python.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    // A Python exception ends with a nonzero code, and its traceback on standard error becomes the
    // failure text.
    if (python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return std::nullopt;
    }
    // Output may be empty and still counts as a result, as with a script that only saves a file.
    return python.readAllStandardOutput();
}

// Starts Python itself instead of calling runPython, which would report the failed import as a
// test failure where a skip is wanted.
bool hasEzdxf()
{
    QProcess python;
    python.start(kPython, {u"-c"_s, u"import ezdxf"_s});
    return python.waitForFinished(60'000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

TEST(DxfFromOtherPrograms, ADrawingWrittenByEzdxfReadsWithItsBlocksAndExactPoints)
{
    if (!hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    TempHome home;
    const QString path = TempHome::path(u"ezdxf.dxf"_s);
    // The C++ raw string closes around the path, so Python sees it as r"...". In the "xyseb"
    // format the fifth number is the bulge, so the first and third sides of the lot are arcs.
    // Flags 129 are 128 + 1: the closing bit comes with another one, and a reader that compared
    // the value with 1 would leave the lot open.
    ASSERT_TRUE(runPython(uR"(
import ezdxf
doc = ezdxf.new("R2010")
doc.layers.add("LOT", color=3)
msp = doc.modelspace()
pl = msp.add_lwpolyline([(0, 0, 0, 0, 0.4), (20, 0), (20, 12, 0, 0, -0.6), (0, 12)], format="xyseb",
                        dxfattribs={"layer": "LOT"})
pl.dxf.flags = 129
block = doc.blocks.new("ARROW", base_point=(10, 10))
block.add_line((10, 10), (16, 10))
msp.add_blockref("ARROW", (10, 6), dxfattribs={"rotation": 45, "layer": "SIGNS"})
msp.add_mtext("not shown", dxfattribs={"layer": "NOTES"})
msp.add_point((652000.123, 5418000.456, 0), dxfattribs={"layer": "SPOTS"})
doc.saveas(r")"_s + path + uR"(")
)"_s));

    Scene scene;
    DxfDrawing drawing{.segment = scene.root().child(u"layers"_s), .blocks = scene.root().child(u"blocks"_s)};
    ASSERT_TRUE(succeeded(KRVDxf().ReadFile(path, drawing)));
    const DxfDrawing::Layer* spots = drawing.findLayer(u"SPOTS"_s);
    ASSERT_TRUE(spots);
    // Compared exactly: neither the writing nor the reading may round a coordinate.
    EXPECT_EQ(scene.pointsOf(spots->segment.items().at(0)),
              (std::vector<ScenePoint>{{652000.123, 5418000.456, 0}}));
    EXPECT_EQ(drawing.skippedTypes, (std::vector<std::pair<QString, int>>{{u"MTEXT"_s, 1}}));
    ASSERT_EQ(drawing.inserts.size(), 1u);
    // The block's line starts at its base point, so the insert's starts at the insertion point.
    const SceneBox box = drawing.inserts[0].segment.bounds();
    // Turned by 45 degrees, the line of length 6 ends near (14.24, 10.24), so its start is the
    // lower corner of the box in both x and y.
    EXPECT_NEAR(box.min.x, 10, 1e-9);
    EXPECT_NEAR(box.min.y, 6, 1e-9);
    // The closed lot, one polyline with its pieces together: two arcs and two straight runs.
    const std::vector<SceneSegment> lots = drawing.findLayer(u"LOT"_s)->segment.children();
    ASSERT_EQ(lots.size(), 1u);
    int arcs = 0;
    for (SceneKey key : lots.front().items())
        arcs += scene.typeOf(key) == SceneType::Arc;
    EXPECT_EQ(arcs, 2);
}

using DxfToOtherPrograms = AppTest;

TEST_F(DxfToOtherPrograms, EzdxfReadsTheExportedCoordinatesAndLayers)
{
    if (!hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    bootWithProject();
    // The point is stored with north and east by name, while DXF has x as east, so the report must
    // give 652000.123 first. Swapped axes would fail here.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        {.north = 5418000.456, .east = 652000.123, .elev = 412.5, .name = u"1"_s, .desc = u"CP"_s}));
    const QString path = projectFolder() + "export.dxf";
    ASSERT_TRUE(succeeded(DxfExport::ExportPointsToDxf(path, {.id = true, .textHeight = 0.5})));
    const std::optional<QByteArray> report = runPython(uR"(
import ezdxf
doc = ezdxf.readfile(r")"_s + path + uR"(")
for e in doc.modelspace():
    if e.dxftype() == "POINT":
        print("POINT %.3f %.3f %.3f %s" % (e.dxf.location.x, e.dxf.location.y, e.dxf.location.z, e.dxf.layer))
    if e.dxftype() == "TEXT":
        print("TEXT %s %s" % (e.dxf.text, e.dxf.layer))
)"_s);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->contains("POINT 652000.123 5418000.456 412.500")) << report->toStdString();
    EXPECT_TRUE(report->contains("TEXT 1 PNT_ID")) << report->toStdString();
}

TEST_F(DxfToOtherPrograms, TheLayerTableListsEveryLayerOnce)
{
    if (!hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // A new project's code library puts many codes on ROAD and on UTILITIES.
    bootWithProject();
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        {.north = 5418000.456, .east = 652000.123, .elev = 412.5, .name = u"1"_s, .desc = u"CP"_s}));
    const QString path = projectFolder() + "layers.dxf";
    ASSERT_TRUE(succeeded(DxfExport::ExportPointsToDxf(path, {.id = true, .desc = true, .elev = true})));
    // Names are counted in the raw tags, because a loaded document keeps its layers by name and
    // would not show a repeat. Upper case makes "Road" and "ROAD" one name. The script takes the
    // tag right after (0, LAYER) as the name, so the export has to write the name first in each
    // entry.
    const std::optional<QByteArray> report = runPython(uR"(
import collections, ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader
with open(r")"_s + path + uR"(") as f:
    tags = list(ascii_tags_loader(f))
names, table = [], None
for i, tag in enumerate(tags):
    if tag.code == 0 and tag.value == "TABLE":
        table = tags[i + 1].value
    elif tag.code == 0 and tag.value == "ENDTAB":
        table = None
    elif table == "LAYER" and tag.code == 0 and tag.value == "LAYER":
        names.append(tags[i + 1].value)
counts = collections.Counter(name.upper() for name in names)
print("LISTED", " ".join(sorted(counts)))
print("TWICE", " ".join(sorted(name for name, n in counts.items() if n > 1)))
doc = ezdxf.readfile(r")"_s + path + uR"(")
auditor = doc.audit()
print("AUDIT", len(auditor.errors), len(auditor.fixes))
)"_s);
    ASSERT_TRUE(report);
    const QList<QByteArray> lines = report->split('\n');
    // Three print calls give three lines, and the last line break adds an empty fourth. The check
    // keeps lines[2] within range.
    ASSERT_GE(lines.size(), 3) << report->toStdString();
    const QList<QByteArray> listed = lines[0].split(' ');
    for (const char* name : {"DEFAULT", "PNT_ID", "PNT_DESC", "PNT_ELEV", "ROAD", "UTILITIES"})
        EXPECT_TRUE(listed.contains(name)) << name << ": " << report->toStdString();
    // print puts a space between its arguments even when the second is empty, hence the space at
    // the end when no name repeats.
    EXPECT_EQ(lines[1], "TWICE ") << report->toStdString();
    // The second number counts what the audit had to repair; it must be zero too, since ezdxf
    // could mend a faulty file and still open it.
    EXPECT_EQ(lines[2], "AUDIT 0 0") << report->toStdString();
    // GDAL's ogrinfo reads the same file as a second opinion and names the layer of each feature.
    const QByteArray read = runProgram(u"ogrinfo"_s, {u"-al"_s, u"-q"_s, path});
    EXPECT_TRUE(read.contains("Layer (String) = PNT_DESC")) << read.toStdString();
}

} // namespace
