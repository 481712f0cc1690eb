#include "app/ProgramObjects.h"

// Joins the objects up: the sections of "Settings.xml" that their owners do not attach themselves, and the
// signals from one object to another.
ProgramObjects::ProgramObjects()
{
    settingsXml.attach(SettingsSection::BTDevices, bluetoothDevices);
}
