#pragma once

#include "features/groupcodes/CGroupCodeCollect.h"
#include "ui/dialogs/CZVDialog.h"

class CBtn;
class CComboEx;
class CEditEx;
class CStaticEx;

/// Adds a group to a collection, empty or as a copy of a group of the project or of the defaults.
class CGroupCodeGroupDlg : public CZVDialog {
    Q_OBJECT

public:
    /// `templates` are offered to copy from, each with the text that names it in the list.
    CGroupCodeGroupDlg(CGroupCodeCollect& collection,
                       std::vector<std::pair<QString, CGroupCodeGroup>> templates);

protected:
    void OnOK() override;

private:
    void UpdateTemplateInfo();

    CGroupCodeCollect& m_collection;
    std::vector<std::pair<QString, CGroupCodeGroup>> m_templates;
    QString m_name;
    CComboEx* m_template;
    CStaticEx* m_info;
    CEditEx* m_nameField;
};
