/*
 * Lets the user switch, import, export and remove surfaces through a tree that mirrors
 * ProjectSurfaces. Each item carries its kind and a raw pointer to the set or surface behind it,
 * which the handlers read back through kindOf and objectOf. A tap on an icon changes display bits,
 * UpdateAllSurfaces brings the surfaces into line with them, and UpdateCheckImages redraws the
 * icons. The pointers hold only as long as their objects, so code that removes or reloads sets
 * must follow with Refresh or ClearTree.
 */
#include "cogo/surfaces/CSurfaceMgrDlg.h"

#include "cogo/surfaces/CSurfaceSettingDlg.h"
#include "cogo/surfaces/SurfaceCombo.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "cogo/surfaces/icons.h"
#include "cogo/surfaces/texts.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "model/surfaces/texts.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/terrain/TkbFile.h"
#include "services/CTYBaseDoc.h"
#include "services/MenuAppBase.h"
#include "services/StkManagerBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/files/CFileBrowse.h"
#include "ui/files/texts.h"
#include "ui/theme/CHiDpi.h"
#include "ui/theme/IconLoader.h"
#include "view/background/texts.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

constexpr int kItemKind = Qt::UserRole;
// Holds a SurfacesTY pointer on a set item and a SurfaceTY pointer on a surface item and on its
// switches.
constexpr int kItemObject = Qt::UserRole + 1;
/// Design units of an icon in the tree: large enough for a gloved finger.
constexpr int kIconSize = 14;
/// Characters of the description that a surface file keeps.
constexpr int kLongestDescription = 259;

using Kind = CSurfaceMgrDlg::ItemKind;

// Ties a kind of switch item to its label and to its bit in SurfaceTY::display.
struct SwitchRow {
    Kind kind;
    TextId text;
    int bit;
};

// The order counts: FillTree adds a surface's switches in this order, and UpdateCheckImages finds
// the bit of child k in row k.
constexpr SwitchRow kSwitches[] = {
    {Kind::Contours, Text::ShowContours, SurfaceDisplay::Contours},
    {Kind::Edges, Text::ShowTriangleEdges, SurfaceDisplay::Edges},
    {Kind::Faces, Text::ShowFaces, SurfaceDisplay::Faces},
};

Kind kindOf(const QTreeWidgetItem* item)
{
    return Kind(item->data(0, kItemKind).toInt());
}

// Nothing checks T against the item, so the caller must know the kind first: SurfacesTY for
// Kind::Set, SurfaceTY for the others.
template <class T>
T* objectOf(const QTreeWidgetItem* item)
{
    return reinterpret_cast<T*>(item->data(0, kItemObject).value<quintptr>());
}

/// A text for a surface file's name or description must hold no blank and no hyphen.
bool hasBlankOrHyphen(const QString& text)
{
    return text.contains(u' ') || text.contains(u'-');
}

} // namespace

CSurfaceMgrDlg::CSurfaceMgrDlg() : CZVDialog(Text::SurfaceSetsTitle, "surface_sets.htm")
{
    useCloseButtonOnly();
    m_tree = addContent<QTreeWidget>();
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(CHiDpi::ScaleX(kIconSize), CHiDpi::ScaleY(kIconSize)));
    // Mouse presses in an item view go to its viewport, so a filter on the tree itself would miss
    // them.
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnTreeDblClk(); });
    // UpdateRemoveButton uses m_remove, which is set further down, so the tree must stay empty
    // until the button exists.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateRemoveButton(); });

    auto* buttons = addContent<ButtonRow>();
    buttons->add(Text::SurfaceSettingsButton, Icon::SurfaceSettings, [this] { OnSettings(); });
    buttons->add(Text::SurfaceVolume, Icon::SurfaceVolume, [this] { OnVolume(); });
    buttons->add(Text::SurfaceImport, Icon::SurfaceImport, [this] { ImportSurface(); });
    m_remove = buttons->add(Text::SurfaceRemove, Icon::SurfaceRemove, [this] { OnRemove(); });
    buttons->add(Text::SurfaceExport, Icon::SurfaceExport, [this] { ExportSurface(); });
    UpdateRemoveButton();
}

CSurfaceMgrDlg::~CSurfaceMgrDlg() = default;

void CSurfaceMgrDlg::Refresh()
{
    FillTree();
}

// The tree is made afresh each time: the sets may have been read again or removed, and an item must never
// outlive its object.
void CSurfaceMgrDlg::FillTree()
{
    // Remembered by name, because the items themselves are about to be deleted. A set that was not
    // in the tree before opens expanded.
    QSet<QString> collapsed;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (!m_tree->topLevelItem(i)->isExpanded())
            collapsed << m_tree->topLevelItem(i)->text(0);
    m_tree->clear();
    ProjectSurfaces* surfaces = ProjectSurfaces::find();
    if (!surfaces)
        return;
    for (const ProjectSurfaces::SetEntry& entry : surfaces->sets()) {
        auto* root = new QTreeWidgetItem(m_tree, {entry.name});
        root->setIcon(0, loadIcon(Icon::SurfaceSet));
        root->setData(0, kItemKind, int(Kind::Set));
        root->setData(0, kItemObject, quintptr(entry.set));
        // Bound by reference: the address stored below must be that of the surface in the set, not
        // of a copy in this loop.
        for (auto& [name, surface] : entry.set->surfaces) {
            auto* item = new QTreeWidgetItem(root, {name});
            item->setData(0, kItemKind, int(Kind::Surface));
            item->setData(0, kItemObject, quintptr(&surface));
            for (const SwitchRow& row : kSwitches) {
                auto* display = new QTreeWidgetItem(item, {CLoadStr(row.text)});
                display->setData(0, kItemKind, int(row.kind));
                // A switch carries its surface's pointer, so toggle and GetSelectedSurface need
                // not climb to the parent.
                display->setData(0, kItemObject, quintptr(&surface));
            }
            item->setExpanded(true);
        }
        root->setExpanded(!collapsed.contains(entry.name));
    }
    UpdateCheckImages();
    UpdateRemoveButton();
}

void CSurfaceMgrDlg::UpdateCheckImages()
{
    const auto switchIcon = [](bool on) { return loadIcon(on ? Icon::SwitchOn : Icon::SwitchOff); };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_tree->topLevelItem(i);
        for (int j = 0; j < root->childCount(); ++j) {
            QTreeWidgetItem* item = root->child(j);
            const SurfaceTY* surface = objectOf<SurfaceTY>(item);
            // Counts the switches that are on. Contours and edges without faces give 2, which
            // shows the partly-on icon; 0 shows off and 3 shows on.
            const int on = std::popcount(unsigned(surface->display & SurfaceDisplay::All));
            item->setIcon(0, on == 0   ? switchIcon(false)
                             : on == 3 ? switchIcon(true)
                                       : loadIcon(Icon::SwitchPartly));
            for (int k = 0; k < item->childCount(); ++k)
                item->child(k)->setIcon(0, switchIcon(surface->display & kSwitches[k].bit));
        }
    }
}

bool CSurfaceMgrDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        QTreeWidgetItem* item = m_tree->itemAt(at);
        // Only the icon is a switch; the text only selects.
        const QRect rect = item ? m_tree->visualItemRect(item) : QRect();
        if (item && kindOf(item) != Kind::Set &&
            at.x() < rect.left() + m_tree->iconSize().width() + CHiDpi::ScaleX(4)) {
            // Returning true keeps the press from the tree, which would otherwise have selected
            // the item, so the selection is made here.
            m_tree->setCurrentItem(item);
            toggle(item);
            return true;
        }
    }
    return CZVDialog::eventFilter(watched, event);
}

// The item must be a surface or a switch. A set item holds a pointer to another type, and
// eventFilter keeps those out.
void CSurfaceMgrDlg::toggle(QTreeWidgetItem* item)
{
    SurfaceTY* surface = objectOf<SurfaceTY>(item);
    ProjectSurfaces* surfaces = ProjectSurfaces::find();
    if (!surface || !surfaces)
        return;
    const Kind kind = kindOf(item);
    if (kind == Kind::Surface) {
        // A partly-on surface counts as on: with just the edges showing, the first tap turns
        // everything off and the second turns on all three.
        const bool turnOn = (surface->display & SurfaceDisplay::All) == 0;
        surface->display = turnOn ? SurfaceDisplay::All : 0;
        surfaces->SetSurface(turnOn ? surface : nullptr);
        if (StkManagerBase* stakeout = StkManagerBase::find())
            stakeout->SetUseSurface(turnOn);
    } else {
        // Flips the one bit that belongs to this kind and leaves the other two switches as they
        // are.
        for (const SwitchRow& row : kSwitches)
            if (row.kind == kind)
                surface->display ^= row.bit;
    }
    UpdateAllSurfaces(false);
    // Comes after the update, so the icons show the display bits as the update left them.
    UpdateCheckImages();
}

void CSurfaceMgrDlg::UpdateAllSurfaces(bool force)
{
    ProjectSurfaces* surfaces = ProjectSurfaces::find();
    if (!surfaces)
        return;
    // A surface that fails is reported and the loop goes on, so one bad surface does not hold up
    // the others.
    for (const ProjectSurfaces::SetEntry& entry : surfaces->sets())
        for (SurfaceTY& surface : entry.set->surfaces | std::views::values)
            if (!surface.UpdateSurface(force))
                showMessage(CLoadStr(Text::SurfaceNotBuilt).arg(surface.name, surface.problemText()));
}

void CSurfaceMgrDlg::UpdateRemoveButton()
{
    // Only a set that a surface file gave can go: the project's own and the background files' stay.
    const QTreeWidgetItem* item = m_tree->currentItem();
    // The order of the tests matters: the pointer may be read as a SurfacesTY only once the kind
    // is known to be Set.
    m_remove->setEnabled(item && kindOf(item) == Kind::Set && item->text(0) != CLoadStr(Text::UserSurfaces) &&
                         ProjectSurfaces::holdsFileSurface(*objectOf<SurfacesTY>(item)));
}

// A selected switch stands for its surface. Gives null for no selection, a set or a surface that
// is not built, and says why only if report is true; callers that get a pointer may rely on the
// surface being built.
SurfaceTY* CSurfaceMgrDlg::GetSelectedSurface(bool report) const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || kindOf(item) == Kind::Set) {
        if (report)
            showMessage(Text::NoSurfaceSelected);
        return nullptr;
    }
    SurfaceTY* surface = objectOf<SurfaceTY>(item);
    if (!surface->built) {
        if (report)
            showMessage(Text::SelectedSurfaceNotBuilt);
        return nullptr;
    }
    return surface;
}

void CSurfaceMgrDlg::OnTreeDblClk()
{
    // A double click on a set or an unbuilt surface does nothing, without a message.
    if (const SurfaceTY* surface = GetSelectedSurface(false))
        CTextDlg().ShowText(Text::SurfaceStatisticsTitle, surface->GetStatsText());
}

void CSurfaceMgrDlg::OnSettings()
{
    // Forced, because surfaces that are already built would otherwise keep the result of the
    // former settings.
    if (CSurfaceSettingDlg().confirmed())
        UpdateAllSurfaces(true);
}

void CSurfaceMgrDlg::OnVolume()
{
    EndModeless();
    SurfaceTools::instance().ShowVolume();
}

void CSurfaceMgrDlg::ImportSurface()
{
    const std::optional<QString> path =
        CFileBrowse::openFile(Text::ImportSurfaceTitle, u"*.tkb"_s, Paths::dataFolder());
    if (!path)
        return;
    // Checked before the file is added, so a refused name leaves the project's sets untouched.
    if (hasBlankOrHyphen(QFileInfo(*path).fileName()))
        return Prompt::message(Text::ImportSurfaceTitle, Text::ImportNameRefused);
    const Result<SurfacesTY*> added = ProjectSurfaces::instance().AddFile(*path);
    if (!Prompt::succeeded(added.status(), Text::ImportSurfaceTitle))
        return;
    FillTree();
}

void CSurfaceMgrDlg::ExportSurface()
{
    const SurfaceTY* surface = GetSelectedSurface(true);
    if (!surface)
        return;
    const std::optional<QString> description =
        Prompt::input(title(), CLoadStr(Text::ExportDescription).arg(surface->name), {}, kLongestDescription);
    // Just a cancelled prompt stops here; an empty description is accepted and goes on to the file
    // dialog.
    if (!description)
        return;
    if (hasBlankOrHyphen(*description))
        return showMessage(Text::ExportTextRefused);
    const CTYBaseDoc* project = CTYBaseDoc::find();
    // A refused name or a declined overwrite opens the file dialog again. Cancelling it, or an
    // attempt to write, ends the loop.
    for (;;) {
        CFileBrowse browse(CFileBrowse::Mode::Save, Text::ExportSurfaceTitle, u"*.tkb"_s,
                           project ? project->GetProjectFolder() : QString());
        browse.setFileName(surface->name + u".tkb"_s);
        if (browse.DoModal() != DialogResult::Ok)
            return;
        if (hasBlankOrHyphen(browse.GetFileName())) {
            showMessage(Text::ExportNameRefused);
            continue;
        }
        // The file holds the program's own surface layout: a name typed with another ending, ".xml" above
        // all, would pass it off as a file of that kind.
        QString path = browse.GetPathName();
        // The comparison ignores case, so "site.TKB" stays as typed while "site.xml" becomes
        // "site.xml.tkb". The dialog has seen just the typed name, so an existing file under the
        // longer one has to be asked about here.
        if (QFileInfo(path).suffix().compare(u"tkb"_s, Qt::CaseInsensitive) != 0) {
            path += u".tkb"_s;
            if (QFileInfo::exists(path) && !Prompt::yesNo(title(), Text::BrowseOverwrite))
                continue;
        }
        // The mesh can be read because GetSelectedSurface lets through built surfaces only.
        const TkbSurface stored{surface->name, *description, surface->tin()->mesh()};
        if (succeeded(writeTkbFile(path, std::span(&stored, 1))))
            showMessage(CLoadStr(Text::BrowseSavedAs).arg(path));
        return;
    }
}

void CSurfaceMgrDlg::OnRemove()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return showMessage(Text::ChooseEntryFirst);
    // Climbs to the top item, which is the one that holds the set's pointer.
    while (item->parent())
        item = item->parent();
    // The selected file's set alone, unloaded with its surfaces; other imported files stay.
    if (!ProjectSurfaces::instance().RemoveFileSet(objectOf<SurfacesTY>(item)))
        return;
    // If no chosen surface is left after the removal, stakeout must stop using one.
    if (StkManagerBase* stakeout = StkManagerBase::find();
        stakeout && !ProjectSurfaces::instance().GetSurface())
        stakeout->SetUseSurface(false);
    // The removed set's items still point at unloaded objects until the tree is filled again.
    FillTree();
}

// Drops the items, and with them their pointers, without the combo refill and project save that
// OnCancel does.
void CSurfaceMgrDlg::ClearTree()
{
    m_tree->clear();
    CloseModeless();
}

void CSurfaceMgrDlg::OnCancel()
{
    // The QPointer turns null if the combo has been destroyed meanwhile. It is cleared afterwards,
    // so each request refills the list once.
    if (m_pendingCombo)
        FillSurfaceCombo(*m_pendingCombo);
    m_pendingCombo = nullptr;
    if (CTYBaseDoc* project = CTYBaseDoc::find())
        project->SaveProjectIni();
    EndModeless();
    MenuAppBase::instance().postResume();
}
