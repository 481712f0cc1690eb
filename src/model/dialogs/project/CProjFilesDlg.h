#pragma once

#include "platform/base/CProjectFiles.h"
#include "ui/dialogs/CZVDialog.h"

class CEditEx;
class CheckBox;
class CStaticEx;

/// A project's files: the raw file's name and whether it is enciphered, a raw file to start from, the code
/// library and whether it is copied from another, and the feature library. It only chooses names and
/// options; the project makes and copies the files when it opens.
class CProjFilesDlg : public CZVDialog {
    Q_OBJECT

public:
    CProjFilesDlg();

    /// Fills the page from `files`; for an open project the encryption stays as it is.
    void LoadFrom(const CProjectFiles& files, bool newProject);
    /// Writes the confirmed choices into `files`.
    void ApplyTo(CProjectFiles& files) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void RefreshControls();
    void OnEncryptClicked();
    void OnCopyClicked();
    void OnDatedRawName();
    bool BrowseRawToCopy();
    bool BrowseAutomapTemplate();
    bool BrowseFeatureFile();
    [[nodiscard]] bool ValidateFiles();
    /// The project goes on in the copy of the raw file chosen, so it takes that file's encipherment: false,
    /// saying so, when the page's choice differs.
    [[nodiscard]] bool copyAgreesWithEncipherment() const;

    bool m_newProject = true;
    QString m_projectPath;
    QString m_projectName;
    QString m_dataPath;
    bool m_encrypted = false;
    bool m_recompute = false;
    bool m_overwrite = false;
    QString m_rawName;
    QString m_copySource;
    bool m_copyRaw = false;
    QString m_automapName;
    bool m_useTemplate = true;
    QString m_templateFile;
    QString m_featureFile;

    CEditEx* m_rawEdit;
    CheckBox* m_encryptBox;
    CheckBox* m_copyBox;
    CStaticEx* m_copyName;
    CEditEx* m_automapEdit;
    CheckBox* m_templateBox;
    CStaticEx* m_templateName;
    CEditEx* m_featureEdit;
};
