/*
 * Binds two check boxes and a range text to m_choice, which the caller reads through choice(); the
 * range row is enabled only while its check box is ticked.
 */
#include "coord/dialogs/CTransformSelectDlg.h"

#include "coord/dialogs/texts.h"
#include "platform/base/Strings.h"
#include "ui/form/Form.h"

CTransformSelectDlg::CTransformSelectDlg() : CZVDialog(Text::TransformSelectTitle)
{
    form().addCheck(Text::TransformSelectMeasured, m_choice.measured);
    form().addCheck(Text::TransformSelectRange, m_choice.inRange);
    CEditEx* range = form().addText(Text::TransformRange, m_choice.range);
    range->setPlaceholderText(u"1-10,15,A1-A5"_s);
    form().onChange([this, range] { form().setRowEnabled(range, m_choice.inRange); });
}
