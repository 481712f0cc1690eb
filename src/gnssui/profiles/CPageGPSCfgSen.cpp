/*
 * Lets the user choose a receiver and the serial or Bluetooth link to it, then connect. Nearly all
 * choices pass through change(), which drops the link, writes to the current profile and calls
 * Refresh() to rebuild the controls from it, so the profile holds the state and the controls
 * mirror it. OnOK() connects or disconnects depending on whether the receiver is active. Both ways
 * out, a successful connection and Close, run through OnCancel(), which validates and saves.
 */
#include "gnssui/profiles/CPageGPSCfgSen.h"
#include "platform/base/Strings.h"

#include "gnss/profiles/G2ModelTable.h"
#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "instrument/link/BluetoothSearch.h"
#include "instrument/link/PortTable.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/bluetooth/CBTDeviceListDlg.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"
#include "ui/texts.h"
#include "ui/theme/Theme.h"

namespace {

using namespace GnssProfilePages;

// A marker used only as list data. choosePort() replaces it with a real port number, so it is not
// stored in the profile.
constexpr int kCustomPort = -2;
/// The number a custom port gets until the user types one.
constexpr int kFirstCustomPort = 66;

structProfileG2& profile()
{
    return config().current;
}

void fill(CComboEx* combo, const std::vector<G2Choice>& entries)
{
    combo->clear();
    for (const G2Choice& entry : entries)
        combo->AddItem(entry.text, entry.value);
}

} // namespace

// Creates the rows and wires the handlers; the lists stay empty until OnInitDialog() calls
// Refresh().
CPageGPSCfgSen::CPageGPSCfgSen() : CZVDialog(Text::ModelAndCommunication, "gps_model_and_communication.htm")
{
    m_status = form().addReadout(Text::ReceiverState);
    m_make = form().addRow(Text::ReceiverMake, new CComboEx);
    m_model = form().addRow(Text::ReceiverModel, new CComboEx);
    m_receiverPort = form().addRow(Text::ReceiverPort, new CComboEx);
    m_port = form().addRow(Text::ControllerPort, new CComboEx);
    m_customPort = new CEditEx(EditKind::Digits);
    form().addTrailer(m_port, m_customPort);
    m_baud = form().addRow(Text::BaudRate, new CComboEx);
    m_parity = form().addRow(Text::Parity, new CComboEx);
    m_dataBits = form().addRow(Text::DataBits, new CComboEx);
    m_stopBits = form().addRow(Text::StopBits, new CComboEx);
    m_bluetooth = form().addRow(Text::BluetoothDevice, new CComboEx);
    m_bluetoothList = CBtn::iconOnly(Text::BluetoothDevices, Icon::BluetoothDevices);
    form().addTrailer(m_bluetooth, m_bluetoothList);
    m_status->SetBold(true);

    SetButtonLayout(ButtonLayout::OkCancel);
    SetCancelButton(Text::Close, Icon::Close);

    connect(m_make, &CComboEx::chosen, this, [this] { change([this] { chooseMake(); }); });
    connect(m_model, &CComboEx::chosen, this, [this] { change([this] { chooseModel(); }); });
    connect(m_receiverPort, &CComboEx::chosen, this,
            [this] { change([this] { profile().PortID = m_receiverPort->GetSelItemData(); }); });
    connect(m_port, &CComboEx::chosen, this, [this] { change([this] { choosePort(); }); });
    // Editing also finishes when the field merely loses focus. Testing the modified flag keeps a
    // user who only passes through the field from losing the connection.
    connect(m_customPort, &CEditEx::editingFinished, this, [this] {
        if (m_customPort->isModified())
            takeCustomPort();
    });
    connect(m_baud, &CComboEx::chosen, this,
            [this] { change([this] { profile().Port.Baud = m_baud->GetSelItemData(); }); });
    connect(m_parity, &CComboEx::chosen, this,
            [this] { change([this] { profile().Port.Parity = m_parity->GetSelItemData(); }); });
    // The data bits alone leave a connection standing.
    connect(m_dataBits, &CComboEx::chosen, this,
            [this] { profile().Port.DataBits = m_dataBits->GetSelItemData(); });
    connect(m_stopBits, &CComboEx::chosen, this,
            [this] { change([this] { profile().Port.StopBits = m_stopBits->GetSelItemData(); }); });
    connect(m_bluetooth, &CComboEx::chosen, this,
            [this] { change([this] { chooseBluetoothDevice(m_bluetooth->GetSelItemData()); }); });
    connect(m_bluetoothList, &CBtn::clicked, this, [this] { change([this] { openBluetoothDevices(); }); });
}

void CPageGPSCfgSen::OnInitDialog()
{
    Refresh();
}

// The order matters: the link is closed before the profile changes under it, and Refresh() comes
// last to show what follows from the new value. `apply` must read its control itself, since
// Refresh() clears and refills the lists.
void CPageGPSCfgSen::change(const std::function<void()>& apply)
{
    if (G2ReceiverControl* control = receiver(); control && control->hasReceiver())
        control->Disconnect();
    apply();
    Refresh();
}

void CPageGPSCfgSen::Refresh()
{
    // Filling a list is no choice of the user's: a list of one entry would otherwise report it as chosen,
    // which drops the connection and, for the model, the antenna chosen for it.
    const QSignalBlocker quietMake(m_make), quietModel(m_model), quietReceiverPort(m_receiverPort),
        quietPort(m_port), quietBaud(m_baud), quietParity(m_parity), quietDataBits(m_dataBits),
        quietStopBits(m_stopBits), quietBluetooth(m_bluetooth);
    const bool active = receiverActive();
    m_status->setText(CLoadStr(active ? Text::ReceiverConnected : Text::ReceiverNotConnected));
    m_status->SetTextColor(active ? Theme::kGood : Theme::kBad);
    if (active)
        SetOkButton(Text::Disconnect, Icon::Disconnect);
    else
        SetOkButton(Text::Connect, Icon::Connect);

    fillMakeAndModel();
    // Looked up after fillMakeAndModel(), because that call can give the profile a different
    // model.
    const G2ModelRow& row = config().model();
    m_receiverPort->clear();
    // Bits 1 to 4 offer the first four port names; bit 0 alone, a receiver of one port, offers none.
    for (int index = 0; index < 4; ++index) {
        // With portOptions 6, bits 1 and 2 are set, so 2u << 0 and 2u << 1 match and ports 0 and 1
        // are offered.
        if (row.portOptions & (2u << index))
            m_receiverPort->AddItem(QString::fromUtf8(row.portName(index)), index);
    }
    // Qt makes the first entry added to an empty combo box current. Clearing that keeps it from
    // passing for the stored port; the other lists below do the same.
    m_receiverPort->setCurrentIndex(-1);
    m_receiverPort->SelectItemData(profile().PortID);
    form().setRowVisible(m_receiverPort, m_receiverPort->count() > 0);
    fillPorts();
}

void CPageGPSCfgSen::fillMakeAndModel()
{
    structProfileG2& p = profile();
    const std::vector<G2Choice> makes = config().FillMakeList();
    fill(m_make, makes);
    const quint32 make = CGPSConfig::GetMake(static_cast<quint32>(p.Model));
    // A profile whose receiver does not serve its kind (a reference on a rover-only make) starts on the
    // first make that does, rather than on no model at all.
    const bool offered = std::ranges::any_of(makes, [make](const G2Choice& m) { return m.value == make; });
    // An empty make list keeps the stored make, which also avoids calling front() on an empty
    // vector.
    const quint32 shown = offered || makes.empty() ? make : static_cast<quint32>(makes.front().value);
    m_make->SelectItemData(shown);
    fill(m_model, config().FillModelList(p.Mode, shown));
    // Only a profile whose model is -1 gets one here. Because the make list is not empty, `shown`
    // is a make that the list really offers.
    if (p.Model == -1 && !makes.empty())
        p.Model = config().SelectModel(static_cast<int>(shown), p.Mode);
    // The entries are matched as unsigned codes. A code with the top bit set, such as 0x80210001,
    // would be -2145320959 as a signed 32-bit number.
    m_model->SelectItemData(static_cast<quint32>(p.Model));
}

void CPageGPSCfgSen::fillPorts()
{
    const structProfileG2& p = profile();
    const G2ModelRow& row = config().model();
    m_port->clear();
    m_port->AddItem(u"Bluetooth"_s, kBluetoothPort);
    for (const int number : FillPortNumberList())
        m_port->AddItem(PortTable::displayName(number), number);
    m_port->AddItem(u"Custom COM"_s, kCustomPort);
    // A port the list lacks is shown as a custom one: a stored 66 that is not listed selects
    // "Custom COM" and puts 66 in the field beside it. A typed number that is listed appears as
    // that entry instead, and the field disappears.
    const bool listed = m_port->findData(p.Port.Port) >= 0;
    m_port->SelectItemData(listed ? p.Port.Port : kCustomPort);
    m_customPort->setVisible(!listed);
    if (!listed)
        m_customPort->setText(QString::number(p.Port.Port));

    // The serial settings and the Bluetooth device exclude each other, so each refresh shows one
    // group and hides the other.
    const bool bluetooth = p.Port.Port == kBluetoothPort;
    for (QWidget* serial : {static_cast<QWidget*>(m_baud), static_cast<QWidget*>(m_parity),
                            static_cast<QWidget*>(m_dataBits), static_cast<QWidget*>(m_stopBits)})
        form().setRowVisible(serial, !bluetooth);
    form().setRowVisible(m_bluetooth, bluetooth);
    // A model with a fixed port still shows its serial settings but does not let them be changed.
    // The state is set both ways because the previous refresh may have been for another model.
    const bool fixed = row.fixedPort == 1;
    for (QWidget* serial :
         {static_cast<QWidget*>(m_port), static_cast<QWidget*>(m_baud), static_cast<QWidget*>(m_parity),
          static_cast<QWidget*>(m_dataBits), static_cast<QWidget*>(m_stopBits)})
        serial->setEnabled(!fixed);

    m_baud->clear();
    m_baud->AddItem(Text::BaudDefault, 0);
    // The profile stores 1 for this entry, not the rate in its label, just as 0 stands for the
    // default. With autoBaud 38400 the entry reads "Auto Set (38400)" and its value is still 1.
    if (row.autoBaud)
        m_baud->AddItem(u"Auto Set (%1)"_s.arg(row.autoBaud), 1);
    for (const int rate : {4800, 9600, 19200, 38400, 57600, 115200})
        m_baud->AddItem(QString::number(rate), rate);
    m_baud->setCurrentIndex(-1);
    m_baud->SelectItemData(p.Port.Baud);
    m_parity->clear();
    m_parity->AddItem(Text::ParityNone, kNoParity);
    m_parity->AddItem(Text::ParityOdd, kOddParity);
    m_parity->AddItem(Text::ParityEven, kEvenParity);
    m_parity->setCurrentIndex(-1);
    m_parity->SelectItemData(p.Port.Parity);
    m_dataBits->clear();
    m_dataBits->AddItem(u"7"_s, 7);
    m_dataBits->AddItem(u"8"_s, 8);
    m_dataBits->setCurrentIndex(-1);
    m_dataBits->SelectItemData(p.Port.DataBits);
    m_stopBits->clear();
    m_stopBits->AddItem(u"1"_s, 1);
    m_stopBits->AddItem(u"2"_s, 2);
    m_stopBits->setCurrentIndex(-1);
    m_stopBits->SelectItemData(p.Port.StopBits);

    m_bluetooth->clear();
    // The profile keeps the device's name while the entries carry indexes, so the name is searched
    // for on each refresh. Without a match the first device is shown; when two devices share the
    // name, the later one wins.
    int chosen = 0;
    if (const CBTDeviceCollection* devices = CBTDeviceCollection::find()) {
        for (int index = 0; index < devices->GetCount(); ++index) {
            m_bluetooth->AddItem(devices->GetAt(index)->GetUserName(), index);
            if (devices->GetAt(index)->GetUserName() == p.Port.BluetoothUserName)
                chosen = index;
        }
    }
    m_bluetooth->SelectItemData(chosen);
}

void CPageGPSCfgSen::chooseMake()
{
    structProfileG2& p = profile();
    p.Model = config().SelectModel(m_make->GetSelItemData<qint64>(), 0);
    // The antenna was chosen for the former receiver, so it is dropped before Validate() looks at
    // the new combination.
    p.Antenna.Model = p.Antenna.ModelOffset = 0;
    config().Validate();
}

void CPageGPSCfgSen::chooseModel()
{
    structProfileG2& p = profile();
    p.Model = config().SelectModel(m_model->GetSelItemData<qint64>(), p.Mode);
    p.Antenna.Model = p.Antenna.ModelOffset = 0;
    config().Validate();
}

void CPageGPSCfgSen::choosePort()
{
    const int port = m_port->GetSelItemData();
    // Choosing the custom entry stores 66 at first, which gives the text field a number to start
    // from.
    profile().Port.Port = port == kCustomPort ? kFirstCustomPort : port;
}

void CPageGPSCfgSen::takeCustomPort()
{
    // The text is read before change() runs, since Refresh() may rewrite the field. toInt() gives
    // 0 for empty text and for a number too large for an int, and 0 becomes 66.
    const int number = m_customPort->text().toInt();
    change([number] { profile().Port.Port = number == 0 ? kFirstCustomPort : number; });
}

void CPageGPSCfgSen::chooseBluetoothDevice(int index)
{
    const CBTDeviceCollection* devices = CBTDeviceCollection::find();
    profile().Port.SetFromDevice(devices ? devices->GetAt(index) : nullptr);
}

// Runs inside change(), so the link is already down while the user searches, and the refresh
// afterwards lists newly found devices even when the dialog was cancelled.
void CPageGPSCfgSen::openBluetoothDevices()
{
    CBTDeviceCollection* devices = CBTDeviceCollection::find();
    if (!devices)
        return;
    // A negative selection becomes index 0, so the dialog is never given a negative index to start
    // from.
    CBTDeviceListDlg dialog(*devices, qMax(0, m_bluetooth->GetSelItemData()),
                            [](CProgressWnd& progress) { return SearchBluetoothDevices(&progress); });
    if (dialog.confirmed())
        chooseBluetoothDevice(dialog.GetSelectedIndex());
}

void CPageGPSCfgSen::OnOK()
{
    G2ReceiverControl* control = receiver();
    if (!control)
        return showMessage(Text::NoGnssManager);
    // With an active receiver the button means Disconnect: the page stays open, and the refresh
    // turns the button back to Connect.
    if (control->IsReceiverActive()) {
        control->Disconnect();
        return Refresh();
    }
    // The list may be showing its first device merely because the stored name was not found.
    // Storing the shown device makes the connection use the one the user sees.
    if (profile().Port.Port == kBluetoothPort)
        chooseBluetoothDevice(m_bluetooth->GetSelItemData());
    control->Disconnect();
    config().SelectModel(profile().Model, 0);
    // Done before connecting, so the validated settings are used for the attempt and are kept even
    // if it fails.
    validateAndSave();
    // Success closes the page through OnCancel(), so a caller has to ask the receiver, not the
    // dialog result, whether a connection was made. After a failure the page stays open with its
    // state refreshed.
    if (control->Connect(this))
        return OnCancel();
    Refresh();
}

// Closing undoes nothing: the choices are already in the profile, and this makes them lasting.
void CPageGPSCfgSen::OnCancel()
{
    validateAndSave();
    CZVDialog::OnCancel();
}
