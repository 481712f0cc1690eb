#pragma once

// The rows of a COptionTree that carry a value.

#include "ui/controls/CComboEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/form/ValueField.h"
#include "ui/optiontree/COptionTreeItem.h"

/// A value that is only shown.
class COptionTreeItemStatic : public COptionTreeItem {
public:
    explicit COptionTreeItemStatic(const QString& text = {});

    void SetStaticText(const QString& text);

private:
    explicit COptionTreeItemStatic(CStaticEx* value);

    CStaticEx* m_value;
};

/// A value shown on a button, which opens whatever changes it: see onTap.
class COptionTreeItemButton : public COptionTreeItem {
public:
    explicit COptionTreeItemButton(const Caption& text = {});

    [[nodiscard]] CBtn& button() const { return *m_button; }
    /// Shows a patch of this colour.
    void setSwatch(const QColor& colour);

private:
    explicit COptionTreeItemButton(CBtn* button);

    CBtn* m_button;
};

/// A line of text.
class COptionTreeItemEdit : public COptionTreeItem {
public:
    explicit COptionTreeItemEdit(EditKind kind = EditKind::Plain);

    /// For a length limit, a password mask or a unit.
    [[nodiscard]] CEditEx& field() const { return *m_field; }

    void setEditText(const QString& text);
    [[nodiscard]] QString GetEditText() const;

protected:
    explicit COptionTreeItemEdit(CEditEx* field);

private:
    CEditEx* m_field;
};

/// A number in the project's units.
class COptionTreeItemValue : public COptionTreeItemEdit {
public:
    explicit COptionTreeItemValue(Quantity quantity) : COptionTreeItemEdit(new ValueField(quantity)) {}

    [[nodiscard]] ValueField& field() const { return static_cast<ValueField&>(COptionTreeItemEdit::field()); }
};

/// A drop-down list.
class COptionTreeItemComboBox : public COptionTreeItem {
public:
    COptionTreeItemComboBox() : COptionTreeItemComboBox(new CComboEx) {}

    [[nodiscard]] CComboEx& combo() const { return *m_combo; }

private:
    explicit COptionTreeItemComboBox(CComboEx* combo);

    CComboEx* m_combo;
};

class COptionTreeItemCheckBox : public COptionTreeItem {
public:
    explicit COptionTreeItemCheckBox(bool checked = false);

    [[nodiscard]] CheckBox& box() const { return *m_box; }
    void setChecked(bool checked) { m_box->setChecked(checked); }
    [[nodiscard]] bool isChecked() const { return m_box->isChecked(); }

private:
    explicit COptionTreeItemCheckBox(CheckBox* box);

    CheckBox* m_box;
};
