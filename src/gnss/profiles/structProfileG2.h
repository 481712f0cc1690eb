#pragma once

#include "gnss/profiles/Chars.h"
#include "gnss/profiles/structToleranceG2.h"
#include "instrument/link/COMSetting.h"

#include <QString>

#include <array>

/// Profile kinds, the values of `structProfileG2::Mode`; the same numbers as the instrument types.
namespace ProfileKind {
inline constexpr int None = 1; ///< not yet added to the list
inline constexpr int Rover = 4;
inline constexpr int Reference = 16;
inline constexpr int Demo = 32;
} // namespace ProfileKind

/// The generic NMEA receiver: the default model and that of the demo.
inline constexpr int kNmeaBasicModel = 0x00400001;

/// Correction link kinds, the values of `Correction.Mode`; a receiver model offers a set of them.
namespace CorrectionLink {
inline constexpr int None = 1;
inline constexpr int ExternalDevice = 2; ///< a data link on a receiver port
inline constexpr int Radio = 4;          ///< the receiver's radio
inline constexpr int Modem = 8;          ///< the receiver's modem
inline constexpr int Sbas = 16;
inline constexpr int LBand = 32;
inline constexpr int Relay = 256;     ///< relayed from a second controller port
inline constexpr int Internet = 1024; ///< the controller's own internet connection
} // namespace CorrectionLink

/// Internet link modes, the values of `Internet.Mode`.
namespace InternetMode {
inline constexpr int RoverTcp = 4;
inline constexpr int NtripClient = 8;
inline constexpr int NtripServer1 = 16;
inline constexpr int ReferenceTcp = 128;
inline constexpr int NtripServer2 = 512;
} // namespace InternetMode

/// A receiver set-up kept under a name: its model and role, how the controller reaches it, the antenna,
/// how corrections reach it, the tolerance modes and what it records. A plain value; fields are named by
/// their elements in "Settings.xml", block and field (`NTRIP.Password` stands for `NTRIP/Password`).
///
/// Character fields of fixed width (`Chars<N>`) go to receivers and older files and hold at most N - 1
/// bytes of UTF-8.
struct structProfileG2 {
    structProfileG2();

    QString Description;
    int Model = kNmeaBasicModel; ///< make in the high 16 bits, one model bit in the low 16
    int Mode = ProfileKind::None;
    int PortID = 0; ///< which of the receiver's ports the controller uses, an index into its port names
    COMSetting Port;

    struct AntennaBlock {
        int Model = 0;           ///< antenna id in the antenna table
        int ModelOffset = 0;     ///< index of the measure-to point the height refers to
        double Height = 0.0;     ///< metres, as measured to that point
        double User0APCL1 = 0.0; ///< user-defined antenna: L1 phase centre over the reference point, mm
        QString User0OffsetDesc;
        double User0OffsetHorz = 0.0; ///< mm
        double User0OffsetVert = 0.0; ///< mm
        bool operator==(const AntennaBlock&) const = default;
    } Antenna;

    struct ReferenceBlock {
        QString Description;
        int ID = -1; ///< shown "%04d"; -1 means any station
        double Latitude = 0.0;
        double Longitude = 0.0;
        double Height = 0.0;
        bool operator==(const ReferenceBlock&) const = default;
    } Reference;

    struct CorrectionBlock {
        int Mode = CorrectionLink::None;
        COMSetting Port; ///< an external correction device; its Bluetooth texts are not stored
        int Message = 4; ///< a correction format bit
        int MsgRTCM = 1; ///< 1 RTK, 2 DGPS, 4 RTK and DGPS
        int Network = 0;
        bool operator==(const CorrectionBlock&) const = default;
    } Correction;

    COMSetting SerialRTK; ///< the controller port whose corrections are relayed; number, baud, Bluetooth

    struct RadioBlock {
        int Model = 1; ///< a radio model bit
        int Channel = 0;
        double Frequency = 0.0; ///< MHz for the radio link, Hz for L-band
        int Rate = 0;
        int Protocol = 0;
        int Power = 0;
        bool operator==(const RadioBlock&) const = default;
    } Radio;

    struct MobileBlock {
        int Model = 1;
        int ModelSubType = 0;
        int Mode = 1; ///< one of the modem modes the model offers
        Chars<32> DialNumber;
        int DialDelay = 1;
        int DialRetry = 3;
        std::array<Chars<70>, 5> ATDial; ///< `ATDial1` .. `ATDial5`, sent in order
        Chars<70> ATDialCommand;         ///< element `ATDial`
        Chars<70> ATHangup;
        Chars<70> ATEscape;
        bool AntennaExt = false;
        struct GsmBlock {
            Chars<100> PIN;
            Chars<100> PUK;
            int DataRate = 0;
            int Protocol = 0;
            int Element = 0;
            int Band = 0;
            bool UMTS = true;
            Chars<50> APN;
            Chars<100> Username;
            Chars<100> Password;
            bool operator==(const GsmBlock&) const = default;
        } GSM;
        bool operator==(const MobileBlock&) const = default;
    } Mobile;

    struct InternetBlock {
        int DataPort = 0;
        int Mode = InternetMode::NtripClient;
        bool operator==(const InternetBlock&) const = default;
    } Internet;

    struct PPPBlock {
        Chars<200> IPAddress;
        quint16 Port = 0;
        bool operator==(const PPPBlock&) const = default;
    } PPP;

    struct NTRIPBlock {
        Chars<200> Description;
        Chars<200> IPAddress;
        quint16 Port = 0;
        Chars<100> Username;
        Chars<100> Password;
        Chars<100> CasterMountpoint;
        int CasterFormat = 0;
        bool CasterNMEA = false; ///< send the rover's GGA position to the caster
        bool operator==(const NTRIPBlock&) const = default;
    } NTRIP;

    struct NetworkBlock {
        Chars<200> Description;
        Chars<200> IPAddress;
        quint16 Port = 0;
        Chars<100> Username;
        Chars<100> Password;
        bool NMEA = false;
        bool operator==(const NetworkBlock&) const = default;
    } Network;

    struct DynamicDNSBlock {
        int Provider = 1; ///< 1 or 2
        Chars<200> HostName;
        quint16 Port = 0;
        Chars<100> Username;
        Chars<100> Password;
        int ConnectionsMax = 5; ///< 1 to 10
        bool operator==(const DynamicDNSBlock&) const = default;
    } DynamicDNS;

    struct NetServerBlock {
        Chars<200> IPAddress;
        quint16 Port = 0;
        Chars<100> BaseID;
        bool operator==(const NetServerBlock&) const = default;
    } NetServer;

    struct IntRtkBlock {
        Chars<200> Description;
        Chars<200> IPAddress;
        quint16 Port = 0;
        Chars<100> UserID;
        Chars<100> StationID;
        bool operator==(const IntRtkBlock&) const = default;
    } intRTK;

    struct OmniSTARBlock {
        int Mode = 1;
        std::array<int, 12> HPReferenceMask{}; ///< `HPReferenceMask01` .. `HPReferenceMask12`
        bool operator==(const OmniSTARBlock&) const = default;
    } OmniSTAR;

    struct LBandBlock {
        bool SourceAutoSwitch = false;
        int SourceMP = 0;
        double BeamFrequency = 0.0;
        int ChannelSelection = 0;
        int UserDefSatID = 0;
        double UserDefSatFreq = 0.0;
        int DatumTransMode = 0;
        int DatumRefYear = 2000;
        double DatumTransX = 0.0, DatumTransY = 0.0, DatumTransZ = 0.0;
        double DatumTransRx = 0.0, DatumTransRy = 0.0, DatumTransRz = 0.0, DatumTransScale = 0.0;
        double DatumTransXRate = 0.0, DatumTransYRate = 0.0, DatumTransZRate = 0.0;
        double DatumTransRxRate = 0.0, DatumTransRyRate = 0.0, DatumTransRzRate = 0.0;
        double DatumTransScaleRate = 0.0;
        bool operator==(const LBandBlock&) const = default;
    } LBand; ///< element `L-Band`

    struct RawLoggingBlock {
        Chars<80> Filename;
        int Rate = 16; ///< one rate bit: 1 = 50 ms ... 16 = 1 s ... 1024 = 60 s
        bool Active = false;
        bool operator==(const RawLoggingBlock&) const = default;
    } RawLogging;

    struct TolerancesBlock {
        int Selected_Tolerance = 0;             ///< 0..2
        std::array<structToleranceG2, 3> Modes; ///< `Tolerance01` .. `Tolerance03`
        bool operator==(const TolerancesBlock&) const = default;
    } Tolerances;

    struct AutoRecordBlock {
        bool Mode = true;      ///< by distance, else by time
        double Distance = 5.0; ///< metres
        int Time = 5;          ///< seconds
        bool operator==(const AutoRecordBlock&) const = default;
    } AutoRecord;

    struct NMEABlock {
        int ZDA = 0, GGA = 0, GSA = 0, GSV = 0, VTG = 0, GLL = 0, GNS = 0, RMC = 0, GST = 0;
        bool operator==(const NMEABlock&) const = default;
    } NMEA;

    struct ElectronicBubbleBlock {
        bool Enable = true;
        bool TiltCompensated = true;
        bool TiltReject = true;
        double TiltRejectValue = 0.5; ///< degrees
        bool MagneticDeclinationComputed = true;
        double MagneticDeclinationValue = 0.0; ///< degrees
        bool operator==(const ElectronicBubbleBlock&) const = default;
    } ElectronicBubble;

    struct RTCMTransformationBlock {
        bool Enable = false;
        bool UseProjection = true;
        bool UseGeoid = true;
        bool UseTransformation = true;
        bool operator==(const RTCMTransformationBlock&) const = default;
    } RTCMTransformation;

    /// The active tolerance mode; the first when the selection is out of range.
    [[nodiscard]] const structToleranceG2& activeTolerance() const;

    bool operator==(const structProfileG2&) const = default;
};
