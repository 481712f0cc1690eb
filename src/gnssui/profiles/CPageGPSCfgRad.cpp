/*
 * Shows and edits the settings of a GNSS receiver's radio or, for an L-band link, its beam and
 * services. ShowForLink reads the receiver into m_setup when the radio can be programmed, then
 * Refresh hides all rows and lets fillRadio or fillBeams fill and show those that apply. Handlers
 * set up in the constructor write each choice to m_setup, and some also straight to the current
 * profile. OnOK sends m_setup to the receiver. The reading must come before Refresh, because the
 * rows take their values from m_setup as well as from the profile.
 */
#include "gnssui/profiles/CPageGPSCfgRad.h"

#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "platform/base/Strings.h"
#include "ui/form/Form.h"
#include "ui/texts.h"

namespace {

using namespace GnssProfilePages;

/// The radios whose settings the receiver reports and takes.
constexpr int kQueriedRadios[] = {32, 8192, 131072, 2097152};
constexpr quint32 kBeamlessModel = 0x00040004; ///< a receiver that chooses its beam itself

structProfileG2& profile()
{
    // This is a reference to the configuration's own profile, so an assignment through it takes
    // effect at once, before OK is pressed.
    return config().current;
}

void fill(CComboEx* combo, const std::vector<std::pair<QString, int>>& entries, int value)
{
    // Signals stay blocked until the function returns, so refilling the list can't reach a handler
    // that would store a passing selection or call Refresh again.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const auto& [text, entry] : entries)
        combo->AddItem(text, entry);
    // A value that no entry holds shows no entry, rather than the first one as if it were set.
    combo->setCurrentIndex(-1);
    combo->SelectItemData(value);
}

// Both ends are included: numbers(0, 15) gives sixteen entries, each number serving as text and
// value. The list is empty when first is above last.
std::vector<std::pair<QString, int>> numbers(int first, int last)
{
    std::vector<std::pair<QString, int>> entries;
    for (int value = first; value <= last; ++value)
        entries.push_back({QString::number(value), value});
    return entries;
}

QString watts(int milliwatts)
{
    // The division drops any remainder, so the lists passed here hold whole thousands from 1000
    // up: 35000 becomes "35 W", while 250 stays "250 mW".
    return milliwatts >= 1000 ? u"%1 W"_s.arg(milliwatts / 1000) : u"%1 mW"_s.arg(milliwatts);
}

} // namespace

CPageGPSCfgRad::CPageGPSCfgRad() : CZVDialog(Text::RadioTitle, "gps_radio_settings.htm")
{
    m_channel = form().addRow(Text::RadioChannel, new CComboEx);
    m_frequency = form().addRow(Text::RadioFrequency, new ValueField(Quantity::Number));
    m_frequency->setDecimals(4);
    m_beam = form().addRow(Text::LBandBeam, new CComboEx);
    m_protocol = form().addRow(Text::RadioProtocol, new CComboEx);
    m_spacing = form().addRow(Text::ChannelSpacing, new CComboEx);
    m_option = form().addRow(Text::RadioOption, new CComboEx);
    m_power = form().addRow(Text::RadioPower, new CComboEx);
    m_rate = form().addRow(Text::LBandRate, new CComboEx);
    m_service1 = form().addCheck(Text::LBandService1, m_service1On);
    m_service2 = form().addCheck(Text::LBandService2, m_service2On);

    connect(m_channel, &CComboEx::chosen, this, [this] {
        // Both copies must be set before Refresh, since fillRadio selects the channel from m_setup
        // for radio 2097152 and from the profile for the others.
        m_setup.selectedChannel = profile().Radio.Channel = m_channel->GetSelItemData();
        Refresh();
    });
    connect(m_frequency, &ValueField::valueEntered, this, [this](double megahertz) {
        // The field works in megahertz, m_setup in hertz: an entry of 450.125 is stored as
        // 450125000 here and as 450.125 in the profile.
        m_setup.frequency = megahertz * 1e6;
        profile().Radio.Frequency = megahertz;
        Refresh();
    });
    connect(m_beam, &CComboEx::chosen, this, [this] {
        // With an L-band service the frequency is kept in Hz.
        m_setup.frequency = profile().Radio.Frequency = m_beam->GetSelItemData<qint64>();
    });
    connect(m_protocol, &CComboEx::chosen, this,
            [this] { m_setup.protocol = profile().Radio.Protocol = m_protocol->GetSelItemData(); });
    // Spacing, option and power go to m_setup alone, so they reach the receiver through
    // ProgramRadio in OnOK and leave the profile unchanged.
    connect(m_spacing, &CComboEx::chosen, this, [this] { m_setup.spacing = m_spacing->GetSelItemData(); });
    connect(m_option, &CComboEx::chosen, this, [this] { m_setup.options[0] = m_option->GetSelItemData(); });
    connect(m_power, &CComboEx::chosen, this, [this] { m_setup.power = m_power->GetSelItemData(); });
    form().onChange([this] {
        // While Refresh is filling the rows, the check variables may not match the profile yet,
        // and storing them would overwrite Mode.
        if (!m_filled)
            return;
        int& mode = profile().OmniSTAR.Mode;
        // Bit 2 stands for the first service and bit 4 for the second; other bits survive. With
        // Mode at 3, the first service off and the second on, the result is 1 and then 5.
        mode = m_service1On ? mode | 2 : mode & ~2;
        mode = m_service2On ? mode | 4 : mode & ~4;
    });
}

// Returns false without showing any rows when there is no receiver or its radio can't be read;
// otherwise the result is whether the dialog was confirmed.
bool CPageGPSCfgRad::ShowForLink(int linkKind)
{
    m_linkKind = linkKind;
    const int radio = profile().Radio.Model;
    // An L-band link counts as programmable whatever the radio model, so for it the receiver is
    // always read here and programmed in OnOK.
    m_programmable = linkKind == CorrectionLink::LBand ||
                     std::ranges::find(kQueriedRadios, radio) != std::end(kQueriedRadios);
    SetTitle(linkKind == CorrectionLink::LBand ? Text::LBandTitle : Text::RadioTitle);
    if (m_programmable) {
        SetButtonLayout(ButtonLayout::OkCancel);
        G2ReceiverControl* control = receiverOrSay(title());
        if (!control)
            return false;
        // The controller has said why the radio could not be read.
        if (!control->ReadRadio(m_setup))
            return false;
    } else {
        SetButtonLayout(ButtonLayout::CancelOnly);
        SetCancelButton(Text::Close, Icon::Close);
    }
    Refresh();
    return confirmed();
}

// Limits and values are in milliwatts. The known ranges are matched exactly and give fixed lists,
// which may start above the minimum: 320 to 35000 begins at 500.
std::vector<std::pair<QString, int>> CPageGPSCfgRad::PowerChoices(int minimum, int maximum)
{
    const auto list = [](std::initializer_list<int> milliwatts) {
        std::vector<std::pair<QString, int>> entries;
        for (const int value : milliwatts)
            entries.push_back({watts(value), value});
        return entries;
    };
    if ((minimum == 30 || minimum == 100) && maximum == 1000)
        return list({100, 250, 500, 1000});
    if ((minimum == 30 || minimum == 100) && maximum == 2000)
        return list({100, 250, 500, 1000, 2000});
    if (minimum == 320 && maximum == 35000)
        return list({500, 1000, 5000, 10000, 15000, 20000, 35000});
    if (minimum == 10 && maximum == 1000)
        return list({10, 20, 50, 100, 200, 500, 1000});
    if (minimum == 1000 && maximum == 10000)
        return list({1000, 2000, 5000, 10000});
    // Any other range gets four even steps from the minimum, then the exact maximum, which those
    // steps alone would not reach: 100 to 600 gives 100, 200, 300, 400 and 600.
    std::vector<std::pair<QString, int>> entries;
    for (int step = 0; step < 4; ++step) {
        const int value = minimum + step * ((maximum - minimum) / 5);
        entries.push_back({u"%1 mW"_s.arg(value), value});
    }
    entries.push_back({u"%1 mW"_s.arg(maximum), maximum});
    return entries;
}

void CPageGPSCfgRad::Refresh()
{
    // Stays false until the rows are filled, which makes the form's change handler ignore whatever
    // the filling sets off. All rows are hidden first, so none is left over from another link kind
    // or radio.
    m_filled = false;
    for (QWidget* row : std::initializer_list<QWidget*>{m_channel, m_frequency, m_beam, m_protocol, m_spacing,
                                                        m_option, m_power, m_rate, m_service1, m_service2})
        form().setRowVisible(row, false);
    if (m_linkKind == CorrectionLink::LBand)
        fillBeams();
    else
        fillRadio();
    m_filled = true;
}

void CPageGPSCfgRad::fillRadio()
{
    const structProfileG2& p = profile();
    const int radio = p.Radio.Model;
    const auto show = [this](QWidget* row) { form().setRowVisible(row, true); };
    std::vector<std::pair<QString, int>> channels;
    int channel = p.Radio.Channel;
    switch (radio) {
    case 4:
    case 16384: channels = numbers(0, 15); break;
    case 64: channels = numbers(-80, 80); break;
    case 128: channels = numbers(1, 8); break;
    case 256: channels = numbers(1, 5); break;
    case 2097152:
        // At most 60 channels are listed, and a count of zero or less lists none. The entry's
        // value is its index in the array, not a channel number.
        for (int index = 0; index < std::min<int>(m_setup.channelCount, 60); ++index)
            channels.push_back({m_setup.channels[index].name, index});
        channel = m_setup.selectedChannel;
        break;
    default: break;
    }
    // Radio 2097152 keeps its channel row even when it reported no channels; the other radios
    // without a list don't get one.
    if (!channels.empty() || radio == 2097152) {
        fill(m_channel, channels, channel);
        show(m_channel);
    }
    if (radio == 16 || radio == 512) {
        m_frequency->setValue(p.Radio.Frequency);
        show(m_frequency);
    } else if (radio == 32 || radio == 131072 || radio == 8192) {
        // These radios show the frequency held in m_setup, converted from hertz, whereas 16 and
        // 512 show the profile's value, already in megahertz.
        m_frequency->setValue(m_setup.frequency / 1e6);
        show(m_frequency);
    }
    if (radio == 8192) {
        const std::pair<const char*, int> protocols[] = {
            {"Simplex Rx", 1}, {"Simplex Tx", 2}, {"Trimble Rx", 7},          {"Trimble Tx", 8},
            {"Satel Rx", 14},  {"Satel Tx", 15},  {"Transprnt w/EOT Rx", 12}, {"Transprnt w/EOT Tx", 13}};
        // The count is limited before it is used, because a span's first() must not be asked for
        // more elements than it has, and a negative count would turn into a huge one.
        const auto supported = std::span(m_setup.protocols).first(std::clamp(m_setup.protocolCount, 0, 50));
        std::vector<std::pair<QString, int>> entries;
        for (const auto& [name, code] : protocols) {
            // The table sets the order and the names; the codes in m_setup decide which are
            // offered. A current protocol that isn't among them leaves the box without a
            // selection.
            if (std::ranges::find(supported, code) != supported.end())
                entries.push_back({QString::fromUtf8(name), code});
        }
        fill(m_protocol, entries, m_setup.protocol);
        show(m_protocol);
        fill(m_spacing,
             {{u"6.25kHz"_s, 6250}, {u"12.5kHz"_s, 12500}, {u"20kHz"_s, 20000}, {u"25kHz"_s, 25000}},
             m_setup.spacing);
        show(m_spacing);
        std::vector<std::pair<QString, int>> options{{u"Off"_s, 0}};
        for (const auto& entry : numbers(1, 255))
            options.push_back(entry);
        fill(m_option, options, m_setup.options[0]);
        show(m_option);
    } else if (radio == 131072) {
        fill(m_protocol, {{u"3AS"_s, 48}, {u"4FSK"_s, 49}, {u"GMSK"_s, 50}, {u"TrimTalk"_s, 51}},
             m_setup.protocol);
        show(m_protocol);
    }
    if (radio == 32 || radio == 8192) {
        // Both limits must be known. With 0 and 0, PowerChoices would offer five entries of "0
        // mW", so the list stays empty instead.
        const bool range = m_setup.powerMinimum != 0 && m_setup.powerMaximum != 0;
        fill(m_power,
             range ? PowerChoices(m_setup.powerMinimum, m_setup.powerMaximum)
                   : std::vector<std::pair<QString, int>>{},
             0);
        // The power in m_setup need not be one of the offered steps, so the nearest is selected:
        // 300 among 100, 250, 500 and 1000 selects 250. This changes the display, not m_setup.
        m_power->SelectItemData(m_setup.power, CComboEx::Match::Nearest);
        show(m_power);
    }
}

void CPageGPSCfgRad::fillBeams()
{
    structProfileG2& p = profile();
    std::vector<std::pair<QString, int>> beams;
    if (static_cast<quint32>(p.Model) != kBeamlessModel) {
        const std::pair<const char*, int> known[] = {
            {"1557.8450 MHz (MSVEN)", 1557845000},  {"1557.8350 MHz (MSVCN)", 1557835000},
            {"1557.8550 MHz (MSVWN)", 1557855000},  {"1539.9325 MHz (ASAT)", 1539932500},
            {"1539.9225 MHz (PA-SAT)", 1539922500}, {"1539.9125 MHz (ESAT)", 1539912500},
            {"1539.9625 MHz (AUSAT)", 1539962500},  {"1539.9525 MHz (PORL)", 1539952500},
            {"1539.9725 MHz (AORE)", 1539972500},   {"1535.1250 MHz (PORH)", 1535125000}};
        for (const auto& [name, hertz] : known)
            beams.push_back({QString::fromUtf8(name), hertz});
    }
    // The beams are keyed by hertz and must match exactly. The highest, 1557855000, still fits in
    // an int, whose limit is 2147483647.
    fill(m_beam, beams, static_cast<int>(m_setup.frequency));
    form().setRowVisible(m_beam, true);
    fill(m_rate, {{u"300"_s, 300}, {u"600"_s, 600}, {u"1200"_s, 1200}, {u"2400"_s, 2400}, {u"4800"_s, 4800}},
         m_setup.rate);
    // The rate is for display: the box is disabled and no handler stores a choice from it.
    m_rate->setEnabled(false);
    form().setRowVisible(m_rate, true);
    const quint32 services = config().model().lbandOptions;
    // With the first service alone there is nothing to choose, so Mode is set to it here, merely
    // by showing the page, and its check is disabled below. With both available, the stored Mode
    // decides the ticks.
    if ((services & 2) && !(services & 4))
        p.OmniSTAR.Mode = 2;
    m_service1On = p.OmniSTAR.Mode & 2;
    m_service2On = p.OmniSTAR.Mode & 4;
    form().refresh();
    form().setRowVisible(m_service1, services & 2);
    m_service1->setEnabled(services & 4);
    form().setRowVisible(m_service2, services & 4);
}

void CPageGPSCfgRad::OnOK()
{
    if (m_programmable) {
        // The receiver is looked up again rather than kept from ShowForLink. If there is none by
        // now, programming is skipped and the dialog still closes as confirmed, with the profile's
        // values already stored.
        if (G2ReceiverControl* control = receiver(); control && control->hasReceiver())
            control->ProgramRadio(m_setup);
    }
    CZVDialog::OnOK();
}
