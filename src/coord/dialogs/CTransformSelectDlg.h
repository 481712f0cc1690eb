#pragma once

#include "ui/dialogs/CZVDialog.h"

/// Asks which project points a matched rotation, translation and scale is to move.
class CTransformSelectDlg : public CZVDialog {
public:
    struct Choice {
        bool measured = false; ///< those that the journal's setups and shots name
        bool inRange = false;
        QString range; ///< as CPntNames::IsInRange reads it
    };

    CTransformSelectDlg();

    [[nodiscard]] const Choice& choice() const { return m_choice; }

private:
    Choice m_choice;
};
