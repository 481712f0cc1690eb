#pragma once

#include "app/settings/SettingsCategories.h"
#include "ui/dialogs/CZVDialog.h"

class COptionTree;

/// The program-wide settings: one option tree of up to ten categories, edited on a copy and applied on OK.
///
/// OK applies every category; one that finds an invalid value keeps the old one, and the page stays open on
/// that row. Cancel applies nothing, except keypad colours, which are stored as soon as they are chosen.
class CSettingsDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CSettingsDlg(SettingsPage page = SettingsPage::All);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    SettingsPage m_page;
    COptionTree* m_tree;
    SettingsCategories m_categories;
};
