/*
 * Builds one row and the box of rows beneath it. Without an editor the fold button is the whole
 * heading; with one, the row holds fold button, label, divider and editor side by side.
 * updateFolding() brings icon and visibility into line with m_expanded and m_children, so it must
 * run after either changes. COptionTree sets one column position for the whole sheet, and each
 * value row subtracts its own indent from it.
 */
#include "ui/optiontree/COptionTreeItem.h"

#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/icons.h"
#include "ui/theme/DragScroller.h"

#include <QBoxLayout>

namespace {

// In design units.
constexpr int kIndent = 6;
constexpr int kFoldIconExtent = 9;
constexpr int kDividerWidth = 4;
constexpr int kRowSpacing = 2;

QVBoxLayout* makeColumn(QWidget* parent)
{
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins({});
    column->setSpacing(CHiDpi::ScaleY(kRowSpacing));
    return column;
}

} // namespace

COptionTreeItem::COptionTreeItem(QWidget* editor) : m_layout(makeColumn(this)), m_editor(editor)
{
    m_foldButton = (new CBtn)->onTap([this] { Expand(!m_expanded); });
    m_foldButton->setIconExtent(kFoldIconExtent);
    editor ? buildValueRow() : buildHeading();
    updateFolding();
}

void COptionTreeItem::buildHeading()
{
    m_foldButton->setLook(CBtn::Look::Band);
    m_foldButton->SetAlign(CBtn::Align::Left);
    m_foldButton->setFont(Theme::font(Theme::FontRole::Bold));
    m_layout->addWidget(m_foldButton);
}

void COptionTreeItem::buildValueRow()
{
    m_foldButton->setLook(CBtn::Look::Flat);
    m_foldButton->setFixedWidth(Theme::touchSize());
    m_label = new CStaticEx;
    m_label->wrapAnywhere();
    m_divider = new QWidget;
    m_divider->setFixedWidth(CHiDpi::ScaleX(kDividerWidth));
    m_divider->setCursor(Qt::SplitHCursor);
    // Marks the divider as handling its own drags, which COptionTree turns into column moves.
    m_divider->setProperty(DragScroller::kOwnsDrags, true);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_foldButton);
    row->addWidget(m_label);
    row->addWidget(m_divider);
    row->addWidget(m_editor, 1);
    m_layout->addLayout(row);
}

void COptionTreeItem::setLabel(const Caption& label)
{
    m_labelText = label.text();
    if (m_editor) {
        m_label->setText(m_labelText);
        m_editor->setAccessibleName(m_labelText);
    } else {
        m_foldButton->setCaption(label);
    }
}

void COptionTreeItem::addChild(COptionTreeItem& child)
{
    if (!m_childBox) {
        m_childBox = new QWidget;
        makeColumn(m_childBox)->setContentsMargins(CHiDpi::ScaleX(kIndent), 0, 0, 0);
        m_layout->addWidget(m_childBox);
    }
    child.m_parentItem = this;
    m_children << &child;
    m_childBox->layout()->addWidget(&child);
    updateFolding();
}

void COptionTreeItem::Expand(bool expanded)
{
    m_expanded = expanded;
    updateFolding();
}

// A heading's button stays visible without children, since it is also the label; a value row shows
// it only when there is something to fold.
void COptionTreeItem::updateFolding()
{
    const bool hasChildren = !m_children.isEmpty();
    m_foldButton->SetIcon(!hasChildren ? IconId{} : m_expanded ? Icon::DropDown : Icon::SubMenu);
    if (m_editor)
        m_foldButton->setVisible(hasChildren);
    if (m_childBox)
        m_childBox->setVisible(hasChildren && m_expanded);
}

void COptionTreeItem::setReadOnly(bool readOnly)
{
    if (m_editor)
        m_editor->setEnabled(!readOnly);
}

bool COptionTreeItem::isReadOnly() const
{
    // isEnabledTo() looks no higher than this row, so disabling the whole tree does not make it
    // read-only.
    return m_editor && !m_editor->isEnabledTo(this);
}

void COptionTreeItem::onChange(std::function<void()> action)
{
    connect(this, &COptionTreeItem::changed, this, std::move(action));
}

void COptionTreeItem::onTap(std::function<void()> action)
{
    connect(this, &COptionTreeItem::tapped, this, std::move(action));
}

QWidget* COptionTreeItem::focusTarget() const
{
    return m_editor ? m_editor : m_foldButton;
}

int COptionTreeItem::indent() const
{
    // At a scale of 1 and a touch size of 40, a value row two levels down with children of its own
    // gives 40 + 6 + 6 = 52.
    int width = m_editor && !m_children.isEmpty() ? Theme::touchSize() : 0;
    for (const COptionTreeItem* above = m_parentItem; above; above = above->m_parentItem)
        width += CHiDpi::ScaleX(kIndent);
    return width;
}

int COptionTreeItem::labelExtent() const
{
    // A heading reports 0 and so never widens the column.
    return m_label ? indent() + m_label->GetTextExtent().width() + Theme::gap() : 0;
}

void COptionTreeItem::setColumn(int x)
{
    // Taking off the indent lines up the dividers: with the column at 100, a row indented by 12
    // gets a label 88 wide.
    if (m_label)
        m_label->setFixedWidth(qMax(Theme::touchSize(), x - indent()));
}
