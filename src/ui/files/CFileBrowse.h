#pragma once

#include "ui/dialogs/CZVDialog.h"

class CEditEx;
class CGridCtrl;
class CStaticEx;
class FolderTree;

/// Picks a file to open, a file to save or a folder.
///
/// `patterns` are wildcards separated by commas, such as "*.txt,*.csv", and match in any letter case. When
/// saving, a name without an extension takes that of the first. An empty start folder means the open
/// project's, or the projects folder.
class CFileBrowse : public CZVDialog {
    Q_OBJECT

public:
    enum class Mode {
        Folder,
        Open,
        OpenWithView, ///< with a button that shows the file as text
        Save,         ///< asks before an existing file is chosen
        SaveNew,      ///< refuses an existing file
    };

    CFileBrowse(Mode mode, const Caption& title, const QString& patterns = QStringLiteral("*"),
                const QString& folder = {});

    // The plain cases in one line. Each gives the full path, or nothing when cancelled.
    [[nodiscard]] static std::optional<QString> chooseFolder(const Caption& title,
                                                             const QString& folder = {});
    [[nodiscard]] static std::optional<QString> openFile(const Caption& title, const QString& patterns,
                                                         const QString& folder = {});
    [[nodiscard]] static std::optional<QString> saveFile(const Caption& title, const QString& patterns,
                                                         const QString& folder = {},
                                                         const QString& name = {});

    /// A file's path stands for its folder.
    void SetFolder(const QString& folder) { m_startFolder = folder; }
    void SetFilter(const QString& patterns);
    /// The name proposed for saving.
    void setFileName(const QString& name);

    // Empty while nothing is chosen.
    [[nodiscard]] QString GetPathName() const;
    [[nodiscard]] const QString& GetFileName() const { return m_fileName; }
    /// In lower case, without the dot.
    [[nodiscard]] QString GetFileExt() const;
    /// The current folder, with a trailing "/".
    [[nodiscard]] QString GetFolderPath() const;

    /// Tells the user where the file was saved. Call it once the file has been written.
    void ShowPathMessage() const;

    /// "1023 bytes", "2 KB", "1 MB".
    [[nodiscard]] static QString sizeText(qint64 bytes);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnExtra() override;

private:
    [[nodiscard]] bool isSaving() const { return m_mode == Mode::Save || m_mode == Mode::SaveNew; }
    [[nodiscard]] std::optional<QString> chosenPath();
    void FillFileList();
    void takeRow(int row);
    void updateButtons();
    [[nodiscard]] QString withDefaultExtension(const QString& name) const;
    [[nodiscard]] bool acceptSaveName();

    Mode m_mode;
    QStringList m_patterns;
    QString m_startFolder;
    QString m_fileName;
    CStaticEx* m_place;
    FolderTree* m_folders;
    CGridCtrl* m_files;
    CEditEx* m_name;
};
