/*
 * Turns Qt key events into Windows virtual-key codes and finds the command bound to a code. Two
 * tables carry the data: kCommands holds each command's stored name, caption and default key, and
 * kKnownKeys pairs Qt keys with codes and names. A key event goes through virtualKeyOf, and its
 * code then through commandForKey or IsKeyForCommand, both of which judge by isBound. There the
 * bindings in ProgramSettings are read at each call, so a change counts from the next lookup. The
 * shortcut dialog calls keyOf with its own bindings, which leaves the settings untouched.
 */
#include "ui/keymap/KeyMap.h"

#include "services/ProgramSettings.h"
#include "ui/keymap/texts.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

namespace VirtualKey {
constexpr int Enter = 0x0D;
constexpr int NumberPad0 = 0x60;
constexpr int NumberPadMinus = 0x6D;
constexpr int NumberPadPoint = 0x6E;
constexpr int NumberPadSlash = 0x6F;
// F1 to F24 have consecutive codes, 0x70 to 0x87.
constexpr int kFunctionKeys = 24;

// Counts from 1: function(9) is 0x6F + 9 = 0x78, the code of F9.
constexpr int function(int number)
{
    return 0x6F + number;
}
} // namespace VirtualKey

// The order of the rows decides which command wins when two share a key, and it is the row order
// of the shortcut dialog; it need not follow the numbers of KeyCommand. A row without a fourth
// value starts with no key. Bindings are stored under the quoted name, so renaming one here loses
// the user's key for it. A command without a row can neither be listed nor found by its key.
constexpr KeyMapEntry kCommands[] = {
    {KeyCommand::MeasPnt, "MeasPnt", Text::ShortcutMeasPnt, VirtualKey::Enter},
    {KeyCommand::SideshotAuto, "Sideshot(Auto)", Text::ShortcutSideshotAuto},
    {KeyCommand::Sideshot, "Sideshot", Text::ShortcutSideshot},
    {KeyCommand::TempObs, "TempObs", Text::ShortcutTempObs},
    {KeyCommand::DistOffset, "DistOffset", Text::ShortcutDistOffset},
    {KeyCommand::HorzAngOffset, "HorzAngOffset", Text::ShortcutHorzAngOffset},
    {KeyCommand::MultiSet, "MultiSet", Text::ShortcutMultiSet},
    {KeyCommand::Resection, "Resection", Text::ShortcutResection},
    {KeyCommand::OccupyPnt, "OccupyPnt", Text::ShortcutOccupyPnt},
    {KeyCommand::ChkBacksight, "ChkBacksight", Text::ShortcutChkBacksight},
    {KeyCommand::ChkPnt, "ChkPnt", Text::ShortcutChkPnt},
    {KeyCommand::StakePnt, "StakePnt", Text::ShortcutStakePnt},
    {KeyCommand::StakeList, "StakeList", Text::ShortcutStakeList},
    {KeyCommand::Inverse, "Inverse", Text::ShortcutInverse},
    {KeyCommand::TravInter, "TravInter", Text::ShortcutTravInter},
    {KeyCommand::StnOffset, "StnOffset", Text::ShortcutStnOffset},
    {KeyCommand::Calculator, "Calculator", Text::ShortcutCalculator},
    {KeyCommand::AutomapLib, "AutomapLib", Text::ShortcutAutomapLib},
    {KeyCommand::FigureList, "FigureList", Text::ShortcutFigureList},
    {KeyCommand::StorePnt, "StorePnt", Text::ShortcutStorePnt},
    {KeyCommand::DeletePnt, "DeletePnt", Text::ShortcutDeletePnt},
    {KeyCommand::CoordDB, "CoordDB", Text::ShortcutCoordDB},
    {KeyCommand::AddComment, "AddComment", Text::ShortcutAddComment},
    {KeyCommand::RawFileView, "RawFileView", Text::ShortcutRawFileView},
    {KeyCommand::COGOHistory, "COGOHistory", Text::ShortcutCOGOHistory},
    {KeyCommand::MenuHome, "MenuHome", Text::ShortcutMenuHome},
    {KeyCommand::MapLayers, "MapLayers", Text::ShortcutMapLayers},
    {KeyCommand::SIP, "SIP", Text::ShortcutSIP},
    {KeyCommand::TargetMgr, "TargetMgr", Text::ShortcutTargetMgr, VirtualKey::function(9)},
    {KeyCommand::Target1, "Target1", Text::ShortcutTarget1},
    {KeyCommand::Target2, "Target2", Text::ShortcutTarget2},
    {KeyCommand::Target3, "Target3", Text::ShortcutTarget3},
    {KeyCommand::Target4, "Target4", Text::ShortcutTarget4},
    {KeyCommand::Target5, "Target5", Text::ShortcutTarget5},
    {KeyCommand::Target6, "Target6", Text::ShortcutTarget6},
    {KeyCommand::Target7, "Target7", Text::ShortcutTarget7},
    {KeyCommand::Target8, "Target8", Text::ShortcutTarget8},
    {KeyCommand::Target9, "Target9", Text::ShortcutTarget9},
    {KeyCommand::Target10, "Target10", Text::ShortcutTarget10},
    {KeyCommand::Target11, "Target11", Text::ShortcutTarget11},
    {KeyCommand::Target12, "Target12", Text::ShortcutTarget12},
    {KeyCommand::PrismSrch, "PrismSrch", Text::ShortcutPrismSrch},
    {KeyCommand::PrismTrk, "PrismTrk", Text::ShortcutPrismTrk},
    {KeyCommand::PrismATR, "PrismATR", Text::ShortcutPrismATR},
    {KeyCommand::Laser, "Laser", Text::ShortcutLaser},
    {KeyCommand::EGL, "EGL", Text::ShortcutEGL},
    {KeyCommand::Joystick, "Joystick", Text::ShortcutJoystick},
    {KeyCommand::Level, "Level", Text::ShortcutLevel, 'N'},
    {KeyCommand::Positive, "Positive", Text::ShortcutPositive, VirtualKey::function(1)},
    {KeyCommand::Negative, "Negative", Text::ShortcutNegative, VirtualKey::function(5)},
    {KeyCommand::MeasMode, "MeasMode", Text::ShortcutMeasMode, VirtualKey::function(8)},
    {KeyCommand::EleBubble, "EleBubble", Text::ShortcutEleBubble},
};

/// The keys other than letters and digits. The first row that fits is taken.
struct KnownKey {
    Qt::Key key;
    // Several rows may share a code, as Return and Enter share 0x0D.
    int code;
    // Left null where GetKeyName is to show the code itself.
    TextId name;
};

// Read in both directions, by Qt key in virtualKeyOf and by code in GetKeyName. Where rows share a
// code, the first of them gives the name. The row for code 0 supplies the text for a command
// without a key. The rows F1 to F12 serve for their names, since virtualKeyOf computes those codes
// itself.
constexpr KnownKey kKnownKeys[] = {
    {Qt::Key_unknown, 0, Text::KeyNameNone},
    {Qt::Key_Backspace, 0x08, Text::KeyNameBackspace},
    {Qt::Key_Tab, 0x09, Text::KeyNameTab},
    {Qt::Key_Return, VirtualKey::Enter, Text::KeyNameEnter},
    {Qt::Key_Enter, VirtualKey::Enter, Text::KeyNameEnter},
    {Qt::Key_Shift, 0x10, Text::KeyNameShift},
    {Qt::Key_Control, 0x11, Text::KeyNameControl},
    {Qt::Key_Alt, 0x12, Text::KeyNameAlt},
    {Qt::Key_Escape, 0x1B, Text::KeyNameEscape},
    {Qt::Key_Space, 0x20, Text::KeyNameSpace},
    {Qt::Key_PageUp, 0x21, Text::KeyNamePageUp},
    {Qt::Key_PageDown, 0x22, Text::KeyNamePageDown},
    {Qt::Key_End, 0x23, Text::KeyNameEnd},
    {Qt::Key_Home, 0x24, Text::KeyNameHome},
    {Qt::Key_Left, 0x25, Text::KeyNameLeft},
    {Qt::Key_Up, 0x26, Text::KeyNameUp},
    {Qt::Key_Right, 0x27, Text::KeyNameRight},
    {Qt::Key_Down, 0x28, Text::KeyNameDown},
    {Qt::Key_Insert, 0x2D, Text::KeyNameInsert},
    {Qt::Key_Delete, 0x2E, Text::KeyNameDelete},
    {Qt::Key_F1, VirtualKey::function(1), Text::KeyNameF1},
    {Qt::Key_F2, VirtualKey::function(2), Text::KeyNameF2},
    {Qt::Key_F3, VirtualKey::function(3), Text::KeyNameF3},
    {Qt::Key_F4, VirtualKey::function(4), Text::KeyNameF4},
    {Qt::Key_F5, VirtualKey::function(5), Text::KeyNameF5},
    {Qt::Key_F6, VirtualKey::function(6), Text::KeyNameF6},
    {Qt::Key_F7, VirtualKey::function(7), Text::KeyNameF7},
    {Qt::Key_F8, VirtualKey::function(8), Text::KeyNameF8},
    {Qt::Key_F9, VirtualKey::function(9), Text::KeyNameF9},
    {Qt::Key_F10, VirtualKey::function(10), Text::KeyNameF10},
    {Qt::Key_F11, VirtualKey::function(11), Text::KeyNameF11},
    {Qt::Key_F12, VirtualKey::function(12), Text::KeyNameF12},
    // A controller's programmable keys, which come under two sets of codes.
    {Qt::Key_Launch1, 0xC1, Text::KeyNameApp1},
    {Qt::Key_Launch2, 0xC2, Text::KeyNameApp2},
    {Qt::Key_Launch3, 0xC3, Text::KeyNameApp3},
    {Qt::Key_Launch4, 0xC4, Text::KeyNameApp4},
    {Qt::Key_Launch5, 0xC5, Text::KeyNameApp5},
    {Qt::Key_Launch6, 0xCB, Text::KeyNameApp1},
    {Qt::Key_Launch7, 0xCC, Text::KeyNameApp2},
    {Qt::Key_Launch8, 0xCD, Text::KeyNameApp3},
    {Qt::Key_Launch9, 0xCE, Text::KeyNameApp4},
    // The other keys that have a code of their own on a controller, so that they can be bound too.
    {Qt::Key_Clear, 0x0C, {}},
    {Qt::Key_Pause, 0x13, {}},
    {Qt::Key_CapsLock, 0x14, {}},
    {Qt::Key_Select, 0x29, {}},
    {Qt::Key_Execute, 0x2B, {}},
    {Qt::Key_Print, 0x2C, {}},
    {Qt::Key_Help, 0x2F, {}},
    {Qt::Key_Meta, 0x5B, {}},
    {Qt::Key_Super_L, 0x5B, {}},
    {Qt::Key_Super_R, 0x5C, {}},
    {Qt::Key_Menu, 0x5D, {}},
    {Qt::Key_Sleep, 0x5F, {}},
    {Qt::Key_NumLock, 0x90, {}},
    {Qt::Key_ScrollLock, 0x91, {}},
    {Qt::Key_Back, 0xA6, {}},
    {Qt::Key_Forward, 0xA7, {}},
    {Qt::Key_Refresh, 0xA8, {}},
    {Qt::Key_Stop, 0xA9, {}},
    {Qt::Key_Search, 0xAA, {}},
    {Qt::Key_Favorites, 0xAB, {}},
    {Qt::Key_HomePage, 0xAC, {}},
    {Qt::Key_VolumeMute, 0xAD, {}},
    {Qt::Key_MediaNext, 0xB0, {}},
    {Qt::Key_MediaPrevious, 0xB1, {}},
    {Qt::Key_MediaStop, 0xB2, {}},
    {Qt::Key_MediaTogglePlayPause, 0xB3, {}},
    {Qt::Key_MediaPlay, 0xB3, {}},
    {Qt::Key_LaunchMail, 0xB4, {}},
    {Qt::Key_LaunchMedia, 0xB5, {}},
    {Qt::Key_Launch0, 0xB6, {}},
    {Qt::Key_Calculator, 0xB7, {}},
    {Qt::Key_QuoteLeft, 0xC0, {}},
    {Qt::Key_Play, 0xFA, {}},
    {Qt::Key_Zoom, 0xFB, {}},
    {Qt::Key_Asterisk, 0x6A, {}},
    {Qt::Key_Plus, 0x6B, {}},
    {Qt::Key_VolumeDown, 0xAE, {}},
    {Qt::Key_VolumeUp, 0xAF, {}},
    {Qt::Key_Semicolon, 0xBA, {}},
    {Qt::Key_Equal, 0xBB, {}},
    {Qt::Key_Comma, 0xBC, {}},
    {Qt::Key_Minus, 0xBD, {}},
    {Qt::Key_Period, 0xBE, {}},
    {Qt::Key_Slash, 0xBF, {}},
    {Qt::Key_BracketLeft, 0xDB, {}},
    {Qt::Key_Backslash, 0xDC, {}},
    {Qt::Key_BracketRight, 0xDD, {}},
    {Qt::Key_Apostrophe, 0xDE, {}},
};

// The characters whose virtual-key code equals their ASCII code. Small letters must stay out: 0x61
// would be 'a' but is the number pad's 1.
bool isLetterOrDigit(int code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

// Without a ProgramSettings the default key counts and nothing can be disabled.
bool isBound(const KeyMapEntry& entry, int keyCode)
{
    const ProgramSettings* settings = ProgramSettings::find();
    // Unbound commands have key 0, so a key without a code would match the first of them if 0 were
    // not refused here.
    if (keyCode == 0 || (settings && settings->shortcutsDisable))
        return false;
    return keyCode == (settings ? KeyMap::keyOf(entry, settings->shortcutKeys) : entry.defaultKey);
}

} // namespace

std::span<const KeyMapEntry> KeyMap::commands()
{
    return kCommands;
}

int KeyMap::keyOf(const KeyMapEntry& entry, const Bindings& bindings)
{
    // A stored 0 counts as listed and overrides the default. TargetMgr has F9 (0x78) as long as
    // its name is missing, and no key once 0 is stored for it.
    return bindings.value(QLatin1String(entry.commandName), entry.defaultKey);
}

KeyCommand KeyMap::commandForKey(int keyCode)
{
    const auto* entry = std::ranges::find_if(
        kCommands, [keyCode](const KeyMapEntry& each) { return isBound(each, keyCode); });
    return entry == std::end(kCommands) ? KeyCommand::None : entry->commandId;
}

// Tests this one command, whatever others share the key. If Sideshot and TargetMgr both have F9,
// this is true for either, while commandForKey(0x78) gives Sideshot, the earlier row.
bool KeyMap::IsKeyForCommand(KeyCommand command, int keyCode)
{
    const auto* entry = std::ranges::find(kCommands, command, &KeyMapEntry::commandId);
    // KeyCommand::None has no row and so is never matched.
    return entry != std::end(kCommands) && isBound(*entry, keyCode);
}

int KeyMap::targetNumber(KeyCommand command)
{
    // Relies on the twelve Target values being consecutive: Target3 is 32 - 30 = 2.
    if (command < KeyCommand::Target1 || command > KeyCommand::Target12)
        return -1;
    return static_cast<int>(command) - static_cast<int>(KeyCommand::Target1);
}

int KeyMap::virtualKeyOf(const QKeyEvent& key)
{
    const int qtKey = key.key();
    // The number pad comes first, since Qt gives its digits the same key values as the main row
    // and tells them apart by the modifier. A 5 is 0x60 + 5 = 0x65 on the pad and 0x35 in the main
    // row.
    if (key.modifiers().testFlag(Qt::KeypadModifier)) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VirtualKey::NumberPad0 + qtKey - Qt::Key_0;
        // The number pad's own minus, point and slash, apart from the keys of the same characters.
        switch (qtKey) {
        case Qt::Key_Minus: return VirtualKey::NumberPadMinus;
        case Qt::Key_Period: return VirtualKey::NumberPadPoint;
        case Qt::Key_Slash: return VirtualKey::NumberPadSlash;
        default: break;
        }
    }
    if (isLetterOrDigit(qtKey))
        return qtKey;
    // Qt numbers its function keys in sequence, so F12 gives 0x6F + 12 = 0x7B. F13 to F24 have no
    // row in kKnownKeys and get their codes here alone.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + VirtualKey::kFunctionKeys)
        return VirtualKey::function(qtKey - Qt::Key_F1 + 1);
    const auto* known = std::ranges::find(kKnownKeys, static_cast<Qt::Key>(qtKey), &KnownKey::key);
    return known == std::end(kKnownKeys) ? 0 : known->code;
}

QString KeyMap::GetKeyName(int keyCode)
{
    if (isLetterOrDigit(keyCode))
        return QChar(keyCode);
    const auto* known = std::ranges::find(kKnownKeys, keyCode, &KnownKey::code);
    if (known != std::end(kKnownKeys) && !known->name.isNull())
        return CLoadStr(known->name);
    // Codes without a name can still be told apart in the list: the pad's 5 shows as 0x65 and F13
    // as 0x7C. toUpper applies to the digits, leaving the prefix's x small.
    return QStringLiteral("0x") + QString::number(keyCode, 16).toUpper();
}
