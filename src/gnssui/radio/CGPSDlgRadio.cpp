/*
 * Shows the settings of the receiver's data radio as a tree of rows and sends the changes back.
 * OnInitDialog reads the radio into the driver's record, and BuildTree picks a set of rows by the
 * radio kind and fills them from that record. On OK, ApplyTree copies the rows into the record,
 * Validate checks the frequency, and the driver programs the radio. The rows are kept as pointers
 * in m_items, where null means that this layout has no such row. Frequencies are in hertz in the
 * record and in megahertz on screen.
 */
#include "gnssui/radio/CGPSDlgRadio.h"

#include "gnss/G2.h"
#include "gnss/data/G2DataRadioConfig.h"
#include "gnss/profiles/texts.h"
#include "gnssui/profiles/texts.h"
#include "gnssui/radio/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/optiontree/OptionTreeItems.h"

#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The factor between the record's hertz and the megahertz on screen: 403.125 typed by the user
// becomes 403125000.
constexpr double kHzPerMHz = 1000000.0;

// One value for each Build method of the dialog; BuildTree maps them one to one.
enum class Layout { Full, ChannelTable, ChannelList, Repeater, SingleChannel, ChannelOnly, ChannelNumber };

// Kinds without a case get the full layout, among them 0x8000 and 0x8000000, which other methods
// treat specially. A new radio kind therefore shows every row its record supports until it is
// given a case.
Layout layoutFor(int kind)
{
    switch (kind) {
    case 0x80000: return Layout::ChannelTable;
    case 0x800:
    case 0x1000:
    case 0x2000: return Layout::ChannelList;
    case 2:
    case 0x2000000: return Layout::Repeater;
    case 8:
    case 0x4000000: return Layout::SingleChannel;
    case 4:
    case 0x10:
    case 0x4000:
    case 0x10000:
    case 0x200000: return Layout::ChannelOnly;
    case 0x80: return Layout::ChannelNumber;
    default: return Layout::Full;
    }
}

/// The number that the text begins with, as a C reader of "%lf" takes it: "403.1250MHz (CH 1)" is 403.125.
std::optional<double> leadingNumber(const QString& text)
{
    // The bytes need a named variable, because strtod sets end to a place inside this buffer and
    // the comparison below still uses it.
    const QByteArray bytes = text.trimmed().toLatin1();
    char* end = nullptr;
    const double value = std::strtod(bytes.constData(), &end);
    // strtod leaves end at the start when it could read no number. This tells "abc" or an empty
    // text, which give no value, from "0", which gives 0.
    if (end == bytes.constData())
        return std::nullopt;
    return value;
}

// Stops at the first character that is not a digit, so "12a" gives 12. Text without a number gives
// 0, which the caller cannot tell from a typed 0.
int leadingInteger(const QString& text)
{
    return std::atoi(text.trimmed().toLatin1().constData());
}

// QString::number writes a point whatever the user's language, and fixed notation keeps trailing
// zeros: 403125000 with 4 decimals gives "403.1250".
QString mhz(double hz, int decimals)
{
    return QString::number(hz / kHzPerMHz, 'f', decimals);
}

// Builds the label of a channel made or edited in this dialog: number 3 at 403125000 Hz gives "3 -
// 403.1250 MHz".
QString channelText(int number, double hz)
{
    return QStringLiteral("%1 - %2 MHz").arg(number).arg(mhz(hz, 4));
}

} // namespace

// Keeps a reference to the manager, which must outlive the dialog. The title given here lasts
// until OnInitDialog replaces it with the one from the record.
CGPSDlgRadio::CGPSDlgRadio(G2& manager)
    : CZVDialog(Caption(QStringLiteral("Radio Setup")), "gps_lband_configuration.htm"), m_manager(manager),
      m_tree(addContent<COptionTree>())
{
    connect(m_tree, &COptionTree::itemChanged, this, &CGPSDlgRadio::OnItemCommitted);
}

CGPSDlgRadio::~CGPSDlgRadio() = default;

// Returns the driver's own record, not a copy, so every change made through it is at once visible
// to the driver. Callers must have checked that a driver exists, since the pointer is followed
// without a test.
G2DataRadioConfig& CGPSDlgRadio::record() const
{
    return m_manager.driver()->radioConfig();
}

// Transmit power in some layouts and the call sign depend on this, because there they are offered
// for a reference station and not for a rover.
bool CGPSDlgRadio::isReference() const
{
    return m_manager.config().current.Mode == ProfileKind::Reference;
}

void CGPSDlgRadio::OnInitDialog()
{
    // Taken once, so layout, visibility and checks all follow the same kind while the dialog is
    // open.
    m_radioKind = m_manager.config().current.Radio.Model;
    G2Base* driver = m_manager.driver();
    // This test has to come before any use of record(), which needs the driver.
    if (!driver) {
        showMessage(Text::NoReceiverConnected);
        return EndDialog(DialogResult::Cancel);
    }
    if (!driver->HasRadioSettings()) {
        showMessage(Text::RadioDlgNotSupported);
        return EndDialog(DialogResult::Cancel);
    }
    // The title is read once for the wait box and again afterwards, because reading the radio can
    // change the record. The button choice below also needs the list of bandwidths that the read
    // fills.
    const bool read = driver->RunLinkOperation(LinkOperation::ReadRadio, record().GetTitle());
    SetTitle(record().GetTitle());
    if (m_radioKind == 0x8000000 && !record().bandwidths.empty()) {
        SetButtonLayout(ButtonLayout::OkExtraCancel);
        SetExtraButton(Text::RadioDlgChannelSetup);
    } else {
        SetButtonLayout(ButtonLayout::OkCancel);
    }
    // The wait box has shown why the radio could not be read.
    if (!read)
        return EndDialog(DialogResult::Cancel);
    BuildTree();
}

// Can run again at any time: it throws the rows away and makes new ones from the record. Entries
// that ApplyTree has not yet copied into the record are lost.
void CGPSDlgRadio::BuildTree()
{
    m_tree->hide();
    m_tree->DeleteAllItems();
    // The old pointers lead to deleted rows after DeleteAllItems. Clearing them also marks rows
    // that the new layout does not create as absent.
    m_items = {};
    m_frequencyUnreadable = false;
    m_items.settings = m_tree->addCategory(Text::RadioDlgSettings);
    switch (layoutFor(m_radioKind)) {
    case Layout::Full: BuildFull(); break;
    case Layout::ChannelTable: BuildChannelTable(); break;
    case Layout::ChannelList: BuildChannelList(); break;
    case Layout::Repeater: BuildRepeater(); break;
    case Layout::SingleChannel: BuildSingleChannel(); break;
    case Layout::ChannelOnly: BuildChannelOnly(); break;
    case Layout::ChannelNumber: BuildChannelNumber(); break;
    }
    // Has to follow the Build methods, because it looks at the protocol chosen in the new rows.
    UpdateVisibility();
    m_tree->ExpandAllItems();
    m_tree->show();
}

// Leaves m_items.modelStatic null when the radio reported no model.
void CGPSDlgRadio::addModelStatic()
{
    if (record().modelValid)
        m_items.modelStatic = m_tree->addStatic(m_items.settings, record().modelLabel, record().modelValue);
}

void CGPSDlgRadio::addVersionStatic()
{
    if (record().versionValid)
        m_items.versionStatic =
            m_tree->addStatic(m_items.settings, record().versionLabel, record().versionValue);
}

COptionTreeItemComboBox* CGPSDlgRadio::addCombo(const Caption& label)
{
    auto* item = m_tree->InsertItem<COptionTreeItemComboBox>(m_items.settings, label);
    return item;
}

// An empty list gives no row and a null result, which ApplyTree later takes as "leave this setting
// alone".
COptionTreeItemComboBox* CGPSDlgRadio::addList(const Caption& label, const G2RadioList& list)
{
    if (list.empty())
        return nullptr;
    COptionTreeItemComboBox* item = addCombo(label);
    for (const G2RadioEntry& entry : list.entries)
        item->combo().AddItem(entry.name, entry.value);
    // Clears the selection first, so that the entry shown comes from list.selected and not from
    // filling the box.
    item->combo().setCurrentIndex(-1);
    item->combo().SelectItemData(list.selected);
    return item;
}

// The counterpart of addList for choices known in advance. Callers that go on to add numbered
// entries pass -1 here and select the real value once the box is complete.
COptionTreeItemComboBox* CGPSDlgRadio::addFixed(const Caption& label, std::initializer_list<Fixed> values,
                                                int selected)
{
    COptionTreeItemComboBox* item = addCombo(label);
    for (const Fixed& value : values)
        item->combo().AddItem(value.text, value.value);
    item->combo().setCurrentIndex(-1);
    item->combo().SelectItemData(selected);
    return item;
}

// Takes the parent as an argument because the channel frequencies sit under a category of their
// own, not under the settings.
COptionTreeItemEdit* CGPSDlgRadio::addEdit(COptionTreeItem* parent, const Caption& label, const QString& text)
{
    auto* item = m_tree->InsertItem<COptionTreeItemEdit>(parent, label);
    item->setEditText(text);
    return item;
}

COptionTreeItemComboBox* CGPSDlgRadio::addChannelCombo(bool withFrequency)
{
    COptionTreeItemComboBox* item = addCombo(Text::RadioDlgChannel);
    for (const G2DataRadioConfig::Channel& channel : record().channels)
        item->combo().AddItem(withFrequency
                                  ? QStringLiteral("%1 - %2 MHz").arg(channel.text, mhz(channel.frequency, 5))
                                  : channel.text,
                              channel.number);
    item->combo().setCurrentIndex(-1);
    item->combo().SelectItemData(record().selectedChannel);
    return item;
}

void CGPSDlgRadio::addFec()
{
    if (record().fec.valid)
        m_items.fec = addFixed(Text::RadioDlgFec, {{Text::RadioDlgDisable, 0}, {Text::RadioDlgEnable, 1}},
                               record().fec.value);
}

void CGPSDlgRadio::addSquelch()
{
    // Off is the last value, 3.
    if (record().squelch.valid)
        m_items.squelch = addFixed(Text::RadioDlgSquelch,
                                   {{Text::RadioDlgHigh, 0},
                                    {Text::RadioDlgModerate, 1},
                                    {Text::RadioDlgLow, 2},
                                    {Text::RadioDlgOff, 3}},
                                   record().squelch.value);
}

// Offers off and on. BuildChannelList does not use it, since its radios take a scrambling code
// from 0 to 255 in the same m_items field.
void CGPSDlgRadio::addScramblingSwitch()
{
    if (record().scrambling.valid)
        m_items.scrambling =
            addFixed(Text::RadioDlgScrambling, {{Text::RadioDlgOff, 0}, {Text::RadioDlgOn, 1}},
                     record().scrambling.value);
}

// Almost every row depends on what the radio reported, so two radios with this layout can show
// quite different trees.
void CGPSDlgRadio::BuildFull()
{
    G2DataRadioConfig& r = record();
    addModelStatic();
    addVersionStatic();
    // A radio that offers no models to choose from has no Model row, rather than an empty one.
    if (std::ranges::any_of(r.devices, &G2DataRadioConfig::Device::offered)) {
        COptionTreeItemComboBox* model = addCombo(Text::RadioDlgModel);
        // Stores the index in r.devices, because skipped models shift the rows: if device 0 is not
        // offered, the first row carries 1. SelectDevice gets that index back.
        for (size_t index = 0; index < r.devices.size(); ++index)
            if (r.devices[index].offered)
                model->combo().AddItem(r.devices[index].name, int(index));
        model->combo().setCurrentIndex(-1);
        model->combo().SelectItemData(r.selectedDevice);
        m_items.model = model;
    }
    // A radio with a channel list is set by choosing a channel; a frequency can be typed only when
    // there are no channels.
    if (r.channels.empty()) {
        if (r.frequencyValid)
            m_items.frequency = addEdit(m_items.settings, Text::RadioDlgFrequencyMHz, mhz(r.frequency, 4));
    } else {
        m_items.channel = addChannelCombo();
    }
    m_items.spacing = addList(Text::RadioDlgChannelSpacing, r.bandwidths);
    m_items.networkId = addList(Text::RadioDlgNetworkId, r.networkIds);
    m_items.protocol = addList(Text::RadioDlgProtocol, r.protocols);
    m_items.modulation = addList(Text::RadioDlgModulation, r.modulations);
    m_items.linkRate = addList(Text::RadioDlgLinkRate, r.linkRates);
    m_items.sensitivity = addList(Text::RadioDlgSensitivity, r.sensitivities);
    addFec();
    addSquelch();
    addScramblingSwitch();
    // The call sign and its interval are made together, and ApplyTree writes them only when both
    // rows exist.
    if (r.callSignValid && isReference()) {
        m_items.callSign = addEdit(m_items.settings, Text::RadioDlgCallSignMessage, r.callSign);
        COptionTreeItemComboBox* interval =
            addFixed(Text::RadioDlgCallSignInterval, {{Text::RadioDlgOff, 0}}, -1);
        // A maximum of 3 gives Off, 1, 2 and 3 minutes; a maximum of 0 leaves Off alone. The value
        // is the number of minutes, with 0 for off.
        for (int minutes = 1; minutes <= r.callSignMaximum; ++minutes)
            interval->combo().AddItem(CLoadStr(Text::RadioDlgMinutes).arg(minutes), minutes);
        interval->combo().setCurrentIndex(-1);
        interval->combo().SelectItemData(int(r.callSignInterval));
        m_items.callSignInterval = interval;
    }
    if (isReference())
        m_items.power = addList(Text::RadioDlgTransmitPower, r.powers);
    if (r.antenna.valid)
        m_items.antenna =
            addFixed(Text::RadioDlgAntenna, {{Text::RadioDlgInternal, 0}, {Text::RadioDlgExternal, 1}},
                     r.antenna.value);
}

void CGPSDlgRadio::BuildChannelTable()
{
    G2DataRadioConfig& r = record();
    addModelStatic();
    m_items.channel = addChannelCombo();
    m_items.protocol = addList(Text::RadioDlgProtocol, r.protocols);
    if (isReference())
        m_items.power = addList(Text::RadioDlgTransmitPower, r.powers);
    if (!r.channelTable)
        return;
    m_items.channelFrequencies = m_tree->addCategory(Text::RadioDlgChannelFrequencies);
    // The number of edits is set by the size of the array in m_items, not by the channels. Rows
    // past the last channel stay blank, and ApplyTree passes over them. Labels count from 1, the
    // index from 0.
    for (size_t index = 0; index < m_items.channelFrequency.size(); ++index)
        m_items.channelFrequency[index] =
            addEdit(m_items.channelFrequencies, CLoadStr(Text::RadioDlgChannelNumberMHz).arg(index + 1),
                    index < r.channels.size() ? mhz(r.channels[index].frequency, 3) : QString());
}

void CGPSDlgRadio::BuildChannelList()
{
    G2DataRadioConfig& r = record();
    addModelStatic();
    m_items.channel = addChannelCombo(true);
    m_items.spacing = addList(Text::RadioDlgChannelSpacing, r.bandwidths);
    m_items.protocol = addList(Text::RadioDlgProtocol, r.protocols);
    // For these radios the value is the code itself: 0 is off and 1 to 255 are codes, so the box
    // has 256 entries.
    if (r.scrambling.valid) {
        COptionTreeItemComboBox* scrambling =
            addFixed(Text::RadioDlgScrambling, {{Text::RadioDlgOff, 0}}, -1);
        for (int code = 1; code <= 255; ++code)
            scrambling->combo().AddItem(QString::number(code), code);
        scrambling->combo().setCurrentIndex(-1);
        scrambling->combo().SelectItemData(r.scrambling.value);
        m_items.scrambling = scrambling;
    }
    addFec();
    // Offered in every profile here, without the isReference test that BuildFull and
    // BuildChannelTable make.
    m_items.power = addList(Text::RadioDlgTransmitPower, r.powers);
}

void CGPSDlgRadio::BuildRepeater()
{
    G2DataRadioConfig& r = record();
    addModelStatic();
    addVersionStatic();
    // A single channel leaves nothing to choose, so the row appears from two channels on.
    if (r.channels.size() >= 2)
        m_items.channel = addChannelCombo();
    m_items.spacing = addList(Text::RadioDlgBandwidth, r.bandwidths);
    m_items.protocol = addList(Text::RadioDlgProtocol, r.protocols);
    m_items.linkRate = addList(Text::RadioDlgLinkRate, r.linkRates);
    if (r.repeater.valid)
        m_items.repeater = addFixed(Text::RadioDlgRepeater, {{Text::RadioDlgOff, 0}, {Text::RadioDlgOn, 1}},
                                    r.repeater.value);
    addSquelch();
    addScramblingSwitch();
    addFec();
    m_items.power = addList(Text::RadioDlgTransmitPower, r.powers);
}

// Three forms, by channel count: none gives a frequency to type, one gives an editable number and
// frequency, and more give a list.
void CGPSDlgRadio::BuildSingleChannel()
{
    G2DataRadioConfig& r = record();
    addModelStatic();
    addVersionStatic();
    if (r.channels.empty()) {
        m_items.frequency = addEdit(m_items.settings, Text::RadioDlgFrequencyMHz, mhz(r.frequency, 4));
    } else if (r.channels.size() == 1) {
        const G2DataRadioConfig::Channel& only = r.channels.front();
        m_items.channelNumber =
            addEdit(m_items.settings, Text::RadioDlgChannel, QString::number(only.number));
        m_items.channelNumber->field().Init(EditKind::Digits);
        // The unit and channel after the number are harmless, because ApplyTree reads the leading
        // number alone: "403.1250MHz (CH 1)" gives 403.125.
        m_items.frequency =
            addEdit(m_items.settings, Text::RadioDlgFrequency,
                    QStringLiteral("%1MHz (CH %2)").arg(mhz(r.frequency, 4)).arg(only.number));
    } else {
        m_items.channel = addChannelCombo();
    }
    m_items.spacing = addList(Text::RadioDlgChannelSpacing, r.bandwidths);
    m_items.protocol = addList(Text::RadioDlgProtocol, r.protocols);
    addFec();
    m_items.power = addList(Text::RadioDlgTransmitPower, r.powers);
}

void CGPSDlgRadio::BuildChannelOnly()
{
    addModelStatic();
    if (!record().channels.empty())
        m_items.channel = addChannelCombo();
}

// Shows the first channel's number, or a blank field without channels. ApplyTree writes the number
// back only if there is a first channel.
void CGPSDlgRadio::BuildChannelNumber()
{
    const G2DataRadioConfig& r = record();
    m_items.channelNumber =
        addEdit(m_items.settings, Text::RadioDlgChannel,
                r.channels.empty() ? QString() : QString::number(r.channels.front().number));
    m_items.channelNumber->field().Init(EditKind::Digits);
}

// Hides rows without removing them. Their pointers stay set, so ApplyTree goes on writing the
// value of a hidden row to the record.
void CGPSDlgRadio::UpdateVisibility()
{
    const int protocol = m_items.protocol ? m_items.protocol->combo().GetSelItemData() : -1;
    if ((m_radioKind == 0x800 || m_radioKind == 0x2000) && m_items.protocol && m_items.fec)
        m_items.fec->setVisible(protocol == 12 || protocol == 13);
    if (m_radioKind == 0x8000 && m_items.protocol && m_items.linkRate)
        m_items.linkRate->setVisible(protocol == 1);
    // Works the other way round from the first case: error correction is shown unless the protocol
    // is 20, 21 or 22.
    if (m_radioKind == 0x4000000 && m_items.protocol && m_items.fec)
        m_items.fec->setVisible(protocol != 20 && protocol != 21 && protocol != 22);
}

// Copies the rows into the record and must run before Validate, which reads the result. The device
// and channel are selected first, so the values typed or chosen in the other rows are written last
// and stand.
void CGPSDlgRadio::ApplyTree()
{
    G2DataRadioConfig& r = record();
    const auto chosen = [](const COptionTreeItemComboBox* item) { return item->combo().GetSelItemData(); };
    if (m_items.model)
        r.SelectDevice(chosen(m_items.model));
    if (m_items.channel)
        r.SelectChannel(chosen(m_items.channel));
    m_frequencyUnreadable = false;
    if (m_items.frequency) {
        // Text without a leading number leaves the old frequency in place and sets the flag, which
        // Validate turns into a message.
        if (const std::optional<double> value = leadingNumber(m_items.frequency->GetEditText())) {
            r.frequency = *value * kHzPerMHz;
            r.frequencyValid = true;
        } else {
            m_frequencyUnreadable = true;
        }
    }
    if (m_items.channelNumber && !r.channels.empty())
        r.channels.front().number = leadingInteger(m_items.channelNumber->GetEditText());
    // Pairs each list row with its list in the record. A new list row needs an entry here, or its
    // choice never reaches the radio.
    const std::pair<COptionTreeItemComboBox*, G2RadioList*> lists[] = {
        {m_items.spacing, &r.bandwidths},       {m_items.networkId, &r.networkIds},
        {m_items.protocol, &r.protocols},       {m_items.modulation, &r.modulations},
        {m_items.linkRate, &r.linkRates},       {m_items.power, &r.powers},
        {m_items.sensitivity, &r.sensitivities}};
    for (const auto& [item, list] : lists)
        if (item)
            list->Select(chosen(item));
    const std::pair<COptionTreeItemComboBox*, G2DataRadioConfig::Flagged*> flagged[] = {
        {m_items.fec, &r.fec},
        {m_items.scrambling, &r.scrambling},
        {m_items.repeater, &r.repeater},
        {m_items.squelch, &r.squelch},
        {m_items.antenna, &r.antenna}};
    // A box with nothing chosen leaves the record's value and its valid flag as they were.
    for (const auto& [item, value] : flagged)
        if (item && chosen(item) != CComboEx::kNoSelection)
            *value = {chosen(item), true};
    // The lower bound of 0 turns a negative "nothing chosen" into off. Without it, -1 would become
    // 65535 minutes when narrowed to 16 bits.
    if (m_items.callSign && m_items.callSignInterval)
        r.SetCallSign(m_items.callSign->GetEditText(),
                      std::uint16_t(std::max(0, chosen(m_items.callSignInterval))));
    // A blank or unreadable field keeps the channel's earlier frequency, without a message.
    for (size_t index = 0; index < m_items.channelFrequency.size(); ++index)
        if (m_items.channelFrequency[index] && index < r.channels.size())
            if (const std::optional<double> value =
                    leadingNumber(m_items.channelFrequency[index]->GetEditText()))
                r.channels[index].frequency = *value * kHzPerMHz;
}

// Checks the frequency and nothing else, so layouts without that row pass at once. False means
// that the dialog must stay open.
bool CGPSDlgRadio::Validate()
{
    if (!m_items.frequency)
        return true;
    const G2DataRadioConfig& r = record();
    const auto showFrequency = [this] {
        m_tree->EnsureVisible(m_items.frequency);
        m_tree->SetFocusedItem(m_items.frequency);
    };
    if (m_frequencyUnreadable) {
        showMessage(CLoadStr(Text::RadioDlgNotAFrequency).arg(m_items.frequency->GetEditText()));
        showFrequency();
        return false;
    }
    // For these two kinds, or when the radio reported no range, there are no limits to compare
    // with.
    if (m_radioKind == 0x800 || m_radioKind == 0x2000 || !r.rangeValid)
        return true;
    // Both limits are allowed. With 403 to 473 MHz, 403.0 passes and 402.9875 leads to the
    // question below.
    if (r.frequency >= r.frequencyMinimum && r.frequency <= r.frequencyMaximum)
        return true;
    const QString question = CLoadStr(Text::RadioDlgFrequencyOutOfRange)
                                 .arg(mhz(r.frequencyMinimum, 4), mhz(r.frequencyMaximum, 4)) +
                             QLatin1Char('\n') + CLoadStr(Text::RadioDlgCorrectIt);
    // The question asks whether to correct the value, so No means keep it and go on, and only Yes
    // returns the user to the row.
    if (!askYesNo(question))
        return true;
    showFrequency();
    return false;
}

void CGPSDlgRadio::OnOK()
{
    G2Base* driver = m_manager.driver();
    if (!driver)
        return showMessage(Text::NoReceiverConnected);
    ApplyTree();
    if (!Validate())
        return;
    // A radio that refused keeps the dialog open with the user's values; the wait box said why.
    if (driver->RunLinkOperation(LinkOperation::ProgramRadio, title()))
        CZVDialog::OnOK();
}

// For 0x4000000 any changed row refreshes the visibility. The kinds above it react to the protocol
// row alone, since nothing else affects what they show.
void CGPSDlgRadio::OnItemCommitted(COptionTreeItem* item)
{
    if (!item)
        return;
    switch (m_radioKind) {
    case 0x800:
    case 0x2000:
    case 0x8000:
        if (item == m_items.protocol)
            UpdateVisibility();
        break;
    case 0x4000000: UpdateVisibility(); break;
    case 0x8000000:
        if (item == m_items.model) {
            G2Base* driver = m_manager.driver();
            if (!driver)
                return showMessage(Text::NoReceiverConnected);
            // The record must hold the new model before the radio is programmed from it; the read
            // that follows then fetches the settings that go with that model.
            ApplyTree();
            // A new model answers with its own settings; the tree follows once the wait boxes are gone.
            (void)driver->RunLinkOperation(LinkOperation::ProgramRadio, title());
            (void)driver->RunLinkOperation(LinkOperation::ReadRadio, title());
            // The rebuild deletes the row whose change is being handled here. A timer of 0 runs it
            // from the event loop, after this call has returned.
            QTimer::singleShot(0, this, &CGPSDlgRadio::OnRadioMessage);
        }
        break;
    default: break;
    }
}

// Runs later than the change that caused it, so it tests again for a driver before touching the
// record.
void CGPSDlgRadio::OnRadioMessage()
{
    if (!m_manager.driver())
        return;
    if (m_radioKind == 0x8000000)
        BuildTree();
    else
        ApplyTree();
}

void CGPSDlgRadio::OnExtra()
{
    // Without channels the tree has a frequency field and no channel row, and the extra button
    // then does nothing.
    if (!m_items.channel || !m_manager.driver())
        return;
    G2DataRadioConfig& r = record();
    const int number = m_items.channel->combo().GetSelItemData();
    // The result decides whether there is a channel to act on; with none selected, adding is the
    // only entry.
    const bool current = r.SelectChannel(number);
    CMenu1Dlg menu(Text::RadioDlgChannelSetup);
    menu.AddItem(Text::RadioDlgAddChannel, 0);
    if (current)
        menu.AddItem(Text::RadioDlgEditChannel, 1);
    // The last channel cannot be deleted, so the list never becomes empty through this menu.
    if (current && r.channels.size() > 1)
        menu.AddItem(Text::RadioDlgDeleteChannel, 2);
    // Closing the menu without a choice becomes -1 and returns with the tree untouched.
    switch (menu.choose().value_or(-1)) {
    case 0: AddChannel(); break;
    case 1: EditChannel(number); break;
    case 2: DeleteChannel(number); break;
    default: return;
    }
    BuildTree();
}

// Both prompts are answered before the record changes, so cancelling the second adds nothing.
void CGPSDlgRadio::AddChannel()
{
    CPrompt numberPrompt(title(), AppSound::Prompt);
    if (!numberPrompt.ShowInput(Text::RadioDlgNewChannelNumber))
        return;
    const int number = leadingInteger(numberPrompt.inputText());
    CPrompt frequencyPrompt(title(), AppSound::Prompt);
    if (!frequencyPrompt.ShowInput(Text::RadioDlgNewChannelFrequency))
        return;
    const std::optional<double> frequency = leadingNumber(frequencyPrompt.inputText());
    if (!frequency)
        return showMessage(CLoadStr(Text::RadioDlgNotAFrequency).arg(frequencyPrompt.inputText()));
    G2DataRadioConfig& r = record();
    r.AddChannel(number, channelText(number, *frequency * kHzPerMHz), *frequency * kHzPerMHz, false);
    // Selects the new channel, so that the rebuilt tree in OnExtra shows it as the current one.
    r.SelectChannel(number);
}

void CGPSDlgRadio::EditChannel(int number)
{
    G2DataRadioConfig::Channel* channel = record().channelNumbered(number);
    CPrompt prompt(title(), AppSound::Prompt);
    if (!channel || !prompt.ShowInput(Text::RadioDlgNewChannelFrequency, mhz(channel->frequency, 4)))
        return;
    const std::optional<double> frequency = leadingNumber(prompt.inputText());
    if (!frequency)
        return showMessage(CLoadStr(Text::RadioDlgNotAFrequency).arg(prompt.inputText()));
    channel->frequency = *frequency * kHzPerMHz;
    // The label contains the frequency, so it has to be made anew, or the list would go on showing
    // the old value.
    channel->text = channelText(channel->number, channel->frequency);
}

// Looks the channel up by number but removes it by position: if number 7 is the third channel,
// RemoveChannel gets 2. An unknown number or a No leaves the list unchanged.
void CGPSDlgRadio::DeleteChannel(int number)
{
    G2DataRadioConfig& r = record();
    const auto found = std::ranges::find_if(
        r.channels, [number](const G2DataRadioConfig::Channel& channel) { return channel.number == number; });
    if (found == r.channels.end() ||
        !askYesNo(CLoadStr(Text::RadioDlgDeleteChannelQuestion).arg(found->text)))
        return;
    r.RemoveChannel(int(found - r.channels.begin()));
}
