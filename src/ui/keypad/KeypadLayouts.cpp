/*
 * Builds the two key sets of the keypad as data: a letter layout of 10 columns and a numeric one
 * of 12. KeyRows is a small builder whose chained calls advance a column cursor, so the order of
 * the calls is the order on the screen. It does not check widths: the spans of a row, with cells
 * reached by a taller key above, have to add up to the column count.
 */
#include "ui/keypad/KeypadLayouts.h"

#include "platform/base/Strings.h"
#include "ui/texts.h"
#include "ui/theme/Theme.h"

namespace {

// In tenths of a point.
constexpr int kLetterSize = 115;
constexpr int kDigitSize = 140;
constexpr int kWordSize = 85;

// Twelve divides by both 3 and 4, so rows of four keys and rows of three fill the same grid.
constexpr int kNumericColumns = 12;

/// Lays keys down from left to right, row by row.
class KeyRows {
public:
    KeyRows(int columns, int characterSize) : m_layout{.columns = columns}, m_characterSize(characterSize) {}

    // Has to come before the first key, because add places keys in row rows - 1.
    KeyRows& row()
    {
        m_column = 0;
        ++m_layout.rows;
        return *this;
    }

    KeyRows& key(const QString& text, KeypadCode code, int span = 1, int rowSpan = 1)
    {
        // The row span does not move the cursor of the next row, which must leave those cells free
        // itself.
        add(KeyFace(text, static_cast<int>(code)), span).rowSpan = rowSpan;
        if (code == KeypadCode::Ok)
            m_layout.keys.back().colour = Theme::kAccent;
        return *this;
    }

    KeyRows& characters(QStringView each, int span = 1)
    {
        for (const QChar character : each)
            key(character, KeypadCode::Character, span);
        return *this;
    }

    KeyRows& letter(QChar small, const QString& alternate, KeypadCode code = KeypadCode::Character)
    {
        // The code applies to the alternate layer only: z types a letter normally and shifted, and
        // acts as Escape with the symbols on.
        add(KeyFace({small, small.toUpper(), alternate}, {0, 0, static_cast<int>(code)}), 1);
        return *this;
    }

    KeyRows& letters(QStringView small, QStringView alternates)
    {
        // The alternates are matched by position, so there must be at least as many of them as
        // letters.
        for (qsizetype i = 0; i < small.size(); ++i)
            letter(small[i], alternates[i]);
        return *this;
    }

    [[nodiscard]] const KeypadLayout& layout() const { return m_layout; }

private:
    KeypadKey& add(KeyFace face, int span)
    {
        // The normal text alone sets the size. An alternate word such as Ctrl on the x key starts
        // at letter size and is shrunk when painted.
        face.fontSize = face.text.front().size() > 1 ? kWordSize : m_characterSize;
        m_layout.keys.push_back({.face = face, .col = m_column, .row = m_layout.rows - 1, .colSpan = span});
        m_column += span;
        return m_layout.keys.back();
    }

    KeypadLayout m_layout;
    int m_characterSize;
    int m_column = 0;
};

} // namespace

KeypadLayout alphanumericKeypad()
{
    using enum KeypadCode;
    KeyRows keys(10, kLetterSize);
    keys.row().key({}, Filler, 9).key(u"Bksp"_s, Backspace);
    keys.row().characters(u"1234567890");
    keys.row().letters(u"qwertyuiop", u"~`$%^&|_()");
    // Enter also covers column 9 of the next row, which therefore holds only nine keys.
    keys.row().letters(u"asdfghjkl", u":'{}[]<>\\").key(u"Enter"_s, Enter, 1, 2);
    keys.row().key(u"Shift"_s, Shift).letter(u'z', u"Esc"_s, Escape).letter(u'x', u"Ctrl"_s, Control);
    keys.letter(u'c', u"Alt"_s, Alt).letters(u"vbnm", u"¥±!?").characters(u"=");
    keys.row().key(u"Sym"_s, Symbols).characters(u"+-*/°'\"#").key(u"Num"_s, Numeric);
    keys.row().key(u"Calc"_s, Calculator).characters(u",").key(u"Space"_s, Space, 6).characters(u".@");
    keys.row().key(CLoadStr(Text::Ok), Ok, 5).key(CLoadStr(Text::Cancel), Cancel, 5);
    return keys.layout();
}

KeypadLayout numericKeypad(bool landscape)
{
    using enum KeypadCode;
    KeyRows keys(kNumericColumns, kDigitSize);
    if (landscape) {
        keys.row().key({}, Filler, 9).key(u"Bksp"_s, Backspace, 3);
        keys.row().characters(u"123", 3).key(u"+"_s, Add, 3);
        keys.row().characters(u"456", 3).key(u"-"_s, Subtract, 3);
        keys.row().characters(u"789", 3).key(u"×"_s, Multiply, 3);
        keys.row().characters(u",0.", 3).key(u"÷"_s, Divide, 3);
    } else {
        keys.row().key({}, Filler, 10).key(u"Bksp"_s, Backspace, 2);
        // The three keys of a row span 4 columns each here, against 3 in landscape, where an
        // operator stands at the end of the row.
        for (const char16_t* digits : {u"123", u"456", u"789", u",0."})
            keys.row().characters(digits, 4);
        keys.row()
            .key(u"+"_s, Add, 3)
            .key(u"-"_s, Subtract, 3)
            .key(u"×"_s, Multiply, 3)
            .key(u"÷"_s, Divide, 3);
    }
    keys.row().characters(u"°'\"", 3).key(u"="_s, Equals, 3);
    keys.row()
        .key(CLoadStr(Text::Ok), Ok, 4)
        .key(u"Alpha"_s, Alpha, 4)
        .key(CLoadStr(Text::Cancel), Cancel, 4);
    return keys.layout();
}
