/*
 * Collects project points and figures from map picks into a template and writes it to a file. The
 * combo box sets the pick mode, picks go through InputCallback() into m_selection, and the sketch
 * and buttons are then brought up to date from it. Saving closes the strip only when the write
 * succeeded, so a failed or abandoned save keeps the selection for another try.
 */
#include "features/templates/CTemplateSaveToolbar.h"

#include "features/linework/CFigures.h"
#include "features/templates/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/icons.h"

namespace {

const QString kSketch = QStringLiteral("templatetoolbar");

struct ModeEntry {
    TextId text;
    PickMode mode;
};
// The combo box is filled in this order and its index is used directly in this table, so a mode is
// added or moved here alone.
constexpr ModeEntry kModes[] = {
    {Text::TemplateModeAreaBoth, PickMode::AreaPointsAndLines},
    {Text::TemplateModeAreaPoints, PickMode::AreaPoints},
    {Text::TemplateModeTapBoth, PickMode::PointsAndLines},
    {Text::TemplateModeTapPoints, PickMode::Points},
};

} // namespace

CTemplateSaveToolbar::CTemplateSaveToolbar()
{
    QHBoxLayout& top = addRow();
    m_modes = new CComboEx;
    for (const ModeEntry& entry : kModes)
        m_modes->addItem(CLoadStr(entry.text));
    addField(top, Text::TemplateSelect, m_modes);
    // Connected after the items are added, because the first addItem() moves the current index
    // from -1 to 0 and would already run the handler.
    connect(m_modes, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeMode(); });

    ButtonRow& buttons = addButtonRow();
    m_clear = buttons.add(Text::TemplateClear, Icon::Delete, [this] { OnClear(); });
    m_save = buttons.add(Text::TemplateSave, Icon::Ok, [this] { OnSave(); });
    m_close = buttons.add(Text::TemplateClose, Icon::Cancel, [this] { OnCancel(); });
    m_close->setCommitsField(false);
}

bool CTemplateSaveToolbar::Start()
{
    auto* strip = CTYBaseMainFrame::instance().openStrip<CTemplateSaveToolbar>(ToolbarMode::TemplateSave);
    if (strip)
        strip->Activate();
    return strip != nullptr;
}

void CTemplateSaveToolbar::Activate()
{
    m_modes->setFocus();
    OnSelChangeMode();
    // Each activation starts with nothing selected, while the pick mode stays as the combo box has
    // it.
    m_selection.Clear();
    DrawSelection();
    enableButtons();
}

void CTemplateSaveToolbar::OnSelChangeMode()
{
    // An index of -1, meaning no current item, falls back to the first mode.
    const int index = std::max(0, m_modes->currentIndex());
    m_mode = kModes[index].mode;
    setMapPrompt(CLoadStr(Text::TemplateSavePrompt));
    CTYBaseMainFrame::instance().SetPickMode(m_mode, [this](const MapPick& pick) { InputCallback(pick); });
}

void CTemplateSaveToolbar::InputCallback(const MapPick& pick)
{
    const PointStoreBase& store = PointStoreBase::instance();
    // Takes a point from the project by name and skips a name the project does not hold. The base
    // flag is passed only while the list is empty: picking 5, then 8, then 5 again gives 5 as the
    // base and 8 after it, and AddPoint() ignores the repeat.
    const auto addStored = [&](const QString& name) {
        if (const CgPoint* point = store.GetPoint(name))
            m_selection.AddPoint(point->getPnt(), m_selection.points().empty());
    };
    switch (pick.kind) {
    case MapPick::Kind::Point:
        if (pick.point.isLinked() && !pick.fromDrawing)
            addStored(pick.point.link);
        break;
    case MapPick::Kind::FigureNode:
        if (const FigInfo* figure = pick.figure ? CFigures::instance().FindFigure(pick.figure) : nullptr) {
            // A pick on one node takes the whole figure. Its points must go in as well, because
            // read() drops a node whose point is not in the file.
            for (const FigureNode& node : figure->nodes)
                addStored(node.point.name);
            m_selection.AddFigure(figure->nodes);
        }
        break;
    case MapPick::Kind::AreaEnd:
    case MapPick::Kind::Alignment: break;
    }
    DrawSelection();
    enableButtons();
}

void CTemplateSaveToolbar::DrawSelection(bool removeOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!removeOnly && frame && frame->GetToolbarMode() == ToolbarMode::TemplateSave) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        for (const CTemplateFile::Point& p : m_selection.points())
            model->InsertSketchMarker(sketch, p.placed.coords(),
                                      {.colour = CadColour::Red, .size = 3, .contrastWidth = 0});
        const SceneSegment lines =
            model->CreateStyledSubSegment(sketch, {.colour = CadColour::Red, .pattern = LinePattern::Dashed});
        for (const CTemplateFile::Figure& figure : m_selection.figures())
            model->DrawFigure(lines, figure.nodes);
    }
    redrawMap();
}

void CTemplateSaveToolbar::enableButtons()
{
    m_clear->setEnabled(!m_selection.isEmpty());
    m_save->setEnabled(!m_selection.isEmpty());
}

void CTemplateSaveToolbar::OnClear()
{
    m_selection.Clear();
    DrawSelection();
    enableButtons();
}

void CTemplateSaveToolbar::OnSave()
{
    CFileBrowse browser(CFileBrowse::Mode::Save, Text::TemplateSaveTitle, u"*.tpl"_s,
                        CTYBaseDoc::instance().GetProjectFolder());
    if (!browser.confirmed() || !write(browser.GetPathName()))
        return;
    browser.ShowPathMessage();
    // The template is done with: the map comes back, not the menu page the strip was opened from.
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->ClearPageStack();
    OnCancel();
}

// Does the work of OnSave() without the dialog, the path message or the change of menu page.
bool CTemplateSaveToolbar::SaveTo(const QString& path)
{
    if (!write(path))
        return false;
    OnCancel();
    return true;
}

bool CTemplateSaveToolbar::write(const QString& path) const
{
    const Status saved = m_selection.Save(path);
    if (!saved)
        Prompt::message(Text::TemplateSaveTitle, CLoadStr(Text::TemplateNotSaved).arg(saved.message()));
    return static_cast<bool>(saved);
}

void CTemplateSaveToolbar::OnCancel()
{
    ResetMapPrompt();
    // removeOnly matters here: m_selection still holds its points, so a plain redraw would draw
    // them again if the toolbar mode is still TemplateSave.
    DrawSelection(true);
    emit closeRequested();
}
