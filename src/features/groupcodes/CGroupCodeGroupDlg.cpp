/*
 * Fills in a name and an optional template, then hands both to the collection in OnOK(). The
 * template list carries indexes into m_templates as item data, with -1 for an empty start, and
 * both UpdateTemplateInfo() and OnOK() check that range before using one. The collection is held
 * by reference, so it must outlive the dialog.
 */
#include "features/groupcodes/CGroupCodeGroupDlg.h"

#include "features/groupcodes/texts.h"
#include "ui/controls/CComboEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"

CGroupCodeGroupDlg::CGroupCodeGroupDlg(CGroupCodeCollect& collection,
                                       std::vector<std::pair<QString, CGroupCodeGroup>> templates)
    : CZVDialog(Text::GroupNew, "GroupCodes.htm"), m_collection(collection), m_templates(std::move(templates))
{
    m_nameField = form().addText(Text::GroupName, m_name);
    m_nameField->setMaxLength(CGroupCodeGroup::kLongestText);
    m_template = form().addRow(Text::GroupTemplate, new CComboEx);
    m_template->AddItem(Text::GroupNoTemplate, -1);
    for (int index = 0; index < int(m_templates.size()); ++index)
        m_template->AddItem(m_templates[index].first, index);
    // Selected before the signal is connected, so the note gets its first text from the explicit
    // call at the end.
    m_template->setCurrentIndex(0);
    m_info = form().addNote({});
    connect(m_template, &QComboBox::currentIndexChanged, this, &CGroupCodeGroupDlg::UpdateTemplateInfo);
    UpdateTemplateInfo();
}

void CGroupCodeGroupDlg::UpdateTemplateInfo()
{
    const int chosen = m_template->GetSelItemData();
    if (chosen < 0 || chosen >= int(m_templates.size())) {
        m_info->setText(CLoadStr(Text::GroupStartsEmpty));
        return;
    }
    const CGroupCodeGroup& model = m_templates[chosen].second;
    QStringList codes;
    for (const CGroupCodeItem& item : model.items())
        codes << item.code;
    m_info->setText(CLoadStr(Text::GroupStartsAsCopy).arg(model.count()).arg(codes.join(u", ")));
}

void CGroupCodeGroupDlg::OnOK()
{
    const int chosen = m_template->GetSelItemData();
    // Stays a default group, without codes, when no template is chosen.
    CGroupCodeGroup model;
    if (chosen >= 0 && chosen < int(m_templates.size()))
        model = m_templates[chosen].second;
    const Status added = m_collection.AddGroup(m_name, model);
    // The collection decides whether the group is accepted; when it is not, its message goes to
    // the name field and the base OnOK() is not reached.
    if (!added)
        return refuse(m_nameField, added.message());
    CZVDialog::OnOK();
}
