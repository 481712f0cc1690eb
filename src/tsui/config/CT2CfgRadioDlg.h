#pragma once

#include "instrument/models/ModelCodes.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;

/// How a robotic instrument is reached when it is not on the cable: the radio link of the current profile
/// and, for the radios that need them, the channel and the two addresses. The choices depend on the model;
/// each goes into the profile at once and drops the link, so that the next connection sets the radio up.
class CT2CfgRadioDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2CfgRadioDlg();

    /// Whether the model has radio settings here.
    [[nodiscard]] static bool hasRadioSettings(ModelCode model);

private:
    void choose(int choice);
    void UpdateControls();

    int m_choice = 0;
    QList<QWidget*> m_choices;
    CComboEx* m_channel;
    CComboEx* m_station;
    CComboEx* m_remote;
};
