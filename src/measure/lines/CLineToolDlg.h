#pragma once

#include "measure/lines/LineToolRow.h"
#include "measure/modes/MeasureModeTable.h"
#include "ui/dialogs/CZVDialog.h"

#include <optional>
#include <vector>

class CGridCtrl;
class CStaticEx;

/// The texts that tell one line tool from another.
struct LineToolTexts {
    TextId title;
    const char* helpPage;
    TextId measure;
    TextId store;
    TextId heading;                  ///< the first journal note
    TextId prompt;                   ///< heads the map prompt
    std::vector<TextId> rowLabels;   ///< one for each row
    std::vector<TextId> rowPrompts;  ///< follows the prompt, for the current row
    TextId failure;                  ///< when the lines do not meet
    std::vector<int> linePairs = {}; ///< rows that start a line with the next row, for the map
};

/// A line tool: a table of measured rows from which, once every row is complete, Store computes a point,
/// stores it through the store dialog and journals it. The dialog closes while the strip measures the current
/// row and is opened again with the shot; the traverse control keeps it for the run.
class CLineToolDlg : public CZVDialog {
    Q_OBJECT

public:
    /// Without a shot and `reset`, the measurement gave nothing: the same row stays current.
    virtual void OnShot(const Shot* shot, bool reset);
    /// Fills the table, moves the current row on and enables Store when every row is complete.
    void RefreshGrid();

    [[nodiscard]] const std::vector<LineToolRow>& rows() const { return m_rows; }
    [[nodiscard]] int currentRow() const { return m_current; }
    /// Makes a row current, as a tap on it does.
    void selectRow(int row);
    /// Computes, stores and journals the point; false when nothing was stored.
    bool OnStore();

protected:
    CLineToolDlg(LineToolTexts texts);

    /// The point of the complete rows, or none (the failure message follows).
    [[nodiscard]] virtual std::optional<Pnt> computePoint() const = 0;
    /// The notes between the tool's heading and the stored point.
    [[nodiscard]] virtual QStringList rowNotes() const = 0;
    [[nodiscard]] virtual bool isComplete(int row) const { return m_rows[row].hasDistance(); }
    [[nodiscard]] virtual bool reducesRow(int /*row*/) const { return true; }
    /// The perpendicular tool keeps the current row on a refresh and counts its named point.
    [[nodiscard]] virtual bool advancesOnRefresh() const { return true; }
    [[nodiscard]] virtual int completeRows() const;
    /// Puts a tool's own fields between the prompt and the table.
    void addAboveTable(QWidget* widget);
    /// After the rows were reset: the tool's own values.
    virtual void resetOwnValues() {}

    /// Reduces `shot` into the row, with the instrument height in force, or empties the row.
    void takeShot(int row, const Shot& shot);
    /// "HI..,HR..,AR..,ZE..,SD..,--" and the description.
    [[nodiscard]] QString measuredRowNote(int row, const QString& description) const;
    /// Point symbols at the measured rows and the lines between them.
    void drawConstruction() const;

    std::vector<LineToolRow> m_rows;
    int m_current = -1;

    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnExtra() override;

private:
    void showPrompt() const;

    LineToolTexts m_texts;
    CGridCtrl* m_grid = nullptr;
    CStaticEx* m_prompt = nullptr;
};
