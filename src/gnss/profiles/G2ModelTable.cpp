#include "gnss/profiles/G2ModelTable.h"

namespace {

constexpr quint32 kNmeaMake = 0x00400000;
constexpr quint32 kRoverAndReference = 20;

/// Raw logging rates, as rate bits of the logging screen: 1 is 50 ms, 2 100 ms, 4 200 ms ... 1024 60 s.
constexpr quint32 kRates50msTo60s = 0x7FF;
constexpr quint32 kRates100msTo60s = 0x7FE;
constexpr quint32 kRates200msTo60s = 0x7FC;
/// 50 ms to 10 s: slower rates have no recording interval code, or round to another told in hertz with one
/// decimal.
constexpr quint32 kRates50msTo10s = 0xFF;
/// A raw file name that the receiver's command carries as typed, where nothing sets a width of its own:
/// eight of the letters, digits, '-' and '_' that the logging screen lets through fit every receiver's store.
constexpr quint32 kRawNameLimit = 8;
/// The text-command receivers name their disk's file after a naming text that the driver reads back in 50
/// bytes: a name of up to 40 comes back whole.
constexpr quint32 kDiskNameLimit = 40;

/// The key-path receivers' modems: a data call set by its call type, rate and connection element, and a
/// caster or server named as the surveyor typed it.
constexpr quint32 kKeyPathModem =
    ModemOption::CallType | ModemOption::DataRate | ModemOption::Element | ModemOption::HostNames;
/// The second generation's also serve rovers under a dynamic host name, up to a number of connections.
constexpr quint32 kKeyPath2Modem = kKeyPathModem | ModemOption::Connections;

/// A first-generation board of the make run by its text commands: corrections from a radio on one of its
/// ports, its internal modem (a TCP link or a caster; a base serves a caster or waits for rovers) or the
/// controller's internet link, a base on a known position, logging to its own disk.
constexpr G2ModelRow kerrowBoard(quint32 code, const char* name)
{
    return {
        .code = code,
        .name = name,
        .kinds = kRoverAndReference,
        .infoLabels = {"Battery A", "Battery B", "External Power", "Receiver", "Firmware", "Serial Number"},
        .linkKinds = 0x60B, // none, a radio on a receiver port, its modem, the controller's internet link;
                            // its precise-positioning L-band service
        .formats = CorrectionFormat::Rtcm2 | CorrectionFormat::Rtcm3 | CorrectionFormat::Cmr |
                   CorrectionFormat::Automatic,
        .rtcmSets = 7,
        .modemModels = 2,   // GSM
        .modemModes = 0xDC, // TCP client, NTRIP client, NTRIP server, relay server, TCP server for rovers
        .modemOptions = ModemOption::Pin, // the SIM's PIN; its sockets open on addresses only
        .rawFormats = 1,
        .rawFileNameLimit = kDiskNameLimit,
        .rawRates = kRates100msTo60s, // the rate words of its stream: no 20 Hz
        .fileList = 1,
        .deleteAll = 1,
        .deleteOne = 1,
        .loggingState = 1, // its disk listing marks the file it records into
        .elevationMask = 1};
}

/// A receiver of the second-generation "$J" command set: corrections from the controller's internet link or
/// a second controller port, a base that sends on one of its ports.
constexpr G2ModelRow secondGenerationJ(quint32 code, const char* name, quint32 kinds)
{
    return {.code = code,
            .name = name,
            .kinds = kinds,
            .portOptions = 2 | 4 | 8, // the controller may be cabled to either port, or paired by Bluetooth
            .portNames = {"Port A", "Port B", "Bluetooth"},
            .infoLabels = {"Serial Number", "Hardware Version", "Production Date", "ARM Version",
                           "DSP Version", "Engine Type", "Options", "L-band Expiry"},
            .linkKinds =
                0x503, // none, a receiver port, a second controller port, the controller's internet link
            // Corrections on any of its ports, the internet link's too when a controller port of its own
            // is cabled to one.
            .internetPorts = 2 | 4 | 8,
            .externalPorts = 2 | 4 | 8,
            // The rate it is told for a serial port of its own.
            .correctionBauds = BaudBit::B4800 | BaudBit::B9600 | BaudBit::B19200 | BaudBit::B38400 |
                               BaudBit::B57600 | BaudBit::B115200,
            .formats = CorrectionFormat::Rtcm2 | CorrectionFormat::Rtcm3 | CorrectionFormat::Cmr |
                       CorrectionFormat::HemisphereRox,
            .roverDataPortOptions = 3, // the controller's own port, or another one of its ports
            .elevationMask = 1};
}

/// The second-generation "$J" receiver with a GSM modem and a UHF radio behind its third port: a rover also
/// takes corrections by its modem (a direct TCP link or an NTRIP caster) or its radio, a base sends by radio;
/// it records raw data on its data card.
constexpr G2ModelRow secondGenerationJWithCard(quint32 code, const char* name)
{
    G2ModelRow row = secondGenerationJ(code, name, kRoverAndReference);
    row.linkKinds |= 0x0C;       // its radio and its modem
    row.radioModels = 0x1000000; // the built-in UHF radio
    row.modemModels = 2;         // GSM
    row.modemModes = 12;         // a direct TCP link, an NTRIP caster
    row.rawFormats = 1;          // recorded on its data card, into a named file
    row.rawFileNameLimit = 20;
    row.rawRates = kRates50msTo10s; // told in hertz with one decimal
    // It says what it records, or that no card answers, lists the card's files, deletes one or all, and
    // appends to a file of the same name.
    row.loggingState = 1;
    row.fileList = 1;
    row.deleteAll = 1;
    row.deleteOne = 1;
    row.append = 1;
    return row;
}

/// A second-generation "$J" receiver with an L-band link of its own, and the satellite service that its
/// L-band dialog switches on and off.
constexpr G2ModelRow secondGenerationJWithLBand(quint32 code, const char* name)
{
    G2ModelRow row = secondGenerationJ(code, name, 4);
    row.linkKinds |= 0x20 | 0x40;
    return row;
}

/// A second-generation receiver of the make: corrections from a radio on its COM1, its cellular modem (a data
/// call, a TCP link, an NTRIP caster) or the controller's internet link; a base that sends on COM1 or by its
/// modem (none over the controller's internet), logging to its disk.
constexpr G2ModelRow kerrowReceiver(quint32 code, const char* name)
{
    return {
        .code = code,
        .name = name,
        .kinds = kRoverAndReference,
        .infoLabels = {"Battery A", "Battery B", "External Power", "Receiver", "Firmware", "Serial Number"},
        .linkKinds = 0x60F, // none, a radio on COM1, its modem, the controller's internet link (rover only),
                            // its precise-positioning L-band service
        .formats = CorrectionFormat::Rtcm2 | CorrectionFormat::Rtcm3 | CorrectionFormat::Cmr |
                   CorrectionFormat::Automatic,
        .rtcmSets = 7,
        .modemModels = 2,    // GSM
        .modemModes = 0x38E, // a data call, TCP client and server, NTRIP client, an NTRIP version 2 server,
                             // dynamic DNS
        .modemOptions = ModemOption::Pin | ModemOption::HostNames,
        .rawFormats = 1,
        .rawFileNameLimit = kDiskNameLimit,
        .rawRates = kRates100msTo60s, // the rate words of its stream: no 20 Hz
        .fileList = 1,
        .deleteAll = 1,
        .deleteOne = 1,
        .loggingState = 1,
        .elevationMask = 1};
}

/// A receiver of "$$KQ1" frames: corrections from a data link, its own radio, its GSM modem (NTRIP, or the
/// server that pairs base and rover) or, for a rover only, the controller's internet link.
constexpr G2ModelRow kqgeoReceiver(quint32 code, const char* name)
{
    return {.code = code,
            .name = name,
            .kinds = kRoverAndReference,
            .powerLabels = {"Battery"},
            .infoLabels = {"Receiver", "Firmware Version", "Hardware Version", "Serial Number",
                           "Production Date"},
            .linkKinds = 0x40F, // none, a data link, its radio, its modem, the controller's internet link
            .formats = CorrectionFormat::Rtcm2 | CorrectionFormat::Rtcm3 | CorrectionFormat::Cmr |
                       CorrectionFormat::CmrPlus | CorrectionFormat::Scmrx | CorrectionFormat::Rtcm3Msm |
                       CorrectionFormat::NovatelX,
            .radioModels = 1,
            .modemModels = 2,
            .modemModes = 8 | 1024, // NTRIP through its modem, or the pairing server
            .internetModes = 12,    // a rover's caster or server: its base never sends over the controller
            .elevationMask = 1};
}

/// A receiver on the caret-frame controller board: corrections from a receiver port, its own radio, its own
/// GSM modem from a caster, or the controller's internet link (modem and internet a rover's only: its base
/// sends by radio or port), a base on a known position, recording to its own memory. `singleBoard` models
/// have no second board to report.
constexpr G2ModelRow caretBoard(quint32 code, const char* name, bool singleBoard, bool twoBatteries = false)
{
    return {.code = code,
            .name = name,
            .kinds = kRoverAndReference,
            // Port 1 takes a data link at the rates frame 115 sets; the radio and the modem sit on port 2.
            .portNames = {"Data Port", "Port 1", "Internal Device"},
            .powerLabels = {twoBatteries ? "Battery A" : "Battery", twoBatteries ? "Battery B" : nullptr},
            .infoLabels =
                singleBoard
                    ? std::array<const char*, 25>{"Hardware", "Firmware", "Product Number", "Serial Number"}
                    : std::array<const char*, 25>{"Hardware", "Firmware", "Board Hardware", "Board Firmware",
                                                  "Product Number", "Serial Number"},
            .linkKinds = 0x40F, // none, a receiver port, its radio, its modem, the controller's internet link
            .internalPorts = 8,
            .radioPorts = 8,
            .modemPorts = 8,
            .externalPorts = 4,
            .correctionBauds = BaudBit::B4800 | BaudBit::B9600 | BaudBit::B19200 | BaudBit::B38400 |
                               BaudBit::B57600 | BaudBit::B115200,
            .formats = CorrectionFormat::Rtcm2 | CorrectionFormat::Rtcm3 | CorrectionFormat::Cmr |
                       CorrectionFormat::CmrPlus | CorrectionFormat::Scmrx,
            .radioModels = 1,         // its own radio, read and programmed through the controller
            .internalRadioModels = 1, // on port 2
            .modemModels = 2,         // GSM
            .modemModes = 8,          // an NTRIP client: no base by modem
            .internetModes = 12,      // TCP and NTRIP clients: no caster upload
            .rawFormats = 1,
            .rawFileNameLimit = 8, // the recording's name field
            .elevationMask = 1};
}

/// A receiver of another make on the second-generation key-path board, with no radio or modem model of its
/// own to choose; raw data is recorded under the name typed.
constexpr G2ModelRow keyPathBoard(quint32 code, const char* name)
{
    return {.code = code,
            .name = name,
            .kinds = kRoverAndReference,
            .linkKinds = 0x40F,
            .formats = 0x300F,
            .rawFormats = 1,
            .rawFileNameLimit = kRawNameLimit,
            .rawRates = kRates50msTo60s};
}

/// A receiver of the key-path text commands: corrections from a receiver port, its internal radio, its GSM
/// modem or the controller's internet link; the second generation's modem also serves rovers under a dynamic
/// host name, and it takes sCMRx. Raw data is recorded under the name typed.
constexpr G2ModelRow keyPathReceiver(quint32 code, const char* name, bool secondGeneration)
{
    G2ModelRow row = keyPathBoard(code, name);
    row.formats = secondGeneration ? 0x300Fu : 0x200Fu;
    row.radioModels = 0x1000000;
    row.modemModels = 2;
    row.modemModes = secondGeneration ? 314u : 42u;
    row.modemOptions = secondGeneration ? kKeyPath2Modem : kKeyPathModem;
    return row;
}

/// A receiver of the SIC commands: corrections from a receiver port, its own radio, its GSM modem from a
/// caster or the controller's internet link; raw data recorded in its memory under the name typed. Those that
/// take the 2.0 command set record their own format or RINEX 2 or 3 as chosen; the older sets record their
/// own.
constexpr G2ModelRow sicReceiver(quint32 code, const char* name, quint32 kinds, bool fileTypes)
{
    G2ModelRow row = keyPathBoard(code, name);
    row.kinds = kinds;
    row.radioModels = 1;
    row.modemModels = 2;
    row.modemModes = 8;
    row.rawFormats = fileTypes ? 7u : 1u;
    row.ownRawFormatName = "VMT";
    row.rawRates = kRates200msTo60s; // the intervals its recording takes
    return row;
}

/// A receiver on the "$$" controller module: corrections from a receiver port, its own radio, its own
/// modem (a caster, or the maker's network service that also carries a base's) or the controller's
/// internet link (a rover's only: no caster upload), a base on a known position, recording to its own
/// memory. `textBoard` models carry a board of text commands that also takes the automatic format.
constexpr G2ModelRow moduleReceiver(quint32 code, const char* name, quint32 kinds, bool textBoard)
{
    constexpr quint32 kRecordingRates = 4 | 8 | 16 | 32 | 64 | 128 | 256 | 512 | 1024 | 32768;
    constexpr quint32 kNmeaRates = 1 | 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256 | 512 | 1024 | 524288 | 2097152;
    constexpr quint32 kNmeaSentences = 1 | 2 | 4 | 8 | 16 | 128 | 256; // ZDA GGA GSA GSV VTG RMC GST
    constexpr quint32 kFormats = CorrectionFormat::Rtcm2 | CorrectionFormat::Rtcm3 | CorrectionFormat::Cmr |
                                 CorrectionFormat::CmrPlus | CorrectionFormat::Rtcm3Msm;
    return {.code = code,
            .name = name,
            .kinds = kinds,
            // The board's second port takes a data link and sends NMEA; the radio and the modem sit in the
            // module.
            .portNames = {"Data Port", "Port 2", "Internal Device"},
            .powerLabels = {"Battery"},
            .infoLabels = {"Hardware Version", "Firmware Version", "Expiry Date", "Serial Number", "Modem"},
            .linkKinds = 0x40F, // none, a receiver port, its radio, its modem, the controller's internet link
            .internalPorts = 8,
            .radioPorts = 8,
            .modemPorts = 8,
            .externalPorts = 4,
            .formats =
                textBoard ? kFormats | CorrectionFormat::Automatic : kFormats | CorrectionFormat::Scmrx,
            .radioModels = 1,         // its internal radio
            .internalRadioModels = 1, // in the module
            .modemModels = 2,         // GSM
            .modemModes = 8 | 4096,
            .internetModes = 12, // TCP and NTRIP clients: no caster upload
            .rawFormats = 1,
            .rawFileNameLimit = 8,
            .rawRates = kRecordingRates,
            .fileList = 1,
            .deleteAll = 1,
            .deleteOne = 1,
            .loggingState = 1,
            .elevationMask = 1,
            // The GSOF board sends NMEA out of either port; the text board's output is not set from here.
            .nmeaSentences = textBoard ? 0 : kNmeaSentences,
            .nmeaPorts = textBoard ? 0u : 2u | 4u,
            .nmeaRates = textBoard ? 0 : kNmeaRates};
}

// One row per model, in the order in which the model lists show them within a make.
constexpr G2ModelRow kRows[] = {
    // Morvane
    kerrowReceiver(0x80200001, "MV-10"),
    kerrowBoard(0x80200002, "MV-20"),
    // Kerrow
    kerrowReceiver(0x00010004, "KR-4"),
    kerrowBoard(0x00010001, "KR-1"),
    kerrowBoard(0x00010002, "KR-2"),
    kerrowBoard(0x00010008, "KR-8"),
    // Norvik
    keyPathBoard(0x40000200, "NV-900"),
    caretBoard(0x40000080, "NV-800", true),
    caretBoard(0x40000008, "NV-400", true, true),
    caretBoard(0x40000040, "NV-700", true, true),
    kerrowBoard(0x40000020, "NV-600"),
    kerrowBoard(0x40000004, "NV-300"),
    kerrowBoard(0x40000010, "NV-500"),
    kerrowBoard(0x40000002, "NV-200"),
    kerrowBoard(0x40000001, "NV-100"),
    // Linertec
    caretBoard(0x80410002, "LGN-100", true, true),
    kerrowBoard(0x80410001, "LGN-200S"),
    // Zarn
    caretBoard(0x00020001, "Z-1", false),
    caretBoard(0x00020002, "Z-2", false),
    caretBoard(0x00020004, "Z-3", false),
    keyPathBoard(0x00020008, "Z-4"),
    // Gorsley
    moduleReceiver(0x10000010, "G-50", 20, false),
    caretBoard(0x10000004, "G-30", false),
    {.code = 0x10000001, .name = "G-10", .kinds = 4},
    {.code = 0x10000002, .name = "G-20", .kinds = 20},
    // Hemisphere
    keyPathBoard(0x00040002, "S321"),
    secondGenerationJWithCard(0x00040004, "S320"),
    secondGenerationJ(0x00040008, "AtlasLink", 20),
    {.code = 0x00040001,
     .name = "Crescent",
     .kinds = 4,
     .infoLabels = {"Serial Number", "Hardware Version", "Production Date", "ARM Version", "DSP Version",
                    "Engine Type"},
     .antennas = {100},
     .linkKinds = 0x31, // none, SBAS and L-band: the receiver takes no other corrections
     .internetModes = 0,
     .elevationMask = 1},
    // DT Research
    secondGenerationJ(0x80220001, "Hemisphere", 4),
    {.code = 0x80220002, .name = "Trimble", .kinds = 4},
    // PASKEL
    {.code = 0x80400080, .name = "PK-8", .kinds = 20},
    secondGenerationJWithLBand(0x80400040, "PK-7"),
    secondGenerationJ(0x80400001, "PK-1", 4),
    secondGenerationJ(0x80400002, "PK-2", 4),
    secondGenerationJ(0x80400008, "PK-4", 4),
    {.code = 0x80400010, .name = "PK-5", .kinds = 4},
    {.code = 0x80400004, .name = "PK-3", .kinds = 4},
    keyPathBoard(0x80400020, "PK-6"),
    // Quenby
    moduleReceiver(0x80000020, "QB-6", 20, false),
    moduleReceiver(0x80000010, "QB-5", 20, false),
    moduleReceiver(0x80000008, "QB-4", 20, false),
    {.code = 0x80000001, .name = "QB-1", .kinds = 20},
    {.code = 0x80000002, .name = "QB-2 Handheld", .kinds = 4},
    {.code = 0x80000004, .name = "QB-3 Handheld", .kinds = 4},
    // Satlab
    moduleReceiver(0x80480008, "SL800", 4, true),
    moduleReceiver(0x80480004, "SL600", 20, false),
    moduleReceiver(0x80480001, "SLC", 20, true),
    {.code = 0x80480002,
     .name = "SL55+",
     .kinds = 4,
     .fixedPort = 1,
     .defaultPort = {3, 9600, 8, 1, 0},
     .linkKinds = 0x400,
     .formats = 0x800},
    // Leica
    {.code = 0x00101000, .name = "GS18", .kinds = 20},
    {.code = 0x00100800,
     .name = "GS16",
     .kinds = 20,
     .portNames = {"Port 1", "Internal"},
     .antennas = {252, 100},
     .linkKinds = 0x41E,
     .formats = 0x221F,
     .rawFormats = 1,
     .solutionClasses = 0xC028},
    {.code = 0x00100040, .name = "GS15", .kinds = 20},
    {.code = 0x00100100, .name = "GS14", .kinds = 20},
    {.code = 0x00100080, .name = "GS10", .kinds = 20},
    {.code = 0x00100001, .name = "SmartRover", .kinds = 20},
    {.code = 0x00100002, .name = "GPS1200", .kinds = 20},
    {.code = 0x00100004, .name = "GPS900", .kinds = 4},
    {.code = 0x00100008, .name = "SR530", .kinds = 20},
    {.code = 0x00100010, .name = "SR520", .kinds = 4},
    {.code = 0x00100020, .name = "SR510", .kinds = 4},
    {.code = 0x00100400, .name = "Zeno Connect", .kinds = 4},
    // Ashtech
    {.code = 0x00200001,
     .name = "ProMark 500/800",
     .kinds = 20,
     .portNames = {"Port A", "Port B", "Bluetooth", "Internal Device"},
     .antennas = {105, 106, 100},
     .linkKinds = 0x00E,
     .formats = 0x000F,
     .rawFormats = 1,
     .solutionClasses = 0x8828},
    {.code = 0x00200002, .name = "ProMark 100/200", .kinds = 4},
    // NMEA
    {.code = 0x00400001,
     .name = "Basic",
     .kinds = 4,
     .antennas = {100},
     .internetModes = 12,
     .roverDataPortOptions = 0},
    // Javad: one row for the make's receivers, which the driver tells apart by their own answers
    {.code = 0x00080001,
     .name = "GNSS Receiver",
     .kinds = 20,
     // Port D is the receiver's own UHF modem; a radio of its own sits behind port A or B.
     .portNames = {"Port A", "Port B", "Port D"},
     .linkKinds = 0x40D,
     .internalPorts = 8,
     .radioPorts = 2 | 4 | 8,
     .formats = 0xF,
     .radioModels = 0x200200A,
     .internalRadioModels = 8192,
     .modemModels = 2,
     .modemModes = 12,
     .modemOptions = ModemOption::Pin | ModemOption::HostNames,
     .rawFormats = 1,
     .rawFileNameLimit = kRawNameLimit,
     .rawRates = kRates50msTo60s},
    // Novatel
    {.code = 0x00800001, .name = "DL4", .kinds = 20},
    {.code = 0x00800002, .name = "OEM3", .kinds = 20},
    {.code = 0x00800004, .name = "OEM4", .kinds = 20},
    {.code = 0x00800008, .name = "ProPak-LB", .kinds = 20},
    // Pellam
    {.code = 0x01000040, .name = "PL-70", .kinds = 4},
    {.code = 0x01000020, .name = "PL-60", .kinds = 20},
    {.code = 0x01000004, .name = "PL-30", .kinds = 20},
    {.code = 0x01000008, .name = "PL-40", .kinds = 20},
    {.code = 0x01000010, .name = "PL-50", .kinds = 20},
    // Ledmore
    sicReceiver(0x00030200, "LM-10", 20, true),
    sicReceiver(0x00031000, "LM-13", 20, true),
    sicReceiver(0x00030100, "LM-9", 20, false),
    sicReceiver(0x00030004, "LM-3", 20, false),
    sicReceiver(0x00030008, "LM-4", 20, false),
    sicReceiver(0x00030800, "LM-12", 20, true),
    sicReceiver(0x00030080, "LM-8", 20, false),
    sicReceiver(0x00030001, "LM-1", 20, true),
    sicReceiver(0x00030002, "LM-2", 20, true),
    sicReceiver(0x00030010, "LM-5", 4, true),
    sicReceiver(0x00030040, "LM-7", 20, true),
    {.code = 0x00030400,
     .name = "LM-11 Built-in",
     .kinds = 4,
     .fixedPort = 1,
     .defaultPort = {5, 57600, 8, 1, 0}},
    {.code = 0x00030020,
     .name = "LM-6 Built-in",
     .kinds = 4,
     .fixedPort = 1,
     .defaultPort = {5, 57600, 8, 1, 0}},
    // Tavrin
    {.code = 0x80030040, .name = "TV-7", .kinds = 20},
    {.code = 0x80030008, .name = "TV-4", .kinds = 20},
    {.code = 0x80030080, .name = "TV-8", .kinds = 20},
    {.code = 0x80030001, .name = "TV-1", .kinds = 20},
    {.code = 0x80030004, .name = "TV-3", .kinds = 20},
    {.code = 0x80030020, .name = "TV-6", .kinds = 20},
    {.code = 0x80030010, .name = "TV-5", .kinds = 20},
    // Ruide
    {.code = 0x80040010, .name = "NOVA R6i", .kinds = 20},
    {.code = 0x80040002, .name = "NOVA R6", .kinds = 20},
    {.code = 0x80040001, .name = "R90T", .kinds = 20},
    {.code = 0x80040008, .name = "S680P", .kinds = 20},
    {.code = 0x80040004, .name = "S680", .kinds = 20},
    // WRENFOLD
    {.code = 0x80240010, .name = "WF-5", .kinds = 20},
    {.code = 0x80240001, .name = "WF-1", .kinds = 20},
    {.code = 0x80240002, .name = "WF-2", .kinds = 20},
    {.code = 0x80240008, .name = "WF-4", .kinds = 20},
    {.code = 0x80240004, .name = "WF-3", .kinds = 20},
    // TEXCEL
    {.code = 0x80280001, .name = "TX10", .kinds = 20},
    {.code = 0x80280002, .name = "TX08", .kinds = 20},
    // Acnovo
    keyPathReceiver(0x80110008, "GX10", true),
    keyPathReceiver(0x80110004, "GX9", false),
    {.code = 0x80110001, .name = "RX9", .kinds = 20},
    {.code = 0x80110002, .name = "BX9", .kinds = 20},
    // GINTEC
    keyPathReceiver(0x80420002, "G10", true),
    keyPathReceiver(0x80420001, "G9", false),
    // Varnet
    {.code = 0x04000001, .name = "VN-1", .kinds = 20},
    {.code = 0x04000002, .name = "VN-2", .kinds = 20},
    {.code = 0x04000004, .name = "VN-3", .kinds = 20},
    {.code = 0x04000008, .name = "VN-4", .kinds = 20},
    // Tirvan
    {.code = 0x20000001, .name = "TR-1", .kinds = 20},
    {.code = 0x20000002, .name = "TR-2", .kinds = 20},
    // Hollin
    keyPathReceiver(0x80010010, "HL-5", true),
    keyPathReceiver(0x80010004, "HL-3", true),
    {.code = 0x80010002, .name = "HL-2", .kinds = 20},
    {.code = 0x80010008, .name = "HL-4", .kinds = 20},
    keyPathReceiver(0x80010001, "HL-1", false),
    // Prexiso
    keyPathReceiver(0x80020001, "G4/G5", false),
    // Crelby
    keyPathReceiver(0x02000010, "CB-5", true),
    keyPathReceiver(0x02000004, "CB-3", true),
    keyPathReceiver(0x02000008, "CB-4", true),
    keyPathReceiver(0x02000020, "CB-6", true),
    keyPathReceiver(0x02000040, "CB-7", true),
    keyPathReceiver(0x02000001, "CB-1", false),
    keyPathReceiver(0x02000002, "CB-2", false),
    // CHC
    // The controller's radio and GSM modem, a data link, or the controller's internet as a rover; a base
    // sends by radio or data link only.
    {.code = 0x80080001,
     .name = "X91+/X900+",
     .kinds = 20,
     .infoLabels = {"Serial Number", "Model", "Firmware Version"},
     .linkKinds = 0x40E,
     .formats = 0x100F,
     .radioModels = 1,
     .modemModels = 2,
     .modemModes = 8,
     .internetModes = 12,
     .solutionClasses = 0x8E68},
    // ZSurvey
    {.code = 0x80440002, .name = "Z6", .kinds = 20},
    // ComNav
    {.code = 0x80120001,
     .name = "T300",
     .kinds = 20,
     .portNames = {"Internal Device", "Data"},
     .antennas = {187, 100},
     .linkKinds = 0x40E,
     // The radio and the modem are inside the receiver.
     .internalPorts = 2,
     .radioPorts = 2,
     .modemPorts = 2,
     .formats = 0x8067,
     .ownFormatName = "RTCM 3 (BDS)",
     .radioModels = 1, // its internal radio, read and programmed by the driver
     .internalRadioModels = 1,
     .modemModels = 2, // GSM
     .modemModes =
         2 | 8 | 2048,    // a data call, a caster's client, or the maker's server that pairs base and rover
     .internetModes = 12, // a rover's caster or server: the receiver's base never sends over the controller
     .rawFormats = 1,     // into a file it names itself: no name is asked
     .rawRates = kRates50msTo10s, // the intervals its recording has a code for
     .solutionClasses = 0x8828,
     .elevationMask = 1,
     // The NMEA sentences of its first port, the Data port, at the rates its log list reports.
     .nmeaSentences = 1 | 2 | 4 | 8 | 16 | 32 | 128 | 256, // ZDA GGA GSA GSV VTG GLL RMC GST
     .nmeaPorts = 4,
     .nmeaBauds = BaudBit::B4800 | BaudBit::B9600 | BaudBit::B19200 | BaudBit::B38400 | BaudBit::B57600 |
                  BaudBit::B115200,
     .nmeaRates = 1 | 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256 | 512 | 1024},
    // geo-FENNEL
    {.code = 0x80140001, .name = "FGS1", .kinds = 20},
    // Horizon
    {.code = 0x80100004, .name = "Kronos 500", .kinds = 20},
    {.code = 0x80100002, .name = "Kronos 300", .kinds = 20},
    {.code = 0x80100001, .name = "Kronos 200", .kinds = 20},
    // KQ GEO
    kqgeoReceiver(0x80180002, "M8mini"),
    kqgeoReceiver(0x80180001, "M8"),
    // Spectra Precision
    {.code = 0x80210001, .name = "SP80", .kinds = 20},
    {.code = 0x80210002, .name = "SP60", .kinds = 20},
    // SLAGEN
    secondGenerationJ(0x80800002, "Z7sat", 20),
    {.code = 0x80800001, .name = "R9s", .kinds = 4},
    // Emlid
    {.code = 0x80820001, .name = "Reach RS", .kinds = 4},
    // Tersus
    moduleReceiver(0x80840001, "NeoRTK", 20, false),
};

constexpr G2Make kMakes[] = {
    {"Javad", 0x00080000},       {"Kerrow", 0x00010000},    {"Morvane", 0x80200000},
    {"Varnet", 0x04000000},      {"Pellam", 0x01000000},    {"Leica", 0x00100000},
    {"Hemisphere", 0x00040000},  {"Ashtech", 0x00200000},   {"Novatel", 0x00800000},
    {"NMEA", 0x00400000},        {"Crelby", 0x02000000},    {"Zarn", 0x00020000},
    {"Gorsley", 0x10000000},     {"Norvik", 0x40000000},    {"Quenby", 0x80000000},
    {"Satlab", 0x80480000},      {"Ledmore", 0x00030000},   {"Hollin", 0x80010000},
    {"Prexiso", 0x80020000},     {"Tirvan", 0x20000000},    {"Tavrin", 0x80030000},
    {"Ruide", 0x80040000},       {"CHC", 0x80080000},       {"ComNav", 0x80120000},
    {"geo-FENNEL", 0x80140000},  {"Horizon", 0x80100000},   {"Acnovo", 0x80110000},
    {"GINTEC", 0x80420000},      {"KQ GEO", 0x80180000},    {"Spectra Precision", 0x80210000},
    {"DT Research", 0x80220000}, {"WRENFOLD", 0x80240000},  {"TEXCEL", 0x80280000},
    {"PASKEL", 0x80400000},      {"Linertec", 0x80410000},  {"ZSurvey", 0x80440000},
    {"SLAGEN ", 0x80800000},     {"Benchmark", 0x80810000}, {"Emlid", 0x80820000},
    {"Tersus", 0x80840000},
};

} // namespace

const char* G2ModelRow::portName(int index) const
{
    return index >= 0 && index < std::ssize(portNames) && portNames[index] ? portNames[index] : "";
}

namespace G2ModelTable {

std::span<const G2ModelRow> rows()
{
    return kRows;
}

std::span<const G2Make> makes()
{
    return kMakes;
}

quint32 kindsOf(const G2ModelRow& row, bool nmeaForReference)
{
    return row.make() == kNmeaMake && nmeaForReference ? kRoverAndReference : row.kinds;
}

} // namespace G2ModelTable
