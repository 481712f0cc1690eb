#pragma once

#include "gnss/profiles/CorrectionFormat.h"

#include <QtGlobal>

#include <array>

/// Bits of a receiver's ports: port index i (0..9) of `G2ModelRow::portNames` is bit 2^(i+1).
using PortBits = quint32;

/// Baud-rate bits of `G2ModelRow::correctionBauds` and `nmeaBauds`, as the serial capability record of the
/// controller's system numbers them.
namespace BaudBit {
inline constexpr quint32 B300 = 16, B600 = 32, B1200 = 64, B2400 = 256, B4800 = 512, B9600 = 2048,
                         B14400 = 4096, B19200 = 8192, B38400 = 16384, B56000 = 32768, B57600 = 262144,
                         B128000 = 65536, B115200 = 131072;
} // namespace BaudBit

/// Bits of `G2ModelRow::modemOptions`: the settings of the receiver's own modem that the modem page offers.
/// `HostNames`: the modem finds a server by its name, so an address need not be four numbers.
namespace ModemOption {
inline constexpr quint32 HostNames = 0x1, Puk = 0x2, Pin = 0x4, DataRate = 0x8, Element = 0x10,
                         CallType = 0x20, Band = 0x40, Umts = 0x80, DialRetry = 0x200, ModemModel = 0x400,
                         Connections = 0x800;
} // namespace ModemOption

/// What one receiver model is and offers: a row of the model table. Profile pages, GNSS dialogs and
/// drivers read the copy that CGPSConfig keeps of the current profile's row. Texts are English, UTF-8;
/// a null name ends a list. The defaults are those of a receiver that speaks plain NMEA.
struct G2ModelRow {
    struct SolutionNames {
        std::array<const char*, 3> names{}; ///< of the model's own classes, in bit order
        std::array<quint32, 3> classes{};   ///< 3, 4 or 6 each
    };
    struct DefaultPort {
        int port = 1, baud = 38400, dataBits = 8, stopBits = 1, parity = 0;
    };

    quint32 code = 0; ///< make in the high 16 bits, one model bit in the low 16
    const char* name = "";
    quint32 kinds = 4; ///< profile kinds served: 4 rover, 20 rover and reference
    quint32 flag4 = 0;
    quint32 portOptions = 1; ///< bits 1-4 (2, 4, 8, 16) offer the first four port names for `PortID`
    quint32 autoBaud = 0;    ///< a baud rate offered as the automatic entry; 0 none
    quint32 fixedPort = 0;   ///< 1: built into the controller, `defaultPort` is fixed
    DefaultPort defaultPort;
    std::array<const char*, 10> portNames{"Data Port"};
    std::array<const char*, 3> powerLabels{};
    std::array<const char*, 25> infoLabels{};
    std::array<int, 4> antennas{100, 0, 0, 0}; ///< the model's own first, then 100 (user-defined)
    quint32 positionRates = 0;                 ///< bit 1 "1 Hz", 2 "2 Hz", 4 "5 Hz"
    quint32 flag18 = 0;
    quint32 flag19 = 0;
    quint32 linkKinds = 0x500; ///< CorrectionLink bits
    PortBits internalPorts = 0;
    quint32 baudOnInternalPorts = 0;
    PortBits radioPorts = 0;
    PortBits modemPorts = 0;
    PortBits internetPorts = 0;
    PortBits externalPorts = 0;
    quint32 correctionBauds = 0; ///< BaudBit set
    quint32 parityChoice = 0;
    quint32 dataBitsChoice = 0;
    quint32 stopBitsChoice = 0;
    quint32 flowChoices = 0;                       ///< bits 1, 2, 4
    quint32 formats = CorrectionFormat::Automatic; ///< CorrectionFormat bits
    const char* ownFormatName = "";
    quint32 rtcmSets = 1; ///< 1 RTK, 2 DGPS, 4 RTK and DGPS
    quint32 radioModels = 0;
    quint32 internalRadioModels = 0;
    quint32 flag37 = 0;
    quint32 modemModels = 0; ///< bits 2, 4, 8
    quint32 modemAntennaExt = 0;
    quint32 modemModes = 0;
    quint32 modemOptions = 0;   ///< ModemOption bits
    quint32 internetModes = 12; ///< InternetMode bits
    quint32 roverDataPortOptions = 0;
    quint32 referenceDataPortOptions = 0;
    quint32 lbandOptions = 0;
    quint32 rawFormats = 0; ///< 1 own, 2 RINEX2, 4 RINEX3; 8 and 16 recorded by the controller
    const char* ownRawFormatName = "";
    quint32 rawFileNameLimit = 0;
    quint32 rawRates = 0;
    quint32 fileList = 0;
    quint32 memoryFormat = 0;
    quint32 append = 0;
    quint32 autoLogging = 0;
    quint32 deleteAll = 0;
    quint32 deleteOne = 0;
    quint32 loggingState = 0;
    quint32 postProcessing = 0;
    std::array<SolutionNames, 3> solutionNames{}; ///< classes 256-1024, 4096-16384, 65536-262144
    quint32 solutionClasses = 0x8868;
    quint32 elevationMask = 0;
    quint32 roverStationId = 0;
    quint32 referenceStationId = 0;
    quint32 flag63 = 0;
    quint32 nmeaSentences = 0; ///< ZDA 1, GGA 2, GSA 4, GSV 8, VTG 16, GLL 32, GNS 64, RMC 128, GST 256
    quint32 nmeaVersions = 0;  ///< 1 "4.0", 2 "4.1"
    PortBits nmeaPorts = 0;
    PortBits controllerLinkPorts = 0;
    quint32 nmeaBauds = 0;
    quint32 nmeaRates = 0;

    [[nodiscard]] quint32 make() const { return code & 0xFFFF0000u; }
    [[nodiscard]] bool serves(quint32 kind) const { return (kinds & kind) == kind; }
    /// The name of port index 0..9; empty past the list.
    [[nodiscard]] const char* portName(int index) const;
};
