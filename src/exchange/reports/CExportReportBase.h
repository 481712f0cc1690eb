#pragma once

#include "platform/base/Status.h"

#include <QString>
#include <QStringList>

/// A report of fixed-width lines, gathered in memory and written as one HTML page whose body is a single
/// preformatted block, so that its columns stand as they are built. Every text is escaped for HTML.
class CExportReportBase {
public:
    virtual ~CExportReportBase() = default;

    /// Builds the report and writes it to `path`. The file is replaced only when the whole page is written.
    virtual Status Export(const QString& path, const QString& title);

    void AddLine(const QString& line) { m_lines << line; }
    void ClearLines() { m_lines.clear(); }
    [[nodiscard]] const QStringList& lines() const { return m_lines; }
    [[nodiscard]] const QString& title() const { return m_title; }

    /// `text` followed by `fill` until it is `width` characters long; a longer text stays whole.
    [[nodiscard]] static QString PadRight(const QString& text, const QString& fill, int width);
    /// A section heading such as "--Project Information", filled with hyphens to 61 characters.
    [[nodiscard]] static QString heading(const QString& text);
    /// A label filled with blanks to `width`, and its value; a label of `width` or more is followed by one
    /// blank.
    [[nodiscard]] static QString labelled(const QString& label, const QString& value, int width);

    /// The page.
    [[nodiscard]] QByteArray page() const;
    Status WriteReportFile(const QString& path) const;

protected:
    /// Appends the report's lines; the base adds none.
    virtual void BuildReport() {}
    void setTitle(const QString& title) { m_title = title; }

private:
    QStringList m_lines;
    QString m_title;
};
