#pragma once

#include "services/ProgramSettings.h"
#include "ui/dialogs/CZVDialog.h"

/// Exports the project's points, labels and linework to a DXF drawing, or a DWG one through the drawing
/// converter. The choices are kept in the program settings.
class CDlgExportDXF : public CZVDialog {
    Q_OBJECT

public:
    /// `folder` is where the file browser starts.
    explicit CDlgExportDXF(QString folder);

protected:
    void OnOK() override;

private:
    Status write(const QString& path);

    QString m_folder;
    DxfExportSettings m_settings;
    bool m_dwg = false;
};

/// The DXF export command.
bool exportDxf();
