/*
 * Drives the menus as a stack of pages: Resume loops over the top page, MenuDispatchPage builds
 * and shows it from freshly read state, and the choice pushes a page, enters a measure mode or
 * runs a tool. The handlers do not show the next page themselves; they change m_stack, m_running
 * and m_hold, which the loop tests before each turn. Tools can call back into the same object
 * while the loop is still on the call stack.
 */
#include "app/menu/CMenuApp.h"

#include "app/CTessalyApp.h"
#include "app/link/InstrumentLink.h"
#include "app/link/InstrumentStrip.h"
#include "app/menu/MenuPages.h"
#include "app/menu/MenuStateReader.h"
#include "app/menu/icons.h"
#include "app/menu/texts.h"
#include "app/project/SetupAssistant.h"
#include "measure/setup/texts.h"
#include "services/CTYBaseDoc.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/menus/CMenu1Dlg.h"

#include <QScopedValueRollback>

namespace {

// An entry that cannot be used is still listed; this result only goes to AddItem. A page entry
// needs no further test, and its tool is not looked up.
bool isAvailable(const MenuItem& item)
{
    if (item.mode)
        return InstrumentStrip::hasMeasureMode(*item.mode);
    return item.page || CTYBaseApp::instance().HasTool(item.tool);
}

void setButtons(CMenu1Dlg& menu, MenuButtons buttons)
{
    switch (buttons) {
    case MenuButtons::MapAndExit:
        menu.SetButtonLayout(ButtonLayout::OkCancel);
        menu.SetOkButton(Text::MenuMapView, Icon::MenuMapView);
        menu.SetCancelButton(Text::MenuExit, Icon::MenuExit);
        menu.setWideOkButton(true);
        break;
    case MenuButtons::Back: menu.SetButtonLayout(ButtonLayout::BackOnly); break;
    case MenuButtons::MapOnly:
        menu.SetButtonLayout(ButtonLayout::OkOnly);
        menu.SetOkButton(Text::MenuMapView, Icon::MenuMapView);
        break;
    }
}

void build(CMenu1Dlg& menu, const MenuPageSpec& spec, const std::vector<MenuItem>& items)
{
    const QString title = CLoadStr(spec.title);
    menu.SetTitle(spec.page == MenuPage::Main ? title.arg(CTYBaseDoc::instance().projectName()) : title);
    menu.SetHelpPage(QString::fromLatin1(spec.help));
    setButtons(menu, spec.buttons);
    menu.setColumnOrder(spec.columnOrder);
    menu.setShortcuts(spec.shortcuts && ProgramSettings::instance().menuShortcuts);
    // The id is the position in the filtered list, so choose() must be given an item from this
    // same vector, not from the full table.
    for (int index = 0; const MenuItem& item : items)
        menu.AddItem(item.text, index++, item.icon, item.page.has_value(), isAvailable(item));
}

} // namespace

void CMenuApp::Start()
{
    m_hold = false;
    ClearPageStack();
    showPage(MenuPage::Main);
}

void CMenuApp::Resume()
{
    // Set ahead of the nested test, so that a call from inside a page also revives the outer loop
    // after a tool was started with After::Release. A hold stays in force.
    m_running = true;
    // Called from something that a page started: the loop below it on the call stack goes on by itself.
    if (m_inLoop)
        return;
    const QScopedValueRollback inLoop(m_inLoop, true);
    while (!m_stack.empty() && m_running && !m_hold && CTYBaseDoc::find())
        MenuDispatchPage(m_stack.back());
}

void CMenuApp::PopPage()
{
    if (!m_stack.empty())
        m_stack.pop_back();
}

void CMenuApp::showPage(MenuPage page)
{
    PushPage(page);
    Resume();
}

void CMenuApp::postResume()
{
    QMetaObject::invokeMethod(this, &CMenuApp::Resume, Qt::QueuedConnection);
}

void CMenuApp::MenuDispatchPage(MenuPage page)
{
    if (page == MenuPage::Main)
        SetupAssistant::instance().leaveAssistant();
    // Runs on an empty state, which is enough because the forms of one page agree on
    // needsInstrument. The real state is read below, as connecting may have changed it.
    if (menuPageSpec(page, {}).needsInstrument && !CheckInstrumentReady(page))
        return;

    const MenuState state = readMenuState(page);
    const MenuPageSpec& spec = menuPageSpec(page, state);
    const std::vector<MenuItem> items = spec.shownItems(state);
    CMenu1Dlg menu;
    build(menu, spec, items);

    const DialogResult result = menu.ShowMenu();
    if (m_stack.empty()) // the program is ending
        return;
    if (result == DialogResult::Ok)
        leaveByFirstButton(spec);
    else if (result == DialogResult::Cancel)
        leaveBySecondButton(spec);
    else
        choose(items.at(menu.GetSelectedId()));
}

bool CMenuApp::CheckInstrumentReady(MenuPage page)
{
    const InstrumentLink& link = InstrumentLink::instance();
    if (!link.isConnected() &&
        !(CTYBaseApp::instance().RunTool(Tool::SelectInstrument) && link.isConnected())) {
        // Without this the loop would show the same page and offer the connection again.
        PopPage();
        return false;
    }
    if (IsTotalStation(ProgramSettings::instance().instrumentType) && !link.isStationSetUp()) {
        // Staking opens the set-up instead of its page: the surveyor is told why.
        if (page == MenuPage::Staking)
            CPrompt(Text::SetupNeededTitle).ShowMessage(Text::SetupNeeded);
        // Replaces the page: Main, Staking becomes Main, SetupModes, so going back leads to Main.
        PopPage();
        PushPage(MenuPage::SetupModes);
        return false;
    }
    return true;
}

void CMenuApp::choose(const MenuItem& item)
{
    if (item.page) {
        PushPage(*item.page);
    } else if (item.mode) {
        ClearPageStack();
        InstrumentStrip::OnMeasureMode(*item.mode, CLoadStr(item.text));
    } else {
        startTool(item);
    }
}

void CMenuApp::startTool(const MenuItem& item)
{
    if (item.then == After::Clear)
        ClearPageStack();
    // Both flags are set before the tool runs, because the tool may itself call Resume or SetHold
    // and a later assignment would undo that.
    m_running = item.then != After::Release;
    m_hold = item.then == After::Hold;

    if (!CTYBaseApp::instance().RunTool(item.tool)) {
        // A tool that did not take the screen will never hand it back.
        m_running = true;
        m_hold = false;
    } else if (item.then == After::ClearOnSuccess) {
        ClearPageStack();
    }
}

void CMenuApp::leaveByFirstButton(const MenuPageSpec& spec)
{
    if (spec.buttons == MenuButtons::Back) // the OK key on a page that has no such button
        return;
    // Emptied first, so that pages shown by the tool stay stacked.
    ClearPageStack();
    if (spec.onMap != Tool::None)
        CTYBaseApp::instance().RunTool(spec.onMap);
}

void CMenuApp::leaveBySecondButton(const MenuPageSpec& spec)
{
    if (spec.page == MenuPage::Main)
        CTessalyApp::instance().ExitWithPrompt();
    else
        PopPage();
}
