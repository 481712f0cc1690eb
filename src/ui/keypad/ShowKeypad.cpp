/*
 * Opens the keypad dialog on the text of a control and writes the result back once it is
 * confirmed. ShowKeypad picks one of three editors by the kind of control, and each passes its
 * text through editOnKeypad. The editors hold a QPointer, which turns null if the control is
 * destroyed while the keypad is open, and test it before writing.
 */
#include "ui/keypad/ShowKeypad.h"

#include "ui/controls/CEditEx.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/keypad/CKeyPadDlg.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

std::optional<QString> editOnKeypad(const QString& text, KeypadOptions options = {})
{
    CKeyPadDlg keypad(text, options);
    // No value means cancelled, while an empty string is a confirmed result and clears the text.
    return keypad.confirmed() ? std::optional(keypad.GetText()) : std::nullopt;
}

void editCell(const QPointer<CGridCtrl>& grid)
{
    // An open cell editor may hold newer text than the cell, so it is committed before the cell is
    // read.
    grid->commitEditor();
    const int row = grid->currentIndex().row();
    const int column = grid->currentIndex().column();
    if (const auto text = editOnKeypad(grid->GetItemText(row, column)); text && grid)
        grid->enterText(row, column, *text);
}

void editField(const QPointer<QLineEdit>& field)
{
    auto* ownField = qobject_cast<CEditEx*>(field);
    const auto text =
        editOnKeypad(field->text(), {.numericOnly = ownField && ownField->kind() == EditKind::Digits,
                                     .password = field->echoMode() != QLineEdit::Normal,
                                     .limit = field->maxLength()});
    if (!text || !field)
        return;
    field->setFocus();
    if (ownField)
        ownField->enterText(*text);
    else
        field->setText(*text);
}

/// The keypad has one line, so it edits the paragraph that holds the cursor.
void editParagraph(const QPointer<QPlainTextEdit>& editor)
{
    // The selection stops short of the paragraph separator, so the insertion leaves the
    // neighbouring paragraphs alone. In the lines "ab" and "cd" with the cursor after c, just "cd"
    // is replaced.
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (const auto text = editOnKeypad(cursor.selectedText()); text && editor)
        cursor.insertText(*text);
}

} // namespace

bool ShowKeypad(QWidget& control)
{
    if (!control.isEnabled())
        return false;

    const auto* combo = qobject_cast<QComboBox*>(&control);
    // A combo box that is not editable has no line edit, so field is null and the call ends in
    // false.
    auto* field = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(&control);
    auto* editor = qobject_cast<QPlainTextEdit*>(&control);
    CGridCtrl* grid = CGridCtrl::containing(control);
    if (grid && grid->IsCellEditable(grid->currentIndex().row(), grid->currentIndex().column()))
        editCell(grid);
    else if (field && !field->isReadOnly())
        editField(field);
    else if (editor && !editor->isReadOnly())
        editParagraph(editor);
    else
        return false;
    return true;
}
