/*
 * Lays a fixed grid of buttons over the map, where button n stands for item n of the current
 * group. A tap goes to the engine and then to the owner's callback, and the owner calls Refresh()
 * to show the result. The panel follows the map's size through an event filter, and its own resize
 * event then places the buttons again.
 */
#include "features/groupcodes/CGroupCodePanel.h"

#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/groupcodes/GroupCodeButtons.h"
#include "features/groupcodes/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/theme/CHiDpi.h"
#include "ui/theme/Theme.h"

#include <QEvent>

namespace {

constexpr int kMargin = 5;
constexpr int kWideMargin = 10;
constexpr int kWidestMargin = 15;
constexpr int kWideView = 1001;
constexpr int kWidestView = 1501;

} // namespace

CGroupCodePanel::CGroupCodePanel(QWidget& map, std::function<void()> chosen)
    : QWidget(&map), m_chosen(std::move(chosen))
{
    for (int index = 0; index < kButtons; ++index) {
        auto* button = new CBtn({}, {}, this);
        button->setCheckable(true);
        button->onTap([this, index] {
            // Looked up at each tap rather than kept, since there is no engine while no project is
            // open.
            if (CGroupCodeEngine* engine = CGroupCodeEngine::find())
                engine->SelectItem(index);
            m_chosen();
        });
        m_buttons[index] = button;
    }
    // The panel covers the map: the north arrow and the scale bar must not show between the buttons.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Theme::kPage);
    setPalette(page);
    map.installEventFilter(this);
    setGeometry(map.rect());
}

void CGroupCodePanel::Refresh(const CGroupCodeEngine& engine)
{
    for (int index = 0; index < kButtons; ++index) {
        showItem(*m_buttons[index], engine, index);
        // showItem() has to run first: whether it left the button enabled decides whether the
        // button is seen.
        m_buttons[index]->setVisible(m_buttons[index]->isEnabled());
    }
}

bool CGroupCodePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is only observed here and not consumed by the resize branch.
    return QWidget::eventFilter(watched, event);
}

void CGroupCodePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void CGroupCodePanel::arrange()
{
    const int margin = CHiDpi::ScaleX(width() >= kWidestView ? kWidestMargin
                                      : width() >= kWideView ? kWideMargin
                                                             : kMargin);
    // A square view counts as portrait.
    const bool landscape = width() > height();
    const int columns = landscape ? 3 : 2;
    const int rows = kButtons / columns;
    // There is one more gap than there are columns. For a 1200 by 700 view and a margin of 10
    // after scaling, the width is (1200 - 40) / 3 = 386 and the height (700 - 50) / 4 = 162;
    // button 4 then sits in row 1, column 1, at 406, 182.
    const int buttonWidth = (width() - (columns + 1) * margin) / columns;
    const int buttonHeight = (height() - (rows + 1) * margin) / rows;
    for (int index = 0; index < kButtons; ++index) {
        const int row = index / columns;
        const int column = index % columns;
        m_buttons[index]->setGeometry(margin + column * (buttonWidth + margin),
                                      margin + row * (buttonHeight + margin), buttonWidth, buttonHeight);
    }
}
