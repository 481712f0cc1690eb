#pragma once

#include "platform/geometry/PointPattern.h"
#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;
class PatternPreview;

/// Edits the offsets of a pattern file in a list, with a plan of them, and opens and saves pattern files.
class CPatternDlg : public CZVDialog {
    Q_OBJECT

public:
    CPatternDlg();

    void Load(const QString& path);
    /// False, after saying why, when the file cannot be written; the changes then stay unsaved.
    bool SavePatternFile();
    [[nodiscard]] bool hasUnsavedChanges() const { return m_unsaved; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnExtra() override;

private:
    /// One row of the list: a value is missing until it is typed.
    struct Row {
        std::optional<double> x;
        std::optional<double> y;
    };

    void fillGrid();
    void OnCellEdited(int row, int column, const QString& text);
    void OnDeleteRow();
    [[nodiscard]] std::vector<PatternOffset> complete() const;

    CGridCtrl* m_grid;
    PatternPreview* m_preview;
    QString m_path;
    bool m_unsaved = false;
    std::vector<Row> m_rows;
};
