/*
 * Shows the receiver's bubble live on one page and edits the profile's tilt settings on another. A
 * timer feeds the newest data to the bubble, while the settings page works on the copy m_settings,
 * which the option tree's rows edit. Leaving the settings through OnCancel() writes the copy to
 * the current profile and the driver, saves it, and returns to the bubble. A receiver that offers
 * no calibration skips the bubble page: the dialog opens on the settings and closes from them.
 */
#include "gnssui/tilt/CGPSDlgLevel.h"

#include "gnss/G2.h"
#include "gnss/profiles/G2LevelCtrl.h"
#include "gnss/tilt/MagneticDeclination.h"
#include "gnssui/tilt/CGPSDlgLevelCalib.h"
#include "gnssui/tilt/icons.h"
#include "gnssui/tilt/texts.h"
#include "services/KRVUpdateLock.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/optiontree/OptionTreeItems.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <QHBoxLayout>

namespace {

// 200 ms means about five updates a second.
constexpr auto kBubbleRefresh = std::chrono::milliseconds(200);
constexpr int kRejectDecimals = 2;
constexpr int kDeclinationDecimals = 1;

} // namespace

CGPSDlgLevel::CGPSDlgLevel(G2& manager)
    : CZVDialog(Text::BubbleTitle, "Electronic_Bubble.htm"), m_manager(manager)
{
    m_level = addContent<G2LevelCtrl>();
    auto* buttons = addContent<ButtonRow>();
    m_settingsButton =
        buttons->add(Text::BubbleSettings, Icon::BubbleSettings, [this] { showPage(Page::Settings); });
    m_calibrateTilt =
        buttons->add(Text::BubbleCalibrateTilt, Icon::CalibrateTilt, [this] { calibrate(false); });
    m_calibrateCompass =
        buttons->add(Text::BubbleCalibrateCompass, Icon::CalibrateCompass, [this] { calibrate(true); });
    m_tree = addContent<COptionTree>();
    // Each edit can lock or free other rows. Nothing reaches the profile until applySettings().
    m_tree->onChange([this] { updateEnabling(); });
    m_timer.setInterval(kBubbleRefresh);
    connect(&m_timer, &QTimer::timeout, this, &CGPSDlgLevel::onTimer);
}

// The lock is a local object, so it is held until DoModal() returns and then released on every way
// out.
DialogResult CGPSDlgLevel::ShowModal()
{
    const KRVUpdateLock noRedraws;
    return DoModal();
}

// The checks run from left to right: a driver exists only if there is a manager, so both may be
// used after the first test.
bool CGPSDlgLevel::OpenForActiveSensor()
{
    G2* manager = G2::find();
    G2Base* driver = manager ? manager->driver() : nullptr;
    if (!driver || !manager->IsReceiverActive() || !driver->HasTiltSensor())
        return false;
    CGPSDlgLevel(*manager).ShowModal();
    return true;
}

// Decides in OnInitDialog() where the dialog opens and in OnCancel() whether the settings lead
// back to the bubble; both have to use the same test.
bool CGPSDlgLevel::canCalibrate() const
{
    G2Base* driver = m_manager.driver();
    return driver && (driver->CanCalibrateTilt() || driver->CanCalibrateCompass());
}

void CGPSDlgLevel::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::CancelOnly);
    SetCancelButton(Text::Close);
    G2Base* driver = m_manager.driver();
    m_level->Configure(m_manager.config().current, driver && driver->HasTiltSensor(),
                       driver && driver->HasElectronicBubble());
    showPage(canCalibrate() ? Page::Display : Page::Settings);
    if (page == Page::Display)
        m_timer.start();
}

// Runs again after a calibration too, so each button's visibility is worked out afresh from the
// driver, which may be null. The compass button needs an electronic bubble besides the ability to
// calibrate.
void CGPSDlgLevel::showPage(Page shown)
{
    page = shown;
    const bool display = page == Page::Display;
    G2Base* driver = m_manager.driver();
    m_level->setVisible(display);
    m_settingsButton->setVisible(display);
    m_calibrateTilt->setVisible(display && driver && driver->CanCalibrateTilt());
    m_calibrateCompass->setVisible(display && driver && driver->HasElectronicBubble() &&
                                   driver->CanCalibrateCompass());
    m_tree->setVisible(!display);
    if (display) {
        m_level->Configure(m_manager.config().current, driver && driver->HasTiltSensor(),
                           driver && driver->HasElectronicBubble());
        // This page shows the sensor also while the profile leaves the bubble off: it is where the user
        // looks before switching it on.
        m_level->setVisible(true);
        return;
    }
    buildSettings();
}

// Rebuilds the tree from the stored profile at each showing. The old items are deleted first, so
// every item pointer has to be set again or cleared here before updateEnabling() uses it.
void CGPSDlgLevel::buildSettings()
{
    m_tree->DeleteAllItems();
    m_settings = m_manager.config().current.ElectronicBubble;
    G2Base* driver = m_manager.driver();
    // Where the receiver has a bubble switch of its own, its state replaces the profile's in the
    // copy.
    if (driver && driver->HasBubbleSwitch())
        m_settings.Enable = driver->GetConfigBit();
    COptionTreeItem* root = m_tree->addCategory(Text::BubbleSettingsRoot);
    m_bubble = m_tree->addCheck(root, Text::BubbleEnable, m_settings.Enable);
    // Null marks an option this receiver does not offer; updateEnabling() and applySettings() then
    // pass over it.
    m_compensated = nullptr;
    if (driver && driver->HasElectronicBubble() && !driver->HidesTiltCompensatedOption())
        m_compensated = m_tree->addCheck(root, Text::BubbleTiltCompensated, m_settings.TiltCompensated);
    m_reject = m_tree->addCheck(root, Text::BubbleTiltReject, m_settings.TiltReject);
    COptionTreeItemValue* rejectValue =
        m_tree->addValue(root, Text::BubbleTiltRejectValue, Quantity::Number, m_settings.TiltRejectValue);
    rejectValue->field().setDecimals(kRejectDecimals);
    m_rejectValue = rejectValue;
    m_declination = m_declinationValue = nullptr;
    m_declinationHere = nullptr;
    if (!driver || !driver->HidesDeclinationOption()) {
        m_declination = m_tree->addChoice(
            root, Text::BubbleDeclination, m_settings.MagneticDeclinationComputed,
            {{Text::BubbleDeclinationComputed, true}, {Text::BubbleDeclinationUser, false}});
        COptionTreeItemValue* declinationValue = m_tree->addValue(
            root, Text::BubbleDeclinationValue, Quantity::Number, m_settings.MagneticDeclinationValue);
        declinationValue->field().setDecimals(kDeclinationDecimals);
        m_declinationValue = declinationValue;
        m_declinationHere = m_tree->addStatic(root, Text::BubbleDeclinationHere, declinationHere());
    }
    m_tree->ExpandAllItems();
    updateEnabling();
}

// Needs a current epoch for the place and time. Without one, or without a value from the model,
// the text for unknown is returned. It is worked out when the tree is built and not renewed while
// the page is open.
QString CGPSDlgLevel::declinationHere() const
{
    const std::optional<G2Data> epoch = m_manager.currentEpoch();
    const std::optional<double> declination =
        epoch ? MagneticDeclination::at(geoPosOf(epoch->position.geodetic), epoch->position.time)
              : std::nullopt;
    return declination ? GetUtility().FormatAngle(*declination) : CLoadStr(Text::BubbleDeclinationUnknown);
}

void CGPSDlgLevel::updateEnabling()
{
    // The rows do not exist before the first buildSettings().
    if (!m_bubble)
        return;
    const bool on = m_settings.Enable;
    for (COptionTreeItem* item : {m_compensated, m_reject, m_declination})
        if (item)
            item->setReadOnly(!on);
    // A value is editable only if the bubble is on and its own option calls for it. With Enable
    // true and TiltReject false the limit stays locked; with a computed declination the typed one
    // does.
    m_rejectValue->setReadOnly(!on || !m_settings.TiltReject);
    if (m_declinationValue)
        m_declinationValue->setReadOnly(!on || m_settings.MagneticDeclinationComputed);
    if (m_declinationHere)
        m_declinationHere->setVisible(m_settings.MagneticDeclinationComputed);
}

// Options that were not offered are left out, so the profile keeps its earlier values for them.
void CGPSDlgLevel::applySettings()
{
    if (page != Page::Settings)
        return;
    // A reference into the current profile: the assignments below change it directly, and the
    // driver is then given the finished block.
    structProfileG2::ElectronicBubbleBlock& stored = m_manager.config().current.ElectronicBubble;
    G2Base* driver = m_manager.driver();
    if (driver && driver->HasBubbleSwitch())
        driver->SetConfigBit(m_settings.Enable);
    stored.Enable = m_settings.Enable;
    if (m_compensated)
        stored.TiltCompensated = m_settings.TiltCompensated;
    stored.TiltReject = m_settings.TiltReject;
    stored.TiltRejectValue = m_settings.TiltRejectValue;
    if (m_declination) {
        stored.MagneticDeclinationComputed = m_settings.MagneticDeclinationComputed;
        stored.MagneticDeclinationValue = m_settings.MagneticDeclinationValue;
    }
    // The receiver's parser reads the bubble settings with every message: it follows the change at once.
    if (driver)
        driver->changeSettings(
            [&](G2ReceiverSettings& settings) { settings.profile.ElectronicBubble = stored; });
}

// The order matters: the edits go into the current profile, the profile is stored, and then the
// settings are saved. Saving earlier would miss the edits.
void CGPSDlgLevel::OnCancel()
{
    if (page == Page::Display) {
        m_timer.stop();
        return CZVDialog::OnCancel();
    }
    applySettings();
    m_manager.config().StoreCurrentProfile();
    if (CSettingsXML* settings = CSettingsXML::find())
        (void)settings->Save();
    // Without a calibration there is no bubble page to return to, so the dialog ends here.
    if (!canCalibrate()) {
        m_timer.stop();
        return CZVDialog::OnCancel();
    }
    showPage(Page::Display);
    m_timer.start();
}

void CGPSDlgLevel::calibrate(bool compass)
{
    if (G2Base* driver = m_manager.driver())
        CGPSDlgLevelCalib(*driver, compass ? CGPSDlgLevelCalib::Kind::Compass : CGPSDlgLevelCalib::Kind::Tilt)
            .ShowModal();
    // Configures the bubble and its buttons again once the calibration dialog has closed.
    showPage(page);
}

void CGPSDlgLevel::onTimer()
{
    G2Data data;
    // When no data is to be had, the bubble keeps what it was last given.
    if (m_manager.GetData(data))
        m_level->SetData(data);
}
