#include "gnss/drivers/DriverTable.h"

#include "gnss/drivers/G2Nmea.h"
#include "gnss/drivers/hemisphere/G2Hemisphere.h"
#include "gnss/drivers/zarn/G2Zarn.h"

namespace {

template <class Driver>
std::unique_ptr<G2Base> make(const G2ReceiverSettings& settings)
{
    return std::make_unique<Driver>(settings);
}

struct DriverRow {
    quint32 make;
    quint32 model = 0; ///< 0: every model of the make
    std::unique_ptr<G2Base> (*create)(const G2ReceiverSettings&);
};

/// One row per make with a driver; the driver tells its models apart by the model bits.
constexpr DriverRow kDrivers[] = {
    {.make = GnssModel::NmeaMake, .create = make<G2Nmea>},
    {.make = GnssModel::HemisphereMake, .model = GnssModel::Hemisphere, .create = make<G2Hemisphere>},
    {.make = GnssModel::ZarnMake, .create = make<G2Zarn>},
    // Receivers of other makes built on the same controller board.
    {.make = 0x10000000, .model = 0x10000004, .create = make<G2Zarn>},
    {.make = 0x40000000, .model = 0x40000008, .create = make<G2Zarn>},
    {.make = 0x40000000, .model = 0x40000040, .create = make<G2Zarn>},
    {.make = 0x40000000, .model = 0x40000080, .create = make<G2Zarn>},
    {.make = 0x80410000, .model = 0x80410002, .create = make<G2Zarn>},
};

const DriverRow* rowOf(quint32 model)
{
    for (const DriverRow& row : kDrivers)
        if (row.make == makeOf(model) && (row.model == 0 || row.model == model))
            return &row;
    return nullptr;
}

} // namespace

std::unique_ptr<G2Base> CreateDriver(const G2ReceiverSettings& settings)
{
    const DriverRow* row = rowOf(settings.model);
    return row ? row->create(settings) : nullptr;
}

bool hasDriver(quint32 model)
{
    return rowOf(model) != nullptr;
}
