#pragma once

#include <QString>

/// `text` cut so that its UTF-8 form holds at most `bytes` bytes, never inside a character.
[[nodiscard]] QString CutToUtf8Bytes(const QString& text, int bytes);

/// A text that a receiver or a file takes in a field of fixed width: at most `Width` - 1 bytes of UTF-8,
/// as the receivers' command lines and the older file layouts allow.
template <int Width>
class Chars {
public:
    static constexpr int kWidth = Width;
    static constexpr int kLongest = Width - 1; ///< bytes

    Chars() = default;
    Chars(const QString& text) : m_text(CutToUtf8Bytes(text, kLongest)) {}
    Chars(const char* text) : Chars(QString::fromUtf8(text)) {}
    Chars& operator=(const QString& text)
    {
        m_text = CutToUtf8Bytes(text, kLongest);
        return *this;
    }

    operator const QString&() const { return m_text; }
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] QByteArray bytes() const { return m_text.toUtf8(); }
    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }

    bool operator==(const Chars&) const = default;

private:
    QString m_text;
};
