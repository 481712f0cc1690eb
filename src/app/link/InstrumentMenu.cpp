#include "app/link/InstrumentMenu.h"

#include "app/link/texts.h"
#include "instrument/ts/T2.h"

#include <QMenu>

namespace {

struct MenuLine {
    quint32 bit;
    int id;
    TextId text;
};

/// The line of bit 0x80 names the total station's current target instead.
constexpr quint32 kTargetBit = 0x80;
constexpr int kDismissId = 0;

// In the order the menu shows them; two bits may give the same line.
constexpr MenuLine kLines[] = {
    {.bit = 0x1, .id = 0x1, .text = Text::InstrumentMenuConnect},
    {.bit = 0x1000, .id = 0x1000, .text = Text::InstrumentMenuReconnect},
    {.bit = 0x100, .id = 0x100, .text = Text::InstrumentMenuTracking},
    {.bit = 0x200, .id = 0x200, .text = Text::InstrumentMenuTracking},
    {.bit = 0x400, .id = 0x2, .text = Text::InstrumentMenuDisconnect},
    {.bit = 0x800, .id = 0x4, .text = Text::InstrumentMenuDisconnect},
    {.bit = 0x2, .id = 0x2, .text = Text::InstrumentMenuDisconnect},
    {.bit = 0x4, .id = 0x4, .text = Text::InstrumentMenuDisconnect},
    {.bit = 0x8, .id = 0x8, .text = Text::InstrumentMenuSettings},
    {.bit = 0x10, .id = 0x10, .text = Text::InstrumentMenuLevel},
    {.bit = 0x20, .id = 0x20, .text = Text::InstrumentMenuSearch},
    {.bit = 0x40, .id = 0x40, .text = Text::InstrumentMenuJoystick},
    {.bit = kTargetBit, .id = kTargetBit, .text = Text::InstrumentMenuTarget},
};

QString lineText(const MenuLine& line)
{
    if (line.bit != kTargetBit)
        return CLoadStr(line.text);
    T2* driver = T2::find();
    const QString target = driver ? driver->GetCurrentTarget(TargetSide::Foresight).Name : QString();
    return target + CLoadStr(line.text);
}

} // namespace

void InstrumentMenu::BuildInstrumentMenu(quint32 mask, QMenu& menu)
{
    for (const MenuLine& line : kLines) {
        if (mask & line.bit)
            menu.addAction(lineText(line))->setData(line.id);
    }
    menu.addSeparator();
    menu.addAction(CLoadStr(Text::InstrumentMenuClose))->setData(kDismissId);
}
