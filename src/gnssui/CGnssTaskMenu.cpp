#include "gnssui/CGnssTaskMenu.h"

#include "gnss/G2.h"
#include "gnssui/icons.h"
#include "gnssui/info/CGPSDlgDatumInfo.h"
#include "gnssui/info/CGPSDlgInfo.h"
#include "gnssui/link/CGPSDlgLinkInfo.h"
#include "gnssui/satellites/CGPSDlgSkyPlot.h"
#include "gnssui/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/menus/CMenu1Dlg.h"

namespace {

enum class Task { Position, Receiver, Satellites, Link, OutputRate };

struct TaskEntry {
    TextId text;
    IconId icon;
    Task task;
};

constexpr TaskEntry kTasks[] = {
    {.text = Text::GnssTaskPosition, .icon = Icon::GnssPosition, .task = Task::Position},
    {.text = Text::GnssTaskReceiver, .icon = Icon::GnssReceiverInfo, .task = Task::Receiver},
    {.text = Text::GnssTaskSatellites, .icon = Icon::SkyPlot, .task = Task::Satellites},
    {.text = Text::GnssTaskLink, .icon = Icon::GnssLink, .task = Task::Link},
    {.text = Text::GnssTaskOutputRate, .icon = Icon::GnssRate, .task = Task::OutputRate},
};

struct RateEntry {
    TextId text;
    int code;
};

constexpr RateEntry kRates[] = {
    {.text = Text::GnssRate1Hz, .code = 1},
    {.text = Text::GnssRate2Hz, .code = 2},
    {.text = Text::GnssRate5Hz, .code = 4},
};

void chooseOutputRate(G2Base& driver)
{
    CMenu1Dlg menu(Text::GnssTaskOutputRate);
    for (const RateEntry& rate : kRates)
        menu.AddItem(rate.text, rate.code, Icon::GnssRate);
    if (const auto code = menu.choose(); code && !driver.SetOutputMode(*code))
        Prompt::message(Caption(Text::GnssTaskOutputRate), Text::GnssRateRefused);
}

void run(Task task)
{
    G2& manager = G2::instance();
    G2Base* driver = manager.driver();
    switch (task) {
    case Task::Position: CGPSDlgDatumInfo().DoModal(); break;
    case Task::Receiver: CGPSDlgInfo().DoModal(); break;
    case Task::Satellites: CGPSDlgSkyPlot().DoModal(); break;
    case Task::Link: CGPSDlgLinkInfo(manager.connectedSettings().correctionMode).DoModal(); break;
    case Task::OutputRate:
        if (driver)
            chooseOutputRate(*driver);
        break;
    }
}

} // namespace

void CGnssTaskMenu::show()
{
    const bool connected = G2::find() && G2::instance().isConnected();
    CMenu1Dlg menu(Text::GnssTaskMenuTitle);
    for (const TaskEntry& entry : kTasks)
        menu.AddItem(entry.text, int(entry.task), entry.icon, false,
                     connected || entry.task == Task::Position);
    if (const auto chosen = menu.choose())
        run(Task(*chosen));
}
