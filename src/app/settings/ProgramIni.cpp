/*
 * Maps the program settings and default units to the groups and keys of the INI file, in both
 * directions. The same group builders serve reading and writing, so a key added to one of them is
 * handled both ways. Reading goes from legacy keys to current ones, then shortcuts, staking and
 * the coordinate system list, and ends with the checks that bring values into range. Staking
 * distances are metres in memory but default length units in the file, so they pass through a
 * small struct and are converted once the unit is known.
 */
#include "app/settings/ProgramIni.h"

#include "app/settings/UnitKeys.h"
#include "platform/base/CPntNames.h"
#include "platform/base/Defined.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "services/Product.h"
#include "ui/keymap/KeyMap.h"

namespace {

using enum CoordinateOrder;
using enum Take;

const QString kSettings = u"SETTINGS"_s;
const QString kDisplay = u"DISPLAY"_s;
const QString kShortcuts = u"SHORTCUTS"_s;
const QString kCoordSysList = u"COORDSYSLIST"_s;

// A larger stored number is lowered to this one.
constexpr int kLastStakeSystem = 2;
constexpr int kLargestObservationFont = 18;
constexpr int kLargestHudFont = 25;
constexpr int kFallbackHudFont = 10;
constexpr int kFallbackObservationFont = 11;

/// The staking distances as the file holds them: in the default length unit.
struct StakingDistances {
    // Undefined marks a distance that the file did not supply. It survives the read only if the
    // key is missing or unusable, and applyStakingDistances then keeps the present setting.
    double tolerance = kUndefined;
    double compassThreshold = kUndefined;
};

// Binds the keys to fields of both arguments: station format and coordinate order go to the units,
// the rest to the settings. The keys keep references, so the group must not outlive either object.
// For a choice, the list in braces holds the numbers accepted from the file; another number leaves
// the field as it was. The raw cipher key is left out of the file while it equals the default.
IniGroup settingsGroup(ProgramSettings& s, UnitSettings& units)
{
    return {
        kSettings,
        {
            {"DataPath", s.dataPath, NonZero},
            {"RecentProject", s.recentProject, NonZero},
            {"KeyPadBackGroundColor", s.keyPadBackGroundColor},
            {"KeyPadTextColor", s.keyPadTextColor},
            {"FirstLoadLanguage", s.firstLoadLanguage},
            {"Language", s.language, NonZero},
            {"CheckLanguageVersion", s.checkLanguageVersion},
            {"TraceLog", s.traceLog},
            {"AutoReconnect", s.autoReconnect},
            {"PrefixCode", s.prefixCode},
            {"StationFormat",
             units.station,
             {StationFormat::Hundreds, StationFormat::Thousands, StationFormat::Plain}},
            {"StationInterval", s.staking.stationInterval},
            {"OffsetInterval", s.staking.offsetInterval},
            {"ForceTangential", s.staking.forceTangential},
            {"DynamicHorizontal", s.staking.dynamicHorizontal},
            {"DefaultMeasureMode", s.defaultMeasureMode, {MeasureMode::SideshotAuto, MeasureMode::Sideshot}},
            {"QuickMeasureMode", s.quickMeasureMode},
            {"TraverseReciprocate", s.traverseReciprocate},
            {"GPSOnPOZTagging", s.gpsOnPozTagging},
            {"GPSLeapSecondValue", s.gpsLeapSecondValue, NonZero},
            {"GPSPromptRawLogging", s.gpsPromptRawLogging},
            {"GPSSkipModemSetting", s.gpsSkipModemSetting},
            {"GPSAdvancedSettings", s.gpsAdvancedSettings},
            {"EP+Record", s.epRecord},
            {"ShowGPSRefSetup", s.showGpsRefSetup},
            {"CoordinateOrder",
             units.coordinateOrder,
             {NorthEast, EastNorth, XEastYNorth, YEastXNorth, XNorthYEast}},
            {"AlphaNumericIds", s.alphaNumericIds},
            {"AlphaNumericCaseSensitive", s.alphaNumericCaseSensitive},
            {"PointIDRangeMin", s.pointIdRangeMin, NonZero},
            {"PointIDRangeMax", s.pointIdRangeMax, NonZero},
            {"PointIDInterval", s.pointIdInterval, NonZero},
            {"PromptNewDesc", s.promptNewDesc},
            {"TimeStamp", s.timeStamp},
            {"IncludeNotes", s.includeNotes},
            {"ShowToolTips", s.showToolTips},
            {"EncodingType", s.encodingType},
            {"ViewDebug", s.viewDebug},
            {"LogAutoLocator", s.logAutoLocator},
            IniKey::constant("T2Test(seconds)", u"-1"_s),
            {"ShowUseLastSetup", s.showUseLastSetup},
            {"UseAssistantOnOpen", s.useAssistantOnOpen},
            {"ShowDatumWarnDlg", s.showDatumWarnDlg},
            {"ScrollbarWidth", s.scrollbarWidth, NonZero},
            {"MemoryStatusCheck", s.memoryStatusCheck},
            {"StoreBaselinePnt", s.storeBaselinePnt},
            IniKey::secret("RawCipherKey", s.rawCipherKey,
                           QString::fromLatin1(ProgramSettings::kDefaultRawCipherKey)),
        }};
}

// The four layer names ignore an empty stored text, so an export layer keeps its present name
// instead of losing it. The switches and the text height take whatever valid value is stored, zero
// included.
IniGroup dxfGroup(DxfExportSettings& s)
{
    return {u"DXF"_s,
            {
                {"DXFExportPoints", s.points},
                {"DXFExportLines", s.lines},
                {"DXFExportContours", s.contours},
                {"DXFExportID", s.id},
                {"DXFExportDesc", s.desc},
                {"DXFExportNote", s.note},
                {"DXFExportElev", s.elev},
                {"DXFExportIDLayer", s.idLayer, NonZero},
                {"DXFExportDescLayer", s.descLayer, NonZero},
                {"DXFExportNoteLayer", s.noteLayer, NonZero},
                {"DXFExportElevLayer", s.elevLayer, NonZero},
                {"DXFExportTextHgt", s.textHeight},
            }};
}

// Font sizes and view resolution refuse a stored zero here; their upper limits are checked later
// in validate. MapDxfSelect is read a second time in readProgramIni because it also affects line
// selection.
IniGroup displayGroup(ProgramSettings& s)
{
    return {kDisplay,
            {
                IniKey::constant("DisplayTheme", u"0"_s),
                {"MapColour", s.mapColour, {MapColour::Dark, MapColour::White}},
                {"ViewRes", s.viewRes, NonZero},
                {"CoordinatesOriented", s.coordinatesOriented},
                {"HUDFontSize", s.hudFontSize, NonZero},
                {"ObservationFontSize", s.observationFontSize, NonZero},
                {"ObservationState", s.observationState},
                {"LargeFont", s.largeFont},
                {"MenuShortcuts", s.menuShortcuts},
                {"InstControls", s.instControls},
                {"SIPType", s.sipType, {SipType::Keypad, SipType::SystemPanel, SipType::SystemPanelLarge}},
                {"MapToolbar", s.mapToolbar},
                {"MapPointSelect", s.mapPointSelect},
                {"MapLineSelect", s.mapLineSelect},
                {"MapDxfSelect", s.mapDxfSelect},
                {"ExtendedEditEnable",
                 s.extendedEditEnable,
                 {ExtendedEdit::Off, ExtendedEdit::SingleTap, ExtendedEdit::DoubleTap}},
                {"SurfaceColours", s.surfaceColours},
                {"SurfacePreserveTIN", s.surfacePreserveTIN},
                {"LabelID", s.labelId},
                {"LabelDesc", s.labelDesc},
                {"LabelElev", s.labelElev},
                {"LabelLOD", s.labelLod},
                {"ResolutionTestH", s.resolutionTestH, NonZero},
                {"ResolutionTestV", s.resolutionTestV, NonZero},
            }};
}

// The length unit read here decides how the staking distances are understood, so this group has to
// be read before they are converted. An empty OcID or BsID is ignored, whereas an empty OcDesc or
// BsDesc is taken, since a point may well have no description.
IniGroup defaultsGroup(ProgramSettings& s, UnitSettings& units)
{
    return {u"DEFAULTS"_s,
            {
                {"DefaultAutomap", s.defaultAutomap, NonZero},
                lengthUnitKey("DefaultLengthUnit", units.length),
                {"DefaultLengthPrec", units.lengthPrecision},
                angleUnitKey("DefaultAngleUnit", units.angle),
                {"DefaultAnglePrec", units.anglePrecision},
                directionKey("DefaultDirection", units.direction),
                {"DefaultCorr", units.curvatureRefraction},
                {"DefaultScale", units.scaleFactor, NonZero},
                {"OcID", s.occupied.id, NonZero},
                {"OcDesc", s.occupied.desc},
                {"OcX", s.occupied.x},
                {"OcY", s.occupied.y},
                {"OcZ", s.occupied.z},
                {"BsID", s.bsId, NonZero},
                {"BsDesc", s.bsDesc},
                {"DatumHorz", s.datumHorz, NonZero},
                {"ReferMeasPntDesc", s.referMeasPntDesc, NonZero},
                {"DatumVert", s.datumVert, NonZero},
                {"GeoCalcHorz1", s.geoCalcHorz1},
                {"GeoCalcHorz2", s.geoCalcHorz2},
                {"GeoCalcVert1", s.geoCalcVert1},
                {"GeoCalcVert2", s.geoCalcVert2},
                IniKey::constant("UseNewBrowse", u"0"_s),
                {"HeightPrism", s.heightPrism},
                {"HeightRL", s.heightRL},
                {"HeightTemp", s.heightTemp},
                {"CurrentForesightIndex", s.currentForesightIndex, NonZero},
                {"CurrentBacksightIndex", s.currentBacksightIndex, NonZero},
                {"DefaultRAWEncrypt",
                 s.defaultRawEncrypt,
                 {RawEncrypt::NoJournalYet, RawEncrypt::Enciphered, RawEncrypt::Plain}},
            }};
}

// Tolerance and compass threshold are bound to the separate distances struct, not to the staking
// settings, because the file holds them in another unit. The other keys go straight to their
// fields. A slope of zero is not taken.
IniGroup stakingGroup(StakingSettings& s, StakingDistances& distances)
{
    return {u"STAKING"_s,
            {
                {"RefModeTS", s.refModeTS},
                {"RefModeGS", s.refModeGS},
                {"AddToId", s.addToId},
                {"Tolerance", distances.tolerance},
                {"CompassThreshold", distances.compassThreshold},
                {"AutoDisto", s.autoDisto},
                {"CutSlope", s.cutSlope, NonZero},
                {"FillSlope", s.fillSlope, NonZero},
                {"RefPnt", s.refPnt},
                {"RefLine1", s.refLine1},
                {"RefLine2", s.refLine2},
                {"Turn3D", s.turn3D},
                {"RoboticMode", s.roboticMode},
                {"LineMode", s.lineMode},
                {"FadeStakedOut", s.fadeStakedOut},
                {"ShowPointResultsDlg", s.showPointResultsDlg},
                {"ShowPointLayoutDlg", s.showPointLayoutDlg},
                {"StoreStakePoint", s.storeStakePoint},
                {"ShowStakedStoredPoints", s.showStakedStoredPoints},
                {"UseStakeList", s.useStakeList},
                {"SortStakeListById", s.sortStakeListById},
                {"SortStakeListByPath", s.sortStakeListByPath},
                {"FindNextNearest", s.findNextNearest},
                {"StakeSystem", s.stakeSystem},
            }};
}

/// Everything in front of the shortcut keys.
std::vector<IniGroup> generalGroups(ProgramSettings& settings, UnitSettings& units)
{
    // The shortcut group stands last and holds only its two fixed keys. The callers handle the
    // keys of the single commands themselves, in the same group, because their names come from the
    // key map.
    return {
        {u"VERSION"_s, {IniKey::constant("VersionNumber", GetVersionText())}},
        settingsGroup(settings, units),
        dxfGroup(settings.dxfExport),
        displayGroup(settings),
        defaultsGroup(settings, units),
        {kShortcuts,
         {{"ShortcutsDisable", settings.shortcutsDisable}, {"UserButton", settings.userButton, NonZero}}}};
}

// Pads the number to two digits: index 7 gives "CSList07", and index 100 gives "CSList100". Reader
// and writer both use it, so the names agree.
QString coordSysKey(int index)
{
    return QString::asprintf("CSList%02d", index);
}

/// Keys of earlier versions. Their successors are read afterwards, and win.
void readLegacyKeys(const IniFile& ini, ProgramSettings& settings)
{
    // Bound to the same field as DataPath. If the file has both, the later read of DataPath
    // replaces this value unless it is empty.
    IniKey("DataDir", settings.dataPath, NonZero).read(ini, kSettings);
    if (const std::optional<bool> white = ini.flag(kDisplay, u"WhiteBackground"_s))
        settings.mapColour = *white ? MapColour::White : MapColour::Dark;
}

// Looks up each known command by name, so entries for unknown commands are ignored. A command
// without a usable entry keeps its present binding.
void readShortcutKeys(const IniFile& ini, KeyMap::Bindings& bindings)
{
    constexpr int kHexadecimal = 16;
    for (const KeyMapEntry& command : KeyMap::commands()) {
        const QString name = QString::fromLatin1(command.commandName);
        bool isNumber = false;
        // Only the last two characters are parsed, which skips the "0x" that the writer puts in
        // front: "0x1B" gives "1B", that is 27. A missing entry gives an empty text, which is no
        // number.
        const int key = ini.text(kShortcuts, name).right(2).toInt(&isNumber, kHexadecimal);
        if (isNumber)
            bindings[name] = key;
    }
}

// Gathers the names in a list of their own and replaces the present list only if at least one name
// was found. A missing, zero or negative count therefore changes nothing.
void readCoordSysList(const IniFile& ini, QStringList& list)
{
    // However large the count claims to be, there cannot be more names than keys.
    constexpr int kMostGaps = 100;
    // With 4 keys in the group and a count of 1000000, the loop stops at 104 instead of running a
    // million times. The allowance of 100 leaves room for numbers that were skipped.
    const int count = std::min<qsizetype>(ini.integer(kCoordSysList, u"CSListCount"_s).value_or(0),
                                          ini.keys(kCoordSysList).size() + kMostGaps);
    QStringList names;
    for (int index = 0; index < count; ++index)
        names << ini.text(kCoordSysList, coordSysKey(index));
    // Skipped numbers come back as empty texts and are dropped, so the remaining names close up in
    // their order.
    names.removeAll(QString());
    if (!names.isEmpty())
        list = names;
}

// Converts to metres with the default length unit, which must already have been read. With feet as
// the unit, a stored tolerance of 0.1 becomes 0.03048 m. Each distance is handled on its own, so
// one may come from the file while the other stays.
void applyStakingDistances(const StakingDistances& distances, StakingSettings& staking,
                           const UnitSettings& units)
{
    if (defined(distances.tolerance))
        staking.tolerance = SurveyUnits::convert(distances.tolerance, units.length, UnitLength::Metre);
    if (defined(distances.compassThreshold))
        staking.compassThreshold =
            SurveyUnits::convert(distances.compassThreshold, units.length, UnitLength::Metre);
}

/// Brings what was read into its ranges, and the keys that depend on each other into agreement.
void validate(ProgramSettings& s, const ProgramSettings& before)
{
    // The separators are settled first, so that the test for a trailing slash sees the final form.
    // "C:/Data" becomes "C:/Data/", while an empty path stays empty and does not turn into the
    // root "/".
    s.dataPath = withForwardSlashes(s.dataPath);
    if (!s.dataPath.isEmpty() && !s.dataPath.endsWith(u'/'))
        s.dataPath += u'/';
    // Text and background both zero would make the keypad unreadable, so the pair goes back to its
    // standard colours. A single zero is fine.
    if (s.keyPadBackGroundColor.value == 0 && s.keyPadTextColor.value == 0) {
        s.keyPadBackGroundColor = ProgramSettings::kKeyPadBackground;
        s.keyPadTextColor = ProgramSettings::kKeyPadText;
    }
    // The lower end must come strictly before the upper one; equal names fail too. Both ends are
    // restored together, because one old and one new end might again not fit. An empty upper end
    // means there is no range to compare.
    if (!s.pointIdRangeMax.isEmpty() && CPntNames::CompareNames(s.pointIdRangeMin, s.pointIdRangeMax) >= 0) {
        s.pointIdRangeMin = before.pointIdRangeMin;
        s.pointIdRangeMax = before.pointIdRangeMax;
    }
    // Negative intervals are allowed, down to the same limit as positive ones.
    s.pointIdInterval = std::clamp(s.pointIdInterval, -ProgramSettings::kMaxPointIdInterval,
                                   ProgramSettings::kMaxPointIdInterval);
    s.viewRes = std::clamp(s.viewRes, 1, ProgramSettings::kMaxViewRes);
    // One size beyond its limit resets both. An observation font of 19 with a HUD font of 12 ends
    // as 11 and 10, whereas 18 and 25 are both accepted.
    if (s.observationFontSize > kLargestObservationFont || s.hudFontSize > kLargestHudFont) {
        s.hudFontSize = kFallbackHudFont;
        s.observationFontSize = kFallbackObservationFont;
    }
    // A description read without a point to go with it is discarded.
    if (s.bsId.isEmpty())
        s.bsDesc = before.bsDesc;
    // The two sort orders exclude each other, and sorting by path wins if the file sets both.
    if (s.staking.sortStakeListByPath)
        s.staking.sortStakeListById = false;
    // With a limit of 2, a stored 5 becomes 2, whereas -1 brings back the value from before the
    // read.
    s.staking.stakeSystem = s.staking.stakeSystem < 0 ? before.staking.stakeSystem
                                                      : std::min(s.staking.stakeSystem, kLastStakeSystem);
}

} // namespace

QString programIniPath()
{
    return resolvePath(Paths::settingsFile(u"Quillby.ini"_s));
}

void readProgramIni(const IniFile& ini, ProgramSettings& settings, UnitSettings& defaultUnits)
{
    // Copied before anything is read, because validate falls back on these values when what the
    // file says does not fit together.
    const ProgramSettings before = settings;
    StakingDistances distances;
    readLegacyKeys(ini, settings);
    for (const IniGroup& group : generalGroups(settings, defaultUnits))
        group.read(ini);
    readShortcutKeys(ini, settings.shortcutKeys);
    stakingGroup(settings.staking, distances).read(ini);
    readCoordSysList(ini, settings.coordSysList);

    // Selecting DXF objects implies selecting lines, even if MapLineSelect is off in the file.
    // This must follow the group reads, which would otherwise overwrite it.
    if (ini.flag(kDisplay, u"MapDxfSelect"_s).value_or(false))
        settings.mapLineSelect = true;
    // The unit is final from here on, since the defaults group has been read above.
    applyStakingDistances(distances, settings.staking, defaultUnits);
    validate(settings, before);
    validatePrecisions(defaultUnits);
}

// Takes copies because the keys bind to variables that can be changed, even though writing only
// reads them. The caller's objects are not touched.
IniFile writeProgramIni(ProgramSettings settings, UnitSettings defaultUnits)
{
    const auto inDefaultUnit = [&](double metres) {
        return SurveyUnits::convert(metres, UnitLength::Metre, defaultUnits.length);
    };
    // The reverse of applyStakingDistances: metres become the default unit that is written in the
    // same file. Writing one without the other would change the distances at the next read.
    StakingDistances distances{.tolerance = inDefaultUnit(settings.staking.tolerance),
                               .compassThreshold = inDefaultUnit(settings.staking.compassThreshold)};
    // Starts empty and not from the file on disk, so the legacy keys, which no group writes, are
    // not carried over.
    IniFile ini;
    for (const IniGroup& group : generalGroups(settings, defaultUnits))
        group.write(ini);
    // Every command is written with the key that keyOf gives for it, as two hexadecimal digits: 27
    // becomes "0x1B". The reader depends on those last two digits.
    for (const KeyMapEntry& command : KeyMap::commands()) {
        ini.setText(kShortcuts, QString::fromLatin1(command.commandName),
                    QString::asprintf("0x%02X", KeyMap::keyOf(command, settings.shortcutKeys)));
    }
    stakingGroup(settings.staking, distances).write(ini);

    ini.setInteger(kCoordSysList, u"CSListCount"_s, settings.coordSysList.size());
    // Numbering starts at 0 without gaps and ends one below the count written above, matching the
    // reader's loop.
    for (int index = 0; const QString& name : std::as_const(settings.coordSysList))
        ini.setText(kCoordSysList, coordSysKey(index++), name);
    return ini;
}
