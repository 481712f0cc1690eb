/*
 * Lays out a chooser's buttons and moves the focus among them. The grid is counted in reading
 * order by position, and buttonAt maps a position to a button, so neighbour and handleKey work the
 * same for either filling order. arrange settles the number of columns that all of them rely on;
 * it runs when the panel is shown or resized, so buttons added or reordered in between are placed
 * at the next such event.
 */
#include "ui/menus/CMenu2Dlg.h"

#include "services/ProgramSettings.h"
#include "ui/controls/CBtn.h"
#include "ui/theme/Theme.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {

// In design units.
constexpr int kLandscapeRowHeight = 35;
constexpr int kPortraitRowHeight = 40;
constexpr int kLargeFontExtra = 10;
constexpr int kIconExtent = 16;

/// A single column of a wide screen stands in the middle; on a tall one it takes the whole width, which is
/// all that a long caption has there.
constexpr double kSingleColumnShareLandscape = 0.75;

bool usesLargeFont()
{
    const ProgramSettings* settings = ProgramSettings::find();
    return settings && settings->largeFont;
}

} // namespace

CMenu2Dlg::CMenu2Dlg(QWidget* parent) : QScrollArea(parent)
{
    setWidget(new QWidget);
    // QScrollArea::setWidget switches the background filling on, so it can only be turned off
    // afterwards.
    widget()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
}

CBtn* CMenu2Dlg::addButton(const Caption& text, IconId icon)
{
    auto* button = new CBtn(text, icon, widget());
    button->SetAlign(CBtn::Align::Left);
    button->setIconExtent(kIconExtent);
    button->setFont(Theme::font(usesLargeFont() ? Theme::FontRole::Title : Theme::FontRole::Large));
    m_buttons << button;
    return button;
}

void CMenu2Dlg::setColumnOrder(bool leftColumnFirst)
{
    m_leftColumnFirst = leftColumnFirst;
}

int CMenu2Dlg::rowPitch() const
{
    const int height = Theme::isLandscape(*this) ? kLandscapeRowHeight : kPortraitRowHeight;
    return CHiDpi::ScaleY(height + (usesLargeFont() ? kLargeFontExtra : 0)) + 1;
}

CBtn* CMenu2Dlg::buttonAt(int position) const
{
    if (m_columns == 1 || !m_leftColumnFirst)
        return m_buttons[position];
    // An odd button goes to the left column. With five buttons leftCount is 3, and positions 0 to
    // 4 show buttons 0, 3, 1, 4 and 2.
    const qsizetype leftCount = (m_buttons.size() + 1) / 2;
    return m_buttons[position / 2 + (position % 2) * leftCount];
}

void CMenu2Dlg::arrange()
{
    const int count = static_cast<int>(m_buttons.size());
    const int pitch = rowPitch();
    const int gap = Theme::gap();
    // The last row needs no gap below it. With a pitch of 41 and a gap of 3, five rows take 202
    // pixels, so in a height of 200 five buttons go into two columns of three rows, 120 high.
    const auto heightOf = [&](int rows) { return rows * pitch - gap; };
    m_columns = heightOf(count) <= height() ? 1 : 2;
    const int blockHeight = heightOf((count + m_columns - 1) / m_columns);

    const bool scrolls = blockHeight > height();
    const int room = width() - (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
    // The inner widget is at least as tall as the panel, which gives a short block the space to be
    // centred in.
    widget()->resize(room, qMax(blockHeight, height()));

    const double share = Theme::isLandscape(*this) ? kSingleColumnShareLandscape : 1.0;
    const int buttonWidth = m_columns == 1 ? static_cast<int>(room * share) : (room - gap) / 2;
    const QPoint origin(m_columns == 1 ? (room - buttonWidth) / 2 : 0,
                        (widget()->height() - blockHeight) / 2);
    for (int position = 0; position < count; ++position) {
        const QPoint offset((position % m_columns) * (buttonWidth + gap), (position / m_columns) * pitch);
        buttonAt(position)->setGeometry({origin + offset, QSize(buttonWidth, pitch - gap)});
    }
}

int CMenu2Dlg::neighbour(int position, int arrowKey) const
{
    const int count = static_cast<int>(m_buttons.size());
    // Counts the places of the full grid, with an empty one at the end of an incomplete last row.
    const int cells = (count + m_columns - 1) / m_columns * m_columns;
    const int rowStart = position - position % m_columns;
    switch (arrowKey) {
    // May give a position past the last button, which handleKey takes as leaving the panel.
    case Qt::Key_Down: return position + m_columns;
    case Qt::Key_Up: {
        // Up wraps from the top row to the bottom. With five buttons in two columns there are 6
        // cells: position 0 goes to 4, while 1 would go to the empty 5 and is moved up a row to 3.
        const int above = (position + cells - m_columns) % cells;
        return above < count ? above : above - m_columns;
    }
    default: // with two columns at most, left and right both lead to the other one
        // The limit keeps a lone button in the last row where it is. In a single column the result
        // is the position itself.
        return qMin(rowStart + (position + 1) % m_columns, count - 1);
    }
}

bool CMenu2Dlg::handleKey(const QKeyEvent& key, QWidget& below)
{
    const int count = static_cast<int>(m_buttons.size());
    int position = 0;
    while (position < count && buttonAt(position) != window()->focusWidget())
        ++position;
    // None of the buttons has the focus, so the key is left to the caller.
    if (position == count)
        return false;

    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: buttonAt(position)->trigger(); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: break;
    default: return false;
    }

    // The button that the search starts from is enabled, so a search that wraps comes to an end.
    do {
        position = neighbour(position, key.key());
    } while (position < count && !buttonAt(position)->isEnabled());
    if (position < count) {
        buttonAt(position)->setFocus();
        ensureWidgetVisible(buttonAt(position), 0, Theme::gap());
    } else {
        below.setFocus();
    }
    return true;
}

void CMenu2Dlg::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    arrange();
}

void CMenu2Dlg::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    arrange();
}
