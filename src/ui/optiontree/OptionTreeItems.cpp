/*
 * Creates the control of each value row and hands it to the row's base class. A public constructor
 * makes the control and delegates to a second one, which passes it on as the editor and also keeps
 * a typed pointer, so both refer to the same widget. COptionTreeItem puts it into its layout,
 * which gives it a parent that deletes it.
 */
#include "ui/optiontree/OptionTreeItems.h"

#include "ui/colours/ColourPalette.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"

COptionTreeItemStatic::COptionTreeItemStatic(const QString& text) : COptionTreeItemStatic(new CStaticEx(text))
{
}

COptionTreeItemStatic::COptionTreeItemStatic(CStaticEx* value) : COptionTreeItem(value), m_value(value)
{
    value->wrapAnywhere();
    value->setContentsMargins(Theme::gap(), Theme::gap(), 0, Theme::gap());
}

void COptionTreeItemStatic::SetStaticText(const QString& text)
{
    m_value->setText(text);
}

COptionTreeItemButton::COptionTreeItemButton(const Caption& text) : COptionTreeItemButton(new CBtn(text)) {}

COptionTreeItemButton::COptionTreeItemButton(CBtn* button) : COptionTreeItem(button), m_button(button)
{
    // Static rows get this signal from COptionTree's event filter instead.
    button->onTap([this] { emit tapped(); });
}

void COptionTreeItemButton::setSwatch(const QColor& colour)
{
    m_button->setPicture(ColourPalette::swatch(colour));
}

COptionTreeItemEdit::COptionTreeItemEdit(EditKind kind) : COptionTreeItemEdit(new CEditEx(kind)) {}

COptionTreeItemEdit::COptionTreeItemEdit(CEditEx* field) : COptionTreeItem(field), m_field(field) {}

void COptionTreeItemEdit::setEditText(const QString& text)
{
    m_field->setText(text);
}

QString COptionTreeItemEdit::GetEditText() const
{
    return m_field->text();
}

COptionTreeItemComboBox::COptionTreeItemComboBox(CComboEx* combo) : COptionTreeItem(combo), m_combo(combo) {}

COptionTreeItemCheckBox::COptionTreeItemCheckBox(bool checked) : COptionTreeItemCheckBox(new CheckBox)
{
    // m_box is set by now, as the delegated constructor has finished.
    setChecked(checked);
}

COptionTreeItemCheckBox::COptionTreeItemCheckBox(CheckBox* box) : COptionTreeItem(box), m_box(box) {}
