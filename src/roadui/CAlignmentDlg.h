#pragma once

#include "roadui/RoadDocuments.h"
#include "ui/dialogs/CZVDialog.h"

#include <QSet>

class CBtn;
class CGridCtrl;
class SideView;

/// The roads' entry screen: the alignments of the project and of its LandXML background layers, group by
/// group. The user chooses the current alignment, makes a new one, deletes one, or opens its road settings.
class CAlignmentDlg : public CZVDialog {
    Q_OBJECT

public:
    CAlignmentDlg();

    /// The alignment chosen in the list; null when none.
    [[nodiscard]] AlignmentTY* selected() const { return m_selected; }

private:
    struct Row {
        Alignments* group = nullptr;
        AlignmentTY* alignment = nullptr;
        LXDocTY* document = nullptr;
    };

    void Reload();
    void OnGridClick(int row);
    void UpdateButtons();
    void DrawPreview();
    void select(AlignmentTY* alignment);
    void OnNewAlignment();
    void OnDeleteAlignment();
    void OnRoadSettings();
    [[nodiscard]] Alignments* groupOf(const AlignmentTY& alignment) const;

    CGridCtrl* m_grid;
    SideView* m_preview;
    CBtn* m_settings;
    CBtn* m_delete;
    std::vector<Row> m_rows;
    AlignmentTY* m_selected = nullptr;
    QSet<const Alignments*> m_collapsed;
};
