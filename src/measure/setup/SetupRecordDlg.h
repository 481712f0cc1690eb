#pragma once

#include "measure/setup/structSetupRec.h"
#include "ui/dialogs/CZVDialog.h"

/// A screen of the station setup: it edits the setup record that the traverse control hands it, and the
/// control takes the record back whichever way the screen ends.
class SetupRecordDlg : public CZVDialog {
public:
    [[nodiscard]] const structSetupRec& GetSetupRecord() const { return m_record; }

protected:
    SetupRecordDlg(const Caption& title, const char* helpPage, const structSetupRec& record)
        : CZVDialog(title, helpPage), m_record(record)
    {
    }

    structSetupRec m_record;
};
