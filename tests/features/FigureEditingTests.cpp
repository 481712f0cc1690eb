#include "features/linework/FigureEditing.h"
#include "support/Testing.h"

namespace {

using enum FigureSegmentType;

/// "A B> C" style: each node's name followed by its type mark (">" clockwise centre, "<" counter-clockwise
/// centre, "~" on an arc, "s" spline).
FigureNodes chain(const QString& text)
{
    FigureNodes nodes;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        FigureSegmentType type = Straight;
        QString name = word;
        const QChar mark = word.back();
        if (mark == u'>')
            type = ArcClockwise;
        else if (mark == u'<')
            type = ArcCounterClockwise;
        else if (mark == u'~')
            type = ArcThroughPoint;
        else if (mark == u's')
            type = Spline;
        if (type != Straight)
            name.chop(1);
        nodes.push_back({Pnt{.north = 0, .east = 0, .elev = 0, .name = name}, type});
    }
    return nodes;
}

QString text(const FigureNodes& nodes)
{
    QStringList words;
    for (const FigureNode& node : nodes) {
        QString word = node.point.name;
        switch (node.type) {
        case ArcClockwise: word += u'>'; break;
        case ArcCounterClockwise: word += u'<'; break;
        case ArcThroughPoint: word += u'~'; break;
        case Spline: word += u's'; break;
        case Straight: break;
        }
        words << word;
    }
    return words.join(u' ');
}

TEST(FigureEditing, ADeletedPointLeavesASoundChain)
{
    const struct {
        const char* before;
        const char* gone;
        const char* after;
    } cases[] = {
        {"1 2 3 4", "2", "1 3 4"},
        {"1 C> 3 4", "1", "3 4"},   // an arc without its start: the centre goes, not a corner
        {"1 C> 3 4", "3", "1 4"},   // ... without its end
        {"1 C> 3 4", "C", "1 3 4"}, // without its centre: a straight line
        {"1 2~ 3 4", "3", "1 2 4"}, // an arc through a point loses its end: its middle is a corner
        {"1 2~ 3", "3", "1 2~"},    // the last arc waits for a new end, as after an undone shot
        {"1 2s 3s 4", "3", "1 2s 4"},
        {"1 2 1", "1", "2"},
    };
    for (const auto& c : cases) {
        const QString gone = QString::fromLatin1(c.gone);
        EXPECT_EQ(text(withoutPoints(chain(QString::fromLatin1(c.before)),
                                     [&](const Pnt& point) { return point.name == gone; })),
                  QString::fromLatin1(c.after))
            << c.before << " without " << c.gone;
    }
}

TEST(FigureEditing, RemovingASegmentTakesAnArcWhole)
{
    const struct {
        const char* nodes;
        std::size_t from;
        const char* before;
        const char* after;
    } cases[] = {
        {"1 2 3 4 5", 2, "1 2 3", "4 5"}, {"1 2 3 4 5", 0, "", "2 3 4 5"}, {"1 2 3 4 5", 3, "1 2 3 4", ""},
        {"1 2 C> 4 5", 1, "1 2", "4 5"},  {"1 2 C> 4 5", 2, "1 2", "4 5"},
    };
    for (const auto& c : cases) {
        const std::optional<FigureRemains> remains =
            withoutSegment(chain(QString::fromLatin1(c.nodes)), c.from);
        ASSERT_TRUE(remains) << c.nodes;
        EXPECT_EQ(text(remains->before), QString::fromLatin1(c.before)) << c.nodes << " from " << c.from;
        EXPECT_EQ(text(remains->after), QString::fromLatin1(c.after)) << c.nodes << " from " << c.from;
    }
    EXPECT_FALSE(withoutSegment(chain(u"1 2 3"_s), 2));
}

TEST(FigureEditing, EachLineModeTakesAPointOnlyWhereItCanExtendTheFigure)
{
    // The last node, "A", lies at the origin; the new point "B" lies `away` east of it.
    using Mode = FigureLineMode;
    const struct {
        const char* figure;
        Mode mode;
        double away;
        bool counterClockwise;
        std::optional<FigureSegmentType> type;
    } cases[] = {
        {"A", Mode::Straight, 5, false, Straight},
        {"A", Mode::Straight, 0.0005, false, Straight}, // no distance test for lines
        {"A", Mode::Spline, 5, false, Spline},
        {"A", Mode::Spline, 0.000005, false, std::nullopt},
        {"A", Mode::ArcThroughPoint, 5, false, ArcThroughPoint},
        {"A", Mode::ArcThroughPoint, 0.0005, false, std::nullopt},
        {"A", Mode::ArcByCentre, 5, false, ArcClockwise},
        {"A", Mode::ArcByCentre, 5, true, ArcCounterClockwise},
        {"", Mode::ArcThroughPoint, 5, false, std::nullopt},     // an arc needs its start
        {"X A~", Mode::ArcThroughPoint, 5, false, std::nullopt}, // a second middle point in a row
        {"X A>", Mode::ArcByCentre, 5, false, std::nullopt},
        {"X A~", Mode::Straight, 5, false, Straight}, // the arc's end
        {"", Mode::Straight, 5, false, Straight},
        {"A", Mode::None, 5, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const Pnt point{.north = 0, .east = c.away, .elev = 0, .name = u"B"_s};
        EXPECT_EQ(typeOfNextNode(chain(QString::fromLatin1(c.figure)), point, c.mode, c.counterClockwise),
                  c.type)
            << c.figure << " mode " << static_cast<int>(c.mode) << " at " << c.away;
    }
    // The same point again is never a segment, however far the point has moved.
    for (const Mode mode : {Mode::Straight, Mode::Spline})
        EXPECT_EQ(
            typeOfNextNode(chain(u"A"_s), Pnt{.north = 0, .east = 5, .elev = 0, .name = u"A"_s}, mode, false),
            std::nullopt);
}

} // namespace
