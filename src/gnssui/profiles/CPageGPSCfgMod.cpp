/*
 * Presents a settings page for a receiver's internet connection, made over the receiver's modem or
 * over the controller's link. Construction fills an option tree from the shared profile and from
 * the option bits of the receiver's model, then a visibility pass shows the rows that the selected
 * mode uses. Changing the mode or the modem takes effect at once, and a server picked in the
 * dialog goes straight into the profile, while the editable rows are copied back when the page
 * closes. Closing runs in a fixed order: copy the rows, check ports and addresses, save the
 * settings, accept.
 */
#include "gnssui/profiles/CPageGPSCfgMod.h"

#include "gnss/internet/G2Internet.h"
#include "gnssui/profiles/CGPSDlgCorrectionServers.h"
#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Strings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/texts.h"

namespace {

using namespace GnssProfilePages;

// Tells which profiles may use a mode over one kind of link. None keeps the mode off that link for
// rovers and references alike.
enum class Kinds { None, Any, Rover, Reference };

struct ModeName {
    int value;
    Caption text;
};

/// Which profile kinds each internet mode serves over the receiver's modem and over the controller's link.
struct ModeUse {
    int value;
    Kinds modem;
    Kinds internet;
};
// The mode values are single bits, so that one number can serve as the stored mode and as a mask
// against the modes a receiver model offers. BuildTree looks up each mode of the two order lists
// here and dereferences the result without a test, so a mode added to an order list needs a row in
// this table too.
constexpr ModeUse kModeUse[] = {
    {2, Kinds::Any, Kinds::None},
    {4, Kinds::Rover, Kinds::Rover},
    {8, Kinds::Rover, Kinds::Rover},
    {16, Kinds::Reference, Kinds::Reference},
    {32, Kinds::Any, Kinds::None},
    {64, Kinds::Any, Kinds::None},
    {128, Kinds::Reference, Kinds::Reference},
    {256, Kinds::Reference, Kinds::None},
    {512, Kinds::Reference, Kinds::Reference},
    {1024, Kinds::Any, Kinds::None},
    {2048, Kinds::Any, Kinds::None},
    {4096, Kinds::Any, Kinds::None},
    {8192, Kinds::Reference, Kinds::None},
};
// Sets the order in which the modes appear in the list. It also decides the fallback: when the
// stored mode is not offered, the first fitting mode in this order is taken.
constexpr int kModemOrder[] = {8, 16, 512, 8192, 4, 128, 32, 2, 64, 1024, 2048, 4096, 256};
// Holds just the modes whose internet column in kModeUse is not None. A mode missing here is not
// listed on the controller's link, whatever the receiver model offers.
constexpr int kInternetOrder[] = {8, 16, 512, 4, 128};

namespace Option = ModemOption;

constexpr quint32 kLeicaMake = 0x00100000;
constexpr quint32 kShortListModel = 0x80010001;

// Hands out a reference to the shared configuration's current profile, not a copy, so an
// assignment through it changes the profile immediately, before the page is closed.
structProfileG2& profile()
{
    return config().current;
}

bool isReference()
{
    return profile().Mode == ProfileKind::Reference;
}

// Matches a table entry against the kind of the current profile. For a reference profile, Any and
// Reference pass, while Rover and None do not.
bool fits(Kinds kinds)
{
    switch (kinds) {
    case Kinds::Any: return true;
    case Kinds::Rover: return !isReference();
    case Kinds::Reference: return isReference();
    case Kinds::None: return false;
    }
    return false;
}

// Modes 4 and 128 can share a caption because they never stand in the same list: 4 is for rovers
// only and 128 for references only. An unknown mode gives an empty caption.
Caption modeText(int mode)
{
    switch (mode) {
    case 2: return Text::ModeDialUp;
    case 4:
    case 128: return Text::ModeTcp;
    case 8: return Text::ModeNtripClient;
    case 16: return u"NTRIPv1"_s;
    case 32: return Text::ModePpp;
    case 64: return Text::ModeBaseServer;
    case 256: return Text::ModeDynamicDns;
    case 512: return u"NTRIPv2"_s;
    case 1024: return Text::ModeRelayServer;
    case 2048: return Text::ModeNetworkBase;
    case 4096: return u"intRTK"_s;
    case 8192: return u"NTRIP"_s;
    default: return {};
    }
}

// Builds a combo box row whose entries each carry the number that is stored in the profile. With
// orFirst, a stored value that is not among the entries falls back to the first entry; without it
// the row stays blank, and chosen() later keeps the stored value.
COptionTreeItemComboBox* list(COptionTree& tree, COptionTreeItem* parent, const Caption& label,
                              const std::vector<std::pair<Caption, int>>& entries, int value,
                              bool orFirst = false)
{
    auto* item = tree.InsertItem<COptionTreeItemComboBox>(parent, label);
    for (const auto& [text, entry] : entries)
        item->combo().AddItem(text, entry);
    // A value that is not listed shows no entry, and saving keeps it.
    item->combo().setCurrentIndex(-1);
    item->combo().SelectItemData(value);
    if (orFirst && item->combo().currentIndex() < 0 && item->combo().count() > 0)
        item->combo().setCurrentIndex(0);
    return item;
}

COptionTreeItemEdit* text(COptionTree& tree, COptionTreeItem* parent, const Caption& label,
                          const QString& value, int limit = 0, EditKind kind = EditKind::Plain)
{
    auto* item = tree.InsertItem<COptionTreeItemEdit>(parent, label, kind);
    // A limit of 0 means that no maximum length is set here, as for the port rows.
    if (limit > 0)
        item->field().setMaxLength(limit);
    item->setEditText(value);
    return item;
}

COptionTreeItemEdit* password(COptionTree& tree, COptionTreeItem* parent, const Caption& label,
                              const QString& value, EditKind kind = EditKind::Plain)
{
    auto* item = text(tree, parent, label, value, 99, kind);
    item->field().setEchoMode(QLineEdit::Password);
    return item;
}

// Shows port 0, which stands for "not set", as an empty field. portOf() does the reverse, so an
// untouched empty row is stored as 0 again.
QString portText(quint16 port)
{
    return port == 0 ? QString() : QString::number(port);
}

/// A list's value; `keep` when nothing is selected, so that no -1 lands over a stored value.
int chosen(const COptionTreeItemComboBox* item, int keep)
{
    const int value = item->combo().GetSelItemData();
    return value == CComboEx::kNoSelection ? keep : value;
}

} // namespace

CPageGPSCfgMod::CPageGPSCfgMod() : CZVDialog(Text::ModemTitle, "gps_modem_and_internet.htm")
{
    m_tree = addContent<COptionTree>();
    // The page has a single button, the cancel button relabelled as OK. Leaving the page therefore
    // goes through OnCancel(), which does the saving.
    SetButtonLayout(ButtonLayout::CancelOnly);
    SetCancelButton(Text::Ok, Icon::Accept);
    BuildTree();
}

// Tells whether the modem list comes from the receiver itself rather than from a list in this
// code. The model is compared as unsigned because values such as 0x80010002 do not fit a signed
// 32-bit number.
bool CPageGPSCfgMod::deviceList() const
{
    constexpr quint32 kDeviceListModels[] = {0x00100080, 0x00100100, 0x00100040, 0x00100800,
                                             0x00101000, 0x80010002, 0x80010008};
    return std::ranges::find(kDeviceListModels, static_cast<quint32>(profile().Model)) !=
           std::end(kDeviceListModels);
}

bool CPageGPSCfgMod::modemLink() const
{
    return profile().Correction.Mode == CorrectionLink::Modem;
}

// Returns a reference to the mode field that belongs to the current link, so callers can assign
// through it. The modem and the controller's link each keep their own mode, and using one leaves
// the other unchanged.
int& CPageGPSCfgMod::internetMode() const
{
    return modemLink() ? profile().Mobile.Mode : profile().Internet.Mode;
}

// Rows that the receiver model, link or profile kind rules out are not created, and their members
// stay null. Rows that depend on the mode are created regardless and only hidden, so a change of
// mode needs ShowItems() but no rebuild.
void CPageGPSCfgMod::BuildTree()
{
    COptionTree& tree = *m_tree;
    // The row lists hold plain pointers into the tree, so they are emptied together with it.
    // Otherwise refreshServerRows() would write to rows that are gone.
    tree.DeleteAllItems();
    m_networkRows.clear();
    m_casterRows.clear();
    m_intRtkRows.clear();
    structProfileG2& p = profile();
    const G2ModelRow& row = config().model();
    const quint32 options = row.modemOptions;
    const bool sim = p.Mobile.Model == 2 || p.Mobile.Model == 4;

    const quint32 dataPortOptions = isReference() ? row.referenceDataPortOptions : row.roverDataPortOptions;
    m_dataPort = nullptr;
    // Bit 1 of the options allows the data port row at all, and bit 2 adds the "same" entry,
    // stored as 0. With options 3 the list starts with "same"; with options 1 it holds port
    // numbers only.
    if (p.Correction.Mode == CorrectionLink::Internet && (dataPortOptions & 1)) {
        COptionTreeItem* group = tree.addCategory(Text::DataPortGroup);
        std::vector<std::pair<Caption, int>> ports;
        if (dataPortOptions & 2)
            ports.push_back({Text::DataPortSame, 0});
        // The port already set in the profile's Port settings is left out, since the "same" entry
        // is the way to share it.
        for (const int number : FillPortNumberList()) {
            if (number != p.Port.Port)
                ports.push_back({PortTable::displayName(number), number});
        }
        m_dataPort = list(tree, group, Text::DataPort, ports, p.Internet.DataPort, true);
    }

    // These members are cleared before the test for the modem link, because over the controller's
    // link none of the rows is built. ShowItems() and SaveItems() take null to mean that the row
    // does not exist.
    m_modemModel = nullptr;
    m_modemNothing = nullptr;
    m_antennaExt = nullptr;
    m_band = nullptr;
    m_umts = nullptr;
    m_pin = m_puk = m_apn = m_simUser = m_simPassword = nullptr;
    if (modemLink()) {
        COptionTreeItem* group = tree.addCategory(Text::ModemGroup);
        if (options & Option::ModemModel) {
            // Two receiver models get a fixed list of modems, whose numbers are stored in
            // ModelSubType. For the models of deviceList() the entry is an index into the
            // receiver's devices instead, and the remaining models show one built-in entry.
            const bool fixedList = p.Model == 0x00100001 || p.Model == 0x00100002;
            std::vector<std::pair<Caption, int>> models;
            int chosenModel = 0;
            if (fixedList) {
                models = {
                    {u"AirLink CDMA"_s, 50},      {u"Motorola"_s, 51},         {u"MultiTech Bell"_s, 13},
                    {u"MultiTech Verizon"_s, 12}, {u"MultiTech AllTel"_s, 15}, {u"Nokia"_s, 52},
                    {u"Siemens MC45"_s, 9},       {u"Siemens MC75"_s, 14},     {u"Sony Ericsson"_s, 53}};
                chosenModel = p.Mobile.ModelSubType;
            } else if (deviceList()) {
                G2ReceiverControl* control = receiver();
                // Without a connected receiver control the device list is empty, and so is the
                // combo box.
                const std::vector<G2MobileDevice> devices =
                    control ? control->MobileDevices() : std::vector<G2MobileDevice>{};
                // Stays -1 when the receiver reports no selected device, which leaves the row
                // blank.
                chosenModel = -1;
                // The entry stores the index in the receiver's full list, not its position in the
                // combo box. If device 0 is unusable and devices 1 and 2 are usable, the two
                // entries carry 1 and 2, and these are the numbers passed to SelectMobileDevice().
                for (int index = 0; index < std::ssize(devices); ++index) {
                    if (devices[index].usable)
                        models.push_back({devices[index].name, index});
                    if (devices[index].selected && chosenModel < 0)
                        chosenModel = index;
                }
            } else {
                models = {{Text::ModemBuiltIn, 0}};
            }
            // A receiver that reports its modems gets no fallback to the first entry, so the row
            // does not claim a modem that the receiver has not selected.
            m_modemModel = list(tree, group, Text::ModemModel, models, chosenModel, !deviceList());
            // A new modem is applied at once and is not part of SaveItems(). The handler captures
            // fixedList by value because it runs long after BuildTree() has returned, and it calls
            // ShowItems() because the SIM rows depend on the selected modem.
            m_modemModel->onChange([this, fixedList] {
                if (fixedList) {
                    profile().Mobile.ModelSubType = chosen(m_modemModel, profile().Mobile.ModelSubType);
                } else if (deviceList()) {
                    if (G2ReceiverControl* control = receiver();
                        control && m_modemModel->combo().currentIndex() >= 0)
                        control->SelectMobileDevice(m_modemModel->combo().GetSelItemData());
                }
                ShowItems();
            });
        }
        if (row.modemAntennaExt == 1) {
            m_antennaExt = tree.InsertItem<COptionTreeItemCheckBox>(group, Text::ExternalAntenna);
            m_antennaExt->setChecked(p.Mobile.AntennaExt);
        }
        // The SIM rows are built together, with the access point row present in each case.
        // ShowItems() relies on this when it uses m_apn to tell whether any SIM row exists.
        if (sim) {
            auto& gsm = p.Mobile.GSM;
            if (options & Option::Band)
                m_band = list(tree, group, u"Band"_s,
                              {{u"850/1900 MHz (NA)"_s, 0}, {u"900/1800 MHz (EU)"_s, 1}}, gsm.Band);
            if (options & Option::Umts) {
                m_umts = tree.InsertItem<COptionTreeItemCheckBox>(group, Text::Umts);
                m_umts->setChecked(gsm.UMTS);
            }
            if (options & Option::Pin)
                m_pin = password(tree, group, Text::Pin, gsm.PIN, EditKind::Digits);
            if (options & Option::Puk)
                m_puk = password(tree, group, u"PUK Code"_s, gsm.PUK, EditKind::Digits);
            m_apn = text(tree, group, Text::AccessPoint, gsm.APN, 49);
            m_simUser = text(tree, group, Text::SimUser, gsm.Username, 99);
            m_simPassword = password(tree, group, Text::SimPassword, gsm.Password);
        }
        // A heading with nothing beneath it would look like a fault.
        m_modemNothing = tree.addStatic(group, Text::ModemSettingsLabel, CLoadStr(Text::ModemNothingToSet));
    }

    COptionTreeItem* internet = tree.addCategory(Text::InternetGroup);
    std::vector<std::pair<Caption, int>> modes;
    // The offered modes are a bit mask, and a mode must pass two tests: its bit is set and it
    // suits the profile kind. For a reference on the controller's link with mask 536 (8 + 16 +
    // 512), mode 8 drops out as rover-only, which leaves 16 and 512.
    const quint32 offered = modemLink() ? row.modemModes : row.internetModes;
    const auto order = modemLink() ? std::span<const int>(kModemOrder) : std::span<const int>(kInternetOrder);
    for (const int mode : order) {
        const ModeUse& use = *std::ranges::find(kModeUse, mode, &ModeUse::value);
        if ((offered & static_cast<quint32>(mode)) && fits(modemLink() ? use.modem : use.internet))
            modes.push_back({modeText(mode), mode});
    }
    // Without a mode the list says why it is empty; its one entry stands for no mode.
    const bool noMode = modes.empty();
    if (noMode)
        modes.push_back({Text::NoInternetMode, -1});
    m_mode = list(tree, internet, Text::InternetModeLabel, modes, internetMode(), true);
    m_mode->setReadOnly(noMode);
    // Writes the mode back because the list may have fallen back to its first entry, and the
    // change handler is not attached yet. A stored mode 4 with only 16 and 512 listed becomes 16
    // here, so that ShowItems() and the list agree. With no mode available, -1 is stored.
    internetMode() = m_mode->combo().count() > 0 ? m_mode->combo().GetSelItemData() : -1;
    m_mode->onChange([this] {
        internetMode() = chosen(m_mode, internetMode());
        ShowItems();
    });
    const std::vector<std::pair<Caption, int>> networks = {{Text::NetworkNone, 0}, {Text::NetworkAuto, 1},
                                                           {u"i-MAX"_s, 2},        {u"MAX"_s, 3},
                                                           {u"VRS"_s, 4},          {u"FKP"_s, 5}};
    m_networkRtk = list(tree, internet, Text::NetworkRtk, networks, p.Correction.Network);
    m_pppAddress = text(tree, internet, Text::Address, p.PPP.IPAddress, 199);
    // A reference profile cannot edit this address, and SaveItems() skips the row while it is
    // read-only.
    m_pppAddress->setReadOnly(isReference());
    m_pppPort = text(tree, internet, Text::PortLabel, portText(p.PPP.Port), 0, EditKind::Digits);
    m_dialNumber = isReference() ? nullptr : text(tree, internet, Text::DialNumber, p.Mobile.DialNumber, 29);
    m_dialRetries = nullptr;
    if (options & Option::DialRetry) {
        std::vector<std::pair<Caption, int>> retries;
        for (int count = 1; count <= 5; ++count)
            retries.push_back({QString::number(count), count});
        m_dialRetries = list(tree, internet, Text::DialRetries, retries, p.Mobile.DialRetry);
    }
    // This one model gets shorter lists: no ISDN v.120 below, and data rates that end at 14400
    // instead of running from 19200 to 56000.
    const bool shortLists = static_cast<quint32>(p.Model) == kShortListModel;
    m_callType = nullptr;
    if (options & Option::CallType) {
        std::vector<std::pair<Caption, int>> calls = {{u"Analog"_s, 0}, {u"ISDN v.110"_s, 1}};
        if (!shortLists)
            calls.push_back({u"ISDN v.120"_s, 2});
        m_callType = list(tree, internet, Text::CallType, calls, p.Mobile.GSM.Protocol);
    }
    m_dataRate = nullptr;
    if (options & Option::DataRate) {
        std::vector<std::pair<Caption, int>> rates = {
            {u"Autobauding"_s, 0}, {u"2400"_s, 5}, {u"4800"_s, 6}, {u"9600"_s, 7}};
        if (shortLists)
            rates.push_back({u"14400"_s, 17});
        else
            rates.insert(rates.end(), {{u"19200"_s, 8}, {u"38400"_s, 9}, {u"48000"_s, 10}, {u"56000"_s, 11}});
        m_dataRate = list(tree, internet, Text::DataRate, rates, p.Mobile.GSM.DataRate);
    }
    m_element = (options & Option::Element)
                    ? list(tree, internet, Text::ConnectionElement,
                           {{Text::Transparent, 0}, {Text::NonTransparent, 1}}, p.Mobile.GSM.Element)
                    : nullptr;

    // Adds read-only rows beneath a server button. Tapping one explains that the server has to be
    // chosen from the list. The order of the labels must match the order of the values in
    // refreshServerRows(), which pairs them by index.
    const auto serverRows = [&tree](COptionTreeItem* button, std::vector<COptionTreeItemStatic*>& rows,
                                    const std::vector<Caption>& labels, TextId message) {
        for (const Caption& label : labels) {
            COptionTreeItemStatic* row = tree.addStatic(button, label);
            row->onTap([row, message] { Prompt::message(row->window()->windowTitle(), message); });
            rows.push_back(row);
        }
    };
    m_networkButton = tree.addButton(internet, u"Network Settings"_s, u"Press to Modify"_s, [this] {
        chooseServer(static_cast<int>(CorrectionServerType::TcpServer));
    });
    serverRows(m_networkButton, m_networkRows,
               {u"Description"_s, Text::Address, Text::PortLabel, Text::Gga, Text::UserName, Text::Password},
               Text::ChooseNetworkServer);
    // Edits the same profile field as the port shown beneath the network button. Only one of the
    // two is on screen, as this row belongs to mode 128 and the button to mode 4.
    m_serverPort = text(tree, internet, Text::PortLabel, portText(p.Network.Port), 0, EditKind::Digits);
    m_casterButton = tree.addButton(internet, Text::NtripCaster, Text::Choose, [this] {
        chooseServer(static_cast<int>(CorrectionServerType::NtripCaster));
    });
    serverRows(m_casterButton, m_casterRows,
               {Text::Description, Text::Address, Text::PortLabel, Text::UserName, Text::Password},
               Text::ChooseCaster);
    // The NTRIP settings have two views: the button with its read-only rows for mode 8, and these
    // editable rows for modes 16, 512 and 8192. Both show the same profile fields, so
    // chooseServer() has to update the two of them.
    m_casterAddress = text(tree, internet, Text::Address, p.NTRIP.IPAddress, 199);
    m_casterPort = text(tree, internet, Text::PortLabel, portText(p.NTRIP.Port), 0, EditKind::Digits);
    m_mountpoint = text(tree, internet, Text::Mountpoint, p.NTRIP.CasterMountpoint, 99);
    m_casterUser = text(tree, internet, Text::UserName, p.NTRIP.Username, 99);
    m_casterPassword = password(tree, internet, Text::Password, p.NTRIP.Password);
    m_baseAddress = text(tree, internet, Text::Address, p.NetServer.IPAddress, 199);
    m_basePort = text(tree, internet, Text::PortLabel, portText(p.NetServer.Port), 0, EditKind::Digits);
    m_baseId = text(tree, internet, Text::BaseId, p.NetServer.BaseID, 99);
    m_intRtkButton = tree.addButton(internet, u"intRTK Settings"_s, Text::Choose, [this] {
        chooseServer(static_cast<int>(CorrectionServerType::IntRtkServer));
    });
    serverRows(m_intRtkButton, m_intRtkRows,
               {Text::Description, Text::Address, Text::PortLabel, u"User ID"_s, u"Station ID"_s},
               Text::ChooseIntRtkServer);
    auto& ddns = p.DynamicDNS;
    m_ddnsProvider =
        list(tree, internet, Text::DdnsProvider, {{u"DynDNS"_s, 1}, {u"No-IP"_s, 2}}, ddns.Provider);
    m_ddnsHost = text(tree, internet, Text::HostName, ddns.HostName, 199);
    m_ddnsPort = text(tree, internet, Text::PortLabel, portText(ddns.Port), 0, EditKind::Digits);
    m_ddnsUser = text(tree, internet, Text::UserName, ddns.Username, 99);
    m_ddnsPassword = password(tree, internet, Text::Password, ddns.Password);
    m_ddnsConnections = nullptr;
    if (options & Option::Connections) {
        std::vector<std::pair<Caption, int>> counts;
        for (int count = 1; count <= 10; ++count)
            counts.push_back({QString::number(count), count});
        m_ddnsConnections = list(tree, internet, Text::MostConnections, counts, ddns.ConnectionsMax);
    }
    // The server rows get their texts and the mode its visible rows only after every row exists,
    // since both calls go through the members set above.
    refreshServerRows();
    ShowItems();
    tree.ExpandAllItems();
}

// Sets the visibility of the rows from the profile, the link and the mode, without changing any
// stored value. It can be called again after each change, and rows that were not built are
// skipped.
void CPageGPSCfgMod::ShowItems()
{
    const structProfileG2& p = profile();
    const int mode = internetMode();
    const bool modem = modemLink();
    const bool reference = isReference();
    const quint32 make = CGPSConfig::GetMake(static_cast<quint32>(p.Model));
    const quint32 model = static_cast<quint32>(p.Model);
    // The network row needs a suitable receiver as well as mode 4 or 8: either the make matches or
    // the model is one of the two named here.
    const bool networkRtk = make == kLeicaMake || model == 0x80010002 || model == 0x80010008;
    const auto show = [](COptionTreeItem* item, bool visible) {
        if (item)
            item->setVisible(visible);
    };
    // On the controller's own link only these modes have rows.
    const bool rows = modem || mode == 4 || mode == 8 || mode == 16 || mode == 512;
    // Tests the current mode against a list, but gives false for each mode without rows on the
    // controller's link. An absent mode, stored as -1, therefore shows no mode rows there.
    const auto is = [&](std::initializer_list<int> modes) {
        return rows && std::ranges::find(modes, mode) != modes.end();
    };

    // A receiver that reports its modems needs the SIM only for a modem that has one.
    bool sim = true;
    if (deviceList()) {
        G2ReceiverControl* control = receiver();
        const std::vector<G2MobileDevice> devices =
            control ? control->MobileDevices() : std::vector<G2MobileDevice>{};
        const auto chosenDevice = std::ranges::find_if(devices, &G2MobileDevice::selected);
        // The test against the end comes first because no device may be selected, or no receiver
        // connected. In both cases the SIM rows are hidden.
        sim = chosenDevice != devices.end() && chosenDevice->sim;
    }
    for (COptionTreeItem* simRow : std::initializer_list<COptionTreeItem*>{m_band, m_umts, m_pin, m_puk,
                                                                           m_apn, m_simUser, m_simPassword})
        show(simRow, sim);
    const bool simRows = m_apn != nullptr; // the access point row comes with every SIM
    // The placeholder appears only when the modem group would otherwise look empty: no modem list,
    // no antenna box and no visible SIM rows. SIM rows that exist but are hidden count as absent.
    show(m_modemNothing, !m_modemModel && !m_antennaExt && !(sim && simRows));
    show(m_networkRtk, is({4, 8}) && networkRtk);
    show(m_pppAddress, is({32}) && !reference);
    show(m_pppPort, is({32}));
    for (COptionTreeItem* dial : std::initializer_list<COptionTreeItem*>{m_dialNumber, m_dialRetries,
                                                                         m_callType, m_dataRate, m_element})
        show(dial, is({2}));
    show(m_networkButton, is({4}));
    show(m_serverPort, modem && mode == 128);
    show(m_casterButton, is({8}));
    show(m_casterAddress, is({16, 512, 8192}));
    show(m_casterPort, is({16, 512, 8192}));
    show(m_mountpoint, is({16, 512}));
    // Of the three modes with editable caster rows, only NTRIPv2 shows a user name. NTRIPv1
    // identifies a reference station by mount point and password alone.
    show(m_casterUser, is({512}));
    show(m_casterPassword, is({16, 512}));
    show(m_baseAddress, is({64, 1024, 2048}));
    show(m_basePort, is({64, 1024, 2048}));
    show(m_baseId, is({64, 2048}) || (is({1024}) && !reference));
    // In mode 2048 a reference sees its base ID but cannot change it. SaveItems() respects the
    // read-only state and leaves the stored ID alone.
    if (m_baseId)
        m_baseId->setReadOnly(mode == 2048 && reference);
    show(m_intRtkButton, is({4096}));
    for (COptionTreeItem* ddns : std::initializer_list<COptionTreeItem*>{
             m_ddnsProvider, m_ddnsHost, m_ddnsPort, m_ddnsUser, m_ddnsPassword, m_ddnsConnections})
        show(ddns, is({256}));
}

void CPageGPSCfgMod::refreshServerRows()
{
    const structProfileG2& p = profile();
    // The mask has a fixed length, so it shows that a password is stored without showing how long
    // it is.
    const QString hidden = QString(8, u'*');
    // A server not yet chosen says so, and an empty value reads as a dash rather than as a missing one.
    const auto fill = [](std::vector<COptionTreeItemStatic*>& rows, const QStringList& values) {
        // The address, second in each list, decides whether a server counts as chosen. With no
        // address the first row says so, and the other empty values become dashes; a chosen server
        // without a description shows a dash in the first row.
        const bool chosen = values.size() > 1 && !values[1].isEmpty();
        // Stops at the shorter of the two lists, so rows that have not been built yet cause no
        // access beyond the end.
        for (int index = 0; index < std::ssize(rows) && index < values.size(); ++index) {
            const QString& value = values[index];
            rows[index]->SetStaticText(!chosen && index == 0 ? CLoadStr(Text::ServerNotChosen)
                                       : value.isEmpty()     ? CLoadStr(Text::ServerValueEmpty)
                                                             : value);
        }
    };
    fill(m_networkRows, {p.Network.Description, p.Network.IPAddress, portText(p.Network.Port),
                         CLoadStr(p.Network.NMEA ? Text::GgaYes : Text::GgaNo), p.Network.Username,
                         p.Network.Password.isEmpty() ? QString() : hidden});
    fill(m_casterRows, {p.NTRIP.Description, p.NTRIP.IPAddress, portText(p.NTRIP.Port), p.NTRIP.Username,
                        p.NTRIP.Password.isEmpty() ? QString() : hidden});
    fill(m_intRtkRows, {p.intRTK.Description, p.intRTK.IPAddress, portText(p.intRTK.Port), p.intRTK.UserID,
                        p.intRTK.StationID});
}

// Lets the user pick a server of the given type and copies it into the matching part of the
// profile. When the dialog returns nothing, the profile and the rows stay as they are, but the
// settings are still saved.
void CPageGPSCfgMod::chooseServer(int type)
{
    structProfileG2& p = profile();
    CGPSDlgCorrectionServers dialog;
    if (const std::optional<G2CorrectionServer> server =
            dialog.SelectServer(static_cast<CorrectionServerType>(type))) {
        switch (server->type) {
        case CorrectionServerType::TcpServer:
            p.Network.Description = server->description;
            p.Network.IPAddress = server->address;
            p.Network.Port = server->port;
            p.Network.NMEA = server->gga;
            p.Network.Username = server->username;
            p.Network.Password = server->password;
            break;
        case CorrectionServerType::NtripCaster:
            // Another caster has other mount points.
            if (server->address != p.NTRIP.IPAddress.text() || server->port != p.NTRIP.Port)
                p.NTRIP.CasterMountpoint = QString();
            // The old address and port are overwritten only after the comparison above, which
            // needs them to notice a change of caster.
            p.NTRIP.Description = server->description;
            p.NTRIP.IPAddress = server->address;
            p.NTRIP.Port = server->port;
            p.NTRIP.Username = server->username;
            p.NTRIP.Password = server->password;
            if (m_mountpoint)
                m_mountpoint->setEditText(p.NTRIP.CasterMountpoint);
            // The editable caster rows are hidden while the button is in use, but they must follow
            // the choice. If the mode then changes to 16, SaveItems() copies these rows back and
            // would otherwise restore the previous caster.
            m_casterAddress->setEditText(p.NTRIP.IPAddress);
            m_casterPort->setEditText(portText(p.NTRIP.Port));
            m_casterUser->setEditText(p.NTRIP.Username);
            m_casterPassword->setEditText(p.NTRIP.Password);
            break;
        case CorrectionServerType::IntRtkServer:
            p.intRTK.Description = server->description;
            p.intRTK.IPAddress = server->address;
            p.intRTK.Port = server->port;
            p.intRTK.UserID = server->userId;
            p.intRTK.StationID = server->stationId;
            break;
        case CorrectionServerType::None: break;
        }
        refreshServerRows();
    }
    // The dialog may have changed the list.
    if (CSettingsXML* settings = CSettingsXML::find())
        settings->Save();
}

// Reads a port row and returns 0 for an empty one. For text that is not a port it shows a message,
// focuses the row and returns nothing, so the caller only has to stop.
std::optional<quint16> CPageGPSCfgMod::portOf(COptionTreeItemEdit* row)
{
    const QString typed = row->GetEditText().trimmed();
    if (typed.isEmpty())
        return quint16{0};
    bool number = false;
    // Parsing into 64 bits lets the range test see the number as typed. "65537" is refused here,
    // whereas a direct conversion to 16 bits would turn it into 1.
    const qint64 value = typed.toLongLong(&number);
    if (number && value >= 0 && value <= 0xFFFF)
        return static_cast<quint16>(value);
    showMessage(Text::PortRange);
    m_tree->SetFocusedItem(row);
    return std::nullopt;
}

// Copies the rows into the profile, leaving out those that were not built or are read-only. The
// mode and the modem are absent because their handlers have already applied them, and the port
// fields are written by Validate(), which can refuse them.
void CPageGPSCfgMod::SaveItems()
{
    structProfileG2& p = profile();
    auto& gsm = p.Mobile.GSM;
    if (m_dataPort)
        p.Internet.DataPort = chosen(m_dataPort, p.Internet.DataPort);
    if (m_antennaExt)
        p.Mobile.AntennaExt = m_antennaExt->isChecked();
    if (m_band)
        gsm.Band = chosen(m_band, gsm.Band);
    if (m_umts)
        gsm.UMTS = m_umts->isChecked();
    if (m_pin)
        gsm.PIN = m_pin->GetEditText();
    if (m_puk)
        gsm.PUK = m_puk->GetEditText();
    if (m_apn)
        gsm.APN = m_apn->GetEditText();
    if (m_simUser)
        gsm.Username = m_simUser->GetEditText();
    if (m_simPassword)
        gsm.Password = m_simPassword->GetEditText();
    // Needs no null test, as this row is built for every receiver. When it is hidden or blank the
    // stored value passes through unchanged.
    p.Correction.Network = chosen(m_networkRtk, p.Correction.Network);
    if (!m_pppAddress->isReadOnly())
        p.PPP.IPAddress = m_pppAddress->GetEditText();
    if (m_dialNumber)
        p.Mobile.DialNumber = m_dialNumber->GetEditText();
    if (m_dialRetries)
        p.Mobile.DialRetry = chosen(m_dialRetries, p.Mobile.DialRetry);
    if (m_callType)
        gsm.Protocol = chosen(m_callType, gsm.Protocol);
    if (m_dataRate)
        gsm.DataRate = chosen(m_dataRate, gsm.DataRate);
    if (m_element)
        gsm.Element = chosen(m_element, gsm.Element);
    // The caster rows write only while they are shown: a caster chosen from the list is in the profile
    // already.
    if (m_casterAddress->isVisibleTo(m_tree)) {
        // The visible address row stands for the whole group. In mode 8192 the mount point, user
        // name and password rows are hidden, but they still hold the values loaded from the
        // profile, so writing them does no harm.
        p.NTRIP.IPAddress = m_casterAddress->GetEditText();
        p.NTRIP.CasterMountpoint = m_mountpoint->GetEditText();
        p.NTRIP.Username = m_casterUser->GetEditText();
        p.NTRIP.Password = m_casterPassword->GetEditText();
    }
    p.NetServer.IPAddress = m_baseAddress->GetEditText();
    if (!m_baseId->isReadOnly())
        p.NetServer.BaseID = m_baseId->GetEditText();
    p.DynamicDNS.Provider = chosen(m_ddnsProvider, p.DynamicDNS.Provider);
    p.DynamicDNS.HostName = m_ddnsHost->GetEditText();
    p.DynamicDNS.Username = m_ddnsUser->GetEditText();
    p.DynamicDNS.Password = m_ddnsPassword->GetEditText();
    if (m_ddnsConnections)
        p.DynamicDNS.ConnectionsMax = chosen(m_ddnsConnections, p.DynamicDNS.ConnectionsMax);
}

// Stores the ports and checks the addresses that the selected modem mode needs. It reads the
// addresses from the profile, so SaveItems() must run first. False means that the page has to stay
// open.
bool CPageGPSCfgMod::Validate()
{
    structProfileG2& p = profile();
    // Ports first: a number that no port can be is refused, not wrapped.
    const std::pair<COptionTreeItemEdit*, quint16*> ports[] = {{m_pppPort, &p.PPP.Port},
                                                               {m_basePort, &p.NetServer.Port},
                                                               {m_ddnsPort, &p.DynamicDNS.Port},
                                                               {m_serverPort, &p.Network.Port},
                                                               {m_casterPort, &p.NTRIP.Port}};
    for (const auto& [row, field] : ports) {
        // These two rows share their profile field with a server chosen from the list, so they
        // write only while visible. A hidden m_serverPort still holds the port from when the page
        // was built and would overwrite that of a newly chosen network server.
        const bool written = row != m_serverPort && row != m_casterPort ? true : row->isVisibleTo(m_tree);
        if (!written)
            continue;
        const std::optional<quint16> port = portOf(row);
        // Ports earlier in the table have already been stored when a later one is refused. The
        // page stays open, and the next attempt writes them again.
        if (!port)
            return false;
        *field = *port;
    }
    // The address checks below apply to the modem link only.
    if (!modemLink())
        return true;
    const bool hostNames = config().model().modemOptions & Option::HostNames;
    // An empty address passes, and so does any text when the receiver accepts host names.
    // Otherwise the text has to be a numeric IP address.
    const auto address = [hostNames](const QString& text) {
        return hostNames || text.isEmpty() || G2Internet::IsIPAddress(text.toUtf8());
    };
    Caption problem;
    COptionTreeItem* row = nullptr;
    switch (p.Mobile.Mode) {
    case 4:
        // Index 1 is the address row, following the label order given to serverRows(). The size
        // test covers a list that has not been filled.
        if (!address(p.Network.IPAddress))
            problem = Text::NotAnAddress, row = m_networkRows.size() > 1 ? m_networkRows[1] : nullptr;
        break;
    case 8:
    case 16:
    case 512:
        if (!address(p.NTRIP.IPAddress))
            problem = Text::NotAnAddress;
        break;
    case 32:
        if (!address(p.PPP.IPAddress))
            problem = Text::NotAnAddress, row = m_pppAddress;
        break;
    case 64:
        // The test for an empty ID must come first, because front() may not be called on an empty
        // string.
        if (p.NetServer.BaseID.isEmpty() || !u"0123456789"_s.contains(p.NetServer.BaseID.text().front()))
            problem = Text::BaseIdNotNumeric, row = m_baseId;
        break;
    default: break;
    }
    // Unlike a wrong port, these problems are only questioned. Answering no accepts the value and
    // lets the page close, while answering yes returns to the page and focuses the row, if the
    // problem has one.
    if (problem.isEmpty() || !askYesNo(problem.text() + CLoadStr(Text::CorrectIt)))
        return true;
    if (row)
        m_tree->SetFocusedItem(row);
    return false;
}

// Runs for the page's only button and accepts the page despite its name. The rows are copied
// before the check, so after a refusal the profile already holds the new values, but the settings
// are not saved here until the check passes.
void CPageGPSCfgMod::OnCancel()
{
    SaveItems();
    if (!Validate())
        return;
    if (CSettingsXML* settings = CSettingsXML::find())
        settings->Save();
    // Ends through the base class's OnOK(), so that the caller sees an accepted dialog rather than
    // a cancelled one.
    CZVDialog::OnOK();
}
