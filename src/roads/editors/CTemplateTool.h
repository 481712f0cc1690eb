#pragma once

#include "roads/AlignmentTY.h"
#include "roads/sections/GradeSurfaceTY.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CGridCtrl;
class CStaticEx;
class Form;
class QSlider;
class SideView;

/// Types in a road template: the zones of each side from the centre line outward, and the design section
/// that they give at a station. Changes are made at once; Cancel puts the template back as it was.
class CTemplateTool : public CZVDialog {
    Q_OBJECT

public:
    CTemplateTool(const AlignmentTY& alignment, GradeSurfaceTY& surface);

protected:
    void OnCancel() override;
    void OnOrientationChanged(bool landscape) override;

private:
    [[nodiscard]] ZonesTY& side();
    void FillGrid();
    void fillRow(int row, const Zone& zone);
    void OnGridEndEdit(int row, int column, const QString& text);
    void UpdateButtons();
    void showSection();
    void addZone();
    void editZone();
    void deleteZone();
    void copySide();
    void deleteAll();
    /// The side on show, as a question names it.
    [[nodiscard]] QString sideName() const;
    /// Moves the selected zone towards the centre line (-1) or away from it (+1).
    void move(int by);

    const AlignmentTY& m_alignment;
    GradeSurfaceTY& m_surface;
    GradeSurfaceTY m_backup;
    SideOfRoad m_side = SideOfRoad::Left;
    QString m_station;
    double m_sectionStation;
    ZoneValues m_mode = ZoneValues::AtStart;
    /// The zone of each row: those that the road has at the station.
    std::vector<std::size_t> m_rows;
    std::optional<std::size_t> m_selected;
    CGridCtrl* m_grid;
    CBtn* m_edit;
    CBtn* m_delete;
    CBtn* m_inward;
    CBtn* m_outward;
    QWidget* m_panes;
    SideView* m_view;
    QSlider* m_slider;
    Form* m_sectionForm;
    CStaticEx* m_section;
};
