/*
 * Shows the device's folders as a tree that is read from disk one level at a time. Each item
 * carries its path with a trailing slash, and its children are created once, when it is first
 * expanded or passed on the way to the start folder. setFolder rebuilds the tree and walks down to
 * that folder; m_wantedFolders keeps the branches that lead to it and to the data folder in the
 * tree even where they are hidden or cannot be listed.
 */
#include "ui/files/FolderTree.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "ui/files/icons.h"
#include "ui/files/texts.h"
#include "ui/icons.h"
#include "ui/theme/IconLoader.h"

#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kIndent = 11;
constexpr int kPathRole = Qt::UserRole;
constexpr int kReadRole = Qt::UserRole + 1;
constexpr QDir::Filters kFolders = QDir::Dirs | QDir::NoDotAndDotDot;

QString pathOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kPathRole).toString() : QString();
}

QString withTrailingSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QTreeWidgetItem* makeItem(const QString& text, const QString& path, IconId icon)
{
    auto* item = new QTreeWidgetItem({text});
    item->setData(0, kPathRole, path);
    item->setIcon(0, loadIcon(icon, Theme::kAccent));
    // Looks for one subfolder instead of listing them all, to give an unread item its arrow.
    // Hidden ones count too, so the arrow may vanish once the folder is read.
    if (QDirIterator(path, kFolders | QDir::Hidden).hasNext())
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

} // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setIndentation(CHiDpi::ScaleX(kIndent));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);

    connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::AddFolderChildren);
    connect(this, &QTreeWidget::currentItemChanged, this, &FolderTree::folderChanged);
    // The arrows are too small for a glove, so a tap on a folder opens it as well.
    connect(this, &QTreeWidget::itemClicked, this, &QTreeWidget::expandItem);
}

void FolderTree::setFolder(const QString& folder)
{
    // The trailing slash makes the prefix test below match whole names: "/data/a/" is no prefix of
    // "/data/ab/".
    const QString wanted = withTrailingSlash(QDir::cleanPath(QDir(resolvePath(folder)).absolutePath()));
    m_wantedFolders = {wanted, withTrailingSlash(Paths::dataFolder())};
    clear();
    QTreeWidgetItem* item = makeItem(CLoadStr(Text::BrowseRoot), QDir::rootPath(), Icon::BrowseDevice);
    addTopLevelItem(item);

    // For "/data/jobs/" this visits "/", "/data/" and "/data/jobs/". It stops where no child
    // matches, so a file's path or a missing folder ends at the nearest folder above.
    for (QTreeWidgetItem* next = item; next;) {
        item = std::exchange(next, nullptr);
        AddFolderChildren(item);
        item->setExpanded(true);
        for (int child = 0; child < item->childCount(); ++child) {
            if (wanted.startsWith(pathOf(item->child(child))))
                next = item->child(child);
        }
    }
    setCurrentItem(item);
}

QString FolderTree::folder() const
{
    return pathOf(currentItem());
}

QStringList FolderTree::subfolders(const QString& path) const
{
    QStringList names = QDir(path).entryList(kFolders | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    // A folder that cannot be listed may still be passed through.
    for (const QString& wanted : m_wantedFolders) {
        // With path "/data/" and wanted "/data/jobs/x/" the step is "jobs".
        const QString step =
            wanted.startsWith(path) ? wanted.mid(path.size()).section(u'/', 0, 0) : QString();
        if (!step.isEmpty() && !names.contains(step) && QFileInfo(path + step).isDir())
            names << step;
    }
    names.removeIf([&](const QString& name) {
        const auto leadsThere = [&](const QString& wanted) { return wanted.startsWith(path + name + u'/'); };
        // Names with a leading dot are dropped unless a wanted folder is that folder or lies below
        // it.
        return name.startsWith(u'.') && std::ranges::none_of(m_wantedFolders, leadsThere);
    });
    return names;
}

void FolderTree::AddFolderChildren(QTreeWidgetItem* item)
{
    // itemExpanded comes again on later expansions, and without this mark the children would be
    // added twice. Folders created meanwhile appear after the next setFolder.
    if (item->data(0, kReadRole).toBool())
        return;
    item->setData(0, kReadRole, true);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);

    const QString path = pathOf(item);
    QList<QTreeWidgetItem*> children;
    for (const QString& name : subfolders(path))
        children << makeItem(name, path + name + u'/', Icon::Folder);
    item->addChildren(children);
}

void FolderTree::showCurrent()
{
    scrollToItem(currentItem(), PositionAtCenter);
    // The item's rectangle is relative to the scrolled view, so the offset is added back. Left 40
    // at offset 120 gives 160; in a view 300 wide the bar goes to 60, which puts the item a third
    // of the way in.
    const int left = visualItemRect(currentItem()).left() + horizontalScrollBar()->value();
    horizontalScrollBar()->setValue(left - viewport()->width() / 3);
}

bool FolderTree::event(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
        header()->setMinimumSectionSize(maximumViewportSize().width() -
                                        verticalScrollBar()->sizeHint().width());
        // Queued to run after the base class has handled this event, when the new sizes hold.
        QMetaObject::invokeMethod(this, &FolderTree::showCurrent, Qt::QueuedConnection);
    }
    return QTreeWidget::event(event);
}
