#pragma once

#include "services/G2DataStatistics.h"

#include <QByteArray>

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

    /// Takes the values of one reply line to the `pending` query; other lines leave everything as it was.
    void read(QByteArrayView text, QByteArrayView pending);
};
