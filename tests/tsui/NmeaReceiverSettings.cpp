/*
 * Fills in only the model and the port, at a fixed 115200 baud, leaving other settings
 * default-initialised.
 */
#include "NmeaReceiverSettings.h"

#include "gnss/drivers/DriverTable.h"

G2ReceiverSettings nmeaReceiverOn(int port)
{
    G2ReceiverSettings settings;
    settings.model = GnssModel::NmeaBasic;
    settings.port = {.Port = port, .Baud = 115200};
    return settings;
}
