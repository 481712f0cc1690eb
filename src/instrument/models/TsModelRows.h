#pragma once

#include "instrument/link/COMSetting.h"
#include "instrument/link/MessageFramer.h"
#include "instrument/models/ModelCodes.h"
#include "instrument/models/SearchWindow.h"

#include <span>
#include <string_view>

/// The protocol in which a model answers; each has one parser in protocols/.
enum class ReplyFamily {
    None,
    GeoCom,
    GsiOnline,
    Gsi8,
    TextCommand,
    EtxRobotic,
    EtxClassic,
    CtFrame,
    Elta,
    DistanceAngles,
    DistanceAnglesMetres,
    Disto,
    Impulse,
    TruPulse,
    TruAngle,
    SlashD,
    St,
    SlashB,
    NumericCode,
    FixedField,
    Label,
    LabelRobotic,
    LabelSimple,
};

/// The operations for which a model can hold a command.
enum class Slot {
    Connect,
    SecondaryWake,
    Init,
    SecondaryInit,
    TiltRead,
    LevelOn,
    LevelOff,
    AngleRead,
    PreDistance,
    Distance,
    PostDistance,
    FullMeasure,
    LaserPointerOff,
    LaserPointerOn,
    GuideLightOff,
    GuideLightLow,
    GuideLightMedium,
    GuideLightHigh,
    Search,
    SearchStop,
    SecondarySearch,
    SecondarySearchStop,
    TrackingStop,
    TrackingStart,
    StatusPoll,
    AtrOff,
    AtrOn,
    AtrQuery,
    FineAdjust,
    Turn,
    SetHorizontalAngle,
    SingleProgram,
    ContinuousProgram,
    QuickDistance,
    BasicPoll,
    PrismTarget,
    ReflectorlessTarget,
    PrismConstant,
    Info,
    Disconnect,
    CompensatorOff,
    CompensatorOn,
    Count
};

enum class Availability {
    None,    ///< the model lacks the operation
    Stored,  ///< the text is sent as it stands
    RunTime, ///< the operation builds its command, or the instrument sends the data by itself
};

/// A command that begins with this is sent with the profile's instrument password in its place.
inline constexpr char kPasswordPlaceholder[] = "{password}";

struct CommandEntry {
    std::string_view text;
    Availability availability = Availability::None;
};

struct SlotEntry {
    Slot slot;
    CommandEntry command;
};

struct EdmEntry {
    const char* name;
    const char* shortName;
    CommandEntry command;
    bool reflectorless = false;
};

/// The serial line as the instrument leaves the factory.
struct SerialLine {
    int baud = 0;
    int dataBits = 8;
    int stopBits = 1;
    int parity = kNoParity;
};

struct WireFormat {
    FramingMode framing = FramingMode::PrintableLine;
    char separator = '\0';        ///< ends each part of a command; 0 when commands have one part
    const char* terminators = ""; ///< each of these bytes ends a reply
};

/// Time-outs, pauses and switches of a model. A time-out of 0 means the model's default one.
struct ModelValues {
    int connectPreDelaySec = 0;
    int connectTries = 1;
    bool observationFlag = false; ///< the tilt arrives with every polled reading
    int angleTimeoutSec = 0;
    int distanceTimeoutSec = 0;
    bool distanceResend = false; ///< ask again every second
    double distancePreDelaySec = 0;
    int fullTimeoutSec = 0;
    int searchTimeoutSec = 0;
    bool searchResend = false; ///< ask again every other second
    unsigned searchModes = 0;  ///< the SearchMode values offered
    int trackingStartTimeoutSec = 0;
    int turnTimeoutSec = 0;
    bool turnResend = false;        ///< ask again every other second
    bool alwaysSendEdmMode = false; ///< before every distance, not only after a change
    double prismPauseSec = 0;
    bool prismOnRequestOnly = false; ///< the prism constant is cleared at connect only
    bool targetNote = false;         ///< the journal's target note gives the prism constant
    bool motorised = false;
    int infoTimeoutSec = 0;
    bool hasInstrumentSettings = false;
    double writePauseSec = 0;
};

/// One row of the model table.
struct ModelEntry {
    ModelCode code = TsModel::None;
    const char* name = "";
    ReplyFamily family = ReplyFamily::None;
    SerialLine line;
    WireFormat wire;
    int timeoutSec = 1;
    int retries = 1; ///< attempts per command
    bool handheldLaser = false;
    char delayMarker = '\0'; ///< a command part that begins with this is a pause of `delayMs`
    int delayMs = 0;
    ModelValues values;
    std::span<const SlotEntry> commands; ///< the family's
    std::span<const SlotEntry> changes;  ///< laid over the family's
    std::span<const EdmEntry> edmModes;
};

[[nodiscard]] std::span<const ModelEntry> builtInModels();
