/*
 * Reads a delimited text file into a read-only grid when the dialog opens. LoadCSV just notes the
 * path and the layout, so it has to be called before the dialog is shown; OnInitDialog then has
 * FillGrid read, split and show the file.
 */
#include "exchange/dialogs/CCSVViewerDlg.h"

#include "exchange/dialogs/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"

CCSVViewerDlg::CCSVViewerDlg() : CZVDialog(Text::CsvViewerTitle, "cut_sheet_reports.htm")
{
    m_grid = addContent<CGridCtrl>();
    SetButtonLayout(ButtonLayout::CancelOnly);
    useCloseButtonOnly();
}

void CCSVViewerDlg::LoadCSV(const QString& path, QChar delimiter, int headerRows, int decimals)
{
    m_path = path;
    m_delimiter = delimiter;
    m_headerRows = headerRows;
    m_decimals = decimals;
    SetTitle(CLoadStr(Text::CsvViewerTitle).arg(fileNameOf(path)));
}

QStringList CCSVViewerDlg::fieldsOf(const QString& line, QChar delimiter)
{
    QString text = line;
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (text.isEmpty())
        return {};
    QStringList fields = text.split(delimiter);
    // With a comma, "a,,b" reads as "a", " ", "b". Between blanks an empty field stays empty.
    if (delimiter != u' ')
        for (QString& field : fields)
            if (field.isEmpty())
                field = u" "_s;
    return fields;
}

void CCSVViewerDlg::OnInitDialog()
{
    if (!FillGrid()) {
        Prompt::message(Text::CsvViewerNotOpenedTitle,
                        CLoadStr(Text::CsvViewerNotOpened).arg(fileNameOf(m_path)));
        // Closing waits for the event loop, because the dialog is still being opened at this
        // point.
        QTimer::singleShot(0, this, [this] { OnCancel(); });
    }
}

bool CCSVViewerDlg::FillGrid()
{
    const Result<QString> text = readTextFile(m_path);
    if (!text)
        return false;
    std::vector<QStringList> rows;
    int columns = 0;
    for (const QString& line : splitLines(*text)) {
        rows.push_back(fieldsOf(line, m_delimiter));
        // The widest line sets the number of columns, headings included.
        columns = std::max(columns, static_cast<int>(rows.back().size()));
    }
    QList<Caption> headings;
    for (int c = 0; c < columns; ++c) {
        QString heading;
        // Several heading rows are stacked in one caption; value(c) gives an empty text where a
        // row is too short.
        for (int r = 0; r < m_headerRows && r < static_cast<int>(rows.size()); ++r)
            heading += (heading.isEmpty() ? QString() : u"\n"_s) + rows[r].value(c);
        headings << Caption(heading);
    }
    m_grid->setColumns(headings);
    m_grid->SetRowCount(0);
    for (std::size_t r = static_cast<std::size_t>(std::min<int>(m_headerRows, static_cast<int>(rows.size())));
         r < rows.size(); ++r) {
        QStringList cells = rows[r];
        if (m_decimals >= 0)
            for (QString& cell : cells) {
                bool ok = false;
                const double value = cell.trimmed().toDouble(&ok);
                // With two decimals, "1.234", "abc" and a blank become "1.23", "abc" and "0.00".
                if (ok || cell.trimmed().isEmpty())
                    cell = QString::number(ok ? value : 0.0, 'f', m_decimals);
            }
        // Padding follows the number formatting, so cells missing at the end of a line stay empty
        // and do not turn into zeros.
        while (cells.size() < columns)
            cells << QString();
        m_grid->InsertRow(cells);
    }
    m_grid->Refresh();
    return true;
}
