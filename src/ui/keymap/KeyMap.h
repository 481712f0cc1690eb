#pragma once

#include "platform/base/TextCatalogue.h"

#include <QHash>
#include <QString>

#include <span>

class QKeyEvent;

/// What a hardware key can be bound to. The numbers are stored in "Quillby.ini".
enum class KeyCommand {
    None = 0,
    MeasPnt = 1,
    SideshotAuto = 2,
    Sideshot = 3,
    TempObs = 4,
    DistOffset = 5,
    HorzAngOffset = 6,
    MultiSet = 7,
    Resection = 8,
    OccupyPnt = 10,
    ChkBacksight = 11,
    ChkPnt = 12,
    StakePnt = 13,
    StakeList = 14,
    Inverse = 15,
    TravInter = 16,
    StnOffset = 17,
    Calculator = 18,
    AutomapLib = 19,
    FigureList = 20,
    StorePnt = 22,
    DeletePnt = 23,
    CoordDB = 24,
    AddComment = 25,
    RawFileView = 26,
    COGOHistory = 27,
    MenuHome = 28,
    SIP = 29,
    Target1 = 30,
    Target2 = 31,
    Target3 = 32,
    Target4 = 33,
    Target5 = 34,
    Target6 = 35,
    Target7 = 36,
    Target8 = 37,
    Target9 = 38,
    Target10 = 39,
    Target11 = 40,
    Target12 = 41,
    MapLayers = 42,
    PrismSrch = 43,
    PrismATR = 44,
    Laser = 45,
    EGL = 46,
    Joystick = 47,
    PrismTrk = 48,
    Level = 49,
    TargetMgr = 50,
    Positive = 51,
    Negative = 52,
    MeasMode = 53,
    EleBubble = 54,
};

struct KeyMapEntry {
    KeyCommand commandId;
    const char* commandName; ///< its key in the group SHORTCUTS
    TextId displayName;
    int defaultKey = 0;
};

/// Which key runs which command. Keys are Windows virtual-key codes, as the settings file holds them, and 0
/// is no key. The bindings live in ProgramSettings; without those the defaults hold.
namespace KeyMap {

/// Keys by command name. A command that is not listed has its default key.
using Bindings = QHash<QString, int>;

/// Every command, in the order in which they are listed, stored and looked up.
[[nodiscard]] std::span<const KeyMapEntry> commands();

[[nodiscard]] int keyOf(const KeyMapEntry& entry, const Bindings& bindings);
/// The first command bound to the key; None when there is none or shortcuts are disabled.
[[nodiscard]] KeyCommand commandForKey(int keyCode);
/// False while shortcuts are disabled.
[[nodiscard]] bool IsKeyForCommand(KeyCommand command, int keyCode);

/// The place of a Target command among the targets, from 0; -1 for any other command.
[[nodiscard]] int targetNumber(KeyCommand command);

/// 0 for a key that has no code.
[[nodiscard]] int virtualKeyOf(const QKeyEvent& key);
[[nodiscard]] QString GetKeyName(int keyCode);

} // namespace KeyMap
