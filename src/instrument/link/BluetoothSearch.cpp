/*
 * Searches for Bluetooth devices in range and lets the user choose one for a link.
 * SearchBluetoothDevices() repeats scan and menu until the user picks a device or gives up, and a
 * picked device passes through a dialog before it is returned. The scan itself comes in as a
 * function, so the same loop can run with another source of devices. chooseBluetoothDevice() puts
 * the result into a setting.
 */
#include "instrument/link/BluetoothSearch.h"

#include "instrument/link/icons.h"
#include "instrument/link/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Strings.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/bluetooth/CBTDeviceDlg.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/menus/CMenu1Dlg.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>

namespace {

constexpr auto kInquiryTime = 5s;
constexpr qsizetype kMostDevices = 50;

QString addressDigits(const FoundBtDevice& device)
{
    // Pads to twelve upper-case digits, so 0x1A2B3C becomes 0000001A2B3C.
    return QString::asprintf("%012llX", device.address);
}

std::vector<FoundBtDevice> findDevices(CProgressWnd& progress, const BluetoothInquiry& inquire)
{
    progress.SetText(Text::BluetoothSearching);
    progress.Show();
    const auto found = inquire(progress);
    progress.Hide();
    // A failed scan is reported even after a cancel, but an empty result only without one, since
    // stopping early can easily leave the list empty. Either way the caller gets a list, so its
    // menu still opens and offers another search.
    if (!found || (found->empty() && !progress.Cancelled()))
        Prompt::message(Text::BluetoothSearchTitle,
                        found ? Text::BluetoothNoneFound : Text::BluetoothSearchFailed);
    return found.value_or(std::vector<FoundBtDevice>());
}

std::optional<CBTDevice> nameDevice(const FoundBtDevice& found)
{
    CBTDevice device;
    if (!Prompt::succeeded(device.Set(found.name, found.name, u"0x"_s + addressDigits(found)),
                           Text::BluetoothSearchTitle))
        return std::nullopt;
    CBTDeviceDlg dialog(CBTDeviceDlg::Mode::New, device, CBTDeviceCollection::find());
    return dialog.confirmed() ? std::optional(dialog.GetResult()) : std::nullopt;
}

} // namespace

std::optional<std::vector<FoundBtDevice>> InquireBluetoothDevices(const CProgressWnd& progress)
{
    if (QBluetoothLocalDevice::allDevices().isEmpty())
        return std::nullopt;
    QBluetoothDeviceDiscoveryAgent agent;
    agent.start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    // Ends on whichever comes first: the scan is done, the user cancels or the time is up. A scan
    // cut short is not a failure, so the devices found until then are still handed on.
    Clock::instance().waitUntil([&] { return !agent.isActive() || progress.Cancelled(); }, kInquiryTime);
    agent.stop();
    if (agent.error() != QBluetoothDeviceDiscoveryAgent::NoError)
        return std::nullopt;

    std::vector<FoundBtDevice> devices;
    // A device without a name gets a placeholder, so its menu entry does not start with a blank
    // line.
    for (const QBluetoothDeviceInfo& info : agent.discoveredDevices().mid(0, kMostDevices))
        devices.push_back({info.name().isEmpty() ? u"<Empty>"_s : info.name(), info.address().toUInt64()});
    return devices;
}

std::optional<CBTDevice> SearchBluetoothDevices(CProgressWnd* progress, const BluetoothInquiry& inquire)
{
    CProgressWnd ownProgress;
    while (true) {
        const std::vector<FoundBtDevice> found = findDevices(progress ? *progress : ownProgress, inquire);
        CMenu1Dlg chooser(Text::BluetoothSelectDevice);
        chooser.SetButtonLayout(ButtonLayout::OkCancel);
        // Picking a device is what the page is for; searching again is the lesser way out.
        chooser.SetOkButton(Text::BluetoothSearchAgain, Icon::BluetoothSearchAgain);
        chooser.okButton().setLook(CBtn::Look::Normal);
        for (const FoundBtDevice& device : found)
            chooser.AddItem(u"%1\n(%2)"_s.arg(device.name, addressDigits(device)));
        const DialogResult result = chooser.ShowMenu();
        // Ok means "search again" here, because that is what the OK button was made to say. Other
        // means that an entry was picked; its index fits found because the entries were added in
        // that order. Leaving the naming dialog unconfirmed returns nothing and does not search
        // again.
        if (result != DialogResult::Ok)
            return result == DialogResult::Other ? nameDevice(found.at(chooser.selection())) : std::nullopt;
    }
}

bool chooseBluetoothDevice(COMSetting& setting, CProgressWnd* progress)
{
    const auto device = SearchBluetoothDevices(progress);
    if (device)
        setting.SetFromDevice(&*device, CBTDeviceCollection::find());
    return device.has_value();
}
