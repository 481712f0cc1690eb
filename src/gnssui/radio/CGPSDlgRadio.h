/*
 * Declares the settings dialog for a correction radio as an option tree with one row for each
 * setting. The Build and add methods create the rows and Items keeps pointers to them, so that
 * later steps such as Validate and ApplyTree can reach a row without searching the tree. The radio
 * settings themselves are reached through record(), not stored in the dialog.
 */
#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <array>

// The declarations below use these types just by pointer or reference, so their definitions are
// not needed here; a source file that calls their members has to include them itself.
class COptionTree;
class COptionTreeItem;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;
class G2;
struct G2DataRadioConfig;
struct G2RadioList;

/// The settings of the correction radio of the current profile, as the connected receiver's driver reads
/// them into its radio record. Everything it offers comes from the record's lists; OK writes the choices
/// back into the record and has the driver program the radio.
class CGPSDlgRadio : public CZVDialog {
    Q_OBJECT

public:
    // The dialog keeps a reference to the manager, not a copy, so the manager has to outlive it.
    explicit CGPSDlgRadio(G2& manager);
    ~CGPSDlgRadio() override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnExtra() override;

private:
    // Each pointer starts as null and stays so until a row is stored in it, so a null entry means
    // that the row was not built.
    struct Items {
        COptionTreeItem* settings = nullptr;
        COptionTreeItem* modelStatic = nullptr;
        COptionTreeItem* versionStatic = nullptr;
        COptionTreeItemComboBox* model = nullptr;
        COptionTreeItemComboBox* channel = nullptr;
        COptionTreeItemEdit* channelNumber = nullptr;
        COptionTreeItemComboBox* spacing = nullptr;
        COptionTreeItemComboBox* sensitivity = nullptr;
        COptionTreeItemEdit* frequency = nullptr;
        COptionTreeItemComboBox* networkId = nullptr;
        COptionTreeItemComboBox* protocol = nullptr;
        COptionTreeItemComboBox* modulation = nullptr;
        COptionTreeItemComboBox* fec = nullptr;
        COptionTreeItemComboBox* scrambling = nullptr;
        COptionTreeItemComboBox* power = nullptr;
        COptionTreeItemComboBox* squelch = nullptr;
        COptionTreeItemComboBox* repeater = nullptr;
        COptionTreeItemComboBox* linkRate = nullptr;
        COptionTreeItemComboBox* antenna = nullptr;
        COptionTreeItemEdit* callSign = nullptr;
        COptionTreeItemComboBox* callSignInterval = nullptr;
        COptionTreeItem* channelFrequencies = nullptr;
        // The braces set the eight pointers to null; std::array does not do so by itself. Valid
        // indices are 0 to 7.
        std::array<COptionTreeItemEdit*, 8> channelFrequency{};
    };
    struct Fixed {
        Caption text;
        int value;
    };

    // A const method that returns a non-const reference: what is written through it changes the
    // record itself.
    [[nodiscard]] G2DataRadioConfig& record() const;
    [[nodiscard]] bool isReference() const;
    void BuildTree();
    void BuildFull();
    void BuildChannelTable();
    void BuildChannelList();
    void BuildRepeater();
    void BuildSingleChannel();
    void BuildChannelOnly();
    void BuildChannelNumber();
    void addModelStatic();
    void addVersionStatic();
    COptionTreeItemComboBox* addChannelCombo(bool withFrequency = false);
    COptionTreeItemComboBox* addCombo(const Caption& label);
    COptionTreeItemComboBox* addList(const Caption& label, const G2RadioList& list);
    // The array behind `values` lives just until the call ends, so the entries have to be read or
    // copied before returning.
    COptionTreeItemComboBox* addFixed(const Caption& label, std::initializer_list<Fixed> values,
                                      int selected);
    COptionTreeItemEdit* addEdit(COptionTreeItem* parent, const Caption& label, const QString& text);
    void UpdateVisibility();
    void ApplyTree();
    [[nodiscard]] bool Validate();
    void OnItemCommitted(COptionTreeItem* item);
    void OnRadioMessage();
    void AddChannel();
    void EditChannel(int number);
    void DeleteChannel(int number);

    G2& m_manager;
    int m_radioKind = 1;
    // Unlike its neighbours it has no default value, so the constructor must set it before a
    // method reads it.
    COptionTree* m_tree;
    Items m_items;
    bool m_frequencyUnreadable = false;
};
