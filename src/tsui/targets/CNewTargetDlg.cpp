/*
 * Edits a working copy of a target in a form and hands it back through GetTarget once OK has
 * accepted it. The edit constructor fills the copy and the name before build runs, because build
 * reads them to set up the fields. A typed constant goes through constantTyped into the copy and
 * returns through showConstants as text, which keeps its two forms in step. OnOK gathers the
 * result in a second copy, so a refusal leaves m_target unchanged, and it adds to the list only
 * for a new target.
 */
#include "tsui/targets/CNewTargetDlg.h"

#include "instrument/ts/T2.h"
#include "platform/base/Strings.h"
#include "tsui/targets/TargetConstants.h"
#include "tsui/targets/TargetFamilies.h"
#include "tsui/targets/texts.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/texts.h"
#include "ui/form/Form.h"
#include "ui/texts.h"

namespace {

constexpr int kMaxNameLength = 16;

// One page serves every instrument family: the constant's convention is shown on the screen itself.
const char* helpPage(bool isNew)
{
    return isNew ? "Screen-TM-NewTarget.htm" : "Screen-EditTarget.htm";
}

bool offersTape(TargetFamily family)
{
    return family == TargetFamily::GeoCom || family == TargetFamily::BriskoRobot ||
           family == TargetFamily::Brisko;
}

} // namespace

CNewTargetDlg::CNewTargetDlg(CTargetCollection& list, TargetFamily family)
    : CZVDialog(Text::TargetNew, helpPage(true)), m_list(&list), m_family(family), m_new(true),
      m_renaming(true)
{
    build();
}

// Leaves m_list null: OnOK uses the list only when m_new is set, so the caller has to store the
// edited target itself.
CNewTargetDlg::CNewTargetDlg(const CTarget& target, bool renaming, TargetFamily family)
    : CZVDialog(Text::TargetEdit, helpPage(false)), m_target(target), m_family(family), m_new(false),
      m_renaming(renaming)
{
    m_name = target.Name;
    build();
}

bool CNewTargetDlg::hasAbsoluteForm() const
{
    return familyGroup(m_family) == FamilyGroup::Leica;
}

void CNewTargetDlg::build()
{
    SetOkButton(Text::Store);
    SetCancelButton(Text::CancelEdit);

    m_nameField = form().addText(Text::BrowseName, m_name);
    m_nameField->setEnabled(m_new || m_renaming);

    Form::Choices<TargetType> types{{u"Prism"_s, TargetType::Prism}};
    if (m_family == TargetFamily::Generic || m_family == TargetFamily::Pellam)
        types.push_back({u"RL"_s, TargetType::Reflectorless});
    // Asks about the target's own manufacturer too, so a target from a tape family keeps that
    // choice when it is opened under another family.
    if (offersTape(m_family) || offersTape(m_target.Manufacturer))
        types.push_back({u"Tape"_s, TargetType::Tape});
    // A type that is not on offer falls back to Prism, and OK then stores Prism. A Reflectorless
    // target opened under a family other than Generic or Pellam is such a case.
    const bool offered =
        std::ranges::any_of(types, [this](const auto& c) { return c.value == m_target.Type; });
    m_type = offered ? m_target.Type : TargetType::Prism;
    form().addChoice(Text::TargetType, m_type, types);

    Form::Choices<TargetIcon> pictures;
    for (const TargetIcon icon :
         {TargetIcon::Prism360, TargetIcon::Circular, TargetIcon::Reflectorless, TargetIcon::Mini,
          TargetIcon::UserDefined, TargetIcon::Mini360, TargetIcon::MiniZero}) {
        // A throwaway target supplies the caption through GetIconName, so the pictures carry the
        // same names here as in the target list.
        CTarget named;
        named.Icon = icon;
        pictures.push_back({named.GetIconName(), icon});
    }
    m_icon = m_new ? TargetIcon::UserDefined : m_target.Icon;
    form()
        .addChoice(Text::TargetPicture, m_icon, pictures)
        ->setEnabled(m_family == TargetFamily::Generic || m_family == TargetFamily::Pellam);

    const FamilyGroup group = familyGroup(m_family);
    m_constantField = form().addText(group == FamilyGroup::Leica    ? Text::TargetConstantLabelLeica
                                     : group == FamilyGroup::Hollin ? Text::TargetConstantLabelHollin
                                                                    : Text::TargetConstant,
                                     m_constant);
    // Elsewhere the pointer stays null, which OnOK takes as the sign that there is no absolute
    // text to read.
    if (hasAbsoluteForm())
        m_absoluteField = form().addText(Text::TargetAbsoluteLabel, m_absolute);
    connect(&form(), &Form::changed, this, [this](QWidget* field) {
        if (field == m_constantField || field == m_absoluteField)
            constantTyped(field == m_absoluteField);
    });
    showConstants();
}

void CNewTargetDlg::showConstants()
{
    m_constant = formatPrismConstant(m_target.PrismConstant);
    m_absolute = formatPrismConstant(m_target.GetAbsolutePrismConstant());
    form().refresh();
}

// Stores an edit of either constant and rewrites both texts from the result. With the constant
// 34.4 mm above the absolute one, typing -34.4 as the absolute constant turns the other into 0.
void CNewTargetDlg::constantTyped(bool absolute)
{
    const std::optional<double> value = parsePrismConstant(absolute ? m_absolute : m_constant);
    if (!value)
        return; // the text stays as typed; OK names the fault
    if (absolute)
        m_target.SetAbsolutePrismConstant(*value);
    else
        m_target.PrismConstant = *value;
    showConstants();
}

void CNewTargetDlg::refuseTarget(CEditEx* field, const QString& message)
{
    Prompt::message(Text::TargetRefused, message);
    form().ensureWidgetVisible(field);
    field->setFocus();
    field->selectAll();
}

void CNewTargetDlg::OnOK()
{
    const FamilyGroup group = familyGroup(m_family);
    const std::optional<double> constant = parsePrismConstant(m_constant);
    if (!constant) {
        const TextId label = group == FamilyGroup::Leica    ? Text::TargetConstantColumnLeica
                             : group == FamilyGroup::Hollin ? Text::TargetConstantColumnHollin
                                                            : Text::TargetConstantColumn;
        return refuseTarget(m_constantField, CLoadStr(Text::TargetConstantUnreadable).arg(CLoadStr(label)));
    }
    // Starts from the working copy so that whatever the form does not show keeps its value.
    CTarget result = m_target;
    result.PrismConstant = *constant;
    if (m_absoluteField) {
        const std::optional<double> absolute = parsePrismConstant(m_absolute);
        if (!absolute)
            return refuseTarget(
                m_absoluteField,
                CLoadStr(Text::TargetConstantUnreadable).arg(CLoadStr(Text::TargetAbsoluteColumn)));
        // Comes after the plain constant is set, so where both fields exist the absolute text
        // decides. The two agree after a readable edit, because constantTyped rewrites them
        // together.
        result.SetAbsolutePrismConstant(*absolute);
    }
    if (m_family == TargetFamily::Pellam)
        result.Manufacturer = TargetFamily::Pellam;

    // A plain edit collects no names, as the target's own name could be among them and would then
    // count as taken. A copy arrives with renaming on, so its source's name does count. Without a
    // T2 the list of taken names stays empty.
    const bool checked = m_new || m_renaming;
    QStringList taken;
    if (checked && T2::find())
        taken = T2::instance().targets().names();
    // In a plain edit the name field is disabled, so m_name still equals the stored name and
    // SetName is skipped, whatever that name's length.
    if (checked || result.Name != m_name) {
        if (const Status named = result.SetName(m_name, kMaxNameLength, taken); !named)
            return refuseTarget(m_nameField, named.message());
    }
    result.Type = m_type;
    result.Icon = m_family == TargetFamily::Generic ? m_icon : TargetIcon::UserDefined;
    m_target = result;

    if (m_new) {
        // AddTarget can merge the target into an entry already there instead of appending it,
        // which shows as an unchanged count: 7 before and 7 after brings the message. The dialog
        // closes as confirmed either way.
        const int before = m_list->GetCount();
        m_list->AddTarget(m_target);
        if (m_list->GetCount() == before)
            Prompt::message(Text::TargetNew, Text::TargetMerged);
    }
    CZVDialog::OnOK();
}
