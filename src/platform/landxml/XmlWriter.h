#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

/// Builds a well-formed UTF-8 XML text in memory, one element to a line. The caller stores `data()`.
class XmlWriter {
public:
    /// The XML declaration, for the very beginning of a file.
    void declaration();

    /// Opens an element. Its attributes follow, then its text or its children, then `end`.
    void start(QByteArrayView name);
    /// Always writes, even an empty value; `writeAttribute` (Attribute.h) leaves out what has no value.
    void attribute(QByteArrayView name, const QString& value);
    void text(const QString& content);
    /// Closes the innermost open element.
    void end();

    /// A whole element that holds only text.
    void textElement(QByteArrayView name, const QString& content);

    [[nodiscard]] const QByteArray& data() const { return m_data; }

private:
    void finishStartTag();
    void beginLine();
    void appendEscaped(const QString& content);

    QByteArray m_data;
    std::vector<QByteArray> m_openNames;
    bool m_inStartTag = false;
    bool m_afterChild = false;
};
