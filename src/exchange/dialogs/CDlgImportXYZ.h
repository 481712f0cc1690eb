#pragma once

#include "exchange/import/AsciiImport.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CEditEx;

/// Imports a delimited text file of points into the open project.
class CDlgImportXYZ : public CZVDialog {
    Q_OBJECT

public:
    /// `folder` is where the file browser starts.
    explicit CDlgImportXYZ(QString folder);

    /// The folder of the file chosen last.
    [[nodiscard]] const QString& folder() const { return m_folder; }
    /// The points stored by the last import.
    [[nodiscard]] int storedCount() const { return m_stored; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnBrowse();
    void showPath();
    void nameLayoutsByOrder();

    QString m_folder;
    QString m_path;
    AsciiImport::Options m_options;
    ImportLayout m_layout = ImportLayout::Basic;
    ImportDelimiter m_delimiter = ImportDelimiter::Comma;
    SurveyRole m_role = SurveyRole::Entered;
    /// Column 2 holds the northing; the project's order until the surveyor picks the file's.
    bool m_northFirst;
    bool m_packedAngles = false; ///< the file's latitudes and longitudes are DDD.MMSSsssss
    CEditEx* m_file;
    CComboEx* m_layouts;
    int m_stored = 0;
};

/// The import command: runs the dialog and shows what came in. True when points were stored.
bool importAsciiCoordinates();
