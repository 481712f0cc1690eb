/*
 * Reads the settings held by the instrument, shows them in a form laid out for the model's family
 * and sends them back. The form is built once; after that, changed updates m_settings and either
 * sends at once or leaves the value until the dialog closes, when the whole record is sent.
 * Temperature and pressure are kept in Celsius and millibars and converted only for display. The
 * family is fixed at construction, so the model must be selected before.
 */
#include "tsui/config/CT2SettingDlg.h"

#include "instrument/ts/T2.h"
#include "platform/base/Strings.h"
#include "tsui/config/texts.h"
#include "ui/form/Form.h"
#include "ui/units/SurveyUnits.h"

#include <QGuiApplication>

namespace {

/// The onboard model's compensator setting for "switched off".
constexpr int kOnboardCompensatorOff = 3;

T2& driver()
{
    return T2::instance();
}

// A count of 3 gives off as 0 and then levels 1 to 3; without the off entry the choices start at
// 1.
Form::Choices<int> levels(int count, bool withOff = true)
{
    Form::Choices<int> choices;
    if (withOff)
        choices.push_back({Text::SettingsOff, 0});
    for (int level = 1; level <= count; ++level)
        choices.push_back({CLoadStr(Text::SettingsLevel).arg(level), level});
    return choices;
}

} // namespace

// Models in one family share the same rows and the same codes for their choices. None stands for a
// model outside the three, for which the constructor builds no form.
CT2SettingDlg::Family CT2SettingDlg::familyOf(ModelCode model)
{
    using namespace TsModel;
    if (model == NorvikN20)
        return Family::A;
    if (isModelOneOf(model, NorvikN40, NorvikOnboard, ZarnZ10, ZarnZ40, CrelbyC2, Lgp300, GorsleyG2))
        return Family::B;
    return model == Flinta20 ? Family::C : Family::None;
}

CT2SettingDlg::CT2SettingDlg() : CZVDialog(Text::InstrumentSettingsTitle, "Instrument_Corrections.htm")
{
    m_family = familyOf(driver().GetModelCode());
    useCloseButtonOnly();
    // Qt stacks override cursors, so each one set around an exchange with the instrument needs
    // exactly one restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_settings = driver().GetInstrumentSettings();
    QGuiApplication::restoreOverrideCursor();
    if (m_family != Family::None)
        build();
}

void CT2SettingDlg::build()
{
    buildAtmosphere();
    buildInstrument();
    connect(&form(), &Form::changed, this, &CT2SettingDlg::changed);
    // Comes after both groups are built, because it converts the weather values for display and
    // then sets the state of rows from the atmosphere group.
    showValues();
}

void CT2SettingDlg::buildAtmosphere()
{
    form().addGroup(Text::SettingsAtmosphere);
    if (m_family == Family::A) {
        // Family A alone has this list, and UpdateControls tests m_atmosMode to decide whether the
        // mode's rules apply.
        m_atmosMode = form().addChoice(Text::SettingsAtmosInput, m_settings.AtmosMode,
                                       {{Text::SettingsAtmosOff, 0},
                                        {Text::SettingsAtmosByWeather, 1},
                                        {Text::SettingsPpm, 2},
                                        {Text::SettingsOnInstrument, 3}});
        m_sendAtOnce << m_atmosMode;
    }
    m_temperature = form().addNumber(Text::SettingsTemperature, m_temperatureShown, 1);
    m_temperatureUnitList = form().addChoice(Text::SettingsTemperatureUnit, m_temperatureUnit,
                                             {{Text::SettingsCelsius, UnitTemperature::Celsius},
                                              {Text::SettingsFahrenheit, UnitTemperature::Fahrenheit}});
    m_pressure = form().addNumber(Text::SettingsPressure, m_pressureShown, 2);
    m_pressureUnitList = form().addChoice(Text::SettingsPressureUnit, m_pressureUnit,
                                          {{Text::SettingsHectopascal, UnitPressure::Millibar},
                                           {Text::SettingsMmHg, UnitPressure::MmHg},
                                           {Text::SettingsInHg, UnitPressure::InHg}});
    m_ppm = form().addNumber(Text::SettingsPpm, m_settings.Ppm, m_family == Family::C ? 4 : 0);
    // The families code the same choice differently: 0.14 is 0 in family A but 1 in family B, and
    // off is 2 in A but 0 in B. Family C takes the coefficient itself, with six decimals.
    switch (m_family) {
    case Family::A:
        form().addChoice(Text::SettingsRefraction, m_settings.RefractionSelect,
                         {{u"0.14"_s, 0}, {u"0.20"_s, 1}, {Text::SettingsOff, 2}});
        break;
    case Family::B:
        form().addChoice(Text::SettingsRefraction, m_settings.RefractionSelect,
                         {{Text::SettingsOff, 0}, {u"0.14"_s, 1}, {u"0.20"_s, 2}});
        break;
    case Family::C: form().addNumber(Text::SettingsRefractionCoeff, m_settings.RefractionCoeff, 6); break;
    case Family::None: break;
    }
}

void CT2SettingDlg::buildInstrument()
{
    form().addGroup(Text::SettingsInstrument);
    switch (m_family) {
    case Family::A:
        form().addChoice(Text::SettingsPlummet, m_settings.PlummetLevel, levels(10));
        form().addChoice(Text::SettingsCompensator, m_settings.Compensator,
                         {{Text::SettingsCompensatorOff, 0},
                          {Text::SettingsSingleAxis, 1},
                          {Text::SettingsDualAxis, 2},
                          {Text::SettingsOnInstrument, 3}});
        break;
    case Family::B: {
        form().addInteger(Text::SettingsNumeric, m_settings.NumericSetting);
        Form::Choices<int> compensator{{Text::SettingsCompensatorOn, 0},
                                       {Text::SettingsCompensatorCorrecting, 1},
                                       {Text::SettingsOnInstrument, 2}};
        // The onboard model also reports its compensator switched off, which would otherwise show blank.
        if (driver().GetModelCode() == TsModel::NorvikOnboard)
            compensator.push_back({Text::SettingsCompensatorOff, kOnboardCompensatorOff});
        form().addChoice(Text::SettingsCompensator, m_settings.Compensator, compensator);
        // These three go to the instrument with each change. The numeric setting and the
        // compensator wait in m_settings for the next send, be it caused by one of these fields,
        // by the weather or by closing.
        m_sendAtOnce << form().addChoice(Text::SettingsIllumination, m_settings.Illumination, levels(5))
                     << form().addChoice(Text::SettingsPlummet, m_settings.PlummetLevel, levels(3))
                     << form().addChoice(Text::SettingsReticle, m_settings.ExtraLevel, levels(9));
        break;
    }
    case Family::C:
        form().addChoice(
            Text::SettingsCompensator, m_settings.Compensator,
            {{Text::SettingsOnInstrument, 0}, {Text::SettingsDualAxis, 1}, {Text::SettingsSingleAxis, 2}});
        form().addChoice(Text::SettingsHzCorrection, m_settings.HzCorrection,
                         {{Text::SettingsOff, 0}, {Text::SettingsOn, 1}});
        m_sendAtOnce << form().addChoice(
            Text::SettingsIllumination, m_settings.Illumination,
            {{u"20%"_s, 1}, {u"40%"_s, 2}, {u"60%"_s, 3}, {u"80%"_s, 4}, {u"100%"_s, 5}});
        break;
    case Family::None: break;
    }
}

// 20 degrees Celsius in m_settings shows as 68 with Fahrenheit chosen. The stored values are not
// touched, so switching units back and forth adds no rounding error.
void CT2SettingDlg::showValues()
{
    m_temperatureShown =
        SurveyUnits::ConvertTemperature(m_settings.Temperature, UnitTemperature::Celsius, m_temperatureUnit);
    m_pressureShown =
        SurveyUnits::ConvertPressure(m_settings.Pressure, UnitPressure::Millibar, m_pressureUnit);
    UpdateControls();
}

void CT2SettingDlg::UpdateControls()
{
    // Mode 0 shows temperature, pressure and ppm, all disabled. Mode 1 enables the weather values
    // and leaves ppm for reading only, mode 2 hides the weather and enables ppm, and mode 3 hides
    // both. In family B ppm is disabled throughout; in family C it stays editable.
    if (m_atmosMode) {
        const int mode = m_settings.AtmosMode;
        for (QWidget* field : {m_temperature, m_temperatureUnitList, m_pressure, m_pressureUnitList})
            form().setRowVisible(field, mode < 2);
        form().setRowEnabled(m_temperature, mode != 0);
        form().setRowEnabled(m_pressure, mode != 0);
        form().setRowVisible(m_ppm, mode != 3);
        form().setRowEnabled(m_ppm, mode >= 2);
    } else if (m_family == Family::B) {
        form().setRowEnabled(m_ppm, false);
    }
    form().refresh();
}

void CT2SettingDlg::changed(QWidget* field)
{
    // Only the value typed is converted back: the others keep the instrument's own, unrounded.
    if (field == m_temperature)
        m_settings.Temperature =
            SurveyUnits::ConvertTemperature(m_temperatureShown, m_temperatureUnit, UnitTemperature::Celsius);
    else if (field == m_pressure)
        m_settings.Pressure =
            SurveyUnits::ConvertPressure(m_pressureShown, m_pressureUnit, UnitPressure::Millibar);
    // A new unit changes the display alone, so the values are converted afresh and nothing is
    // sent.
    if (field == m_temperatureUnitList || field == m_pressureUnitList)
        return showValues();

    const bool weather = field == m_temperature || field == m_pressure;
    // In family A the weather is sent at once only in mode 1, where the correction follows from
    // it; the other families send it in any case.
    const bool weatherSends = m_family != Family::A || m_settings.AtmosMode == 1;
    if (m_sendAtOnce.contains(field) || (weather && weatherSends)) {
        // The send must come before the read: m_settings is replaced as a whole, and edits still
        // waiting in it would be lost. Reading back makes the form show what the instrument now
        // reports.
        send();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_settings = driver().GetInstrumentSettings();
        QGuiApplication::restoreOverrideCursor();
    }
    showValues();
}

void CT2SettingDlg::send()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    driver().SetInstrumentSettings(m_settings);
    QGuiApplication::restoreOverrideCursor();
}

// Closing sends the settings instead of discarding them, which delivers the edits that changed did
// not send at once.
void CT2SettingDlg::OnCancel()
{
    send();
    CZVDialog::OnCancel();
}

// The other way of closing sends too, so that waiting edits reach the instrument whichever way the
// dialog ends.
void CT2SettingDlg::dismiss()
{
    send();
    CZVDialog::dismiss();
}
