#pragma once

#include <QString>

#include <memory>

/// A text that most of a large number of holders leave empty: it costs the room of a pointer while it is
/// empty, a third of a QString's, and reads as a QString. An empty text is a null one.
class RareText {
public:
    RareText() = default;
    RareText(const QString& text) { assign(text); }
    RareText(const RareText& other) { assign(other.text()); }
    RareText(RareText&& other) noexcept = default;
    ~RareText() = default;

    RareText& operator=(const RareText& other)
    {
        if (this != &other)
            assign(other.text());
        return *this;
    }
    RareText& operator=(RareText&& other) noexcept = default;
    RareText& operator=(const QString& text)
    {
        assign(text);
        return *this;
    }

    [[nodiscard]] const QString& text() const { return m_text ? *m_text : empty(); }
    operator const QString&() const { return text(); }

    [[nodiscard]] bool isEmpty() const { return !m_text; }
    [[nodiscard]] qsizetype size() const { return text().size(); }
    void clear() { m_text.reset(); }

    friend bool operator==(const RareText& a, const RareText& b) { return a.text() == b.text(); }
    friend bool operator==(const RareText& a, const QString& b) { return a.text() == b; }

private:
    [[nodiscard]] static const QString& empty()
    {
        static const QString none;
        return none;
    }
    void assign(const QString& text)
    {
        if (text.isEmpty())
            m_text.reset();
        else if (m_text)
            *m_text = text;
        else
            m_text = std::make_unique<QString>(text);
    }

    std::unique_ptr<QString> m_text;
};
