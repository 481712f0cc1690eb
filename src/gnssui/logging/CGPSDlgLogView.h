#pragma once

#include "gnss/profiles/G2ModelRow.h"
#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;
class G2;

/// The raw data files in the connected receiver, by name, size, date and time; deletes one or all of them.
class CGPSDlgLogView : public CZVDialog {
    Q_OBJECT

public:
    CGPSDlgLogView(G2& manager, const G2ModelRow& model);

    /// Reads the list from the receiver; false, after saying so, when it tells none.
    bool FillFileList();

protected:
    void OnInitDialog() override;
    /// Deletes the chosen file; the dialog stays.
    void OnOK() override;
    /// Deletes all files.
    void OnExtra() override;

private:
    G2& m_manager;
    const G2ModelRow m_model;
    CGridCtrl* m_grid;
};
