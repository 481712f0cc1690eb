#pragma once

#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;

/// Shows a comma-separated file read-only in a grid; the first rows may be its column headings.
class CCSVViewerDlg : public CZVDialog {
    Q_OBJECT

public:
    CCSVViewerDlg();

    /// The file to show, its delimiter, how many of its first rows are headings, and how many decimals
    /// numbers are shown with (-1: as they are written).
    void LoadCSV(const QString& path, QChar delimiter = u',', int headerRows = 1, int decimals = -1);
    /// The fields of a line: an empty field reads as one blank, an empty line has none.
    [[nodiscard]] static QStringList fieldsOf(const QString& line, QChar delimiter);

    [[nodiscard]] CGridCtrl& grid() const { return *m_grid; }

protected:
    void OnInitDialog() override;

private:
    bool FillGrid();

    CGridCtrl* m_grid;
    QString m_path;
    QChar m_delimiter = u',';
    int m_headerRows = 0;
    int m_decimals = -1;
};
