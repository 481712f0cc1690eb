/*
 * Shows the live tilt and lets the user change the level settings while the instrument is in tilt
 * mode. Opening stops the measure program, enters the mode and then reads the settings; each tilt
 * signal refreshes the bubble, and each change in the form goes through writeSettings at once.
 * Every way of closing passes through finish, which undoes the mode once.
 */
#include "tsui/level/CT2LevelDlg.h"

#include "instrument/ts/SettingsCommands.h"
#include "instrument/ts/T2.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "tsui/level/BubbleView.h"
#include "tsui/level/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"

#include <QBoxLayout>

namespace {

T2& driver()
{
    return T2::instance();
}

/// Whether the model has a settings record that it reads and writes; the others keep only the copy here.
bool hasSettingsRecord()
{
    return !settingsQueries(driver().model().entry()).isEmpty();
}

} // namespace

CT2LevelDlg::CT2LevelDlg() : CZVDialog(Text::LevelTitle, "check_level.htm")
{
    SetButtonLayout(ButtonLayout::OkOnly);

    auto* body = new QWidget;
    m_body = new QBoxLayout(QBoxLayout::LeftToRight, body);
    m_body->setContentsMargins({});
    m_view = new BubbleView(m_bubble);
    m_body->addWidget(m_view, 0, Qt::AlignCenter);
    auto* side = m_side = new Form;
    m_body->addWidget(side, 1);
    appendContent(body);

    m_across = side->addReadout(Text::LevelAcross);
    m_along = side->addReadout(Text::LevelAlong);
    side->addCheck(Text::LevelCheckBeforeMeasuring, m_checkLevel);
    // Without a settings record the pointer is switched by its own commands, and the plummet cannot be.
    m_hasSettings = hasSettingsRecord();
    CheckBox* pointer = side->addCheck(Text::LevelLaserPointer, m_laserPointer);
    // The pointer needs a reflectorless mode and also a way to be switched: the settings record or
    // its own command.
    pointer->setEnabled(driver().HasReflectorlessMode() && (m_hasSettings || driver().HasLaserPointer()));
    side->addCheck(Text::LevelPlummet, m_plummet)->setEnabled(m_hasSettings);
    Form::Choices<int> levels;
    for (int level = 1; level <= 3; ++level)
        levels.push_back({CLoadStr(Text::LevelStep).arg(level), level});
    // Only steps 1 to 3 are listed, so a level of 0 or 4 matches no entry.
    m_plummetChoice = side->addChoice(Text::LevelPlummetIntensity, m_plummetLevel, levels);
    side->addChoice(Text::LevelSensitivity, m_sensitivity,
                    {{u"20\""_s, 20}, {u"30\""_s, 30}, {u"60\""_s, 60}});
    m_mirror = side->addButtons()->add(Text::LevelNormal, {}, [this] {
        m_bubble.SetInvert(!m_bubble.isInverted());
        UpdateControls();
    });
    m_mirror->setEnabled(driver().GetModelCode() != TsModel::NorvikOnboard);

    connect(side, &Form::changed, this, [this] { writeSettings(); });
    connect(&driver(), &T2::tiltUpdated, this, &CT2LevelDlg::tiltArrived);
}

CT2LevelDlg::~CT2LevelDlg()
{
    // Covers an end that passed through neither OnOK nor dismiss. After either of those the flag
    // is already clear and this does nothing.
    finish();
}

void CT2LevelDlg::OnInitDialog()
{
    T2& station = driver();
    // The flag keeps a second call from saving the continuous state again, when the program has
    // already been stopped and the state would no longer be the user's.
    if (station.IsAngleReadReady() && !m_inTiltMode) {
        m_savedContinuous = station.state().continuous;
        station.SetMeasureProgram(false);
        m_inTiltMode = station.setLevelMode(true);
    }
    // Read only now: on some instruments the tilt mode itself switches the laser plummet on.
    m_settings = station.GetInstrumentSettings();
    m_checkLevel = station.GetTsProfile().checkLevel;
    m_sensitivity = station.GetTsProfile().GetLevelSecDiv();
    m_plummet = m_settings.PlummetLevel >= 1;
    // An unlit plummet, or a step beyond those listed, shows no entry and stays as the instrument has it.
    m_plummetLevel = m_settings.PlummetLevel;
    // The record holds an "off" flag, so 0 means lit; without a record the driver's own state
    // tells.
    m_laserPointer = m_hasSettings ? m_settings.LaserPointerOff == 0 : station.state().laserPointerOn;
    m_bubble.SetInvert(false);
    m_bubble.RefreshFromInstrument();
    UpdateControls();
}

void CT2LevelDlg::OnOrientationChanged(bool landscape)
{
    m_body->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void CT2LevelDlg::tiltArrived()
{
    m_bubble.RefreshFromInstrument();
    showTilt();
}

void CT2LevelDlg::showTilt()
{
    const auto [across, along] = m_bubble.GetTiltTexts();
    m_across->setText(across);
    m_along->setText(along);
    // Set anew on each refresh because a change of sensitivity alters the profile while the dialog
    // is open.
    m_view->setTolerance(driver().GetTsProfile().GetLevelTolerance());
    m_view->update();
}

void CT2LevelDlg::UpdateControls()
{
    showTilt();
    m_mirror->setCaption(m_bubble.isInverted() ? Text::LevelMirrored : Text::LevelNormal);
    m_plummetChoice->setEnabled(m_hasSettings && m_plummet);
    // Shows members that the code itself has changed, such as the plummet level that writeSettings
    // sets.
    m_side->refresh();
}

void CT2LevelDlg::writeSettings()
{
    T2& station = driver();
    CProfileT2& profile = station.GetTsProfile();
    profile.checkLevel = m_checkLevel;
    profile.levelSecDiv = m_sensitivity;
    if (!m_hasSettings) {
        // Any change in the form leads here, so the command is sent only when the pointer's state
        // really differs.
        if (m_laserPointer != station.state().laserPointerOn)
            station.SetLaserPointer(m_laserPointer);
        return UpdateControls();
    }
    // Off forces level 0, and switching on from 0 starts at 1. Otherwise the level stays: once 1
    // has been sent, choosing 3 keeps 3, and an unlisted 4 survives a change of the pointer.
    if (!m_plummet)
        m_plummetLevel = 0;
    else if (m_settings.PlummetLevel == 0)
        m_plummetLevel = 1;
    // Starts from the record as last known, so fields that this dialog does not show go back
    // unchanged.
    InstrumentSettings wanted = m_settings;
    wanted.PlummetLevel = m_plummetLevel;
    wanted.LaserPointerOff = m_laserPointer ? 0 : 1;
    if (wanted != m_settings) {
        station.SetInstrumentSettings(wanted);
        m_settings = wanted;
    }
    UpdateControls();
}

void CT2LevelDlg::finish()
{
    if (!m_inTiltMode)
        return;
    // Cleared before the calls below, so a repeated call returns at the top.
    m_inTiltMode = false;
    if (T2* station = T2::find()) {
        // The reverse of the opening: leave the tilt mode first, then restart the measure program,
        // and only if it was running before.
        station->setLevelMode(false);
        if (m_savedContinuous)
            station->SetMeasureProgram(true);
    }
}

void CT2LevelDlg::OnOK()
{
    // Restores the instrument before the settings are saved and the dialog closes. dismiss
    // restores it too but does not save.
    finish();
    if (auto* app = CTYBaseApp::find())
        app->SaveIniSettings();
    CZVDialog::OnOK();
}

void CT2LevelDlg::dismiss()
{
    finish();
    CZVDialog::dismiss();
}
