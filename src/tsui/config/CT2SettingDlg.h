#pragma once

#include "instrument/models/ModelCodes.h"
#include "instrument/protocols/InstrumentState.h"
#include "services/UnitSettings.h"
#include "ui/dialogs/CZVDialog.h"

/// The settings that the instrument itself holds: the atmospheric and refraction corrections and, by the
/// instrument's family, the compensator, the lights and the plummet. They are read from the instrument when
/// the dialog opens. Only what the user changes is sent: some changes at once, the others when it closes.
/// Temperature and pressure are shown in the unit chosen here, and a change of unit only shows them anew.
class CT2SettingDlg : public CZVDialog {
    Q_OBJECT

public:
    /// The families of instruments that have settings here.
    enum class Family { None, A, B, C };
    [[nodiscard]] static Family familyOf(ModelCode model);

    CT2SettingDlg();

    void dismiss() override;

protected:
    void OnCancel() override;

private:
    void build();
    void buildAtmosphere();
    void buildInstrument();
    void changed(QWidget* field);
    void send();
    void showValues();
    void UpdateControls();

    Family m_family;
    InstrumentSettings m_settings;
    UnitTemperature m_temperatureUnit = UnitTemperature::Celsius;
    UnitPressure m_pressureUnit = UnitPressure::Millibar;
    double m_temperatureShown = 0;
    double m_pressureShown = 0;

    QWidget* m_atmosMode = nullptr;
    QWidget* m_temperature = nullptr;
    QWidget* m_temperatureUnitList = nullptr;
    QWidget* m_pressure = nullptr;
    QWidget* m_pressureUnitList = nullptr;
    QWidget* m_ppm = nullptr;
    QList<QWidget*> m_sendAtOnce;
};
