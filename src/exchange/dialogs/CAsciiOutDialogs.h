#pragma once

#include "exchange/ascii/AsciiOutSpec.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CBtn;
class CEditEx;

/// The options of the ASCII export: range, format, precision, delimiter, angles, header. It edits the
/// working copies it is given; New, Edit and Delete change the formats among them.
class CAsciiOutSpecDlg : public CZVDialog {
    Q_OBJECT

public:
    CAsciiOutSpecDlg(CAsciiOutSpec& spec, CAsciiOutFormatCollection& formats);

protected:
    void OnInitDialog() override;

private:
    void Refresh();
    void OnNew();
    void OnEdit();
    void OnDelete();

    CAsciiOutSpec& m_spec;
    CAsciiOutFormatCollection& m_formats;
    int m_encoding = 0;
    CComboEx* m_formatList;
    CBtn* m_edit;
    CBtn* m_delete;
};

/// A format's name and columns, one list per column and one more to add a column.
class CAsciiOutFormatDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `adding` makes a new format of `format`; otherwise its name stays.
    CAsciiOutFormatDlg(CAsciiOutFormat& format, const CAsciiOutFormatCollection& formats, bool adding);

protected:
    void OnOK() override;

private:
    void FillGrid();
    void OnFieldChosen(std::size_t row, int id);
    void OnSortOptions();

    CAsciiOutFormat& m_format;
    CAsciiOutFormat m_edited;
    const CAsciiOutFormatCollection& m_formats;
    bool m_adding;
    CEditEx* m_name;
    QWidget* m_fields;
};

/// The order of the rows and how GNSS times are written.
class CAsciiOutSortDlg : public CZVDialog {
    Q_OBJECT

public:
    CAsciiOutSortDlg(CAsciiOutFormat::Sort sort, CAsciiOutFormat::Time time);

    CAsciiOutFormat::Sort sort;
    CAsciiOutFormat::Time time;
};

/// Runs the options on working copies; OK keeps them and saves the settings file. False for Cancel.
bool chooseAsciiExportOptions();

/// The files offered for the export with the stored options: a baseline file first for the "CST" format, so
/// that a name typed without an extension takes its extension.
[[nodiscard]] QString asciiExportPatterns();

/// Writes the project's points to `path` with the stored options; the summary says how many.
Result<QString> exportAsciiPoints(const QString& path);
