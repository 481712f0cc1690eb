#include "model/points/PointNameIndex.h"
#include "platform/base/Strings.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <deque>
#include <map>

namespace {

struct Named {
    QString name;
};

/// Names that share the short slots and pass beyond them, with an empty one and some that differ in case.
QString nameNumber(quint32 number)
{
    switch (number % 4) {
    case 0: return QString::number(number);
    case 1: return u"BOUNDARY-CORNER-"_s + QString::number(number);
    case 2: return number % 8 == 2 ? QString() : u"p"_s + QString::number(number);
    default: return u"P"_s + QString::number(number - 1);
    }
}

} // namespace

// Every find after any run of inserts and erases gives what a plain map of the same names gives. The table
// starts small and grows, so that runs of taken slots wrap round its end and erases move later slots back.
TEST(PointNameIndex, FindsWhatAMapHoldsThroughInsertsErasesAndGrowth)
{
    PointNameIndex<Named> index;
    std::deque<Named> items;
    std::map<QString, Named*> expected;
    QRandomGenerator random(7);
    for (int step = 0; step < 20'000; ++step) {
        const QString name = nameNumber(random.bounded(600u));
        if (const auto found = expected.find(name); found != expected.end()) {
            if (random.bounded(3u) != 0) {
                ASSERT_TRUE(index.erase(name)) << name.toStdString();
                expected.erase(found);
            }
        } else {
            ASSERT_FALSE(index.erase(name)) << name.toStdString();
            index.insert(&items.emplace_back(Named{name}));
            expected[name] = &items.back();
        }
        if (step % 97 == 0) {
            ASSERT_EQ(index.size(), qsizetype(expected.size()));
            for (quint32 number = 0; number < 600; ++number) {
                const QString probe = nameNumber(number);
                const auto found = expected.find(probe);
                ASSERT_EQ(index.find(probe), found == expected.end() ? nullptr : found->second)
                    << probe.toStdString() << " at step " << step;
            }
        }
    }
}

TEST(PointNameIndex, TellsNamesThatShareTheirStartOrDifferInCaseApart)
{
    PointNameIndex<Named> index;
    Named shortName{u"123456789"_s};
    Named longName{u"1234567890"_s};
    Named longer{u"12345678901"_s};
    for (Named* item : {&shortName, &longName, &longer})
        index.insert(item);
    EXPECT_EQ(index.find(u"123456789"), &shortName);
    EXPECT_EQ(index.find(u"1234567890"), &longName);
    EXPECT_EQ(index.find(u"12345678901"), &longer);
    EXPECT_EQ(index.find(u"12345678"), nullptr);
    EXPECT_EQ(index.find(u"123456789012"), nullptr);

    Named lower{u"cp1"_s};
    index.insert(&lower);
    EXPECT_EQ(index.find(u"cp1"), &lower);
    EXPECT_EQ(index.find(u"CP1"), nullptr);
    index.clear();
    EXPECT_EQ(index.find(u"cp1"), nullptr);
    EXPECT_EQ(index.size(), 0);
}
