#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <set>

class CGridCtrl;

/// The parcels of the project, or of a background LandXML file, as a tree of groups and parcels. The first
/// column shows or hides a group on the map and marks one parcel; the second opens a group or selects a
/// parcel, whose corners Store keeps as points. The list is built from the project each time the dialog
/// opens, so it never shows a parcel that is gone.
class CParcelsDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `group` and `name` preselect a parcel, such as the one tapped on the map; `file` names the document
    /// that holds it (see MapObject::file), and the list shows that document's parcels.
    explicit CParcelsDlg(const QString& group = {}, const QString& name = {}, const QString& file = {});

    /// The selected parcel's group and name; empty when none is selected.
    [[nodiscard]] std::pair<QString, QString> selectedParcel() const { return m_selected; }
    [[nodiscard]] std::pair<QString, QString> markedParcel() const { return m_marked; }

protected:
    void OnOK() override;
    /// Stakes along the selected parcel's boundary.
    void OnExtra() override;

private:
    struct Row {
        QString group;
        QString parcel; ///< empty on a group's row
    };

    void FillTree();
    void OnGridClick(int row, int column);
    void UpdateButtons();

    CGridCtrl* m_grid;
    std::vector<Row> m_rows;
    std::set<QString> m_expanded;
    std::pair<QString, QString> m_selected;
    std::pair<QString, QString> m_marked;
    QString m_file;
};
