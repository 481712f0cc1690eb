#pragma once

#include "services/G2DataStatistics.h"

#include <QByteArray>

#include <array>
#include <optional>

/// What both generations of the make's receivers answer to the queries they share, as the parser keeps it
/// for the operations. The owner guards it: the parser writes it on the port's thread.
struct KerrowReplies {
    QByteArray roverModes;        ///< "StandAlone+DGPS", as "getPVTMode" said
    QByteArray trackingList;      ///< the satellites tracked, as "getSatelliteTracking" said
    int tracked = 0;              ///< constellation bits of that list
    std::optional<int> supported; ///< constellation bits of "getReceiverCapabilities"
    QByteArray fileNamingMode;    ///< the receiver's naming before logging changed it
    QByteArray fileNamingText;
    std::optional<G2DataPosGeod> staticPosition; ///< a base's, as "getStaticPosGeodetic" said
    /// The antenna the receiver works with, as "lstAntennaInfo, Main" reported it.
    struct Antenna {
        QByteArray name;
        std::array<double, 2> offsets{}; ///< up offsets of its two phase centres, metres
        int offsetsRead = 0;
    };
    Antenna antenna;

    /// Takes the values of one reply line to the `pending` query; other lines leave everything as it was.
    void read(QByteArrayView text, QByteArrayView pending);
    /// Takes one line of the antenna report; at its end, whether it named the antenna and gave both offsets.
    std::optional<bool> readAntenna(QByteArrayView text);
};
