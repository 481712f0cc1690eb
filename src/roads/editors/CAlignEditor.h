#pragma once

#include "roads/AlignmentTY.h"
#include "roads/editors/CAddElementDlg.h"
#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;
class CBtn;
class SideView;

/// The manual entry of a horizontal alignment: its elements and station equations in station order, each
/// with its length and end station. Changes are made on the alignment at once; Cancel undoes them all.
class CAlignEditor : public CZVDialog {
    Q_OBJECT

public:
    explicit CAlignEditor(AlignmentTY& alignment);
    ~CAlignEditor() override;

protected:
    void OnCancel() override;
    void OnExtra() override;

private:
    void FillGrid();
    void UpdateButtons();
    /// Draws the alignment on the map, and in the preview when it is shown.
    void DrawPreview();
    void togglePreview();
    void add();
    void editSelected();
    void deleteSelected();
    /// The element after which a new one goes: the selected one, else the last.
    [[nodiscard]] std::optional<std::size_t> insertAfter() const;
    void insertElement(NewEntry kind);
    void addEquation();
    /// Runs the element's editor. False when it was cancelled.
    bool editElement(std::size_t index);
    void OnElementEdited(std::size_t index, std::size_t count, double directionChange);
    [[nodiscard]] std::pair<Coord2, double> endBefore(std::size_t index) const;
    [[nodiscard]] double stationBefore(std::size_t index) const;

    AlignmentTY& m_alignment;
    CoordGeomTY m_geometryBackup;
    StaEquationCollection m_equationBackup;
    std::vector<StationItem> m_items;
    std::optional<std::size_t> m_selectedElement;
    std::optional<std::size_t> m_selectedEquation;
    CGridCtrl* m_grid;
    SideView* m_preview;
    CBtn* m_previewToggle;
    CBtn* m_edit;
    CBtn* m_delete;
};
