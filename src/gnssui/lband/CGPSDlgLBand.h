#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <array>

class COptionTree;
class COptionTreeItem;
class COptionTreeItemCheckBox;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class COptionTreeItemValue;
class G2;
struct G2DataLBandConfig;
struct structProfileG2;

/// The L-band correction service of the connected receiver: one of four services, chosen by the model's
/// correction link kinds. It reads the receiver's set-up through the driver, shows it with the profile's
/// L-band values, and sends the choice back on OK.
class CGPSDlgLBand : public CZVDialog {
    Q_OBJECT

public:
    /// The service families, by their correction link kind bits.
    enum Family { None = 0, Artk = 64, Omni = 32, Ppp = 512, Brightwave = 2048 };

    explicit CGPSDlgLBand(G2& manager);
    /// With the correction link kinds of a model row other than the profile's.
    CGPSDlgLBand(G2& manager, quint32 linkKinds);
    ~CGPSDlgLBand() override;

    /// Which service the model's link kinds name; None when none. A model of the satellite-switch service
    /// (kind 64) whose row also names kind 32 is set up by its switch: kind 32 is then its correction link.
    [[nodiscard]] static Family familyOf(quint32 linkKinds, quint32 model = 0);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    struct Items {
        COptionTreeItemComboBox* service = nullptr;
        COptionTreeItemComboBox* source = nullptr;
        COptionTreeItemEdit* accessCode = nullptr;
        COptionTreeItemComboBox* beam = nullptr;
        std::array<COptionTreeItemEdit*, 3> userBeams{};
        COptionTreeItemEdit* userSatellite = nullptr;
        COptionTreeItemEdit* userFrequency = nullptr;
        COptionTreeItemComboBox* dataRate = nullptr;
        COptionTreeItemCheckBox* vbs = nullptr;
        COptionTreeItemCheckBox* hp = nullptr;
        std::array<COptionTreeItemEdit*, 6> masks{};
        COptionTreeItemComboBox* channelSelection = nullptr;
        COptionTreeItemComboBox* autoSeed = nullptr;
        std::array<COptionTreeItemValue*, 3> datumOffsets{};
        COptionTreeItemCheckBox* autoConnect = nullptr;
        COptionTreeItemComboBox* extension = nullptr;
        COptionTreeItemComboBox* secondExtension = nullptr;
        COptionTreeItemComboBox* recovery = nullptr;
        COptionTreeItemComboBox* recoveryMerit = nullptr;
        COptionTreeItemComboBox* mountpoint = nullptr;
        COptionTreeItemComboBox* artk = nullptr;
        COptionTreeItemComboBox* datum = nullptr;
        std::array<COptionTreeItemEdit*, 15> datumEdits{};
    };

    [[nodiscard]] G2DataLBandConfig& record() const;
    [[nodiscard]] structProfileG2& profile() const;
    void BuildTree();
    void BuildPpp();
    void BuildOmni();
    void BuildBrightwave();
    void BuildArtk();
    void RefreshValues();
    void FillDatum();
    void UpdateVisibility();
    void ApplyTree();
    [[nodiscard]] bool Validate();
    void OnItemCommitted(COptionTreeItem* item);
    void OnLBandMessage();
    COptionTreeItemComboBox* addSwitch(COptionTreeItem* parent, const Caption& label, int value);
    COptionTreeItemComboBox* addCombo(COptionTreeItem* parent, const Caption& label);
    COptionTreeItemEdit* addEdit(COptionTreeItem* parent, const Caption& label, const QString& text = {});

    G2& m_manager;
    const quint32 m_linkKinds;
    Family m_family = None;
    COptionTree* m_tree;
    Items m_items;
};
