/*
 * Checks the Chain element written for a figure: a figure of three nodes goes to a fresh
 * XmlWriter, and the trimmed bytes are compared with the whole expected text, attribute order
 * included.
 */
#include "features/linework/FigureTexts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "platform/landxml/XmlWriter.h"
#include "support/FakeShell.h"
#include "support/Testing.h"

namespace {

FigInfo threeNodes(const QString& code, int index, const QString& name)
{
    FigInfo figure{.number = 4, .code = code, .codeIndex = index, .name = name};
    for (const char* id : {"101", "102", "103"})
        figure.nodes.push_back({Pnt{.north = 0, .east = 0, .elev = 0, .name = QString::fromLatin1(id)}});
    return figure;
}

QByteArray chainOf(const FigInfo& figure)
{
    XmlWriter xml;
    writeChain(xml, figure);
    return xml.data().trimmed();
}

TEST(FigureChain, IsWrittenWithItsNameCodeAndPointIds)
{
    FakeApp app;
    AutomapCollectionTY library;
    // The index is joined to the name, EP and 3 giving EP3. The desc attribute is present here and
    // absent from the case below, whose figure has an empty name.
    EXPECT_EQ(chainOf(threeNodes(u"EP"_s, 3, u"EP"_s)),
              R"(<Chain name="EP3" desc="EP" code="EP" DTMAttribute="ground">101 102 103</Chain>)");
    // Without a code the library's "no code" text stands in, and the name keeps its trailing blank.
    EXPECT_EQ(chainOf(threeNodes({}, 2, {})),
              R"(<Chain name="NODESC2 " code="NODESC" DTMAttribute="ground">101 102 103</Chain>)");
}

} // namespace
