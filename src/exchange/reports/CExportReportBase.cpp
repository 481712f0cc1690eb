/*
 * Gathers report lines in memory and turns them into one HTML page. Export keeps the title, lets
 * the subclass append its lines through BuildReport, and then writes what page() returns. Padding
 * and headings work on plain text and escaping happens only in page(), so a stored line must not
 * hold markup: it would show up as text.
 */
#include "exchange/reports/CExportReportBase.h"

#include "exchange/reports/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/Product.h"

namespace {

constexpr int kHeadingWidth = 61;

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QString CExportReportBase::PadRight(const QString& text, const QString& fill, int width)
{
    // An empty fill returns the text as it is, which also keeps the division below from dividing
    // by zero. Whole fills may pass the width: 5 characters padded to 10 with a 2-character fill
    // take (10 - 5 + 2 - 1) / 2 = 3 fills and end at 11.
    if (fill.isEmpty() || text.size() >= width)
        return text;
    // As many whole fills as reach the width, in one piece of memory.
    const qsizetype fills = (width - text.size() + fill.size() - 1) / fill.size();
    QString padded;
    padded.reserve(text.size() + fills * fill.size());
    padded += text;
    if (fill.size() == 1) {
        padded.resize(text.size() + fills, fill.front());
        return padded;
    }
    for (qsizetype i = 0; i < fills; ++i)
        padded += fill;
    return padded;
}

QString CExportReportBase::heading(const QString& text)
{
    return PadRight(text, u"-"_s, kHeadingWidth);
}

QString CExportReportBase::labelled(const QString& label, const QString& value, int width)
{
    // A label as long as the column still stands apart from its value.
    if (label.size() >= width)
        return label + u' ' + value;
    return PadRight(label, u" "_s, width) + value;
}

Status CExportReportBase::Export(const QString& path, const QString& title)
{
    // Lines added earlier are not cleared, so they stay in front of what BuildReport appends.
    m_title = title;
    BuildReport();
    return WriteReportFile(path);
}

QByteArray CExportReportBase::page() const
{
    const QString subtitle = u"Vantrel "_s + GetProductName() + u" Version: "_s + GetVersionText();
    QString html;
    qsizetype size = 1024;
    for (const QString& line : m_lines)
        size += line.size() + 1;
    // The spare eighth leaves room for escaping, where one ampersand grows to five characters.
    html.reserve(size + size / 8);
    html += u"<html>\n<head>\n"_s;
    html += u"<meta charset=\"utf-8\">\n"_s;
    html += u"<title>"_s + escaped(m_title) + u"</title>\n"_s;
    html += u"<style> html {min-width:800px;}\nhtml {min-width:800px;}\nbody {font-size:14px;}\n"
            u".container {width:800px; margin:0 auto; position:relative; overflow:hidden;}\n"
            u"@media print { @page {size:A4; margin:15mm;} .container {width:auto;} body {font-size:10pt;} }"
            u"</style>\n"_s;
    html += u"</head>\n<body>\n"_s;
    html += u"<div class='container'><h1><pre>"_s + escaped(m_title) +
            u"<br><span style=\"font-size:60%\">"_s + escaped(subtitle) + u"</span></pre></h1>\n"_s;
    html += u"<pre>\n"_s;
    // Escaping comes after the padding, so that the columns count the characters the reader sees.
    for (const QString& line : m_lines)
        html += escaped(line) + u'\n';
    html += u"</pre>\n</div>\n</body>\n</html>\n"_s;
    return "\xEF\xBB\xBF" + html.toUtf8();
}

Status CExportReportBase::WriteReportFile(const QString& path) const
{
    // Both arguments are filled in one pass, so a %2 inside the path is not taken for the
    // message's place.
    if (Status written = replaceFile(path, page()); !written)
        return Status::failure(CLoadStr(Text::ReportNotWritten).arg(path, written.message()));
    return Status::ok();
}
