/*
 * Shows the background layers as a tree of categories, files and parts, and turns taps and buttons
 * into calls on BackgroundLayers. File and part items carry the address of their layer, part items
 * also an index, and fill() rebuilds the whole tree from the layers after a change. A file to add
 * is sorted by its extension: drawings are first copied or converted into the project folder,
 * while LandXML files and images are handed on under the path that was picked. The layers outlive
 * the dialog, which only refers to them and has the document save its settings on closing.
 */
#include "view/background/CBackGndMgrDlg.h"

#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/icons.h"
#include "view/background/CBackGndSettingsDlg.h"
#include "view/background/DrawingConverter.h"
#include "view/background/texts.h"
#include "view/dxf/texts.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <map>

namespace {

using Kind = BackgroundLayers::Kind;
using Layer = BackgroundLayers::Layer;

// The address of the layer as an integer, on file and part items but not on categories.
constexpr int kLayerRole = Qt::UserRole;
// The index into the layer's parts. Only part items have it, so its validity tells a part from a
// file.
constexpr int kPartRole = Qt::UserRole + 1;

// These extensions must agree with the branches in AddBackgroundFile(): a pattern added here alone
// would offer files that are then refused as unsupported.
QString patternsOf(CBackGndMgrDlg::FileKind kind)
{
    switch (kind) {
    case CBackGndMgrDlg::FileKind::Drawings: return u"*.dxf,*.dwg,*.dgn"_s;
    case CBackGndMgrDlg::FileKind::LandXml: return u"*.xml"_s;
    case CBackGndMgrDlg::FileKind::Images: return u"*.jpg,*.tif"_s;
    case CBackGndMgrDlg::FileKind::All: break;
    }
    return u"*.dxf,*.dwg,*.dgn,*.xml,*.jpg,*.tif"_s;
}

// Null without an item and for a category, whose missing data converts to 0. A part gives the
// layer of its file. The address is borrowed, so it may be followed only while that layer exists.
const Layer* layerOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<const Layer*>(item->data(0, kLayerRole).value<quintptr>()) : nullptr;
}

// Partly shown wins over shown, so a file with some parts hidden gets the half-filled box.
Qt::CheckState stateOf(bool shown, bool partly)
{
    return partly ? Qt::PartiallyChecked : shown ? Qt::Checked : Qt::Unchecked;
}

QString projectFolder()
{
    return CTYBaseDoc::instance().GetProjectFolder();
}

/// "plan.dxf", then "plan-01.dxf", "plan-02.dxf", ... : the first name that no file in the folder has.
QString uniqueName(const QString& folder, const QString& name)
{
    // Only the last extension is split off: "site.plan.dxf" becomes "site.plan-01.dxf".
    const QFileInfo info(name);
    QString candidate = name;
    // The name without a number is tried first. Two digits are a minimum, so "plan-100.dxf"
    // follows "plan-99.dxf".
    for (int number = 1; fileExists(joinPath(folder, candidate)); ++number)
        candidate =
            u"%1-%2.%3"_s.arg(info.completeBaseName()).arg(number, 2, 10, QChar(u'0')).arg(info.suffix());
    return candidate;
}

} // namespace

CBackGndMgrDlg::CBackGndMgrDlg(BackgroundLayers& layers)
    : CZVDialog(Text::BackgroundManager, "DXF_Layer_Manager.htm"), m_layers(layers)
{
    // Taps and buttons act on the layers at once, so there is nothing left to confirm, and closing
    // takes nothing back.
    SetButtonLayout(ButtonLayout::CancelOnly);
    useCloseButtonOnly();
    m_tree = addContent<QTreeWidget>();
    m_tree->setHeaderHidden(true);
    m_tree->setAccessibleName(CLoadStr(Text::BackgroundManager));
    auto* buttons = addContent<ButtonRow>();
    buttons->add(Text::BackgroundAdd, Icon::Add, [this] { OnAdd(); });
    buttons->add(Text::BackgroundRemove, Icon::Delete, [this] { OnRemove(); });
    buttons->add(Text::BackgroundProperties, Icon::Edit, [this] { OnProperties(); });
    // Qt emits this signal for changes made by code as well as by the user, which is why fill()
    // raises m_filling.
    connect(m_tree, &QTreeWidget::itemChanged, this, &CBackGndMgrDlg::itemChanged);
    // A double tap opens the settings of a drawing or an image; elsewhere it only opens or closes the item.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](const QTreeWidgetItem* item) {
        const Layer* layer = layerOf(item);
        // A part item yields its file's layer too, so the part role has to be tested to leave
        // parts out.
        if (layer && !item->data(0, kPartRole).isValid() &&
            (layer->kind == Kind::Drawing || layer->kind == Kind::Image))
            OnProperties();
    });
}

void CBackGndMgrDlg::OnInitDialog()
{
    // Comes before fill(), which reads the layers as they stand. The tree may hold items already
    // when openBackgroundManager() has added a file first; they are replaced.
    m_layers.RefreshProjectItems();
    fill();
}

void CBackGndMgrDlg::OnCancel()
{
    // The layers are stored as soon as the manager closes.
    if (CTYBaseDoc* document = CTYBaseDoc::find())
        document->SaveProjectIni();
    CZVDialog::OnCancel();
}

void CBackGndMgrDlg::fill()
{
    // Raised before the first item is made: setting data, flags or check states emits itemChanged,
    // which would otherwise be taken for a tap and switch layers.
    m_filling = true;
    // Read before clear() deletes the items. This address and the keys of the map are only
    // compared, not followed, because after OnRemove() the old items still carry the address of
    // the removed layer.
    const Layer* chosen = chosenLayer();
    // A refill after a tap keeps what the user opened or closed.
    std::map<const Layer*, bool> expanded;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        // Parts carry the same address as their file and would overwrite its entry with their own
        // state.
        if (const Layer* layer = layerOf(*it); layer && !(*it)->data(0, kPartRole).isValid())
            expanded[layer] = (*it)->isExpanded();
    }
    m_tree->clear();
    // The categories appear in this order, also when they hold no file.
    const std::pair<Kind, TextId> categories[] = {
        {Kind::Project, Text::BackgroundProject},
        {Kind::Drawing, Text::BackgroundDrawings},
        {Kind::LandXml, Text::BackgroundLandXml},
        {Kind::Image, Text::BackgroundImages},
    };
    for (const auto& [kind, text] : categories) {
        auto* category = new QTreeWidgetItem(m_tree, {CLoadStr(text)});
        // A category can be neither selected nor checked, and it gets no layer address.
        category->setFlags(Qt::ItemIsEnabled);
        for (const auto& layer : m_layers.layers()) {
            if (layer->kind != kind)
                continue;
            auto* file = new QTreeWidgetItem(
                category,
                {layer->kind == Kind::Project ? CLoadStr(Text::BackgroundDatabase) : layer->name()});
            // The item only borrows the layer; m_layers goes on owning it.
            file->setData(0, kLayerRole, QVariant::fromValue(reinterpret_cast<quintptr>(layer.get())));
            file->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            file->setCheckState(0, stateOf(layer->shown, layer->isPartlyShown()));
            for (int index = 0; const BackgroundLayers::Part& part : layer->parts) {
                // A part without a label goes by its name.
                auto* child = new QTreeWidgetItem(file, {part.label.isEmpty() ? part.name : part.label});
                child->setData(0, kLayerRole, file->data(0, kLayerRole));
                // Must count in the order of layer->parts, since itemChanged() passes this number
                // to setPartShown().
                child->setData(0, kPartRole, index++);
                child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                child->setCheckState(0, part.shown ? Qt::Checked : Qt::Unchecked);
            }
            // A file that was not in the tree before starts open, except the project's own entry,
            // which starts closed.
            const auto wasExpanded = expanded.find(layer.get());
            file->setExpanded(wasExpanded != expanded.end() ? wasExpanded->second
                                                            : layer->kind != Kind::Project);
            // When a part was chosen, the choice moves to its file, as both carry the same
            // address.
            if (layer.get() == chosen)
                m_tree->setCurrentItem(file);
        }
        // Categories have no layer to remember them by, so a refill opens them again.
        category->setExpanded(true);
    }
    m_filling = false;
}

// Passes a tap on a check box to the layers. The refill is queued rather than called, because
// fill() deletes the very item whose signal is still being handled.
void CBackGndMgrDlg::itemChanged(QTreeWidgetItem* item)
{
    // The box has changed already when the signal arrives: a part's new state is read from the
    // item, a file's is worked out from the layer.
    const Layer* layer = layerOf(item);
    if (m_filling || !layer)
        return;
    // A file's tap turns it the other way from what it shows: a partly shown file, which counts as shown,
    // hides all its parts.
    if (const QVariant part = item->data(0, kPartRole); part.isValid())
        m_layers.setPartShown(*layer, part.toInt(), item->checkState(0) != Qt::Unchecked);
    else
        m_layers.setShown(*layer, !layer->shown);
    // The file follows its parts and the parts their file.
    QMetaObject::invokeMethod(this, &CBackGndMgrDlg::fill, Qt::QueuedConnection);
}

// Null when nothing or a category is chosen. For a part it is the file's layer, so a caller that
// wants whole files must test the part role itself.
const Layer* CBackGndMgrDlg::chosenLayer() const
{
    return layerOf(m_tree->currentItem());
}

void CBackGndMgrDlg::OnAdd()
{
    // The result can be ignored: messages and the refill are dealt with inside.
    AddBackgroundFile(FileKind::All);
}

bool CBackGndMgrDlg::AddBackgroundFile(FileKind kind)
{
    const std::optional<QString> path = CFileBrowse::openFile(Text::BackgroundChooseFile, patternsOf(kind),
                                                              ProgramSettings::instance().dataPath);
    if (!path)
        return false;
    // Lower case lets "PLAN.DXF" take the same branch as "plan.dxf".
    const QString extension = QFileInfo(*path).suffix().toLower();
    // A default Status means success. A drawing leaves it so, because addDrawingFile() reports its
    // own failures and returns early.
    Status added;
    if (extension == u"dxf" || extension == u"dwg" || extension == u"dgn") {
        if (!addDrawingFile(*path))
            return false;
    } else if (extension == u"xml") {
        added = m_layers.addLandXml(*path, {}, true);
    } else if (extension == u"jpg" || extension == u"tif") {
        added = m_layers.addImage(*path);
    } else {
        added = Status::failure(QDir::toNativeSeparators(*path) + u"\n\n"_s +
                                CLoadStr(Text::BackgroundUnsupported));
    }
    fill();
    // A failure without a message is passed over in silence; that is how a task broken off by the
    // user is reported.
    if (!added) {
        if (!added.message().isEmpty())
            showMessage(added.message());
        return false;
    }
    return true;
}

// Chooses where the project's copy goes. It gives back the source itself when that file is the
// copy already, with its own spelling of the name, and nothing when the drawing is shown already
// or the user backs out.
std::optional<QString> CBackGndMgrDlg::projectCopyTarget(const QString& source, const QString& name)
{
    const QString folder = projectFolder();
    const QString target = joinPath(folder, name);
    // Tested before any question about replacing, so that the file of a drawing on show is not
    // offered for replacement.
    if (m_layers.findFile(target)) {
        showMessage(CLoadStr(Text::BackgroundAlreadyLoaded).arg(name));
        return std::nullopt;
    }
    // A drawing picked in the project folder is already the project's copy, whatever the case of its name.
    if (QFileInfo(source).absoluteFilePath().compare(QFileInfo(target).absoluteFilePath(),
                                                     Qt::CaseInsensitive) == 0)
        return source;
    if (!fileExists(target))
        return target;
    CPrompt question(title());
    question.SetOkButton(Text::DrawingReplace);
    question.SetExtraButton(Text::DrawingKeepBoth);
    switch (question.ShowThreeButtons(CLoadStr(Text::DrawingExists).arg(name))) {
    case DialogResult::Ok: return target;
    // With "plan.dxf" present, the copy becomes "plan-01.dxf".
    case DialogResult::Extra: return joinPath(folder, uniqueName(folder, name));
    default: return std::nullopt;
    }
}

// Works in two stages, each with its own progress window: get a DXF file into the project folder,
// then read it as a layer. A failure in the first stage leaves the layers untouched.
bool CBackGndMgrDlg::addDrawingFile(const QString& path)
{
    // Drawings are shown from a DXF file in the project folder, copied or converted there.
    const QFileInfo info(path);
    // A file that is not DXF changes its extension: "Site.DWG" is converted into "site.dxf".
    const bool isDxf = info.suffix().compare(u"dxf"_s, Qt::CaseInsensitive) == 0;
    // The project's copy has a lower-case name.
    const std::optional<QString> target =
        projectCopyTarget(path, (isDxf ? info.fileName() : info.completeBaseName() + u".dxf"_s).toLower());
    if (!target)
        return false;
    if (isDxf) {
        // Equal paths mean that the source is the project's copy already, and a file must not be
        // copied onto itself.
        if (QFileInfo(path).absoluteFilePath().compare(QFileInfo(*target).absoluteFilePath(),
                                                       Qt::CaseInsensitive) != 0) {
            // The copy replaces an earlier file of that name only once it is complete.
            if (const Status copied = copyFile(path, *target); !copied) {
                showMessage(QDir::toNativeSeparators(path) + u"\n\n"_s + CLoadStr(Text::DrawingCopyFailed));
                return false;
            }
        }
    } else {
        CProgressWnd progress(Text::DrawingConverting);
        // The converter asks the window at intervals whether to go on; false from PeekAndPump()
        // ends the conversion.
        const Status converted =
            DrawingConverter::convert(path, *target, [&progress] { return progress.PeekAndPump(); });
        // Hidden first, so that the window does not stand beside a message.
        progress.Hide();
        if (!converted) {
            if (!converted.message().isEmpty())
                showMessage(converted.message());
            return false;
        }
    }
    CProgressWnd progress(Text::DxfReading, 100);
    QString notice;
    const Status added = m_layers.addDrawing(*target, {}, &notice, [&progress](qint64 done, qint64 total) {
        // 512 of 2048 gives 25. A total of 0 is caught before the division.
        progress.SetPos(total > 0 ? done * 100 / total : 0);
        return progress.PeekAndPump();
    });
    progress.Hide();
    if (!added) {
        if (!added.message().isEmpty())
            showMessage(added.message());
        return false;
    }
    // A notice belongs to a drawing that was added, so it does not turn the result into a failure.
    if (!notice.isEmpty())
        showMessage(notice);
    fill();
    return true;
}

void CBackGndMgrDlg::OnRemove()
{
    // Only a whole file is removed: a layer or part of it, or the project's own features, is no file.
    const Layer* layer = chosenLayer();
    const QTreeWidgetItem* chosen = m_tree->currentItem();
    // The layer is tested first: when there is one, there is also a current item, and `chosen` can
    // be followed.
    if (!layer || chosen->data(0, kPartRole).isValid() || layer->kind == Kind::Project)
        return showMessage(Text::ChooseEntryFirst);
    // The tree still holds the removed layer's address after this call, so the refill follows at
    // once.
    m_layers.remove(*layer);
    fill();
}

void CBackGndMgrDlg::OnProperties()
{
    const Layer* layer = chosenLayer();
    // Unlike in OnRemove(), a chosen part is accepted and stands for its drawing.
    if (!layer || layer->kind == Kind::LandXml || layer->kind == Kind::Project)
        return showMessage(Text::BackgroundNoSettings);
    // The dialog refers to the layer while it is open. The refill follows whether or not the
    // settings were confirmed.
    CBackGndSettingsDlg(m_layers, *layer).DoModal();
    fill();
}

// With `adding` the file is asked for before the manager appears, and the manager stays closed
// when nothing was added. `add` counts only then. True means that the manager was shown, not that
// anything changed.
bool openBackgroundManager(CBackGndMgrDlg::FileKind add, bool adding)
{
    BackgroundLayers* layers = BackgroundLayers::find();
    if (!layers)
        return false;
    CBackGndMgrDlg dialog(*layers);
    if (adding && !dialog.AddBackgroundFile(add))
        return false;
    dialog.DoModal();
    return true;
}
