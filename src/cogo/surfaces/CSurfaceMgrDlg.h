#pragma once

#include "cogo/surfaces/SurfaceCombo.h"
#include "ui/dialogs/CZVDialog.h"

#include <QPointer>

class CBtn;
class QTreeWidget;
class QTreeWidgetItem;
struct SurfaceTY;
struct SurfacesTY;

/// The project's surfaces as a tree of sets, surfaces and their display switches (contours, triangle edges,
/// faces). Tapping a switch's icon turns it on or off, which builds the surface or lets it go; tapping a
/// surface's icon turns all three. Imports and exports surface files, opens the settings and the volumes.
/// Modeless over the map.
class CSurfaceMgrDlg : public CZVDialog {
    Q_OBJECT

public:
    /// What an item of the tree stands for.
    enum class ItemKind { Set, Surface, Contours, Edges, Faces };

    CSurfaceMgrDlg();
    ~CSurfaceMgrDlg() override;

    /// Shows the project's surfaces as they are now.
    void Refresh();
    /// Empties the tree and closes the window, as the project closes.
    void ClearTree();
    /// Builds every switched-on surface that is not built (all of them with `force`), lets go of those
    /// switched off, and draws them. Each failure is reported.
    void UpdateAllSurfaces(bool force);
    /// The list of a surface chooser to fill again when the manager closes.
    void setPendingCombo(SurfaceCombo* combo) { m_pendingCombo = combo; }

    /// What a tap on the icon of a surface or switch item does.
    void toggle(QTreeWidgetItem* item);
    [[nodiscard]] QTreeWidget& tree() const { return *m_tree; }

protected:
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTree();
    void UpdateCheckImages();
    void UpdateRemoveButton();
    [[nodiscard]] SurfaceTY* GetSelectedSurface(bool report) const;
    void OnTreeDblClk();
    void OnSettings();
    void OnVolume();
    void ImportSurface();
    void ExportSurface();
    void OnRemove();

    QTreeWidget* m_tree;
    CBtn* m_remove;
    QPointer<SurfaceCombo> m_pendingCombo;
};
