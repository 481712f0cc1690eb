#pragma once

#include "ui/Caption.h"

#include <QWidget>

#include <functional>

class CBtn;
class COptionTree;
class CStaticEx;
class QVBoxLayout;

/// A row of a COptionTree, with the rows beneath it. A plain item is a heading that folds its children away;
/// the kinds in OptionTreeItems.h add a value. `setVisible(false)` hides a row together with its children.
class COptionTreeItem : public QWidget {
    Q_OBJECT

public:
    COptionTreeItem() : COptionTreeItem(nullptr) {}

    [[nodiscard]] QString label() const { return m_labelText; }
    void setLabel(const Caption& label);
    /// Null for a top-level row.
    [[nodiscard]] COptionTreeItem* parentItem() const { return m_parentItem; }
    [[nodiscard]] const QList<COptionTreeItem*>& childItems() const { return m_children; }
    [[nodiscard]] bool IsCategory() const { return m_parentItem == nullptr; }

    /// Rows start collapsed.
    void Expand(bool expanded = true);
    [[nodiscard]] bool isExpanded() const { return m_expanded; }

    /// Greys the value; the keys then skip the row.
    void setReadOnly(bool readOnly = true);
    [[nodiscard]] bool isReadOnly() const;

    /// The owner's; not shown.
    void SetItemData(const QVariant& data) { m_data = data; }
    [[nodiscard]] const QVariant& itemData() const { return m_data; }

    /// Runs `action` whenever the user has committed a new value here.
    void onChange(std::function<void()> action);
    /// Runs `action` whenever the value of a static row is tapped.
    void onTap(std::function<void()> action);

signals:
    void changed();
    void tapped();

protected:
    /// `editor` shows the value.
    explicit COptionTreeItem(QWidget* editor);

private:
    friend class COptionTree;

    void buildHeading();
    void buildValueRow();
    void addChild(COptionTreeItem& child);
    void updateFolding();
    /// The control that takes the focus for this row.
    [[nodiscard]] QWidget* focusTarget() const;
    [[nodiscard]] int indent() const;
    /// The room that the label would like, measured from the tree's left edge.
    [[nodiscard]] int labelExtent() const;
    void setColumn(int x);

    QVBoxLayout* m_layout;
    QWidget* m_editor;
    QWidget* m_divider = nullptr;
    CStaticEx* m_label = nullptr;
    CBtn* m_foldButton = nullptr;
    QWidget* m_childBox = nullptr;
    COptionTreeItem* m_parentItem = nullptr;
    QList<COptionTreeItem*> m_children;
    QString m_labelText;
    QVariant m_data;
    bool m_expanded = false;
};
