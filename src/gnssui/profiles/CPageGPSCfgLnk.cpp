/*
 * Keeps an option tree in step with the correction link settings of the current profile. Edits of
 * its values, except the station id, go through change, which stops a running link, stores the
 * value and then rebuilds the page or only its visibility. Refresh refills the lists from what the
 * receiver model offers, replacing some stored values the model cannot take, and ends with
 * ApplyVisibility and UpdateOkButton. OK stops or starts the link as the button last offered, and
 * an NTRIP client must also connect to a mount point before the dialog closes.
 */
#include "gnssui/profiles/CPageGPSCfgLnk.h"

#include "gnssui/profiles/CGPSDlgNTRIP.h"
#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "instrument/link/BluetoothSearch.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/bluetooth/CBTDeviceListDlg.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/texts.h"

namespace {

using namespace GnssProfilePages;

// One list offers plain link kinds and single radio or modem models, so a model's bit is added to
// one of these markers. The highest radio bit is 1 << 26, which keeps radio entries below the
// modem marker.
constexpr qint64 kRadioEntry = qint64{1} << 28;
constexpr qint64 kModemEntry = qint64{1} << 29;
/// A radio on a port of its own, which no other port serves.
constexpr int kRadioOnItsOwnPort = 1 << 24;

struct RadioName {
    int bitNumber; ///< 1 stands for model bit 1
    TextId text;
};
// The order here is the order in the link list. Several models share a name, and number 25 is the
// bit of kRadioOnItsOwnPort.
constexpr RadioName kRadios[] = {
    {1, Text::RadioInternal},  {25, Text::RadioExternal}, {14, Text::RadioUhf1},
    {2, Text::RadioUhf2},      {21, Text::RadioExternal}, {16, Text::RadioSpread},
    {3, Text::RadioSatel},     {4, Text::RadioSatel},     {26, Text::RadioSatel},
    {5, Text::RadioSatel},     {6, Text::RadioSatel},     {17, Text::RadioSatel},
    {11, Text::RadioPacific},  {12, Text::RadioPacific},  {18, Text::RadioPacific},
    {13, Text::RadioPacific},  {7, Text::RadioTrimTalk},  {8, Text::RadioTransparent},
    {9, Text::RadioLongRange}, {19, Text::RadioOther},    {27, Text::RadioOther},
    {15, Text::RadioOther},    {24, Text::RadioOther},
};

struct BaudName {
    quint32 bit;
    int rate;
};
// Refresh offers the rates in this order, and the first one the model supports is also the
// fallback for a stored rate it lacks.
constexpr BaudName kBauds[] = {
    {BaudBit::B300, 300},       {BaudBit::B600, 600},     {BaudBit::B1200, 1200},
    {BaudBit::B2400, 2400},     {BaudBit::B4800, 4800},   {BaudBit::B9600, 9600},
    {BaudBit::B14400, 14400},   {BaudBit::B19200, 19200}, {BaudBit::B38400, 38400},
    {BaudBit::B56000, 56000},   {BaudBit::B57600, 57600}, {BaudBit::B128000, 128000},
    {BaudBit::B115200, 115200},
};

structProfileG2& profile()
{
    return config().current;
}

bool isReference()
{
    return profile().Mode == ProfileKind::Reference;
}

/// The station ids a correction format can carry.
std::pair<int, int> stationRange(int format)
{
    using namespace CorrectionFormat;
    // A format not named here gets {0, 0}, which leaves 0 as the only numbered station.
    switch (format) {
    case Rtcm2: return {0, 1023};
    case Rtcm3:
    case Rtcm3Msm4:
    case Rtcm3Msm5:
    case Automatic:
    case Rtcm3Msm: return {0, 4095};
    case Cmr:
    case CmrPlus:
    case Scmrx: return {0, 31};
    case Leica:
    case Leica4G: return {1, 31};
    case TirvanNct: return {1, 1023};
    case NovatelX: return {0, 1023};
    default: return {0, 0};
    }
}

/// Refills a list and selects `value`; with `orFirst` a missing value takes the first entry, which is
/// stored through `store` as if chosen.
void refill(COptionTreeItemComboBox* item, const std::vector<G2Choice>& entries, qint64 value,
            bool orFirst = false, const std::function<void(qint64)>& store = {})
{
    CComboEx& combo = item->combo();
    // Refresh runs this for each list, so a signal from here would reach change, stop a running
    // link and start Refresh again.
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const G2Choice& entry : entries)
        combo.AddItem(entry.text, entry.value);
    // A combo box selects the first entry added to an empty list. Clearing that selection leaves a
    // missing value blank instead of showing an entry that is not stored.
    combo.setCurrentIndex(-1);
    combo.SelectItemData(value);
    if (orFirst && combo.findData(value) < 0 && combo.count() > 0) {
        combo.setCurrentIndex(0);
        // The blocked signals cannot tell the item's handler, so the fallback is written to the
        // profile here.
        if (store)
            store(combo.GetSelItemData<qint64>());
    }
}

bool isNtripClient()
{
    // Modem and Internet links each have a mode of their own, and only the one belonging to the
    // current link counts.
    const structProfileG2& p = profile();
    return (p.Correction.Mode == CorrectionLink::Modem && p.Mobile.Mode == InternetMode::NtripClient) ||
           (p.Correction.Mode == CorrectionLink::Internet && p.Internet.Mode == InternetMode::NtripClient);
}

} // namespace

CPageGPSCfgLnk::CPageGPSCfgLnk() : CZVDialog(Text::CorrectionLinkTitle, "gps_correction_link.htm")
{
    m_tree = addContent<COptionTree>();
    SetButtonLayout(ButtonLayout::OkCancel);
    SetCancelButton(Text::Close, Icon::Close);
    BuildTree();
}

void CPageGPSCfgLnk::OnInitDialog()
{
    Refresh();
}

// Creates every item once; from then on items are only refilled, shown or hidden. The handlers
// keep references into the current profile, so that object must stay in place as long as the
// dialog lives.
void CPageGPSCfgLnk::BuildTree()
{
    COptionTree& tree = *m_tree;
    tree.DeleteAllItems();
    const auto list = [&tree](COptionTreeItem* parent, TextId label) {
        return tree.InsertItem<COptionTreeItemComboBox>(parent, label);
    };
    const auto check = [&tree](COptionTreeItem* parent, TextId label) {
        return tree.InsertItem<COptionTreeItemCheckBox>(parent, label);
    };
    structProfileG2& p = profile();
    auto& c = p.Correction;

    m_linkSection = tree.addCategory(Text::LinkSection);
    m_link = list(m_linkSection, Text::LinkKind);
    // The list's value carries both link kind and model, which chooseLink takes apart.
    m_link->onChange([this] { change([this] { chooseLink(m_link->combo().GetSelItemData<qint64>()); }); });
    m_port = list(m_linkSection, Text::CorrectionPort);
    m_port->onChange([this, &c] { change([this, &c] { c.Port.Port = m_port->combo().GetSelItemData(); }); });
    m_device = tree.addButton(m_linkSection, Text::DeviceSettings, Text::PressToChange,
                              [this] { openDeviceSettings(); });

    m_serialSection = tree.addCategory(Text::SerialSection);
    m_baud = list(m_serialSection, Text::LinkBaud);
    m_baud->onChange([this, &c] { change([this, &c] { c.Port.Baud = m_baud->combo().GetSelItemData(); }); });
    m_dataBits = list(m_serialSection, Text::LinkDataBits);
    m_dataBits->onChange(
        [this, &c] { change([this, &c] { c.Port.DataBits = m_dataBits->combo().GetSelItemData(); }); });
    m_parity = list(m_serialSection, Text::LinkParity);
    m_parity->onChange(
        [this, &c] { change([this, &c] { c.Port.Parity = m_parity->combo().GetSelItemData(); }); });
    m_stopBits = list(m_serialSection, Text::LinkStopBits);
    m_stopBits->onChange(
        [this, &c] { change([this, &c] { c.Port.StopBits = m_stopBits->combo().GetSelItemData(); }); });
    m_flow = list(m_serialSection, Text::LinkFlow);
    m_flow->onChange([this, &c] { change([this, &c] { c.Port.Flow = m_flow->combo().GetSelItemData(); }); });

    m_relaySection = tree.addCategory(Text::LinkRelay);
    m_relayPort = list(m_relaySection, Text::PortLabel);
    m_relayPort->onChange(
        [this, &p] { change([this, &p] { p.SerialRTK.Port = m_relayPort->combo().GetSelItemData(); }); });
    m_relayBaud = list(m_relaySection, Text::LinkBaud);
    m_relayBaud->onChange(
        [this, &p] { change([this, &p] { p.SerialRTK.Baud = m_relayBaud->combo().GetSelItemData(); }); });
    m_relayDevices = tree.addButton(m_relaySection, Text::LinkBluetoothDevices, Text::PressToChange,
                                    [this] { openBluetoothDevices(); });
    m_relayDevice = list(m_relaySection, Text::LinkBluetoothDevice);
    m_relayDevice->onChange([this, &p] {
        change([this, &p] {
            const CBTDeviceCollection* devices = CBTDeviceCollection::find();
            p.SerialRTK.SetFromDevice(devices ? devices->GetAt(m_relayDevice->combo().GetSelItemData())
                                              : nullptr);
        });
    });

    m_correctionsSection = tree.addCategory(Text::CorrectionsSection);
    m_format = list(m_correctionsSection, Text::CorrectionFormat);
    m_format->onChange([this, &c] {
        change([this, &c] {
            c.Message = m_format->combo().GetSelItemData();
            // Set 1 is the "RTK" entry of the message set list. If the model lacks it, the refill
            // in Refresh takes the first set it has.
            if (c.Message == CorrectionFormat::Rtcm2)
                c.MsgRTCM = 1;
        });
    });
    m_messageSet = list(m_correctionsSection, Text::MessageSet);
    m_messageSet->onChange(
        [this, &c] { change([this, &c] { c.MsgRTCM = m_messageSet->combo().GetSelItemData(); }); });
    m_station = list(m_correctionsSection, Text::StationId);
    m_station->onChange([this, &p] {
        // A rover's station changes nothing while its link runs; a base's does.
        if (isReference())
            StopRunningLink();
        // Stored before the receiver is called, because that call passes only the format.
        p.Reference.ID = m_station->combo().GetSelItemData();
        constexpr quint32 kTirvanMake = 0x20000000; // its receivers take the station with the format
        const quint32 model = static_cast<quint32>(p.Model);
        // Only model codes whose low 16 bits are 0, 1 or 2 qualify, and only for a rover with a
        // receiver present.
        G2ReceiverControl* control = receiver();
        if (!isReference() && CGPSConfig::GetMake(model) == kTirvanMake && (model & 0xFFFF) <= 2 && control &&
            control->hasReceiver())
            control->SetRoverInputFormat(p.Correction.Message);
        Refresh();
    });

    auto& rtcm = p.RTCMTransformation;
    m_rtcmSection = tree.addCategory(Text::RtcmTransformationSection);
    m_rtcmEnable = check(m_rtcmSection, Text::SwitchedOn);
    m_rtcmGeoid = check(m_rtcmSection, Text::UseGeoid);
    m_rtcmTransformation = check(m_rtcmSection, Text::UseTransformation);
    m_rtcmProjection = check(m_rtcmSection, Text::UseProjection);
    // Pairs each tick with its flag in the profile. The handlers copy both pointers, since this
    // array ends with the function.
    const std::pair<COptionTreeItemCheckBox*, bool*> checks[] = {
        {m_rtcmEnable, &rtcm.Enable},
        {m_rtcmGeoid, &rtcm.UseGeoid},
        {m_rtcmTransformation, &rtcm.UseTransformation},
        {m_rtcmProjection, &rtcm.UseProjection},
    };
    for (const auto& [item, field] : checks)
        item->onChange([this, item, field] { change([item, field] { *field = item->isChecked(); }, false); });

    m_rawSection = tree.addCategory(Text::RawDataSection);
    m_logging = check(m_rawSection, Text::SwitchedOn);
    m_logging->onChange(
        [this, &p] { change([this, &p] { p.RawLogging.Active = m_logging->isChecked(); }, false); });
    m_fileName = tree.InsertItem<COptionTreeItemEdit>(m_rawSection, Text::RawFileName);
    m_fileName->onChange(
        [this, &p] { change([this, &p] { p.RawLogging.Filename = m_fileName->GetEditText(); }); });
    tree.ExpandAllItems();
}

void CPageGPSCfgLnk::change(const std::function<void()>& store, bool refresh)
{
    // The link was started with the old settings, so it is stopped before they are overwritten.
    StopRunningLink();
    store();
    if (refresh)
        Refresh();
    else
        ApplyVisibility();
}

// Rebuilds the page from the profile. The link list comes first because its fallback can change
// the link, on which the ports depend; ApplyVisibility comes near the end because it reads the
// values the refills may have replaced.
void CPageGPSCfgLnk::Refresh()
{
    structProfileG2& p = profile();
    auto& c = p.Correction;
    const G2ModelRow& row = config().model();
    fillLinkList();
    fillCorrectionPorts();

    std::vector<G2Choice> bauds;
    for (const BaudName& baud : kBauds) {
        if (row.correctionBauds & baud.bit)
            bauds.push_back({QString::number(baud.rate), baud.rate});
    }
    // If 115200 is stored and the model offers only 9600 and 19200, the list shows 9600 and the
    // profile takes it over.
    refill(m_baud, bauds, c.Port.Baud, true, [&c](qint64 v) { c.Port.Baud = static_cast<int>(v); });
    // No fallback here or for parity and stop bits: a stored value outside the list is shown as
    // blank and kept.
    refill(m_dataBits, {{u"7"_s, 7}, {u"8"_s, 8}}, c.Port.DataBits);
    refill(m_parity,
           {{CLoadStr(Text::LinkParityNone), kNoParity},
            {CLoadStr(Text::LinkParityOdd), kOddParity},
            {CLoadStr(Text::LinkParityEven), kEvenParity}},
           c.Port.Parity);
    refill(m_stopBits, {{u"1"_s, 1}, {u"2"_s, 2}}, c.Port.StopBits);
    std::vector<G2Choice> flows;
    const std::pair<quint32, TextId> flowNames[] = {
        {1, Text::FlowNone}, {2, Text::FlowHardware}, {4, Text::FlowSoftware}};
    // The model tells its choices as bits 1, 2 and 4, while the profile stores the index 0, 1 or
    // 2. A mask of 5 offers none as 0 and software as 2.
    for (int index = 0; index < 3; ++index) {
        if (row.flowChoices & flowNames[index].first)
            flows.push_back({CLoadStr(flowNames[index].second), index});
    }
    refill(m_flow, flows, c.Port.Flow);

    std::vector<G2Choice> relayPorts{{u"Bluetooth"_s, kBluetoothPort}};
    for (const int number : FillPortNumberList())
        relayPorts.push_back({PortTable::displayName(number), number});
    refill(m_relayPort, relayPorts, p.SerialRTK.Port);
    std::vector<G2Choice> relayBauds;
    for (const int rate : {4800, 9600, 19200, 38400, 115200})
        relayBauds.push_back({QString::number(rate), rate});
    refill(m_relayBaud, relayBauds, p.SerialRTK.Baud, true,
           [&p](qint64 v) { p.SerialRTK.Baud = static_cast<int>(v); });
    std::vector<G2Choice> devices;
    int chosenDevice = -1;
    if (const CBTDeviceCollection* list = CBTDeviceCollection::find()) {
        for (int index = 0; index < list->GetCount(); ++index) {
            devices.push_back({list->GetAt(index)->GetUserName(), index});
            // The profile keeps the device's name and not its index, so the entry is found by
            // name; of two devices with the same name the last is shown.
            if (list->GetAt(index)->GetUserName() == p.SerialRTK.BluetoothUserName)
                chosenDevice = index;
        }
    }
    // An empty list says so rather than showing a blank choice; its one entry picks no device.
    const bool noDevices = devices.empty();
    if (noDevices)
        devices.push_back({CLoadStr(Text::NoBluetoothDevice), -1});
    refill(m_relayDevice, devices, noDevices ? -1 : chosenDevice);
    m_relayDevice->setReadOnly(noDevices);

    refill(m_format, config().FillCorrectionFormats(), c.Message, true,
           [&c](qint64 v) { c.Message = static_cast<int>(v); });
    std::vector<G2Choice> sets;
    const std::pair<quint32, const char*> setNames[] = {{1, "RTK"}, {2, "DGPS"}, {4, "RTK and DGPS"}};
    for (const auto& [bit, name] : setNames) {
        if (row.rtcmSets & bit)
            sets.push_back({QString::fromUtf8(name), bit});
    }
    refill(m_messageSet, sets, c.MsgRTCM, true, [&c](qint64 v) { c.MsgRTCM = static_cast<int>(v); });
    // The list can run to over four thousand entries, so it is rebuilt only when the format brings
    // another range.
    if (const std::pair<int, int> range = stationRange(c.Message); range != m_stationRange) {
        std::vector<G2Choice> stations;
        if (!isReference())
            stations.push_back({CLoadStr(Text::AnyStation), -1});
        for (int id = range.first; id <= range.second; ++id)
            stations.push_back({QString::number(id), id});
        // Going from RTCM 3 to CMR narrows the range to 0 to 31. A stored id of 100 then gives way
        // to the first entry, which is -1 for any station on a rover and 0 on a base.
        refill(m_station, stations, p.Reference.ID, true,
               [&p](qint64 v) { p.Reference.ID = static_cast<int>(v); });
        m_stationRange = range;
    }

    m_rtcmEnable->setChecked(p.RTCMTransformation.Enable);
    m_rtcmGeoid->setChecked(p.RTCMTransformation.UseGeoid);
    m_rtcmTransformation->setChecked(p.RTCMTransformation.UseTransformation);
    m_rtcmProjection->setChecked(p.RTCMTransformation.UseProjection);
    m_logging->setChecked(p.RawLogging.Active);
    m_fileName->setEditText(p.RawLogging.Filename);
    // A limit of 0 leaves the field's length as it is.
    if (row.rawFileNameLimit > 0)
        m_fileName->field().setMaxLength(static_cast<int>(row.rawFileNameLimit));
    ApplyVisibility();
    UpdateOkButton();
}

// Lists the links that the model offers for the profile's mode, rover or base. Modems and radios
// appear as one entry per model, the other links as one entry each.
void CPageGPSCfgLnk::fillLinkList()
{
    const structProfileG2& p = profile();
    const G2ModelRow& row = config().model();
    const bool reference = isReference();
    std::vector<G2Choice> links;
    const auto offers = [&row](int kind) { return (row.linkKinds & static_cast<quint32>(kind)) != 0; };
    // A base sees modem entries only if the model has at least one of the modes in the mask; the
    // Internet entry below follows the same pattern.
    if (offers(CorrectionLink::Modem) && (!reference || (row.modemModes & 0x3ED2))) {
        const std::pair<int, TextId> modems[] = {
            {2, Text::ModemGsm}, {4, Text::ModemCdma}, {8, Text::ModemOther}};
        for (const auto& [bit, text] : modems) {
            if (row.modemModels & static_cast<quint32>(bit))
                links.push_back({CLoadStr(text), kModemEntry + bit});
        }
    }
    if (offers(CorrectionLink::Radio)) {
        for (const RadioName& radio : kRadios) {
            // Numbers in the table count from 1, so 25 becomes 1 << 24.
            const quint32 bit = 1u << (radio.bitNumber - 1);
            if (row.radioModels & bit)
                links.push_back({CLoadStr(radio.text), kRadioEntry + bit});
        }
    }
    if (offers(CorrectionLink::Internet) && (!reference || (row.internetModes & 0x2D0)))
        links.push_back({CLoadStr(Text::LinkInternet), CorrectionLink::Internet});
    if (!reference) {
        constexpr quint32 kLBandModelWithout = 0x00800008; // its L-band comes from elsewhere
        const std::pair<int, TextId> roverLinks[] = {{16, Text::LinkSource16},
                                                     {CorrectionLink::LBand, Text::LinkLBand},
                                                     {128, Text::LinkSource128},
                                                     {4096, Text::LinkSource4096},
                                                     {CorrectionLink::None, Text::LinkNone},
                                                     {CorrectionLink::Relay, Text::LinkRelay}};
        for (const auto& [kind, text] : roverLinks) {
            if (offers(kind) && !(kind == CorrectionLink::LBand && row.code == kLBandModelWithout))
                links.push_back({CLoadStr(text), kind});
        }
    }
    if (offers(CorrectionLink::ExternalDevice))
        links.push_back({CLoadStr(Text::LinkExternal), CorrectionLink::ExternalDevice});

    const int mode = p.Correction.Mode;
    // Coded exactly as the entries above, or refill would not find the stored link. Radio number
    // 25 becomes (1 << 28) + (1 << 24).
    const qint64 shown = mode == CorrectionLink::Radio   ? kRadioEntry + p.Radio.Model
                         : mode == CorrectionLink::Modem ? kModemEntry + p.Mobile.Model
                                                         : mode;
    // When the model does not offer the stored link, the first entry goes through chooseLink into
    // the profile, as if the user had picked it.
    refill(m_link, links, shown, true, [this](qint64 value) { chooseLink(value); });
}

void CPageGPSCfgLnk::chooseLink(qint64 value)
{
    structProfileG2& p = profile();
    // The larger marker is tested first, since modem values would pass the radio test too.
    // 536870916 is (1 << 29) + 4, so it gives a modem of model 4.
    if (value >= kModemEntry) {
        p.Correction.Mode = CorrectionLink::Modem;
        p.Mobile.Model = static_cast<int>(value - kModemEntry);
    } else if (value >= kRadioEntry) {
        p.Correction.Mode = CorrectionLink::Radio;
        p.Radio.Model = static_cast<int>(value - kRadioEntry);
    } else {
        p.Correction.Mode = static_cast<int>(value);
    }
}

// Offers the ports the model allows for the current link. A link kind not named in the switch has
// none, and its list stays empty.
void CPageGPSCfgLnk::fillCorrectionPorts()
{
    structProfileG2& p = profile();
    const G2ModelRow& row = config().model();
    PortBits ports = 0;
    switch (p.Correction.Mode) {
    case CorrectionLink::ExternalDevice: ports = row.externalPorts; break;
    case CorrectionLink::Radio: ports = row.radioPorts; break;
    case CorrectionLink::Modem: ports = row.modemPorts; break;
    case CorrectionLink::Internet: ports = row.internetPorts; break;
    default: break;
    }
    std::vector<G2Choice> entries;
    for (int index = 0; index < 9; ++index) {
        const quint32 bit = CGPSConfig::PortIndexToBit(index);
        // A port needs both its bit in the mask and a name in the model's row.
        if (!(ports & bit) || !*row.portName(index))
            continue;
        if (p.Correction.Mode == CorrectionLink::Radio) {
            const bool internal = (row.internalPorts & bit) != 0;
            // An internal port is offered only for a radio model the receiver has inside it.
            if (internal && !(row.internalRadioModels & static_cast<quint32>(p.Radio.Model)))
                continue;
            if (!internal && p.Radio.Model == kRadioOnItsOwnPort)
                continue;
        }
        entries.push_back({QString::fromUtf8(row.portName(index)), index});
    }
    refill(m_port, entries, p.Correction.Port.Port, true);
    // Stores the selection whether it was found or is the fallback. With an empty list there is
    // none, which is why ApplyVisibility tests the index before it asks for the port's bit.
    p.Correction.Port.Port = m_port->combo().GetSelItemData();
}

// Shows the rows that fit the link, the model and the mode, but also clears transformation flags
// in the profile that no longer apply. Code that changes any of these inputs must call it again.
void CPageGPSCfgLnk::ApplyVisibility()
{
    structProfileG2& p = profile();
    auto& rtcm = p.RTCMTransformation;
    const G2ModelRow& row = config().model();
    const int mode = p.Correction.Mode;
    const bool reference = isReference();
    // Everything starts as shown, and the cases below take away what their link has no use for.
    bool port = true, serial = true, relay = true, corrections = true, transformation = true;
    switch (mode) {
    case CorrectionLink::None:
    case 16:
    case CorrectionLink::LBand:
    case 4096: port = serial = relay = corrections = transformation = false; break;
    case CorrectionLink::ExternalDevice:
    case CorrectionLink::Radio: relay = transformation = false; break;
    case CorrectionLink::Modem: {
        relay = false;
        G2ReceiverControl* control = receiver();
        // Transformation messages need a receiver that is present and allows them; otherwise the
        // flag is switched off along with the section.
        transformation = control && control->hasReceiver() && control->AllowsTransformationMessages();
        if (!transformation)
            rtcm.Enable = false;
        break;
    }
    case CorrectionLink::Relay: port = serial = transformation = false; break;
    case CorrectionLink::Internet: {
        relay = false;
        const quint32 options = reference ? row.referenceDataPortOptions : row.roverDataPortOptions;
        if (p.Internet.DataPort == 0 || options == 2 || row.internetPorts == 1)
            port = serial = false;
        break;
    }
    default: break;
    }
    // Applies to a base whatever its link, so it overrides the result of the switch.
    if (reference) {
        rtcm.Enable = false;
        transformation = false;
    }
    m_port->setVisible(port);
    m_device->setVisible(mode == CorrectionLink::Radio || mode == CorrectionLink::Modem ||
                         mode == CorrectionLink::LBand || mode == CorrectionLink::Internet);

    const int portIndex = p.Correction.Port.Port;
    const bool internal = portIndex >= 0 && (row.internalPorts & CGPSConfig::PortIndexToBit(portIndex));
    // On an internal port at most the baud rate can be set, and only where the model says so; the
    // other serial settings are for external ports.
    m_baud->setVisible(serial && row.correctionBauds != 0 && (!internal || row.baudOnInternalPorts == 1));
    m_parity->setVisible(serial && !internal && row.parityChoice == 1);
    m_dataBits->setVisible(serial && !internal && row.dataBitsChoice == 1);
    m_stopBits->setVisible(serial && !internal && row.stopBitsChoice == 1);
    m_flow->setVisible(serial && !internal && row.flowChoices != 0);
    // The section disappears when all its rows are hidden. isVisibleTo ignores whether the section
    // itself or the dialog is showing; isVisible would report false for rows of a hidden section,
    // and it would never come back.
    m_serialSection->setVisible(
        m_baud->isVisibleTo(m_serialSection) || m_parity->isVisibleTo(m_serialSection) ||
        m_dataBits->isVisibleTo(m_serialSection) || m_stopBits->isVisibleTo(m_serialSection) ||
        m_flow->isVisibleTo(m_serialSection));

    m_relaySection->setVisible(relay);
    const bool bluetoothRelay = p.SerialRTK.Port == kBluetoothPort;
    // A serial relay needs a baud rate, a Bluetooth relay a device, so the two sets of rows
    // exclude each other.
    m_relayBaud->setVisible(!bluetoothRelay);
    m_relayDevices->setVisible(bluetoothRelay);
    m_relayDevice->setVisible(bluetoothRelay);

    m_correctionsSection->setVisible(corrections);
    m_messageSet->setVisible(reference && p.Correction.Message == CorrectionFormat::Rtcm2);
    const ProgramSettings* settings = ProgramSettings::find();
    const InstrumentType type = settings ? settings->instrumentType : InstrumentType::None;
    // Goes by the program's instrument type and not by the profile's mode. Without settings the
    // type is None and the row stays visible.
    m_station->setVisible(!((type == InstrumentType::GnssRover && row.roverStationId == 0) ||
                            (type == InstrumentType::GnssReference && row.referenceStationId == 0)));

    // Projection depends on transformation, and geoid and transformation on the main switch, so
    // the flags are cleared from the top down. With transformation off and projection on, the
    // second test clears projection.
    if (!rtcm.Enable)
        rtcm.UseProjection = rtcm.UseGeoid = rtcm.UseTransformation = false;
    if (!rtcm.UseTransformation)
        rtcm.UseProjection = false;
    m_rtcmSection->setVisible(transformation);
    // Ticks are set after the clearing above, so they show what the profile now holds.
    m_rtcmEnable->setChecked(rtcm.Enable);
    m_rtcmGeoid->setVisible(rtcm.Enable);
    m_rtcmTransformation->setVisible(rtcm.Enable);
    m_rtcmProjection->setVisible(rtcm.UseTransformation);
    m_rtcmGeoid->setChecked(rtcm.UseGeoid);
    m_rtcmTransformation->setChecked(rtcm.UseTransformation);
    m_rtcmProjection->setChecked(rtcm.UseProjection);

    m_rawSection->setVisible(row.rawFormats == 8 || row.rawFormats == 16);
    // A file name is asked for only with raw format 8, on a rover, and while logging is on.
    m_fileName->setVisible(row.rawFormats == 8 && p.RawLogging.Active && !reference);
}

void CPageGPSCfgLnk::UpdateOkButton()
{
    const G2ReceiverControl* control = receiver();
    const bool driver = control && control->hasReceiver();
    // Remembers what the button offers, and OnOK acts on this rather than asking the receiver
    // again. Without a receiver it is true, so the button offers to start or proceed.
    m_startState = !(driver && (control->isLinkRunning() || (isReference() && !control->isBaseStarted())));
    if (!m_startState)
        SetOkButton(Text::StopLink, Icon::StopLink);
    else if (profile().Correction.Mode == CorrectionLink::None)
        SetOkButton(Text::Proceed, Icon::Accept);
    else
        SetOkButton(Text::StartLink, Icon::StartLink);
}

// Does nothing without a receiver or a running link, so callers need no check of their own.
void CPageGPSCfgLnk::StopRunningLink()
{
    if (G2ReceiverControl* control = receiver();
        control && control->hasReceiver() && control->isLinkRunning())
        control->StopLink();
}

void CPageGPSCfgLnk::openDeviceSettings()
{
    StopRunningLink();
    // Modem and Internet links share one page; radio and L-band go to the other, which is told the
    // mode.
    const int mode = profile().Correction.Mode;
    if (mode == CorrectionLink::Modem || mode == CorrectionLink::Internet)
        ShowModemPage();
    else
        ShowRadioSettings(mode);
    if (G2ReceiverControl* control = receiver(); control && control->hasReceiver())
        control->clearLinkRunning();
    // The settings page may have changed the profile, so all lists are filled again.
    Refresh();
}

void CPageGPSCfgLnk::openBluetoothDevices()
{
    StopRunningLink();
    CBTDeviceCollection* devices = CBTDeviceCollection::find();
    if (!devices)
        return;
    // The entry for an empty list has the value -1, which is raised to 0 for the dialog's starting
    // row.
    CBTDeviceListDlg dialog(*devices, qMax(0, m_relayDevice->combo().GetSelItemData()),
                            [](CProgressWnd& progress) { return SearchBluetoothDevices(&progress); });
    if (dialog.confirmed())
        profile().SerialRTK.SetFromDevice(devices->GetAt(dialog.GetSelectedIndex()));
    // Needed after a cancel too, since a search may have changed the collection this page lists.
    Refresh();
}

void CPageGPSCfgLnk::OnOK()
{
    // The button offered to stop the link: that is all OK does then, and the page stays open for
    // changes or a new start.
    if (!m_startState) {
        StopRunningLink();
        return UpdateOkButton();
    }
    // Saved before the link starts, so the settings are kept even if the start fails.
    validateAndSave();
    if (profile().Correction.Mode == CorrectionLink::None) {
        // The receiver is told to take no corrections, so it gives up the link it had; without a receiver
        // there is nothing to tell.
        if (G2ReceiverControl* control = receiver(); control && control->hasReceiver()) {
            if (!control->StartLink())
                return UpdateOkButton();
            control->clearLinkRunning();
        }
        return CZVDialog::OnOK();
    }
    G2ReceiverControl* control = receiverOrSay(title());
    if (!control || !control->StartLink())
        return UpdateOkButton();
    // The link has been started, so the button is brought up to date before the mount point menu,
    // which can leave this page open.
    UpdateOkButton();
    if (!isNtripClient() || chooseMountpoint())
        CZVDialog::OnOK();
}

// Offers the source table and, if the profile names a mount point, a direct connection to it. A
// false result keeps the link page open.
bool CPageGPSCfgLnk::chooseMountpoint()
{
    const structProfileG2& p = profile();
    CMenu1Dlg menu(Text::NtripChoiceTitle);
    menu.AddItem(Text::ChooseMountpoint, 0);
    if (!p.NTRIP.CasterMountpoint.isEmpty())
        menu.AddItem(CLoadStr(Text::ConnectToMountpoint).arg(p.NTRIP.CasterMountpoint.text()), 1);
    const std::optional<int> chosen = menu.choose();
    bool connected = false;
    // A menu closed without a choice gives an empty optional, which equals neither 0 nor 1, so
    // `connected` stays false.
    if (chosen == 0) {
        CGPSDlgNTRIP dialog;
        connected = dialog.Run();
    } else if (chosen == 1) {
        G2ReceiverControl* control = receiverOrSay(title());
        // The order matters: the receiver is asked to connect only after the position check has
        // passed.
        connected =
            control && control->CheckPositionForGGA(p.NTRIP.CasterNMEA) && control->ConnectMountpoint();
    }
    if (!connected)
        UpdateOkButton();
    return connected;
}

void CPageGPSCfgLnk::OnCancel()
{
    // The controls have already written to the profile, so closing saves the changes and takes
    // nothing back.
    validateAndSave();
    CZVDialog::OnCancel();
}
