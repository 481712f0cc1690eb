/*
 * Keeps working copies of the model and of both port settings, and fills the lists from them. A
 * changed port, device or serial parameter goes through writeLinks to the station, which drops the
 * link and rebuilds the rows. A chosen model, by contrast, stays in m_model until applyModel hands
 * it over when one of the three buttons is pressed. The first button then ends a live link or
 * opens a new one with the settings on the screen.
 */
#include "tsui/config/CT2CfgMakeDlg.h"

#include "gnssui/profiles/texts.h"
#include "instrument/link/BluetoothSearch.h"
#include "instrument/link/PortTable.h"
#include "instrument/ts/T2.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "tsui/config/CT2CfgRadioDlg.h"
#include "tsui/config/texts.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/bluetooth/CBTDeviceListDlg.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/texts.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

// Negative values stand beside the real port numbers, so a port of 0 or more means a serial link
// and shows the serial rows. kOtherPort is only list data: portChosen turns it into a number
// before it reaches m_primary.
constexpr int kBluetooth = -1;
constexpr int kOtherPort = -2;
// Zero is not negative, so showsSecondDevice hides the second device row when no second port is
// set.
constexpr int kNoSecondPort = 0;
/// A custom port is read from its first two characters; anything but digits there gives this port.
constexpr int kCustomPortDigits = 2;
constexpr int kUnreadableCustomPort = 66;
// The upper 16 bits of a model code give its make: 0x40001 belongs to make 0x40000.
constexpr ModelCode kMakeMask = 0xFFFF0000;

// The makes in the order offered; the demo and the distance meter have one each.
constexpr ModelCode kMakes[] = {0x10000,    0x400000,   0x100000,   0x80010000, 0x40000,   0x2000000,
                                0x20000,    0x800000,   0x4000000,  0x80020000, 0x8000000, 0x10000000,
                                0x40000000, 0x80000000, 0x80040000, 0x80080000};
constexpr ModelCode kDemoMake = 0;
constexpr ModelCode kDistoMake = 0x20000000;

const QColor kLinked(0, 128, 0);
const QColor kNotLinked(255, 0, 0);

// "12" gives 12, "123" also 12 and "7" gives 7, while an empty text, "5x" or "COM5" gives
// kUnreadableCustomPort. The range test admits only ASCII digits, so toInt has at most two of them
// to convert and cannot overflow.
int customPortNumber(const QString& typed)
{
    const QString digits = typed.left(kCustomPortDigits);
    const bool numeric =
        !digits.isEmpty() && std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; });
    return numeric ? digits.toInt() : kUnreadableCustomPort;
}

T2& driver()
{
    return T2::instance();
}

InstrumentType instrumentType()
{
    return ProgramSettings::instance().instrumentType;
}

// The result can be null: fillDevices then leaves its list empty and findDevice returns without
// doing anything.
CBTDeviceCollection* devices()
{
    return CBTDeviceCollection::find();
}

} // namespace

// The rows are created empty and the connections made first; fillMakes and UpdateControls at the
// end put in the contents. fillMakes has to come before UpdateControls, because it can change
// m_model, on which the visible rows depend.
CT2CfgMakeDlg::CT2CfgMakeDlg()
    : CZVDialog(Text::CommTitle, "model_and_communication.htm"), m_model(driver().GetModelCode()),
      m_primary(driver().GetPortSetting(LinkIndex::Primary)),
      m_secondary(driver().GetPortSetting(LinkIndex::Secondary))
{
    const bool disto = instrumentType() == InstrumentType::Disto;
    SetButtonLayout(disto ? ButtonLayout::OkCancel : ButtonLayout::OkExtraCancel);
    SetExtraButton(m_model == TsModel::PellamPR1 ? Text::CommRemote : Text::CommRadio);
    SetCancelButton(Text::Close);

    m_make = form().addRow(Text::CommMake, new CComboEx);
    m_models = form().addRow(Text::CommModel, new CComboEx);
    m_port = form().addRow(Text::CommPort, new CComboEx);
    m_custom = form().addText(Text::CommPortNumber, m_customPort);
    m_device = form().addRow(Text::CommBluetoothDevice, new CComboEx);
    CBtn* find = CBtn::iconOnly(Text::CommFindDevice, Icon::Add);
    find->onTap([this] { findDevice(false); });
    form().addTrailer(m_device, find);
    m_serial << form().addChoice(Text::CommBaud, m_primary.Baud,
                                 {{u"1200"_s, 1200},
                                  {u"2400"_s, 2400},
                                  {u"4800"_s, 4800},
                                  {u"9600"_s, 9600},
                                  {u"19200"_s, 19200},
                                  {u"38400"_s, 38400},
                                  {u"115200"_s, 115200}})
             << form().addChoice(
                    Text::CommParity, m_primary.Parity,
                    {{Text::CommParityNone, 0}, {Text::CommParityOdd, 1}, {Text::CommParityEven, 2}})
             << form().addChoice(Text::CommDataBits, m_primary.DataBits, {{u"7"_s, 7}, {u"8"_s, 8}})
             << form().addChoice(Text::CommStopBits, m_primary.StopBits, {{u"1"_s, 1}, {u"2"_s, 2}});
    m_secondPort = form().addRow(Text::CommSecondPort, new CComboEx);
    m_secondDevice = form().addRow(Text::CommSecondDevice, new CComboEx);
    CBtn* findSecond = CBtn::iconOnly(Text::CommFindDevice, Icon::Add);
    findSecond->onTap([this] { findDevice(true); });
    form().addTrailer(m_secondDevice, findSecond);
    m_status = form().addReadout(Text::CommStatus);

    connect(m_make, &CComboEx::chosen, this, [this] {
        fillModels();
        UpdateControls();
    });
    connect(m_models, &CComboEx::chosen, this, [this] {
        m_model = m_models->GetSelItemData<ModelCode>();
        UpdateControls();
    });
    connect(m_port, &CComboEx::chosen, this, [this] {
        // With the other-port entry chosen, m_primary.Port keeps naming the old port and nothing
        // is written. The waiting flag makes fillPorts hold that entry selected meanwhile. If a
        // custom number is already showing, only the focus moves.
        if (m_port->GetSelItemData() != kOtherPort)
            return portChosen();
        // Coming from a listed port, the number is typed first: the link moves once there is one.
        if (!m_otherShown) {
            m_awaitingNumber = true;
            m_customPort.clear();
            UpdateControls();
        }
        m_custom->setFocus();
    });
    connect(m_device, &CComboEx::chosen, this, [this] { deviceChosen(false); });
    connect(m_secondDevice, &CComboEx::chosen, this, [this] { deviceChosen(true); });
    // The second list has no entry for other ports, so its item data can be stored as the port
    // without going through customPortNumber.
    connect(m_secondPort, &CComboEx::chosen, this, [this] {
        m_secondary.Port = m_secondPort->GetSelItemData();
        writeLinks();
    });
    // The edited value is already in its bound member when this runs. A custom number still has to
    // be parsed, so it goes through portChosen; the serial parameters are in m_primary and only
    // need writing.
    connect(&form(), &Form::changed, this, [this](QWidget* field) {
        if (field == m_custom)
            return portChosen();
        writeLinks();
    });
    fillMakes();
    UpdateControls();
}

// The instrument type narrows the makes to one for the demo and for the distance meter. If the
// make of m_model is not offered, the first one is selected and fillModels moves m_model to a
// model of that make.
void CT2CfgMakeDlg::fillMakes()
{
    m_make->clear();
    const InstrumentType type = instrumentType();
    if (type == InstrumentType::TotalStationDemo) {
        m_make->AddItem(TsModelTable::makeName(kDemoMake), kDemoMake);
    } else if (type == InstrumentType::Disto) {
        m_make->AddItem(TsModelTable::makeName(kDistoMake), kDistoMake);
    } else {
        for (const ModelCode make : kMakes)
            m_make->AddItem(TsModelTable::makeName(make), make);
    }
    m_make->SelectItemDataOrFirst(m_model & kMakeMask);
    fillModels();
}

// m_model stays when the chosen make has it; otherwise the first model listed replaces it, so a
// change of make changes the model too. With an empty list there is no item to read and m_model
// keeps its value.
void CT2CfgMakeDlg::fillModels()
{
    m_models->clear();
    for (const ModelCode code : TsModelTable::modelsOf(m_make->GetSelItemData<ModelCode>())) {
        if (!Is3DDistoModel(code))
            m_models->AddItem(TsModelTable::modelName(code), code);
    }
    m_models->SelectItemDataOrFirst(m_model);
    if (m_models->count() > 0)
        m_model = m_models->GetSelItemData<ModelCode>();
}

// Runs on each UpdateControls. If the list has port 5, a link on 5 selects that entry and empties
// the custom text; a link on 42 that is not listed selects the other-port entry and writes "42"
// into the field. While a number is awaited the text is left alone, so that the old port does not
// appear in it.
void CT2CfgMakeDlg::fillPorts()
{
    m_port->clear();
    m_port->AddItem(u"Bluetooth"_s, kBluetooth);
    for (const int number : FillPortNumberList())
        m_port->AddItem(PortTable::displayName(number), number);
    m_port->AddItem(Text::CommOtherPort, kOtherPort);
    const bool listed = !m_awaitingNumber && m_port->findData(static_cast<qlonglong>(m_primary.Port)) >= 0;
    m_port->SelectItemData(listed ? m_primary.Port : kOtherPort);
    m_otherShown = !listed;
    if (listed)
        m_customPort.clear();
    else if (!m_awaitingNumber)
        m_customPort = QString::number(m_primary.Port);

    m_secondPort->clear();
    m_secondPort->AddItem(Text::CommNoPort, kNoSecondPort);
    m_secondPort->AddItem(u"Bluetooth"_s, kBluetooth);
    for (const int number : FillPortNumberList())
        m_secondPort->AddItem(PortTable::displayName(number), number);
    m_secondPort->SelectItemDataOrFirst(m_secondary.Port);
}

// The item data are indexes into the device collection, which takeShownDevice uses to get the
// device back. The list must therefore be refilled when the collection changes.
void CT2CfgMakeDlg::fillDevices(CComboEx& list, const COMSetting& setting)
{
    list.clear();
    if (const CBTDeviceCollection* known = devices()) {
        for (int index = 0; index < known->GetCount(); ++index)
            list.AddItem(known->GetAt(index)->GetUserName(), index);
    }
    // A device is found again by its user name. Without a match the first one is shown although
    // the setting does not name it, which is why OnOK copies the shown device before connecting.
    // An empty list gets index -1.
    const int match = list.findText(setting.BluetoothUserName);
    list.setCurrentIndex(match >= 0 ? match : (list.count() > 0 ? 0 : -1));
}

// Reached by choosing a listed port and by typing a number. Clearing the flag lets fillPorts
// follow the link again: typing the number of a listed port selects that entry and hides the
// custom row.
void CT2CfgMakeDlg::portChosen()
{
    const int chosen = m_port->GetSelItemData();
    m_awaitingNumber = false;
    m_primary.Port = chosen == kOtherPort ? customPortNumber(m_customPort) : chosen;
    // Without the controller's own radios every port is a cable or Bluetooth link.
    driver().GetTsProfile().radio.SetConnection(static_cast<int>(RadioKind::Cable));
    writeLinks();
}

void CT2CfgMakeDlg::deviceChosen(bool secondary)
{
    takeShownDevice(secondary);
    writeLinks();
}

// Changes only the working copy; callers follow it with writeLinks to bring the device to the
// station. The lookup gives a null device when there is no collection.
void CT2CfgMakeDlg::takeShownDevice(bool secondary)
{
    CComboEx& list = secondary ? *m_secondDevice : *m_device;
    const CBTDeviceCollection* known = devices();
    const CBTDevice* device = known ? known->GetAt(list.GetSelItemData()) : nullptr;
    (secondary ? m_secondary : m_primary).SetFromDevice(device, known);
}

// A negative secondary port means Bluetooth. PellamPR1 has no row for the second port, so there
// the stored setting alone decides, while on VarnetVR1 the user can change it.
bool CT2CfgMakeDlg::showsSecondDevice() const
{
    return (m_model == TsModel::VarnetVR1 || m_model == TsModel::PellamPR1) && m_secondary.Port < 0;
}

void CT2CfgMakeDlg::findDevice(bool secondary)
{
    CBTDeviceCollection* known = devices();
    if (!known)
        return;
    // The link goes down before the chooser opens, so it is down even if the user cancels; the
    // port settings change only after a confirmed choice.
    driver().Disconnect();
    CComboEx& list = secondary ? *m_secondDevice : *m_device;
    CBTDeviceListDlg chooser(*known, std::max(0, list.GetSelItemData()),
                             [](CProgressWnd& progress) { return SearchBluetoothDevices(&progress); });
    if (!chooser.confirmed())
        return;
    (secondary ? m_secondary : m_primary).SetFromDevice(known->GetAt(chooser.GetSelectedIndex()), known);
    writeLinks();
}

// Both settings are stored before the link is dropped, so that the next connection opens with
// them. UpdateControls comes last and so shows the state after the disconnect.
void CT2CfgMakeDlg::writeLinks()
{
    driver().SetPortSetting(LinkIndex::Primary, m_primary);
    driver().SetPortSetting(LinkIndex::Secondary, m_secondary);
    driver().Disconnect();
    UpdateControls();
}

// Returns early for an unchanged model, which lets a live link survive. After a switch the primary
// setting is read back from the station and replaces the working copy, whereas the secondary
// setting on the screen is carried over to the new model.
void CT2CfgMakeDlg::applyModel()
{
    if (driver().GetModelCode() == m_model)
        return;
    driver().SelectModel(m_model, true);
    driver().Disconnect();
    m_primary = driver().GetPortSetting(LinkIndex::Primary);
    driver().SetPortSetting(LinkIndex::Secondary, m_secondary);
}

void CT2CfgMakeDlg::UpdateControls()
{
    const bool linked = driver().CheckLink();
    m_status->setText(CLoadStr(linked ? Text::ReceiverConnected : Text::ReceiverNotConnected));
    m_status->setStyleSheet(u"color: %1; font-weight: bold"_s.arg((linked ? kLinked : kNotLinked).name()));
    SetOkButton(linked ? Text::Disconnect : Text::Connect);
    extraButton().setEnabled(CT2CfgRadioDlg::hasRadioSettings(m_model));

    // The port list must be filled before the tests below, because the entry selected there
    // decides whether the custom row shows. The device and serial rows go by m_primary.Port
    // instead, so while a number is awaited the rows of the old link stay visible beside the empty
    // field.
    fillPorts();
    const bool bluetooth = m_primary.Port == kBluetooth;
    const bool other = m_port->GetSelItemData() == kOtherPort;
    form().setRowVisible(m_custom, other);
    form().setRowVisible(m_device, bluetooth);
    if (bluetooth)
        fillDevices(*m_device, m_primary);
    for (QWidget* field : m_serial)
        form().setRowVisible(field, m_primary.Port >= 0);

    const bool secondLink = m_model == TsModel::VarnetVR1;
    form().setRowVisible(m_secondPort, secondLink);
    const bool secondDevice = showsSecondDevice();
    form().setRowVisible(m_secondDevice, secondDevice);
    if (secondDevice)
        fillDevices(*m_secondDevice, m_secondary);
    form().refresh();
}

void CT2CfgMakeDlg::OnOK()
{
    // Turns a nested call into nothing, such as a second press delivered while Connect is still at
    // work. The rollback clears the flag on every way out of the method.
    if (m_inOk)
        return;
    const QScopedValueRollback busy(m_inOk, true);
    // A changed model drops the link here, so the same press goes on to connect. With the model
    // unchanged, a live link is still up at the check below and the press ends it.
    applyModel();
    if (driver().CheckLink()) {
        driver().Disconnect();
        return UpdateControls();
    }
    driver().Disconnect();
    driver().SelectModel(m_model);
    // The link goes to the device on the screen, also when it was shown first and never chosen.
    if (m_primary.Port == kBluetooth)
        takeShownDevice(false);
    if (showsSecondDevice())
        takeShownDevice(true);
    writeLinks();
    // Success closes through the base class, passing over this class's OnCancel, whose applyModel
    // has already run. A failed connection leaves the dialog open with the state refreshed.
    if (driver().Connect())
        return CZVDialog::OnCancel();
    UpdateControls();
}

// Closing discards nothing: port changes are already stored, and the model chosen on the screen is
// applied now.
void CT2CfgMakeDlg::OnCancel()
{
    applyModel();
    CZVDialog::OnCancel();
}

// The radio dialog asks the station for its model, so the chosen model has to be applied first;
// otherwise the choices would be those of the previous one.
void CT2CfgMakeDlg::OnExtra()
{
    applyModel();
    CT2CfgRadioDlg().DoModal();
    UpdateControls();
}
