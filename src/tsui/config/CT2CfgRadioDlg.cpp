/*
 * Offers the link kinds that suit the station's model, and shows the channel and address lists
 * where they are needed. The choice is stored in the profile's radio, or for PellamPR1 in its
 * search mode; choose then drops the link and refreshes the rows. The model code steers both the
 * choices and the rows, so the station must have its model selected before the dialog is
 * constructed.
 */
#include "tsui/config/CT2CfgRadioDlg.h"

#include "instrument/ts/T2.h"
#include "platform/base/Strings.h"
#include "tsui/config/texts.h"
#include "ui/controls/CComboEx.h"
#include "ui/form/Form.h"

namespace {

constexpr ModelCode kRadioModem = 0x80001; ///< the model that takes a channel and two addresses
constexpr int kModemChannels = 12;
constexpr int kPackChannels = 20;
constexpr int kAddresses = 100;
constexpr int kHexChannels = 16;

bool isRobotWithBluetoothRadio(ModelCode model)
{
    using namespace TsModel;
    return isModelOneOf(model, TpsRobot, IconRobot50, Nova, IconRobot60, Tps1100, Brisko80, Brisko90);
}

T2& driver()
{
    return T2::instance();
}

CRadio& radio()
{
    return driver().GetTsProfile().radio;
}

/// The link kinds of the choices, in order; for the one model that has no radio of its own, search modes.
std::vector<std::pair<TextId, int>> choicesOf(ModelCode model)
{
    using enum RadioKind;
    // Link kinds and search modes travel as plain int, because the form binds its radio buttons to
    // one. What a value means therefore depends on the model, and choose has to make the same
    // distinction when it casts back.
    const auto kind = [](RadioKind k) { return static_cast<int>(k); };
    // Its radio pack is left out: only its maker's software can power it, so the link would never answer.
    if (model == TsModel::VarnetVR1)
        return {{Text::RobotRadioCable, kind(Cable)},
                {Text::RobotRadioRemoteUnit, kind(RemoteControl)},
                {Text::RobotRadioModem, kind(Modem)}};
    if (model == TsModel::VarnetVR2 || model == kRadioModem)
        return {{Text::RobotRadioCable, kind(Cable)}, {Text::RobotRadioInstrument, kind(InstrumentRadio)}};
    if (model == TsModel::PellamPR1)
        return {{Text::RobotRadioCable, static_cast<int>(SearchMode::Window)},
                {Text::RobotRadioRemoteSearch, static_cast<int>(SearchMode::Remote)}};
    // A long-range Bluetooth radio beside the controller would be the second choice of the robots; this
    // program runs on no controller that has one.
    return {{Text::RobotRadioCable, kind(Cable)}};
}

// Decimal lists run from 1 to count, hexadecimal ones from 0 to count - 1. A count of 12 gives 1
// to 12; a hexadecimal count of 16 gives 0 to F, with 0 to 15 as the item data.
void fill(CComboEx& list, int count, bool hexadecimal = false)
{
    list.clear();
    for (int value = hexadecimal ? 0 : 1; value <= (hexadecimal ? count - 1 : count); ++value)
        list.AddItem(hexadecimal ? QString::number(value, 16).toUpper() : QString::number(value), value);
}

} // namespace

// CT2CfgMakeDlg enables its radio button by this answer, so a model given its own choices or rows
// here has to be included. The robots pass as well, although choicesOf offers them the cable
// alone.
bool CT2CfgRadioDlg::hasRadioSettings(ModelCode model)
{
    return isRobotWithBluetoothRadio(model) ||
           isModelOneOf(model, TsModel::VarnetVR1, TsModel::VarnetVR2, TsModel::PellamPR1, kRadioModem);
}

CT2CfgRadioDlg::CT2CfgRadioDlg() : CZVDialog(Text::RobotRadioTitle, "radio_configuration.htm")
{
    SetButtonLayout(ButtonLayout::OkOnly);
    const ModelCode model = driver().GetModelCode();
    Form::Choices<int> choices;
    for (const auto& [text, value] : choicesOf(model))
        choices.push_back({text, value});
    // m_choice has to hold the stored value before addRadios binds the buttons to it. It comes
    // from the same place to which choose writes: the search mode for PellamPR1, the radio's
    // connection otherwise.
    m_choice = model == TsModel::PellamPR1 ? static_cast<int>(driver().GetTsProfile().search.Mode)
                                           : static_cast<int>(radio().GetConnection());
    for (RadioButton* button : form().addRadios(m_choice, choices))
        m_choices << button;
    m_channel = form().addRow(Text::RobotRadioChannel, new CComboEx);
    m_station = form().addRow(Text::RobotRadioStationAddress, new CComboEx);
    m_remote = form().addRow(Text::RobotRadioRemoteAddress, new CComboEx);
    // Addresses run from 0 to 99 on each model and are filled once. The channel list waits for
    // UpdateControls, since its length and number base depend on the model.
    for (int address = 0; address < kAddresses; ++address) {
        m_station->AddItem(QString::number(address), address);
        m_remote->AddItem(QString::number(address), address);
    }
    // Only the radio buttons are bound to the form. The three lists report through their own
    // signal, and each writes its own field of the profile's radio.
    connect(&form(), &Form::changed, this, [this] { choose(m_choice); });
    connect(m_channel, &CComboEx::chosen, this, [this] { radio().Channel = m_channel->GetSelItemData(); });
    connect(m_station, &CComboEx::chosen, this,
            [this] { radio().AddressStation = m_station->GetSelItemData(); });
    connect(m_remote, &CComboEx::chosen, this,
            [this] { radio().AddressRemote = m_remote->GetSelItemData(); });
    UpdateControls();
}

// The profile is written before the link is dropped, so that a new connection finds the new value.
// The rows are refreshed last, because on VarnetVR1 the channel row depends on the kind just
// stored.
void CT2CfgRadioDlg::choose(int choice)
{
    if (driver().GetModelCode() == TsModel::PellamPR1)
        driver().GetTsProfile().search.Mode = static_cast<SearchMode>(choice);
    else
        radio().SetConnection(choice);
    driver().Disconnect();
    UpdateControls();
}

void CT2CfgRadioDlg::UpdateControls()
{
    const ModelCode model = driver().GetModelCode();
    const RadioKind kind = radio().GetConnection();
    const bool modem = model == kRadioModem;
    // On VarnetVR1 the channel shows only for a radio kind, not for the cable or the remote unit.
    // RadioPack is tested although choicesOf does not offer it, so a profile that already holds it
    // still shows its channel.
    const bool pack =
        model == TsModel::VarnetVR1 && (kind == RadioKind::RadioPack || kind == RadioKind::Modem);
    const bool hexChannel = model == TsModel::VarnetVR2;
    form().setRowVisible(m_channel, modem || pack || hexChannel);
    form().setRowVisible(m_station, modem);
    form().setRowVisible(m_remote, modem);
    // Refilling clears the selection, so the stored channel is selected again afterwards.
    // kRadioModem gets 1 to 12, VarnetVR1 1 to 20 and VarnetVR2 0 to F; a stored channel outside
    // the range shows the first entry.
    if (modem || pack)
        fill(*m_channel, modem ? kModemChannels : kPackChannels);
    else if (hexChannel)
        fill(*m_channel, kHexChannels, true);
    m_channel->SelectItemDataOrFirst(radio().Channel);
    m_station->SelectItemDataOrFirst(radio().AddressStation);
    m_remote->SelectItemDataOrFirst(radio().AddressRemote);
    form().refresh();
}
