#pragma once

#include "ui/dialogs/CZVDialog.h"
#include "view/background/BackgroundLayers.h"

class QTreeWidget;
class QTreeWidgetItem;

/// The background maps of the project in a tree: drawings with their layers, LandXML files with their parts,
/// images. A check box shows or hides a layer or part; Add, Remove and Settings act on the chosen file.
class CBackGndMgrDlg : public CZVDialog {
    Q_OBJECT

public:
    enum class FileKind { All, Drawings, LandXml, Images };

    explicit CBackGndMgrDlg(BackgroundLayers& layers);

    /// Asks for a file of that kind and shows it; false when nothing was added.
    bool AddBackgroundFile(FileKind kind);

protected:
    void OnInitDialog() override;
    void OnCancel() override;

private:
    void fill();
    void OnAdd();
    void OnRemove();
    void OnProperties();
    void itemChanged(QTreeWidgetItem* item);
    [[nodiscard]] const BackgroundLayers::Layer* chosenLayer() const;
    bool addDrawingFile(const QString& path);
    [[nodiscard]] std::optional<QString> projectCopyTarget(const QString& source, const QString& name);

    BackgroundLayers& m_layers;
    QTreeWidget* m_tree;
    bool m_filling = false;
};

/// The background-layers commands: the manager, or straight into adding a file of one kind.
bool openBackgroundManager(CBackGndMgrDlg::FileKind add = CBackGndMgrDlg::FileKind::All, bool adding = false);
