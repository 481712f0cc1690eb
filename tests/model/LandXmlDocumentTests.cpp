#include "model/landxml/LXDocTY.h"
#include "model/landxml/LandXML.h"
#include "model/points/CSvPnts.h"
#include "model/points/PointLabels.h"
#include "platform/base/Files.h"
#include "platform/landxml/XmlWriter.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"

#include <QFile>
#include <QPainter>

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Optional;

namespace {

class LandXmlDocument : public AppTest {
protected:
    void SetUp() override { bootWithProject(); }

    /// The first point of the document's point groups.
    static const CgPoint* firstPoint(const LXDocTY& document)
    {
        for (const CgPointsTY& group : document.pointGroups | std::views::values)
            if (!group.points().empty())
                return group.points().front();
        return nullptr;
    }
};

QByteArray landXml(const QByteArray& body, const QByteArray& prolog = {})
{
    return "<?xml version=\"1.0\"?>\n" + prolog + "<LandXML>\n" + body + "\n</LandXML>\n";
}

} // namespace

TEST_F(LandXmlDocument, ExportEscapesTextAndReadsBackTheSameCoordinates)
{
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1000.12345, 2000.5, 100.25, u"1"_s, u"A&B"_s}));
    });
    const QString path = TempHome::path(u"export.xml"_s);
    LXDocTY exported;
    ASSERT_TRUE(exported.Save(path, LandXmlContent::survey()));

    LXDocTY read;
    const Status loaded = LandXML::Load(path, read);
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    const CgPoint* point = firstPoint(read);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->name, "1");
    EXPECT_EQ(point->code, "A&B");
    EXPECT_DOUBLE_EQ(point->north, 1000.12345);
    EXPECT_DOUBLE_EQ(point->east, 2000.5);
    EXPECT_DOUBLE_EQ(point->elev, 100.25);
}

TEST_F(LandXmlDocument, ASaveThatCannotBeWrittenFailsAndKeepsTheEarlierFile)
{
    const QString path = TempHome::path(u"target.xml"_s);
    ASSERT_TRUE(replaceFile(path, "before"));
    LXDocTY document;
    Status saved;
    {
        const FullDisk full(10);
        saved = document.Save(path, LandXmlContent::survey());
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.message().isEmpty());
    EXPECT_EQ(TempHome::read(path), "before");
}

TEST_F(LandXmlDocument, RewritingAnImportedFileKeepsItsOriginalOnce)
{
    const QByteArray original = landXml(
        "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts><P id=\"1\">0 0 0</P></Pnts>"
        "</Definition></Surface></Surfaces>");
    const QString path = TempHome::path(u"design.xml"_s);
    ASSERT_TRUE(replaceFile(path, original));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    ASSERT_TRUE(document.Save(path, LandXmlContent::design()));
    ASSERT_TRUE(document.Save(path, LandXmlContent::design()));
    EXPECT_EQ(TempHome::read(path + u".original"_s), original);
    EXPECT_NE(TempHome::read(path), original);
}

TEST_F(LandXmlDocument, AMalformedFileNamesItsLineAndLeavesTheDocumentAsItWas)
{
    const QString path = TempHome::path(u"broken.xml"_s);
    ASSERT_TRUE(replaceFile(path, landXml("<CgPoints>\n<CgPoint name=\"1\">1 2 3</CgPoint>\n<CgPoint>")));
    LXDocTY document;
    const Status loaded = LandXML::Load(path, document);
    EXPECT_FALSE(loaded);
    EXPECT_THAT(loaded.message().toStdString(), HasSubstr("line 6"));
    EXPECT_EQ(firstPoint(document), nullptr);
}

TEST_F(LandXmlDocument, ExternalEntitiesAreNeverLoaded)
{
    const QString secret = TempHome::path(u"secret.txt"_s);
    ASSERT_TRUE(replaceFile(secret, "SECRET"));
    const QString path = TempHome::path(u"entity.xml"_s);
    ASSERT_TRUE(replaceFile(
        path, landXml("<CgPoints><CgPoint name=\"1\" code=\"x\">1 2 3&e;</CgPoint></CgPoints>",
                      "<!DOCTYPE LandXML [<!ENTITY e SYSTEM \"file://" + secret.toUtf8() + "\">]>\n")));
    LXDocTY document;
    std::ignore = LandXML::Load(path, document);
    if (const CgPoint* point = firstPoint(document)) {
        EXPECT_FALSE(point->code.contains(u"SECRET"_s));
    }
    EXPECT_FALSE(document.toXml(LandXmlContent::design()).contains("SECRET"));
}

TEST_F(LandXmlDocument, LongTextIsReadWhole)
{
    const QByteArray padding(40000, ' ');
    const QString path = TempHome::path(u"long.xml"_s);
    ASSERT_TRUE(replaceFile(path, landXml("<CgPoints><CgPoint name=\"1\">" + padding + "1000.5 2000.25 " +
                                          padding + "100.75</CgPoint></CgPoints>")));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    const CgPoint* point = firstPoint(document);
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->north, 1000.5);
    EXPECT_DOUBLE_EQ(point->east, 2000.25);
    EXPECT_DOUBLE_EQ(point->elev, 100.75);
}

TEST_F(LandXmlDocument, SurfacePointIdsBeyondSixteenBitsStayApart)
{
    // Cut to 16 bits, 65537..65539 would be the points 1..3 of the other triangle.
    const QString path = TempHome::path(u"ids.xml"_s);
    ASSERT_TRUE(replaceFile(
        path,
        landXml("<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts>"
                "<P id=\"1\">0 0 0</P><P id=\"2\">0 10 0</P><P id=\"3\">10 0 0</P>"
                "<P id=\"65537\">100 100 50</P><P id=\"65538\">100 110 50</P><P id=\"65539\">110 100 50</P>"
                "</Pnts><Faces><F>65537 65538 65539</F></Faces></Definition></Surface></Surfaces>")));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    SurfaceTY& surface = document.surfaceGroups.begin()->second.surfaces.at(u"S"_s);
    surface.display = SurfaceDisplay::Faces;
    ProgramSettings::instance().surfacePreserveTIN = true;
    ASSERT_TRUE(surface.UpdateSurface(true));
    EXPECT_EQ(surface.tin()->mesh().faces.size(), 1u);
    EXPECT_THAT(surface.tin()->elevationAt({102.0, 102.0}), Optional(DoubleNear(50.0, 1e-9)));
    EXPECT_EQ(surface.tin()->elevationAt({2.0, 2.0}), std::nullopt);
}

TEST_F(LandXmlDocument, AnUnknownScanAreaWritesNoElement)
{
    for (const auto& [code, written] : {std::pair{0, true}, {3, true}, {4, false}, {-1, false}}) {
        SCOPED_TRACE(code);
        CHexScan scan;
        scan.SetScanArea(code);
        XmlWriter out;
        scan.toXml(out);
        EXPECT_EQ(out.data().contains("<ScanArea"), written);
        EXPECT_FALSE(out.data().contains("<>") || out.data().contains("< ") || out.data().contains("</>"));
    }
}

namespace {

/// The height of what was painted, in pixels.
int paintedHeight(const QImage& image)
{
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom - top + 1;
}

} // namespace

TEST_F(LandXmlDocument, PointsOfABackgroundLayerGetTheLabelFont)
{
    const QString path = TempHome::path(u"layer.xml"_s);
    ASSERT_TRUE(
        replaceFile(path, landXml("<CgPoints><CgPoint name=\"1\">1000 2000 100</CgPoint></CgPoints>")));
    LXDocTY document;
    ASSERT_TRUE(LandXML::Load(path, document));
    document.CreateViewSegments(1);
    document.draw();
    MapViewBase::instance().FitTwoPoints({1000, 2000, 100}, {1010, 2010, 100});
    const CgPointsTY& layer = document.pointGroups.begin()->second;
    ASSERT_FALSE(layer.isDatabaseBacked());

    std::vector<int> heights;
    for (const int painterSize : {4, 120}) {
        QImage image(800, 480, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(painterSize);
        painter.setFont(font);
        const SceneProjection projection = MapViewBase::instance().projection();
        MapLabelCanvas canvas{painter, projection, {}};
        DrawLabels(layer, canvas);
        painter.end();
        heights.push_back(paintedHeight(image));
    }
    EXPECT_GT(heights[0], 0) << "the layer's point is labelled";
    EXPECT_EQ(heights[0], heights[1]) << "at the label size, whatever the painter had";
}
