#pragma once

#include "ui/dialogs/CZVDialog.h"

class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;

/// How a rover receives corrections, or a reference receiver sends them: the link kind and device, its port
/// and serial settings, a relay port, the format and station, RTCM transformation messages and raw logging.
/// Its first button starts or stops the link, and leads to the mount points of an NTRIP caster.
class CPageGPSCfgLnk : public CZVDialog {
    Q_OBJECT

public:
    CPageGPSCfgLnk();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void BuildTree();
    void Refresh();
    void fillLinkList();
    void fillCorrectionPorts();
    void ApplyVisibility();
    void UpdateOkButton();
    void StopRunningLink();
    /// Stops a running link, stores the change and shows the result.
    void change(const std::function<void()>& store, bool refresh = true);
    void chooseLink(qint64 value);
    void openDeviceSettings();
    void openBluetoothDevices();
    /// After a started NTRIP client link: the caster's mount points. True when the page may close.
    bool chooseMountpoint();

    COptionTree* m_tree;
    COptionTreeItem* m_linkSection = nullptr;
    COptionTreeItemComboBox* m_link = nullptr;
    COptionTreeItemComboBox* m_port = nullptr;
    COptionTreeItem* m_device = nullptr;
    COptionTreeItem* m_serialSection = nullptr;
    COptionTreeItemComboBox* m_baud = nullptr;
    COptionTreeItemComboBox* m_dataBits = nullptr;
    COptionTreeItemComboBox* m_parity = nullptr;
    COptionTreeItemComboBox* m_stopBits = nullptr;
    COptionTreeItemComboBox* m_flow = nullptr;
    COptionTreeItem* m_relaySection = nullptr;
    COptionTreeItemComboBox* m_relayPort = nullptr;
    COptionTreeItemComboBox* m_relayBaud = nullptr;
    COptionTreeItem* m_relayDevices = nullptr;
    COptionTreeItemComboBox* m_relayDevice = nullptr;
    COptionTreeItem* m_correctionsSection = nullptr;
    COptionTreeItemComboBox* m_format = nullptr;
    COptionTreeItemComboBox* m_messageSet = nullptr;
    COptionTreeItemComboBox* m_station = nullptr;
    COptionTreeItem* m_rtcmSection = nullptr;
    COptionTreeItemCheckBox* m_rtcmEnable = nullptr;
    COptionTreeItemCheckBox* m_rtcmGeoid = nullptr;
    COptionTreeItemCheckBox* m_rtcmTransformation = nullptr;
    COptionTreeItemCheckBox* m_rtcmProjection = nullptr;
    COptionTreeItem* m_rawSection = nullptr;
    COptionTreeItemCheckBox* m_logging = nullptr;
    COptionTreeItemEdit* m_fileName = nullptr;
    bool m_startState = true;
    std::pair<int, int> m_stationRange{-1, -1};
};
