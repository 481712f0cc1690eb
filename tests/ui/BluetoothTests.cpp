/*
 * Exercises the list of Bluetooth devices, the two dialogs that work on it and the settings file
 * that keeps it. The fixture attaches one collection to one settings object, so a change made in a
 * dialog can be read back from the collection, from the file or by loading that file again. Dialog
 * tests open a list dialog over the collection and work it by captions; the others call the
 * collection and the checks of CBTDevice directly. Devices go into the collection before a dialog
 * is opened on it.
 */
#include "UiTest.h"
#include "platform/base/Files.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/bluetooth/CBTDeviceDlg.h"
#include "ui/bluetooth/CBTDeviceListDlg.h"

namespace {

// Devices made without an address share the default one, so a test that tells devices apart by
// address has to pass its own.
CBTDevice device(const QString& userName, const QString& address = "0x0011223344AA")
{
    CBTDevice made;
    EXPECT_TRUE(succeeded(made.Set(userName, "TS-4711", address)));
    return made;
}

struct Bluetooth : UiTest {
    // The body runs after both members are built, so the list handed to the settings exists
    // already.
    Bluetooth() { settings.attach(SettingsSection::BTDevices, list); }

    /// Finds one device and lets the user name it, as the instrument link does.
    CBTDeviceListDlg::Search search()
    {
        // The closure holds the fixture's `this` and so must not outlive the test. A naming dialog
        // that is not confirmed gives no device at all, rather than an unnamed one.
        return [this](CProgressWnd&) {
            CBTDeviceDlg naming(CBTDeviceDlg::Mode::New, device({}), &list);
            return naming.confirmed() ? std::optional(naming.GetResult()) : std::nullopt;
        };
    }

    /// In the device dialog: `value` typed into `field` and OK refused with a message that holds `refusal`.
    void expectRefused(const QString& field, const QString& value, const QString& refusal)
    {
        ui.type(field, value);
        ui.tap("OK");
        ui.answer(refusal);
    }

    CSettingsXML settings;
    CBTDeviceCollection list;
};

using ScreenBluetooth = Bluetooth;

TEST_F(Bluetooth, AddedDeviceIsMaskedProtectedAndThereAfterARestart)
{
    // Start index 5 lies outside a list of one, so nothing is selected and Edit stays disabled.
    list.Add(device("Rover"));
    CBTDeviceListDlg dialog(list, 5, search());
    ui.open(dialog);
    EXPECT_FALSE(ui.isEnabled("Edit"));
    ui.tap("Add");
    // ROVER differs from the stored Rover in case only: names are compared without regard to case.
    expectRefused("Name", "ROVER", "has this name already");
    ui.type("Name", "Robot");
    expectRefused("PIN", "12#4", "PIN cannot contain");
    ui.type("PIN", "1234");
    EXPECT_FALSE(ui.shows("1234"));
    ui.tap("OK");
    EXPECT_FALSE(ui.shows("1234"));
    ui.tap("Close");

    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(dialog.GetSelectedIndex(), 1);
    // Closing the dialog has written the file by now. A PIN stored in clear would stand between
    // its tags as >1234<.
    EXPECT_FALSE(readFile(CSettingsXML::defaultPath())->contains(">1234<"));
    // Only the collection in memory loses the device here. The load must bring the count from 1
    // back to 2 and turn the stored PIN back into 1234.
    list.RemoveAt(1);
    ASSERT_TRUE(succeeded(settings.Load()));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1)->GetPIN(), "1234");
}

TEST_F(Bluetooth, DeletingMovesTheSelectionAndAnEmptyListIsNotWritten)
{
    list.Add(device("A"));
    list.Add(device("B"));
    // B is selected at first. Deleting it leaves A selected, and deleting A leaves index 0
    // although no device has that index any more.
    CBTDeviceListDlg dialog(list, 1, {});
    ui.open(dialog);
    ui.tap("Delete");
    EXPECT_EQ(list.GetAt(dialog.GetSelectedIndex())->GetUserName(), "A");
    ui.tap("Delete");
    ui.tap("Close");
    EXPECT_EQ(dialog.GetSelectedIndex(), 0);
    EXPECT_FALSE(readFile(CSettingsXML::defaultPath())->contains("BTDevices"));
}

TEST_F(Bluetooth, EditingKeepsTheAddressAndTakesAnotherDevicesNameButNoEmptyOne)
{
    list.Add(device("A"));
    // B gets an address of its own so that the last check can tell it from A's.
    list.Add(device("B", "0x0011223344BB"));
    CBTDeviceListDlg dialog(list, 0, {});
    ui.open(dialog);
    ui.tap("B");
    ui.tap("Edit");
    expectRefused("Name", "", "Enter a name for the device.");
    // This clashes with device A but for its case. Adding a device refuses such a name, editing
    // accepts it.
    ui.type("Name", "a");
    ui.type("PIN", "99");
    ui.tap("OK");
    ui.tap("Close");

    EXPECT_EQ(dialog.GetSelectedIndex(), 1);
    const CBTDevice& edited = *list.GetAt(1);
    EXPECT_EQ(edited.GetUserName(), "a");
    EXPECT_EQ(edited.GetPIN(), "99");
    EXPECT_EQ(edited.GetName(), "TS-4711");
    EXPECT_EQ(edited.GetAddress(), "0x0011223344BB");
}

TEST_F(Bluetooth, LoadingReadsClearPinsAndDropsInvalidEntries)
{
    const auto entry = [](const QString& inside) {
        return "<BTDevice><Name>GS</Name>" + inside + "</BTDevice>";
    };
    const QString address = "<Address>0x01</Address>";
    const QString longestPin(25, '7');
    // Of the four entries only the first survives. The second has no address, the third has a PIN
    // of 26 characters where 25 are allowed, and the fourth has a Param that holds a forbidden &
    // once the XML is read.
    const QString file = "<VSettings><BTDevices>" + entry(address + "<PIN>" + longestPin + "</PIN>") +
                         entry({}) + entry(address + "<PIN>7" + longestPin + "</PIN>") +
                         entry(address + "<Param>a&amp;b</Param>") + "</BTDevices></VSettings>";
    ASSERT_TRUE(succeeded(replaceFile(CSettingsXML::defaultPath(), file.toUtf8())));
    ASSERT_TRUE(succeeded(settings.Load()));

    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetUserName(), "GS");
    EXPECT_EQ(list.GetAt(0)->GetPIN(), longestPin);
}

TEST_F(Bluetooth, FindPrefersTheUserNameAndFallsBackToTheLastAddress)
{
    for (const CBTDevice& each : {device("A", "0xAB"), device("B", "0xAB"), device("C", "0xCD")})
        list.Add(each);
    // A and B share the address and the name decides for A. C has another address, so the second
    // call falls back to B, the last one at 0xAB. The third finds nothing, because a name without
    // its address is not enough.
    EXPECT_EQ(list.FindDevice("0xab", "a"), list.GetAt(0));
    EXPECT_EQ(list.FindDevice("0xAB", "C"), list.GetAt(1));
    EXPECT_EQ(list.FindDevice("0xEF", "A"), nullptr);
}

TEST_F(Bluetooth, ChecksRefuseForbiddenCharactersLongTextsAndTakenNamesInTheirOrder)
{
    const QString forbidden = u"~#%&*{}\\/:<>?|\""_s;
    for (const QChar character : forbidden) {
        SCOPED_TRACE(QString(character).toStdString());
        EXPECT_THAT(CBTDevice::ValidateParam(u"a"_s + character).message().toStdString(),
                    testing::EndsWith(forbidden.toStdString()));
        EXPECT_FALSE(CBTDevice::ValidatePIN(character));
        EXPECT_FALSE(CBTDevice::ValidateAddress(character));
    }
    // Guards the literal above, whose escapes are easily miscounted when it is edited.
    EXPECT_EQ(forbidden.size(), 15);

    // A row without a refusal expects Set to succeed; it tries the longest texts allowed, 25, 25
    // and 50 characters. The first row also has an address one too long, yet the name is what gets
    // reported, so the name is checked first.
    const struct {
        QString userName, name, address, pin, param, refusal;
    } cases[] = {
        {"", "", QString(26, 'A'), "", "", "name"},
        {"", "GS", "", "", "", "address"},
        {"", "GS", QString(25, 'A'), QString(25, '7'), QString(50, 'p'), ""},
        {"", "GS", QString(26, 'A'), "", "", "at most 25"},
        {"", "GS", "0x01", QString(26, '7'), "", "PIN can have at most 25"},
        {"", "GS", "0x01", "", QString(51, 'p'), "at most 50"},
    };
    for (const auto& [userName, name, address, pin, param, refusal] : cases) {
        SCOPED_TRACE(refusal.toStdString());
        // Set takes all values or none: after a refusal the device must still be called Kept.
        CBTDevice changed = device("Kept");
        const Status set = changed.Set(userName, name, address, pin, param);
        EXPECT_THAT(set.message().toStdString(), testing::HasSubstr(refusal.toStdString()));
        EXPECT_EQ(changed.GetUserName(), refusal.isEmpty() ? name : u"Kept"_s);
    }

    list.Add(device("ABC"));
    // Taken names are looked for only when a list is passed; without one the same text is valid.
    EXPECT_EQ(CBTDevice::ValidateName("abc", &list).message(), "Another device has this name already.");
    EXPECT_TRUE(CBTDevice::ValidateName("abc"));
}

TEST_F(ScreenBluetooth, Devices)
{
    list.Add(device("Robot"));
    CBTDeviceListDlg dialog(list, 0, search());
    ui.open(dialog);
    ui.checkScreen("list");
    ui.tap("Edit");
    ui.checkScreen("edit");
    // The edit page and the list page are both open here and must end before the local dialog is
    // destroyed.
    ui.closeAll();
}

} // namespace
