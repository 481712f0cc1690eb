#pragma once

#include "services/InstrumentType.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

class CBtn;
class CComboEx;
class CheckBox;
class QGridLayout;
class RadioButton;

/// Where the surveyor chooses the kind of instrument, its profile, and connects or disconnects it.
///
/// The kind is the program-wide ProgramSettings::instrumentType and changes as soon as a kind is tapped;
/// Cancel keeps it. OK connects (and closes) or, with an instrument linked, disconnects (and stays).
class CInstProfDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `totalStationWanted`: a total-station set-up waits for the instrument, so the demo offered is the
    /// total-station demo.
    explicit CInstProfDlg(bool totalStationWanted = false);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnOrientationChanged(bool landscape) override;

private:
    /// The kinds in the order of their buttons.
    static constexpr int kKinds = 6;

    void OnKindClicked(int kind);
    void OnProfileSelChange();
    void OnNewProfile();
    void AddNamedProfile(const QString& name);
    void OnDeleteProfile();
    void OnConfigureProfile();
    /// Refills the profile list for the current kind.
    void UpdateControls(bool disconnectOnSelChange);
    void UpdateConnectButton();
    /// Stores the settings, refits the strips and notes the choice, then closes with Cancel.
    void AcceptAndClose();
    [[nodiscard]] bool IsInstrumentConnected() const;

    std::array<RadioButton*, kKinds> m_kinds{};
    QGridLayout* m_kindGrid;
    CComboEx* m_comboProfile;
    CBtn* m_btnNew;
    CBtn* m_btnDelete;
    CBtn* m_btnConfigure;
    CheckBox* m_autoReconnect;
    bool m_disconnectOnSelChange = true;
    bool m_busy = false;
    bool m_totalStationWanted;
    /// The demo that the demo kind gives: the one chosen last, while the dialog runs.
    InstrumentType m_demo = InstrumentType::GnssRoverDemo;
};
