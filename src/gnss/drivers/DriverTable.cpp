#include "gnss/drivers/DriverTable.h"

#include "gnss/drivers/G2Nmea.h"
#include "gnss/drivers/hollin/G2Hollin.h"
#include "gnss/drivers/hollin2/G2Hollin2.h"
#include "gnss/drivers/javad/G2Javad.h"
#include "gnss/drivers/ledmore/G2Ledmore.h"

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
    {.make = 0x02000000, .model = 0x02000001, .create = make<G2Hollin>},
    {.make = 0x02000000, .model = 0x02000002, .create = make<G2Hollin>},
    {.make = 0x80110000, .model = 0x80110004, .create = make<G2Hollin>},
    {.make = 0x80420000, .model = 0x80420001, .create = make<G2Hollin>},
    {.make = 0x80010000, .model = 0x80010001, .create = make<G2Hollin>},
    {.make = 0x80020000, .model = 0x80020001, .create = make<G2Hollin>},
    {.make = 0x80010000, .model = 0x80010004, .create = make<G2Hollin2>},
    {.make = 0x80010000, .model = 0x80010010, .create = make<G2Hollin2>},
    {.make = 0x80400000, .model = 0x80400020, .create = make<G2Hollin2>},
    {.make = 0x80420000, .model = 0x80420002, .create = make<G2Hollin2>},
    {.make = 0x80110000, .model = 0x80110008, .create = make<G2Hollin2>},
    {.make = 0x40000000, .model = 0x40000200, .create = make<G2Hollin2>},
    {.make = 0x02000000, .model = 0x02000004, .create = make<G2Hollin2>},
    {.make = 0x02000000, .model = 0x02000008, .create = make<G2Hollin2>},
    {.make = 0x02000000, .model = 0x02000010, .create = make<G2Hollin2>},
    {.make = 0x02000000, .model = 0x02000020, .create = make<G2Hollin2>},
    {.make = 0x02000000, .model = 0x02000040, .create = make<G2Hollin2>},
    {.make = 0x00020000, .model = 0x00020008, .create = make<G2Hollin2>},
    {.make = 0x00040000, .model = 0x00040002, .create = make<G2Hollin2>},
    {.make = 0x00030000, .create = make<G2Ledmore>},
    {.make = 0x80030000, .model = 0x80030008, .create = make<G2Ledmore>},
    {.make = 0x80030000, .model = 0x80030080, .create = make<G2Ledmore>},
    {.make = 0x80040000, .model = 0x80040002, .create = make<G2Ledmore>},
    {.make = 0x80240000, .model = 0x80240001, .create = make<G2Ledmore>},
    {.make = 0x80280000, .model = 0x80280001, .create = make<G2Ledmore>},
    {.make = 0x80100000, .model = 0x80100004, .create = make<G2Ledmore>},
    {.make = 0x80030000, .model = 0x80030010, .create = make<G2Ledmore>},
    {.make = 0x80040000, .model = 0x80040004, .create = make<G2Ledmore>},
    {.make = 0x80240000, .model = 0x80240008, .create = make<G2Ledmore>},
    {.make = 0x00080000, .create = make<G2Javad>},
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
