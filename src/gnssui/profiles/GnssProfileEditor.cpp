/*
 * Runs the button grid of the GNSS profile editor and opens the pages behind it. EditProfile()
 * loops: it saves, builds the grid afresh from the profile and the receiver's state, opens the
 * chosen page and starts again, until the user closes the grid or makes a connection. Pages change
 * the current profile directly, so the launchers pass no values back; they save where needed and
 * pass a new elevation mask on to a connected receiver. ShowRadioSettings() chooses between two
 * radio dialogs by link kind, radio and receiver model.
 */
#include "gnss/G2.h"
#include "gnssui/link/CGPSDlgLinkInfo.h"
#include "gnssui/profiles/CPageGPSCfgAnt.h"
#include "gnssui/profiles/CPageGPSCfgAuto.h"
#include "gnssui/profiles/CPageGPSCfgLnk.h"
#include "gnssui/profiles/CPageGPSCfgMod.h"
#include "gnssui/profiles/CPageGPSCfgRad.h"
#include "gnssui/profiles/CPageGPSCfgRef.h"
#include "gnssui/profiles/CPageGPSCfgSen.h"
#include "gnssui/profiles/CPageGPSCfgTol.h"
#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "gnssui/radio/CGPSDlgRadio.h"
#include "gnssui/tilt/CGPSDlgLevel.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/keymap/texts.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/settings/CSettingsXML.h"

#include <QScopedValueRollback>

namespace GnssProfilePages {

namespace {

// Mode1 to Mode3 must stay consecutive and in this order, because addItems() and EditProfile()
// convert between them and the mode index by adding or subtracting Mode1.
enum class Item { Receiver, Mode1, Mode2, Mode3, ActiveMode, Reference, Antenna, AutoRecord, Tilt, Link };

const IconId kModeIcons[] = {Icon::ToleranceMode1, Icon::ToleranceMode2, Icon::ToleranceMode3};

bool viewDebug()
{
    const ProgramSettings* settings = ProgramSettings::find();
    return settings && settings->viewDebug;
}

bool hasTiltSensor()
{
    const G2ReceiverControl* control = receiver();
    return control && control->IsReceiverActive() && control->HasTiltSensor();
}

/// The items that fit the profile, in the order of the grid.
void addItems(CMenu1Dlg& menu)
{
    const structProfileG2& p = config().current;
    // A demo profile counts as a rover for the tolerance and auto-record items, but the receiver
    // and tilt items below leave it out.
    const bool rover = p.Mode == ProfileKind::Rover || p.Mode == ProfileKind::Demo;
    const auto add = [&menu](const Caption& text, Item item, IconId icon) {
        menu.AddItem(text, static_cast<int>(item), icon);
    };
    // The receiver item is offered only while no receiver is active, so it disappears from the
    // grid after connecting.
    if (p.Mode != ProfileKind::Demo && !receiverActive())
        add(Text::ReceiverItem, Item::Receiver, Icon::GnssReceiver);
    if (rover) {
        for (int mode = 0; mode < 3; ++mode)
            add(CLoadStr(Text::ToleranceModeItem) + u"\n["_s + p.Tolerances.Modes[mode].Description + u"]"_s,
                static_cast<Item>(static_cast<int>(Item::Mode1) + mode), kModeIcons[mode]);
        const int active = p.Tolerances.Selected_Tolerance;
        // A stored selection outside 0 to 2 gets the general icon, which keeps it from indexing
        // past kModeIcons.
        add(CLoadStr(Text::ActiveToleranceItem).arg(p.activeTolerance().Description), Item::ActiveMode,
            active >= 0 && active < 3 ? kModeIcons[active] : Icon::ToleranceChoice);
    }
    if (p.Mode == ProfileKind::Reference)
        add(Text::ReferenceItem, Item::Reference, Icon::ReferenceCriteria);
    add(Text::AntennaItem, Item::Antenna, Icon::Antenna);
    if (rover)
        add(Text::AutoRecordItem, Item::AutoRecord, Icon::AutoRecord);
    if (p.Mode == ProfileKind::Rover && hasTiltSensor())
        add(Text::ShortcutEleBubble, Item::Tilt, Icon::TiltSensor);
    if (viewDebug())
        add(u"Modem (Debug Only)"_s, Item::Link, Icon::CorrectionLink);
}

// The page lives only for this call, and confirmed() shows it and waits for it to close. What the
// user entered survives because the pages write to the profile.
template <class Page, class... Args>
bool showPage(Args&&... args)
{
    Page page(std::forward<Args>(args)...);
    return page.confirmed();
}

} // namespace

void EditProfile()
{
    for (;;) {
        // Saving and rebuilding in each round matters because the last page may have renamed a
        // mode, selected another or changed the receiver, and both the captions and the set of
        // items depend on that.
        validateAndSave();
        const bool help = config().current.Mode == ProfileKind::Reference;
        CMenu1Dlg menu(Text::GnssConfiguration);
        menu.SetHelpPage(help ? u"gps_configuration_reference_.htm"_s : u"gps_configuration_rover_.htm"_s);
        addItems(menu);
        const std::optional<int> chosen = menu.choose();
        if (!chosen)
            return;
        bool connected = false;
        switch (static_cast<Item>(*chosen)) {
        case Item::Receiver: {
            // The receiver's state is compared before and after, as the page closes through its
            // cancel path even when it has connected. Only a change from inactive to active
            // counts.
            const bool before = receiverActive();
            ShowSensorPage();
            connected = !before && receiverActive();
            break;
        }
        case Item::Mode1:
        case Item::Mode2:
        // Mode3 has the value 3 and Mode1 the value 1, so choosing Mode3 opens index 2.
        case Item::Mode3: ShowTolerancePage(*chosen - static_cast<int>(Item::Mode1)); break;
        case Item::ActiveMode: SelectToleranceMode(); break;
        case Item::Reference: ShowReferencePage(); break;
        case Item::Antenna: ShowAntennaPage(); break;
        case Item::AutoRecord: ShowAutoRecordPage(); break;
        case Item::Tilt: CGPSDlgLevel(G2::instance()).ShowModal(); break;
        case Item::Link: ShowLinkPage(false); break;
        }
        // Needed here as well as at the top of the loop, because the return below would skip that
        // save.
        validateAndSave();
        // Connecting from the receiver page ends the editing.
        if (connected)
            return;
    }
}

// Does not save here because the page does so itself whenever it closes.
void ShowSensorPage()
{
    showPage<CPageGPSCfgSen>();
}

void ShowAntennaPage()
{
    showPage<CPageGPSCfgAnt>();
    validateAndSave();
}

void ShowReferencePage()
{
    showPage<CPageGPSCfgRef>();
    validateAndSave();
}

void ShowAutoRecordPage()
{
    showPage<CPageGPSCfgAuto>();
    validateAndSave();
}

void ShowTolerancePage(int mode)
{
    showPage<CPageGPSCfgTol>(mode);
    validateAndSave();
    // The edited mode may hold a new elevation mask, so a connected receiver is updated at once.
    // This follows validateAndSave() so that it works from the corrected profile.
    if (G2ReceiverControl* control = receiver(); control && control->hasReceiver())
        control->SetElevationMask();
}

void SelectToleranceMode()
{
    structProfileG2& p = config().current;
    CMenu1Dlg menu(Text::SelectToleranceTitle);
    menu.SetHelpPage(u"Tolerance_Modes.htm"_s);
    for (int mode = 0; mode < 3; ++mode)
        menu.AddItem(p.Tolerances.Modes[mode].Description, mode,
                     mode == p.Tolerances.Selected_Tolerance ? Icon::ChosenMode : Icon::OtherMode);
    const std::optional<int> chosen = menu.choose();
    // Closing the menu without a choice leaves the selected mode, the file and the receiver as
    // they were.
    if (!chosen)
        return;
    p.Tolerances.Selected_Tolerance = *chosen;
    if (CSettingsXML* settings = CSettingsXML::find())
        settings->Save();
    // Each mode has its own elevation mask, so choosing another mode can change the one the
    // receiver should apply.
    if (G2ReceiverControl* control = receiver(); control && control->hasReceiver())
        control->SetElevationMask();
}

} // namespace GnssProfilePages

namespace GnssProfilePages {

void ShowLinkPage(bool reconfigure)
{
    // The open page keeps handling events, so a second request can arrive while it is showing;
    // that request returns without effect. The rollback object clears the flag on every way out.
    static bool s_open = false;
    if (s_open)
        return;
    const QScopedValueRollback busy(s_open, true);
    config().Validate();
    G2ReceiverControl* control = receiver();
    if (reconfigure && control && control->hasReceiver() && control->isLinkRunning())
        control->StopLink();
    CPageGPSCfgLnk page;
    // Enable is read only after the page has closed, since the page may have just changed it.
    if (page.confirmed() && config().current.RTCMTransformation.Enable) {
        if (control && control->hasReceiver())
            control->ResetTransformationMessages();
        // The transformation messages come with the corrections: the user watches them arrive.
        CGPSDlgLinkInfo(config().current.Correction.Mode, config().UseRTCMTransformation()).DoModal();
    }
}

void ShowRadioSettings(int linkKind)
{
    // These are compared as whole values, not as a mask: a radio model of 10 would not match 2 or
    // 8.
    constexpr int kOwnDialogRadios[] = {2,      8,      2048,      4096,      32768,     65536,
                                        262144, 524288, 0x1000000, 0x2000000, 0x4000000, 0x8000000};
    constexpr quint32 kOwnDialogReceivers[] = {
        0x00200001, 0x80210001, 0x00030004, 0x00030008, 0x00030100, 0x00030200, 0x00031000, 0x80030008,
        0x80030040, 0x80030080, 0x80040002, 0x80040010, 0x80240001, 0x80240010, 0x80280001, 0x80100002,
        0x80100004,
        // The caret-frame boards, the "$$" controller, the "$$KQ1" receivers and the "$$" controller module:
        // the driver answers for their own radio (radio model 1).
        0x00020001, 0x00020002, 0x00020004, 0x10000004, 0x40000008, 0x40000040, 0x40000080, 0x80410002,
        0x80080001, 0x80180001, 0x80180002, 0x10000010, 0x80000008, 0x80000010, 0x80000020, 0x80480001,
        0x80480004, 0x80480008, 0x80840001,
        // The receiver of "OK!" commands answers for its internal radio.
        0x80120001};
    const structProfileG2& p = config().current;
    // Link kinds other than Radio go straight to the shared page. Radio model 8192 depends on the
    // correction port: on port 2, with a receiver that is not in the table, it uses the shared
    // page, and on another port the receiver's own dialog. The cast is needed because receiver
    // codes with the top bit set are listed as unsigned numbers.
    const bool ownDialog =
        linkKind == CorrectionLink::Radio &&
        (std::ranges::find(kOwnDialogRadios, p.Radio.Model) != std::end(kOwnDialogRadios) ||
         (p.Radio.Model == 8192 && p.Correction.Port.Port != 2) ||
         std::ranges::find(kOwnDialogReceivers, static_cast<quint32>(p.Model)) !=
             std::end(kOwnDialogReceivers));
    if (ownDialog) {
        // The dialog reads the radio through the connected driver and says when there is none.
        CGPSDlgRadio(G2::instance()).DoModal();
        return;
    }
    CPageGPSCfgRad page;
    // The result is false when the radio could not be read or the user cancelled; nothing further
    // depends on it here.
    page.ShowForLink(linkKind);
}

// Unlike ShowAntennaPage(), this does not validate or save after the page closes.
void ShowModemPage()
{
    showPage<CPageGPSCfgMod>();
}

} // namespace GnssProfilePages
