#pragma once

#include "gnss/profiles/structRadioSetupG2.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CheckBox;
class ValueField;

/// A correction link over the receiver's own UHF radio (link kind 4) or an L-band service (32). Radios that
/// the receiver reports are read first and programmed on OK; the others keep their settings in the profile.
class CPageGPSCfgRad : public CZVDialog {
    Q_OBJECT

public:
    CPageGPSCfgRad();

    /// Shows the page for the link kind; false when it could not read the radio, or was cancelled.
    bool ShowForLink(int linkKind);

    /// The power choices of a radio whose power range is `minimum` to `maximum` mW.
    [[nodiscard]] static std::vector<std::pair<QString, int>> PowerChoices(int minimum, int maximum);

protected:
    void OnOK() override;

private:
    void Refresh();
    void fillRadio();
    void fillBeams();

    structRadioSetupG2 m_setup;
    int m_linkKind = 4;
    bool m_programmable = false;
    bool m_filled = false;
    CComboEx* m_channel;
    ValueField* m_frequency;
    CComboEx* m_beam;
    CComboEx* m_protocol;
    CComboEx* m_spacing;
    CComboEx* m_option;
    CComboEx* m_power;
    CComboEx* m_rate;
    CheckBox* m_service1;
    CheckBox* m_service2;
    bool m_service1On = false;
    bool m_service2On = false;
};
