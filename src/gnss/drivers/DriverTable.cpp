#include "gnss/drivers/DriverTable.h"

#include "gnss/drivers/G2Nmea.h"
#include "gnss/drivers/chc/G2CHC.h"
#include "gnss/drivers/comnav/G2ComNav.h"
#include "gnss/drivers/hemisphere/G2Hemisphere.h"
#include "gnss/drivers/hemisphere2/G2Hemisphere2.h"
#include "gnss/drivers/hollin/G2Hollin.h"
#include "gnss/drivers/hollin2/G2Hollin2.h"
#include "gnss/drivers/javad/G2Javad.h"
#include "gnss/drivers/kerrow/G2Kerrow.h"
#include "gnss/drivers/kerrow2/G2Kerrow2.h"
#include "gnss/drivers/kqgeo/G2KQGEO.h"
#include "gnss/drivers/ledmore/G2Ledmore.h"
#include "gnss/drivers/quenby/G2Quenby.h"
#include "gnss/drivers/zarn/G2Zarn.h"

namespace {

template <class Driver>
std::unique_ptr<G2Base> make(const G2ReceiverSettings& settings)
{
    return std::make_unique<Driver>(settings);
}

struct DriverRow {
    quint32 make;
    quint32 models = 0; ///< the model bits it serves; 0: every model of the make
    std::unique_ptr<G2Base> (*create)(const G2ReceiverSettings&);
};

/// One row per make with a driver; the driver tells its models apart by the model bits.
constexpr DriverRow kDrivers[] = {
    {.make = GnssModel::NmeaMake, .create = make<G2Nmea>},
    {.make = GnssModel::HemisphereMake, .models = 0x1, .create = make<G2Hemisphere>},
    {.make = GnssModel::HemisphereMake, .models = 0x4 | 0x8, .create = make<G2Hemisphere2>},
    {.make = 0x80080000, .models = 0x20, .create = make<G2Hemisphere2>},
    {.make = 0x80220000, .models = 0x1, .create = make<G2Hemisphere2>},
    {.make = 0x80400000, .models = 0x1 | 0x2 | 0x8 | 0x40, .create = make<G2Hemisphere2>},
    {.make = 0x80800000, .models = 0x2, .create = make<G2Hemisphere2>},
    {.make = 0x00010000, .models = 0x1 | 0x2 | 0x8, .create = make<G2Kerrow>},
    {.make = 0x40000000, .models = 0x1 | 0x2 | 0x4 | 0x10 | 0x20, .create = make<G2Kerrow>},
    {.make = 0x80200000, .models = 0x2, .create = make<G2Kerrow>},
    {.make = 0x80410000, .models = 0x1, .create = make<G2Kerrow>},
    {.make = 0x00010000, .models = 0x4, .create = make<G2Kerrow2>},
    {.make = 0x80200000, .models = 0x1, .create = make<G2Kerrow2>},
    {.make = 0x02000000, .models = 0x1, .create = make<G2Hollin>},
    {.make = 0x02000000, .models = 0x2, .create = make<G2Hollin>},
    {.make = 0x80110000, .models = 0x4, .create = make<G2Hollin>},
    {.make = 0x80420000, .models = 0x1, .create = make<G2Hollin>},
    {.make = 0x80010000, .models = 0x1, .create = make<G2Hollin>},
    {.make = 0x80020000, .models = 0x1, .create = make<G2Hollin>},
    {.make = 0x80010000, .models = 0x4, .create = make<G2Hollin2>},
    {.make = 0x80010000, .models = 0x10, .create = make<G2Hollin2>},
    {.make = 0x80400000, .models = 0x20, .create = make<G2Hollin2>},
    {.make = 0x80420000, .models = 0x2, .create = make<G2Hollin2>},
    {.make = 0x80110000, .models = 0x8, .create = make<G2Hollin2>},
    {.make = 0x40000000, .models = 0x200, .create = make<G2Hollin2>},
    {.make = 0x02000000, .models = 0x4, .create = make<G2Hollin2>},
    {.make = 0x02000000, .models = 0x8, .create = make<G2Hollin2>},
    {.make = 0x02000000, .models = 0x10, .create = make<G2Hollin2>},
    {.make = 0x02000000, .models = 0x20, .create = make<G2Hollin2>},
    {.make = 0x02000000, .models = 0x40, .create = make<G2Hollin2>},
    {.make = 0x00020000, .models = 0x8, .create = make<G2Hollin2>},
    {.make = 0x00040000, .models = 0x2, .create = make<G2Hollin2>},
    {.make = 0x00030000, .create = make<G2Ledmore>},
    {.make = 0x80030000, .models = 0x8, .create = make<G2Ledmore>},
    {.make = 0x80030000, .models = 0x80, .create = make<G2Ledmore>},
    {.make = 0x80040000, .models = 0x2, .create = make<G2Ledmore>},
    {.make = 0x80240000, .models = 0x1, .create = make<G2Ledmore>},
    {.make = 0x80280000, .models = 0x1, .create = make<G2Ledmore>},
    {.make = 0x80100000, .models = 0x4, .create = make<G2Ledmore>},
    {.make = 0x80030000, .models = 0x10, .create = make<G2Ledmore>},
    {.make = 0x80040000, .models = 0x4, .create = make<G2Ledmore>},
    {.make = 0x80240000, .models = 0x8, .create = make<G2Ledmore>},
    {.make = 0x80120000, .create = make<G2ComNav>},
    {.make = 0x00080000, .create = make<G2Javad>},
    {.make = GnssModel::ChcMake, .models = 0x1, .create = make<G2CHC>},
    {.make = 0x80180000, .models = 0x1 | 0x2, .create = make<G2KQGEO>},
    {.make = GnssModel::ZarnMake, .models = 0x1 | 0x2 | 0x4, .create = make<G2Zarn>},
    // Receivers of other makes built on the same controller board.
    {.make = 0x10000000, .models = 0x4, .create = make<G2Zarn>},
    {.make = 0x40000000, .models = 0x8 | 0x40 | 0x80, .create = make<G2Zarn>},
    {.make = 0x80410000, .models = 0x2, .create = make<G2Zarn>},
    {.make = 0x80000000, .models = 0x8 | 0x10 | 0x20, .create = make<G2Quenby>},
    // Receivers of other makes built on the same controller module.
    {.make = 0x80480000, .models = 0x1 | 0x4 | 0x8, .create = make<G2Quenby>},
    {.make = 0x10000000, .models = 0x10, .create = make<G2Quenby>},
    {.make = 0x80840000, .models = 0x1, .create = make<G2Quenby>},
};

const DriverRow* rowOf(quint32 model)
{
    for (const DriverRow& row : kDrivers)
        if (row.make == makeOf(model) && (row.models == 0 || (row.models & model & 0xFFFF) != 0))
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
