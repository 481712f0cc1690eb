#pragma once

#include "ui/dialogs/CZVDialog.h"

class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class COptionTreeItemStatic;

/// The receiver's modem and the internet side of a correction link: SIM and dial-up settings, the internet
/// mode and the caster, server or base addresses it needs. Most values reach the profile when it closes.
class CPageGPSCfgMod : public CZVDialog {
    Q_OBJECT

public:
    CPageGPSCfgMod();

protected:
    void OnCancel() override;

private:
    void BuildTree();
    void ShowItems();
    void SaveItems();
    /// False when the user chose to correct a value.
    [[nodiscard]] bool Validate();
    /// A port row's number; nothing, after a message, when it is no port.
    [[nodiscard]] std::optional<quint16> portOf(COptionTreeItemEdit* row);
    void chooseServer(int type);
    void refreshServerRows();
    [[nodiscard]] int& internetMode() const;
    [[nodiscard]] bool modemLink() const;
    /// The receiver reports its modems, and the modem list names them.
    [[nodiscard]] bool deviceList() const;

    COptionTree* m_tree;
    // Group A and B
    COptionTreeItemComboBox* m_dataPort = nullptr;
    COptionTreeItemComboBox* m_modemModel = nullptr;
    COptionTreeItemStatic* m_modemNothing = nullptr; ///< says that the modem group has no rows to show
    COptionTreeItemCheckBox* m_antennaExt = nullptr;
    COptionTreeItemComboBox* m_band = nullptr;
    COptionTreeItemCheckBox* m_umts = nullptr;
    COptionTreeItemEdit* m_pin = nullptr;
    COptionTreeItemEdit* m_puk = nullptr;
    COptionTreeItemEdit* m_apn = nullptr;
    COptionTreeItemEdit* m_simUser = nullptr;
    COptionTreeItemEdit* m_simPassword = nullptr;
    // Group C
    COptionTreeItemComboBox* m_mode = nullptr;
    COptionTreeItemComboBox* m_networkRtk = nullptr;
    COptionTreeItemEdit* m_pppAddress = nullptr;
    COptionTreeItemEdit* m_pppPort = nullptr;
    COptionTreeItemEdit* m_dialNumber = nullptr;
    COptionTreeItemComboBox* m_dialRetries = nullptr;
    COptionTreeItemComboBox* m_callType = nullptr;
    COptionTreeItemComboBox* m_dataRate = nullptr;
    COptionTreeItemComboBox* m_element = nullptr;
    COptionTreeItem* m_networkButton = nullptr;
    COptionTreeItemEdit* m_serverPort = nullptr;
    COptionTreeItem* m_casterButton = nullptr;
    COptionTreeItemEdit* m_casterAddress = nullptr;
    COptionTreeItemEdit* m_casterPort = nullptr;
    COptionTreeItemEdit* m_mountpoint = nullptr;
    COptionTreeItemEdit* m_casterUser = nullptr;
    COptionTreeItemEdit* m_casterPassword = nullptr;
    COptionTreeItemEdit* m_baseAddress = nullptr;
    COptionTreeItemEdit* m_basePort = nullptr;
    COptionTreeItemEdit* m_baseId = nullptr;
    COptionTreeItem* m_intRtkButton = nullptr;
    COptionTreeItemComboBox* m_ddnsProvider = nullptr;
    COptionTreeItemEdit* m_ddnsHost = nullptr;
    COptionTreeItemEdit* m_ddnsPort = nullptr;
    COptionTreeItemEdit* m_ddnsUser = nullptr;
    COptionTreeItemEdit* m_ddnsPassword = nullptr;
    COptionTreeItemComboBox* m_ddnsConnections = nullptr;
    std::vector<COptionTreeItemStatic*> m_networkRows;
    std::vector<COptionTreeItemStatic*> m_casterRows;
    std::vector<COptionTreeItemStatic*> m_intRtkRows;
};
