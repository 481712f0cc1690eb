/*
 * Checks two value holders that may be empty, Boxed and RareText, for value semantics: a change to
 * a copy must not reach its source, and an empty holder must compare and read as nothing.
 */
#include "platform/base/Boxed.h"
#include "platform/base/RareText.h"
#include "support/Testing.h"

#include <QString>

namespace {

struct Place {
    double north = 0;
    QString name;
    bool operator==(const Place&) const = default;
};

} // namespace

TEST(Boxed, CopiesOwnTheirValueAndCompareAsAnOptional)
{
    Boxed<Place> kept;
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept, std::nullopt);
    EXPECT_EQ(kept.value_or({.north = 7}).north, 7);
    EXPECT_THROW(std::ignore = kept.value(), std::bad_optional_access);

    kept = Place{.north = 1, .name = u"A"_s};
    Boxed<Place> copy = kept;
    copy->north = 2;
    EXPECT_EQ(kept->north, 1) << "a copy shares nothing with what it was copied from";
    EXPECT_NE(copy, kept);

    copy = kept; // into the room the copy has
    EXPECT_EQ(copy, kept);
    copy->name = u"B"_s;
    EXPECT_EQ(kept->name, u"A"_s);

    const std::optional<Place> asOptional = kept;
    EXPECT_EQ(kept, asOptional);
    copy = std::optional<Place>();
    EXPECT_FALSE(copy.has_value());
    // Assigning an empty box has to drop the value held so far, and emplace below then fills a box
    // that has none.
    kept = copy;
    EXPECT_EQ(kept, copy);
    EXPECT_EQ(kept.emplace(Place{.north = 3}).north, 3);

    Boxed<Place> moved = std::move(kept);
    EXPECT_EQ(moved->north, 3);
}

TEST(RareText, IsNothingWhileEmptyAndReadsAsTheTextItWasGiven)
{
    RareText note;
    EXPECT_TRUE(note.isEmpty());
    EXPECT_TRUE(note.text().isNull());
    note = u""_s;
    EXPECT_TRUE(note.isEmpty()) << "an empty text is kept as none";

    // fromLatin1 allocates a buffer, whereas a _s literal points at static data, so the sharing
    // checked below can be observed.
    const QString gate = QString::fromLatin1("by the gate");
    note = gate;
    EXPECT_EQ(note, gate);
    EXPECT_TRUE(note.text().isSharedWith(gate));
    RareText copy = note;
    copy = u"other"_s;
    EXPECT_EQ(note, gate) << "a copy shares nothing with what it was copied from";
    // Binding to a QString reference needs no call to text().
    const QString& asText = copy;
    EXPECT_EQ(asText, u"other"_s);
    copy.clear();
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_NE(copy, note);
}
