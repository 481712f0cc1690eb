#pragma once

#include <QString>

/// The kinds of user-defined correction source. The numbers are stored in the settings file.
enum class CorrectionServerType { Any = 0, NtripCaster = 1, TcpServer = 2, IntRtkServer = 3 };

/// A correction source that the user has entered once, to be chosen again by its description. The settings
/// file keeps all but the mount point and format, the password in its protected form.
struct G2CorrectionServer {
    CorrectionServerType type = CorrectionServerType::Any;
    QString description;
    QString address;
    quint16 port = 0;
    QString user;
    QString password; ///< in the clear, in memory only
    bool gga = false; ///< send the rover's position to the source
    QString userId;
    QString stationId;
    QString mountpoint;
    int correctionFormat = 0;
};
