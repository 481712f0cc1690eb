#pragma once

#include "roads/AlignmentTY.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CGridCtrl;
class CStaticEx;
class SideView;
class QWidget;

/// Types in a vertical alignment, in the cells of a grid: its points of vertical intersection with their
/// curves, the grades between them, its high and low points, and the design elevation at any station. Changes
/// are made at once; Cancel puts the vertical alignment back as it was, and OK refuses one whose elements are
/// missing values, out of order, or overlap.
class CProfileEditor : public CZVDialog {
    Q_OBJECT

public:
    CProfileEditor(const AlignmentTY& alignment, ProfAlignTY& profile);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void RefreshGrid();
    void drawProfile();
    void FillElementGrid();
    void FillKeyPointGrid();
    void UpdateControls();
    void fillElementRow(int row, const PviElement* previous);
    void OnGridEndEdit(int row, int column, const QString& text);
    /// Asks for the kind, then adds an element of it at the end or before the selected one.
    void add(bool append, const QWidget& button);
    void deleteSelected();
    void computeElevation();
    [[nodiscard]] PviElement* selected();

    const AlignmentTY& m_alignment;
    ProfAlignTY& m_profile;
    ProfAlignTY m_backup;
    std::optional<std::size_t> m_selected;
    bool m_keyPoints = false;

    QString m_atStation;
    double m_atElevation = kUndefined;
    /// Marked in the drawing: the selected element's station, or the station typed or tapped in the list.
    double m_currentStation = kUndefined;

    CGridCtrl* m_grid;
    SideView* m_view;
    CBtn* m_insert;
    CBtn* m_delete;
    CBtn* m_append;
    CBtn* m_keyPointButton;
    QWidget* m_atStationField;
};
