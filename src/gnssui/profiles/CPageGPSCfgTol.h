#pragma once

#include "ui/dialogs/CZVDialog.h"

class COptionTree;
class COptionTreeItem;
struct structToleranceG2;

/// One of the three tolerance modes of the current GNSS profile: what a measured point must meet to be
/// stored. Values land in the profile as they are entered; OK checks them.
class CPageGPSCfgTol : public CZVDialog {
    Q_OBJECT

public:
    /// `mode` 0..2.
    explicit CPageGPSCfgTol(int mode);

protected:
    void OnOK() override;

private:
    void Fill();
    /// The message of the last failing check and its row; no message when all pass.
    [[nodiscard]] std::pair<Caption, COptionTreeItem*> check() const;

    structToleranceG2& m_mode;
    COptionTree* m_tree;
    COptionTreeItem* m_elevation = nullptr;
    COptionTreeItem* m_pdop = nullptr;
    COptionTreeItem* m_satellites = nullptr;
    COptionTreeItem* m_horizontal = nullptr;
    COptionTreeItem* m_vertical = nullptr;
    COptionTreeItem* m_epochs = nullptr;
    COptionTreeItem* m_use = nullptr;
    int m_correctionAge = 0; ///< seconds
};
