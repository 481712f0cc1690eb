/*
 * Builds the title bar from one table of buttons and reports taps through a single signal that
 * carries the button's code. The receiver of that signal decides what a tap does. A new title,
 * another set of icons or another width each end in fitTitle, since each can change whether the
 * title fits.
 */
#include "ui/dialogs/CZVHeader.h"

#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/icons.h"
#include "ui/dialogs/texts.h"
#include "ui/icons.h"
#include "ui/texts.h"

#include <QHBoxLayout>

namespace {

struct HeaderButton {
    HeaderIcon code;
    TextId name;
    IconId icon;
};

// The row is filled in this order. The battery shows the empty outline until SetBatteryState is
// called.
constexpr HeaderButton kButtons[] = {
    {HeaderIcon::Battery, Text::HeaderBattery, Icon::HeaderBatteryEmpty},
    {HeaderIcon::Keypad, Text::HeaderKeypad, Icon::Keypad},
    {HeaderIcon::Calculator, Text::HeaderCalculator, Icon::Calculator},
    {HeaderIcon::Help, Text::Help, Icon::Help},
};

IconId batteryIcon(BatteryLevel level)
{
    switch (level) {
    case BatteryLevel::High: return Icon::HeaderBatteryHigh;
    case BatteryLevel::Low: return Icon::HeaderBatteryLow;
    case BatteryLevel::Charging: return Icon::HeaderBatteryCharging;
    default: return Icon::HeaderBatteryEmpty;
    }
}

/// An empty outline stands both for "critical" and for "not known": the colour tells them apart.
QColor batteryColour(BatteryLevel level)
{
    constexpr QColor kAlarm{0xff, 0x7a, 0x6e};
    if (level == BatteryLevel::Critical)
        return kAlarm;
    // High, Low and Charging have icons of their own; whatever else remains shares the outline and
    // is drawn as disabled.
    return batteryIcon(level) == Icon::HeaderBatteryEmpty ? Theme::kDisabled : Theme::kSurface;
}

} // namespace

CZVHeader::CZVHeader(QWidget* parent) : QFrame(parent), m_title(new CStaticEx({}, Theme::FontRole::Title))
{
    setFixedHeight(Theme::touchSize());
    m_title->SetTextColor(Theme::kSurface);
    m_title->setElided();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2 * Theme::gap(), 0, Theme::gap(), 0);
    row->setSpacing(0);
    row->addWidget(m_title, 1);
    for (const HeaderButton& entry : kButtons) {
        CBtn* button = CBtn::iconOnly(entry.name, entry.icon);
        button->setLook(CBtn::Look::Header);
        button->setCommitsField(false);
        button->setFixedSize(Theme::touchSize(), Theme::touchSize());
        button->onTap([this, code = entry.code] { emit iconTapped(code); });
        row->addWidget(button);
        m_buttons.insert(entry.code, button);
    }
}

void CZVHeader::setTitle(const QString& title)
{
    m_title->setText(title);
    fitTitle();
}

void CZVHeader::setIcons(HeaderIconFlags icons)
{
    for (const HeaderButton& entry : kButtons)
        m_buttons[entry.code]->setVisible(icons.testFlag(entry.code));
    fitTitle();
}

void CZVHeader::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitTitle();
}

// Starts from the large font each time, so the title grows back once there is room. With a gap of
// 8, a bar 400 wide and two 48-wide buttons showing, room is 400 - 16 - 8 - 96 = 280.
void CZVHeader::fitTitle()
{
    const QMargins margins = layout()->contentsMargins();
    int room = width() - margins.left() - margins.right();
    // Asks isHidden, not isVisible: until the dialog is on screen no button counts as visible, and
    // their widths would be left out.
    for (const CBtn* button : std::as_const(m_buttons))
        room -= button->isHidden() ? 0 : button->width();
    QFont font = Theme::font(Theme::FontRole::Title);
    if (QFontMetrics(font).horizontalAdvance(m_title->text()) > room) {
        font = Theme::font(Theme::FontRole::Normal);
        font.setBold(true);
    }
    m_title->setFont(font);
}

void CZVHeader::SetBatteryState(BatteryLevel level)
{
    m_buttons[HeaderIcon::Battery]->SetIcon(batteryIcon(level));
    m_buttons[HeaderIcon::Battery]->SetColor(batteryColour(level));
}
