/*
 * Translates instrument settings into the command texts of three command sets. One function gives
 * the queries for the present values; the other compares two sets of settings and gives the
 * commands that lead from the first to the second. Both test the model code first and the reply
 * family after it, so a new command set needs a branch in each. Nothing is sent here: the caller
 * gets a list.
 */
#include "instrument/ts/SettingsCommands.h"

#include "instrument/protocols/CommandText.h"

namespace {

using S = InstrumentSettings;

enum AtmosphereMode { ByTemperatureAndPressure = 1, ByPpm = 2 };

struct Changes {
    const S& from;
    const S& to;
    QByteArrayList commands;

    /// Adds the command when any of the fields differs.
    template <typename... Fields>
    void add(const QByteArray& command, Fields... fields)
    {
        // Values are compared as stored, not as printed, and several changed fields still give one
        // command.
        if (((from.*fields != to.*fields) || ...))
            commands.append(command);
    }

    void addSwitch(const char* start, int S::*field)
    {
        // A Compensator going from 0 to 1 gives "set/compensator/1" and the line end.
        add(start + QByteArray::number(to.*field) + "\r\n", field);
    }
};

void numericCodeChanges(Changes& changes)
{
    const S& to = changes.to;
    changes.add(formatCommand("Setting1:%d:2:1:%d:%d\n", to.AtmosMode, to.RefractionSelect, to.Compensator),
                &S::AtmosMode, &S::RefractionSelect, &S::Compensator);
    // Temperature and pressure go out as a pair when either changes. Numbers are padded with
    // zeros: a temperature of 5 prints as +05, a pressure of 980 as 0980, and below a ppm of 12 as
    // +012.
    if (to.AtmosMode == ByTemperatureAndPressure) {
        changes.add(formatCommand("02321\n%+03.0f", to.Temperature), &S::Temperature, &S::Pressure);
        changes.add(formatCommand("02331\n%04.0f", to.Pressure), &S::Temperature, &S::Pressure);
    }
    if (to.AtmosMode == ByPpm)
        changes.add(formatCommand("02341\n%+04.0f", to.Ppm), &S::Ppm);
    // Level 0 has a command of its own; level 5 gives 02215 and then 005 on the next line.
    changes.add(to.PlummetLevel == 0 ? "02211\n" : formatCommand("02215\n%03d\n", to.PlummetLevel),
                &S::PlummetLevel);
}

void textCommandChanges(Changes& changes)
{
    const S& to = changes.to;
    changes.add(formatCommand("set/ppm/%.6f\r\n", to.Ppm), &S::Ppm);
    changes.add(formatCommand("set/refraction_coeff/%.5f\r\n", to.RefractionCoeff), &S::RefractionCoeff);
    // One command carries both values, so a change of either sends both.
    changes.add(formatCommand("set/temp_pressure/%.1f,%.1f\r\n", to.Temperature, to.Pressure),
                &S::Temperature, &S::Pressure);
    changes.addSwitch("set/compensator/", &S::Compensator);
    changes.addSwitch("set/hz_correction/", &S::HzCorrection);
    changes.addSwitch("set/display_illumination/", &S::Illumination);
}

void slashDChanges(Changes& changes)
{
    // Both values are rounded to whole numbers: 20.4 goes out as 20.
    changes.add(formatCommand("/De 0.000,0.000,%.0f,%.0f\r\n", changes.to.Temperature, changes.to.Pressure),
                &S::Temperature, &S::Pressure);
    changes.addSwitch("/Dn 0,", &S::ExtraLevel);
    changes.addSwitch("/Dn 1,", &S::PlummetLevel);
    changes.addSwitch("/Dn 3,", &S::Illumination);
    changes.addSwitch("/Dn 4,", &S::LaserPointerOff);
    changes.addSwitch("/Do 3,", &S::NumericSetting);
    changes.addSwitch("/Do 4,", &S::Compensator);
    changes.addSwitch("/Do 6,", &S::RefractionSelect);
}

} // namespace

QByteArrayList settingsQueries(const ModelEntry& model)
{
    // Tested before the family, so this model gets these queries whatever family its entry names.
    if (model.code == TsModel::NorvikN20)
        return {"03010\n", "f"};
    if (model.family == ReplyFamily::TextCommand) {
        return {"get/ppm\r\n",         "get/refraction_coeff\r\n", "get/temp_pressure\r\n",
                "get/compensator\r\n", "get/hz_correction\r\n",    "get/display_illumination\r\n"};
    }
    if (model.family == ReplyFamily::SlashD)
        return {"De\r\n",    "/Dm 0\r\n", "/Dm 1\r\n", "/Dm 3\r\n",
                "/Dm 4\r\n", "/Dp 3\r\n", "/Dp 4\r\n", "/Dp 6\r\n"};
    return {};
}

QByteArrayList settingsChanges(const ModelEntry& model, const InstrumentSettings& from,
                               const InstrumentSettings& to)
{
    // `changes` refers to the arguments and must not outlive this call. Equal settings leave its
    // list empty, and so does a model that matches no branch.
    Changes changes{from, to};
    if (model.code == TsModel::NorvikN20)
        numericCodeChanges(changes);
    else if (model.family == ReplyFamily::TextCommand)
        textCommandChanges(changes);
    else if (model.family == ReplyFamily::SlashD)
        slashDChanges(changes);
    return changes.commands;
}
