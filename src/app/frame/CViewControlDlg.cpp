/*
 * Fills one row with two sets of buttons, view tools and view settings, plus two buttons that
 * belong to both. m_expanded decides which set is visible. Every button is made by addButton(), so
 * each tap runs its action and then refresh(), which reads the state back from the map, the main
 * frame and the settings instead of keeping copies. Keys arrive through PreTranslateMessage(),
 * which hands them to stepMap() while a tool other than Select is on.
 */
#include "app/frame/CViewControlDlg.h"

#include "app/frame/CMainFrame.h"
#include "app/frame/icons.h"
#include "app/frame/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/HelpPages.h"
#include "ui/icons.h"
#include "ui/menus/CMenuPopup.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>

namespace {

struct HelpTopic {
    TextId name;
    QString page;
};

/// The help pages that exist for what is on the screen.
std::vector<HelpTopic> helpTopics()
{
    const CMainFrame& frame = CMainFrame::instance();
    std::vector<HelpTopic> topics{{Text::ViewHelpOnControls, u"display_toolbar.htm"_s}};
    if (frame.isInstrumentStripShown()) {
        const bool gnss = IsGnss(ProgramSettings::instance().instrumentType);
        topics.push_back(
            {Text::ViewHelpOnInstrument, gnss ? u"GPS_Toolbar.htm"_s : u"Robotic_Instrument_Toolbar.htm"_s});
    }
    topics.push_back({Text::ViewHelpOnTool, QString::fromLatin1(modeRule(frame.GetToolbarMode()).help)});
    // Topics whose page is not found are dropped, so the list can come back empty; refresh() then
    // disables the help button.
    std::erase_if(topics, [](const HelpTopic& topic) { return findHelpPage(topic.page).isEmpty(); });
    return topics;
}

MapViewBase& map()
{
    return MapViewBase::instance();
}

void toggle3DControl()
{
    CMainFrame& frame = CMainFrame::instance();
    if (frame.GetToolbarMode() == ToolbarMode::Control3D)
        frame.CloseStrip(ToolbarMode::Control3D);
    else
        frame.OpenStrip(ToolbarMode::Control3D);
}

/// The arrows move the view, so the drawing goes the other way. False for any other key.
bool stepMap(int key)
{
    // Each comparison counts as 0 or 1: Left gives dx = 1, Right dx = -1, Down dy = 1 and Up dy =
    // -1.
    const int dx = (key == Qt::Key_Left) - (key == Qt::Key_Right);
    const int dy = (key == Qt::Key_Down) - (key == Qt::Key_Up);
    if (dx == 0 && dy == 0)
        return false;
    // The arrows do nothing while a zoom window is being chosen, but they count as handled and go
    // no further.
    if (map().tool() == MapTool::ZoomWindow)
        return true;
    // With the zoom tool, Up has dy = -1 and so calls ZoomStep(1). Left and Right have dy = 0,
    // fail the second test and pan instead.
    if (map().tool() == MapTool::Orbit)
        map().OrbitBySteps(dx, dy);
    else if (map().tool() == MapTool::Zoom && dy != 0)
        map().ZoomStep(-dy);
    else
        map().PanBySteps(dx, dy);
    return true;
}

} // namespace

CViewControlDlg::CViewControlDlg() : m_row(addRow())
{
    CTYBaseApp& app = CTYBaseApp::instance();
    m_expand =
        addButton(Set::Both, Text::ViewMoreButtons, Icon::ViewExpand, [this] { m_expanded = !m_expanded; });
    addButton(Set::Both, Text::TopoMenuButton, Icon::TopoMenuButton, [&app] { app.RunTool(Tool::MainMenu); });

    m_observation = addButton(Set::Tools, Text::ViewObservations, Icon::ViewObservations, [] {
        CMainFrame::instance().ShowObservationToolbar(!ProgramSettings::instance().observationState);
    });
    addButton(Set::Tools, Text::ViewAllPoints, Icon::ViewAllPoints, [] { map().ZoomExtents(); });
    addToolButton(MapTool::Zoom, Text::ViewZoomTool, Icon::ViewZoomTool);
    addToolButton(MapTool::ZoomWindow, Text::ViewZoomWindowTool, Icon::ViewZoomWindowTool);
    addToolButton(MapTool::Pan, Text::ViewPanTool, Icon::ViewPanTool);

    addButton(Set::Settings, Text::ViewPrevious, Icon::ViewPrevious, [] { map().restorePreviousView(); });
    m_dim = addButton(Set::Settings, Text::ViewDimDrawing, Icon::ViewDimDrawing,
                      [] { CMainFrame::instance().SetViewMode(map().isDrawingDimmed()); });
    m_control3D = addButton(Set::Settings, Text::View3DControls, Icon::View3DControls, toggle3DControl);
    addButton(Set::Settings, Text::ViewDisplayOptions, Icon::ViewDisplayOptions, [&app] {
        app.RunTool(Tool::DisplaySettings);
    })->setEnabled(app.HasTool(Tool::DisplaySettings));
    m_help = addButton(Set::Settings, Text::ViewHelpMenu, Icon::Help, [this] { showHelpMenu(); });

    // Escape changes the tool without a tap on any button here, so the check marks must follow the
    // map's own signal too.
    connect(&map(), &MapViewBase::toolChanged, this, &CViewControlDlg::refresh);
}

void CViewControlDlg::refresh()
{
    // The last comparison is between two truth values. With m_expanded false, a Tools button gives
    // false == false and shows, while a Settings button gives true == false and hides.
    for (const auto& [set, button] : m_buttons)
        button->setVisible(set == Set::Both || (set == Set::Settings) == m_expanded);
    m_expand->SetIcon(m_expanded ? Icon::ViewCollapse : Icon::ViewExpand);
    for (const auto& [tool, button] : m_tools)
        button->SetCheck(tool == map().tool());
    m_dim->SetCheck(map().isDrawingDimmed());

    const CMainFrame& frame = CMainFrame::instance();
    const ProgramSettings& settings = ProgramSettings::instance();
    m_observation->setEnabled(IsInstrument(settings.instrumentType));
    m_observation->SetCheck(frame.isObservationShown());
    m_control3D->setEnabled(frame.hasStrip(ToolbarMode::Control3D));
    m_control3D->SetCheck(frame.GetToolbarMode() == ToolbarMode::Control3D);
    // The help button is in the Settings set, so the page lookup is skipped while that set is
    // hidden.
    if (m_expanded)
        m_help->setEnabled(!helpTopics().empty());
}

bool CViewControlDlg::PreTranslateMessage(QKeyEvent& key)
{
    // Select is the resting state: no view tool is on, so even Escape and the arrows are left to
    // others.
    if (map().tool() == MapTool::Select)
        return false;
    if (key.key() == Qt::Key_Escape) {
        map().setTool(MapTool::Select);
        return true;
    }
    // Any other key still reaches the strip it was aimed at, so Enter takes the chooser's point while the
    // map is panned; only those aimed at these buttons go no further.
    return stepMap(key.key()) || isAncestorOf(QApplication::focusWidget());
}

CBtn* CViewControlDlg::addButton(Set set, TextId name, IconId icon, std::function<void()> action)
{
    // The action runs first, so that refresh() sees its result; actions need not update any button
    // themselves.
    CBtn* button = CBtn::iconOnly(name, icon)->onTap([this, action = std::move(action)] {
        action();
        refresh();
    });
    button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    m_row.addWidget(button);
    m_buttons.emplace(set, button);
    return button;
}

void CViewControlDlg::addToolButton(MapTool tool, TextId name, IconId icon)
{
    // Tapping the tool that is already on goes back to Select. The entry in m_tools lets refresh()
    // check the button of the current tool.
    m_tools[tool] = addButton(Set::Tools, name, icon,
                              [tool] { map().setTool(map().tool() == tool ? MapTool::Select : tool); });
}

void CViewControlDlg::showHelpMenu()
{
    const std::vector<HelpTopic> topics = helpTopics();
    CMenuPopup menu;
    for (const HelpTopic& topic : topics)
        menu.addLine(topic.name);
    menu.addLine(Text::ViewHelpCancel);
    const int chosen = menu.showAt(*m_help);
    if (chosen != CMenuPopup::kDismissed && chosen < std::ssize(topics))
        openHelpPage(topics[chosen].page);
}
