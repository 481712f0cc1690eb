#pragma once

#include "ui/form/FieldBindings.h"
#include "ui/optiontree/OptionTreeItems.h"

#include <QScrollArea>

class QVBoxLayout;

/// A property sheet: categories that fold, with a label and a value on each row beneath them.
///
/// The add functions that take a variable bind the row to it, as a Form does. InsertItem makes an unbound
/// row, which its owner fills and reads. A null `parent` makes a top-level row. The tree owns its items.
class COptionTree : public QScrollArea {
    Q_OBJECT

public:
    using Item = COptionTreeItem;

    explicit COptionTree(QWidget* parent = nullptr);

    /// `tree.InsertItem<COptionTreeItemEdit>(category, Text::Name, EditKind::Digits)`
    template <class Kind, class... Args>
    Kind* InsertItem(Item* parent, const Caption& label, Args&&... args)
    {
        auto* item = new Kind(std::forward<Args>(args)...);
        adopt(*item, parent, label);
        watch(*item);
        return item;
    }

    Item* addCategory(const Caption& label, Item* parent = nullptr);
    COptionTreeItemStatic* addStatic(Item* parent, const Caption& label, const QString& text = {});
    COptionTreeItemButton* addButton(Item* parent, const Caption& label, const Caption& text,
                                     std::function<void()> action);

    COptionTreeItemEdit* addText(Item* parent, const Caption& label, QString& text,
                                 EditKind kind = EditKind::Plain);
    COptionTreeItemValue* addValue(Item* parent, const Caption& label, Quantity quantity, double& value);
    COptionTreeItemValue* addInteger(Item* parent, const Caption& label, int& value,
                                     int minimum = std::numeric_limits<int>::min(),
                                     int maximum = std::numeric_limits<int>::max());
    COptionTreeItemCheckBox* addCheck(Item* parent, const Caption& label, bool& checked);

    template <class Value>
    COptionTreeItemComboBox* addChoice(Item* parent, const Caption& label, Value& value,
                                       const FormChoices<Value>& choices)
    {
        auto* item = new COptionTreeItemComboBox;
        adopt(*item, parent, label);
        m_bindings.bindChoice(&item->combo(), value, choices);
        return item;
    }

    /// Removes the item and its children. Safe inside the item's own signals.
    void DeleteItem(Item* item);
    void DeleteAllItems();

    /// Every item, depth first.
    [[nodiscard]] QList<Item*> items() const;
    /// Expands the item and everything beneath it, and scrolls it to the top.
    void ExpandItem(Item* item);
    void ExpandAllItems();
    /// Expands what hides the item, and scrolls to it.
    void EnsureVisible(Item* item);
    /// EnsureVisible, with the focus on the item's value and its text selected.
    void SetFocusedItem(Item* item);
    [[nodiscard]] Item* GetFocusedItem() const;

    /// Runs `update` now, after every change by the user and on every refresh: the place to hide rows.
    void onChange(const std::function<void()>& update) { m_bindings.onChange(update); }
    /// Shows the bound variables again.
    void RefreshItems() { m_bindings.refresh(); }

    /// Where the values begin. It follows the labels until it is set, or dragged by the user.
    [[nodiscard]] int GetColumnWidth() const { return m_column; }
    void SetColumnWidth(int x);

    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    /// The user committed a value; a bound variable has been written.
    void itemChanged(COptionTreeItem* item);
    /// The value of a static or button row was tapped.
    void itemTapped(COptionTreeItem* item);
    void focusedItemChanged(COptionTreeItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void adopt(Item& item, Item* parent, const Caption& label);
    void watch(Item& item);
    [[nodiscard]] Item* itemOf(const QWidget* part) const;
    bool handleKey(Item& item, const QWidget& control, const QKeyEvent& key);
    bool moveFocus(const Item& from, int rows);
    void scrollLater(Item* item, bool toTop);
    void AutoSizeColumn();

    QVBoxLayout* m_list;
    QList<Item*> m_topItems;
    FieldBindings m_bindings;
    int m_column = 0;
    bool m_columnSet = false;
};
