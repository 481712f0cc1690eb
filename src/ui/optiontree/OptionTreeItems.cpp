#include "ui/optiontree/OptionTreeItems.h"

#include "platform/base/NumberText.h"
#include "ui/colours/ColourPalette.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

constexpr int kMultiLineHeight = 75;

} // namespace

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

QString COptionTreeItemStatic::text() const
{
    return m_value->text();
}

void COptionTreeItemStatic::SetTextColor(const QColor& colour)
{
    m_value->SetTextColor(colour);
}

COptionTreeItemButton::COptionTreeItemButton(const Caption& text) : COptionTreeItemButton(new CBtn(text)) {}

COptionTreeItemButton::COptionTreeItemButton(CBtn* button) : COptionTreeItem(button), m_button(button)
{
    button->onTap([this] { emit tapped(); });
}

void COptionTreeItemButton::SetStaticText(const Caption& text)
{
    m_button->setCaption(text);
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

void COptionTreeItemEdit::SetEditInt(qint64 value)
{
    setEditText(QString::number(value));
}

void COptionTreeItemEdit::SetEditDouble(double value, int decimals)
{
    setEditText(formatFixed(value, decimals));
}

QString COptionTreeItemEdit::GetEditText() const
{
    return m_field->text();
}

int COptionTreeItemEdit::GetEditInt() const
{
    return leadingInt(m_field->text());
}

double COptionTreeItemEdit::GetEditDouble() const
{
    return leadingDouble(m_field->text());
}

COptionTreeItemMultiLine::COptionTreeItemMultiLine() : COptionTreeItemMultiLine(new QPlainTextEdit) {}

COptionTreeItemMultiLine::COptionTreeItemMultiLine(QPlainTextEdit* editor)
    : COptionTreeItem(editor), m_text(editor)
{
    editor->setFixedHeight(CHiDpi::ScaleY(kMultiLineHeight));
    editor->setTabChangesFocus(true);
}

void COptionTreeItemMultiLine::setEditText(const QString& text)
{
    const QSignalBlocker notByTheUser(m_text);
    m_text->setPlainText(text);
}

QString COptionTreeItemMultiLine::GetEditText() const
{
    return m_text->toPlainText();
}

COptionTreeItemComboBox::COptionTreeItemComboBox(CComboEx* combo) : COptionTreeItem(combo), m_combo(combo) {}

COptionTreeItemCheckBox::COptionTreeItemCheckBox(bool checked) : COptionTreeItemCheckBox(new CheckBox)
{
    setChecked(checked);
}

COptionTreeItemCheckBox::COptionTreeItemCheckBox(CheckBox* box) : COptionTreeItem(box), m_box(box) {}
