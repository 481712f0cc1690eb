#pragma once

#include "services/MenuAppBase.h"

#include <QObject>

#include <vector>

struct MenuItem;
struct MenuPageSpec;

/// Runs the stack of menu pages: shows the top page, acts on the choice, and goes on until the stack is empty
/// or a tool has taken the screen. Every showing builds the page afresh from the state of the program.
class CMenuApp : public QObject, public MenuAppBase {
public:
    [[nodiscard]] static CMenuApp& instance() { return static_cast<CMenuApp&>(MenuAppBase::instance()); }

    /// Forgets what is stacked and runs the menu from the main page.
    void Start();
    /// Shows the top page again, unless the menu is held.
    void Resume();

    void PushPage(MenuPage page) { m_stack.push_back(page); }
    void PopPage();

    void showPage(MenuPage page) override;
    void postResume() override;
    void ClearPageStack() override { m_stack.clear(); }
    void SetHold(bool hold) override { m_hold = hold; }
    [[nodiscard]] bool GetHold() const override { return m_hold; }

private:
    void MenuDispatchPage(MenuPage page);
    /// Offers to connect an instrument and to set it up before `page`. False when the top page has been taken
    /// off for that.
    [[nodiscard]] bool CheckInstrumentReady(MenuPage page);
    void choose(const MenuItem& item);
    void startTool(const MenuItem& item);
    void leaveByFirstButton(const MenuPageSpec& spec);
    void leaveBySecondButton(const MenuPageSpec& spec);

    std::vector<MenuPage> m_stack;
    bool m_running = false; ///< false while a tool has the screen
    bool m_hold = false;
    bool m_inLoop = false;
};
