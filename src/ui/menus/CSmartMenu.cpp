/*
 * Asks the user to pick one entry, either from a panel of buttons or from a grid. setLines() or
 * grid() fills it first, then choose() runs the dialog and returns m_choice. Button taps, double
 * taps in the grid and OK all end in accept(), which records the number and closes.
 */
#include "ui/menus/CSmartMenu.h"

#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/menus/CMenu2Dlg.h"

#include <QKeyEvent>

namespace {

void playClick()
{
    if (auto* app = CTYBaseApp::find())
        app->PlayAppSound(AppSound::Click);
}

} // namespace

CSmartMenu::CSmartMenu(const Caption& title, const QString& helpPage) : CZVDialog(title, helpPage)
{
    setHeaderIcon(HeaderIcon::Keypad, false);
}

void CSmartMenu::setLines(const QStringList& lines, const QList<IconId>& icons)
{
    delete m_panel;
    m_panel = addContent<CMenu2Dlg>();
    m_panel->setColumnOrder(true);
    for (int line = 0; line < lines.size(); ++line)
        m_panel->addButton(lines[line], icons.value(line))->onTap([this, line] { accept(line); });
}

CGridCtrl& CSmartMenu::grid()
{
    if (!m_grid) {
        m_grid = addContent<CGridCtrl>();
        connect(m_grid, &CGridCtrl::cellTapped, this, playClick);
        connect(m_grid, &CGridCtrl::cellDoubleTapped, this, &CSmartMenu::accept);
    }
    return *m_grid;
}

std::optional<int> CSmartMenu::choose()
{
    // Without the reset, cancelling a second run would return the choice of the first.
    m_choice.reset();
    DoModal();
    return m_choice;
}

QString CSmartMenu::chosenText() const
{
    return m_panel && m_choice ? m_panel->buttons()[*m_choice]->text() : QString();
}

void CSmartMenu::OnOK()
{
    // indexOf() gives -1 when the focus is on no button; accept() then closes with no choice made.
    if (m_panel)
        accept(static_cast<int>(m_panel->buttons().indexOf(focusWidget())));
    else
        accept(m_grid ? m_grid->selectedRow() : CGridCtrl::kNoRow);
}

void CSmartMenu::accept(int choice)
{
    if (choice >= 0)
        m_choice = choice;
    CZVDialog::OnOK();
}

bool CSmartMenu::PreTranslateMessage(QKeyEvent& key)
{
    if (m_panel && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) {
        // Buttons count from 0, so key 3 focuses the fourth; a digit past the last button is still
        // consumed.
        if (CBtn* button = m_panel->buttons().value(key.key() - Qt::Key_0)) {
            button->setFocus();
            m_panel->ensureWidgetVisible(button);
        }
        playClick();
        return true;
    }
    return (m_panel && m_panel->handleKey(key, okButton())) || CZVDialog::PreTranslateMessage(key);
}
