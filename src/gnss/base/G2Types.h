#pragma once

#include "gnss/profiles/G2AntennaList.h"
#include "gnss/profiles/G2ModelRow.h"
#include "gnss/profiles/structProfileG2.h"
#include "instrument/link/COMSetting.h"
#include "services/G2DataStatistics.h"

#include <QString>

/// The result of one command to a receiver. The numbers are those that sequences add up.
enum class CommandResult { Pass = 0, Fail = 1, NoReply = 2 };

[[nodiscard]] constexpr int operator+(CommandResult a, CommandResult b)
{
    return int(a) + int(b);
}

/// The long operations that run behind a wait box.
enum class G2Task {
    Connect = 1,
    StartLink = 2,
    StopLink = 3,
    LinkOperation = 4,
    SourceTable = 5,
    Mountpoint = 6,
    FormatMemory = 7,
    SendLBandConfig = 8,
    ReadLBandConfig = 9,
};

/// Bits of `G2Base::GetCapabilities`: the values of its correction link that a driver reports, each a row
/// of the link status screen.
namespace LinkCapability {
inline constexpr int Format = 0x1;
inline constexpr int Received = 0x2;
inline constexpr int Age = 0x4;
inline constexpr int Quality = 0x8;
inline constexpr int Status = 0x10;
inline constexpr int Corrections = 0x1F; ///< any of the above
inline constexpr int StationId = 0x20;
inline constexpr int ReferencePosition = 0x40;
inline constexpr int Health = 0x80;
inline constexpr int ReferenceStation = 0xE0; ///< any of the three above
inline constexpr int RadioFirstValue = 0x100;
inline constexpr int RadioSecondValue = 0x200;
inline constexpr int RadioFrequency = 0x400;
inline constexpr int RadioBandwidth = 0x800;
inline constexpr int RadioNoiseLevel = 0x1000;
inline constexpr int RadioSignalLevel = 0x2000;
inline constexpr int RadioPower = 0x4000;
inline constexpr int RadioChannel = 0x8000;
inline constexpr int RadioStatus = 0x10000;
inline constexpr int Radio = 0x1FF00;  ///< any of the radio values
inline constexpr int Server = 0x20000; ///< the address and port a base serves on
} // namespace LinkCapability

/// What `StartRoverLink` is asked to do.
enum class LinkOperation { Rover = 1, Base = 2, ReadRadio = 3, ProgramRadio = 4 };

/// The marks that a receiver records at an occupation.
enum class OccupationMark { Start = 0, Stored = 1, Cancelled = 2 };

/// How the controller reaches an internet correction source.
enum class InternetLink { TcpClient = 4, NtripClient = 8, NtripServer = 16 };

/// A caster or server on the internet, and how to log in.
struct InternetSource {
    QString address;
    int port = 2101;
    QString mountpoint;
    QString user;
    QString password;          ///< in the clear, in memory only
    bool sendPosition = false; ///< GGA upload, or the "$GPUID" login of a raw server
    QString stationId;         ///< raw TCP: the second field of "$GPUID"
};

/// How the controller logs in at the relay service that pairs a base and its rovers (a setting).
struct RelayLogin {
    QString clientUser;
    QString clientPassword; ///< in the clear, in memory only
    QString uploadPassword = defaultUploadPassword();
    [[nodiscard]] static QString defaultUploadPassword() { return QStringLiteral("mb7tq4rk"); }
    bool operator==(const RelayLogin&) const = default;
};

/// What a driver needs of the current profile, copied when the receiver is connected.
struct G2ReceiverSettings {
    quint32 model = 0;
    bool rover = true;
    COMSetting port;
    /// Look for the receiver at every rate, then switch it to `preferredBaud` when that is another one.
    bool autoBaud = false;
    int preferredBaud = 0;
    /// A recorded stream to play instead of a port: the demo receiver.
    QString playbackFile;
    /// Taken off the heights that the receiver gives for its antenna.
    double antennaHeightToPhaseCentre = 0.0;
    double elevationMask = 10.0; ///< degrees
    int correctionMode = CorrectionLink::None;
    int correctionFormat = CorrectionFormat::Rtcm3;
    int rtcmSet = 1; ///< of RTCM 2: 1 RTK, 2 DGPS, 4 RTK and DGPS
    InternetSource internet;
    InternetLink internetMode = InternetLink::NtripClient;
    COMSetting relayPort; ///< correction mode ControllerPort
    int correctionPort =
        0; ///< the receiver's own port that takes or gives corrections, as the profile numbers it
    /// The controller port through which a receiver that has a port of its own for them gets the corrections
    /// of the controller's internet link.
    COMSetting correctionOutput{.Port = kNoPort};
    /// Taken off for receivers that record the antenna to its reference point, metres.
    double antennaHeightToReferencePoint = 0.0;
    /// A reference receiver's position and station id; nothing until the base has one.
    std::optional<G2DataPosGeod> reference;
    int referenceId = -1;
    int leapSeconds = 18;
    /// The receiver's own radio: the frequency in MHz, and the profile's protocol and power choices.
    struct Radio {
        double frequency = 0.0;
        int protocol = 0;
        int power = 0;
    } radio;
    /// The receiver's own modem: the profile's modem mode, the number a data call dials, and the mobile
    /// network's access point and login.
    struct Modem {
        int mode = 0;
        QString dialNumber;
        QString apn;
        QString user;
        QString password; ///< in the clear, in memory only
        /// The network server that pairs a base and its rovers: its address and port, and the base's id.
        QString serverAddress;
        int serverPort = 0;
        QString serverBaseId;
    } modem;
    /// The relay service's logins: a rover's client login, and the password a base uploads with.
    RelayLogin relay;
    /// The profile's antenna as the antenna table gives it, with a user-defined antenna's own values; the
    /// height refers to the point the profile names. Empty name: no antenna chosen.
    G2Antenna antenna;
    /// The whole profile the settings were taken from, for the fields a make's own radio, modem, L-band or
    /// tilt set-up reads (`profile.Radio.Channel`, `profile.Mobile.GSM.PIN`, `profile.LBand`...). The
    /// fields above are what every driver needs, already converted; read them rather than their sources.
    structProfileG2 profile;
};
