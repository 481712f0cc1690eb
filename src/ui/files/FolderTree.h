#pragma once

#include <QTreeWidget>

/// The device's folders, read as they are opened. Hidden folders show only on the way to the program's own
/// data or to a folder that was asked for.
class FolderTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);

    /// Opens the way to `folder`, or as far as it exists, and selects it.
    void setFolder(const QString& folder);
    /// The selected folder, with a trailing "/".
    [[nodiscard]] QString folder() const;

signals:
    void folderChanged();

protected:
    bool event(QEvent* event) override;

private:
    void AddFolderChildren(QTreeWidgetItem* item);
    [[nodiscard]] QStringList subfolders(const QString& path) const;
    void showCurrent();

    QStringList m_wantedFolders;
};
