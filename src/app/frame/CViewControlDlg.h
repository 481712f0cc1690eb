#pragma once

#include "platform/base/IconId.h"
#include "services/MapViewBase.h"
#include "ui/controls/CZVToolbar.h"

#include <map>

/// The row of buttons above the map. Its first button switches between the view tools and the view settings.
class CViewControlDlg : public CZVToolbar {
public:
    CViewControlDlg();

    /// Brings the buttons into step with the map, the mode and the instrument.
    void refresh();

    /// While a view tool is on, Escape ends it and the arrows move the map; the keys aimed at this strip go
    /// no further.
    bool PreTranslateMessage(QKeyEvent& key) override;

private:
    enum class Set { Both, Tools, Settings };

    CBtn* addButton(Set set, TextId name, IconId icon, std::function<void()> action);
    void addToolButton(MapTool tool, TextId name, IconId icon);
    void showHelpMenu();

    QHBoxLayout& m_row;
    std::multimap<Set, CBtn*> m_buttons;
    std::map<MapTool, CBtn*> m_tools;
    CBtn* m_expand;
    CBtn* m_observation;
    CBtn* m_dim;
    CBtn* m_control3D;
    CBtn* m_help;
    bool m_expanded = false;
};
