#pragma once

#include <QString>

#include <array>

/// What a receiver tells about itself, for the sensor information screen. The labels of the ten
/// information texts come from the receiver's model.
struct G2DataHardware {
    std::array<QString, 3> power;        ///< first battery, second battery, external supply
    std::array<QString, 10> information; ///< serial number, firmware, ...
    std::array<QString, 15> further;

    void Clear() { *this = {}; }
};
