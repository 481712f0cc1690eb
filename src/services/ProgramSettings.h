#pragma once

#include "platform/base/CProjectFiles.h"
#include "services/InstrumentType.h"
#include "services/MeasureMode.h"
#include "services/Service.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

/// A colour as the settings file holds it: 0x00BBGGRR.
struct BgrColour {
    std::uint32_t value = 0;

    [[nodiscard]] static constexpr BgrColour fromRgb(int red, int green, int blue)
    {
        return {static_cast<std::uint32_t>(red | green << 8 | blue << 16)};
    }
    [[nodiscard]] constexpr int red() const { return static_cast<int>(value & 0xFF); }
    [[nodiscard]] constexpr int green() const { return static_cast<int>(value >> 8 & 0xFF); }
    [[nodiscard]] constexpr int blue() const { return static_cast<int>(value >> 16 & 0xFF); }
    bool operator==(const BgrColour&) const = default;
};

enum class MapColour { Dark = 1, White = 2 };

/// What the keypad key and the keypad button open.
enum class SipType { Keypad = 1, SystemPanel = 2, SystemPanelLarge = 3 };

/// Which gesture opens an edit field's menu of tools.
enum class ExtendedEdit { Off = 1, SingleTap = 2, DoubleTap = 3 };

enum class GeoidKind {
    None = 0,      ///< ellipsoidal heights
    Catalogue = 1, ///< a geoid of the coordinate-system engine
    File = 3,
};

/// Group DXF: what a DXF export holds.
struct DxfExportSettings {
    bool points = true;
    bool lines = true;
    bool contours = true;
    bool id = false; ///< this and the next three: a text label beside each point
    bool desc = false;
    bool note = false;
    bool elev = false;
    QString idLayer = QStringLiteral("PNT_ID");
    QString descLayer = QStringLiteral("PNT_DESC");
    QString noteLayer = QStringLiteral("PNT_NOTE");
    QString elevLayer = QStringLiteral("PNT_ELEV");
    double textHeight = 0.2;
};

/// Group STAKING, and the alignment options of group SETTINGS.
struct StakingSettings {
    int refModeTS = 1;             ///< what directions refer to with a total station
    int refModeGS = 0;             ///< and with a GNSS receiver
    QString addToId;               ///< appended to the ids of staked points
    double tolerance = 0.03;       ///< metres; the file holds it in the default length unit
    double compassThreshold = 4.0; ///< likewise
    bool autoDisto = false;
    double cutSlope = 1.0; ///< horizontal to vertical, never 0
    double fillSlope = 1.0;
    QString refPnt;
    QString refLine1;
    QString refLine2;
    bool turn3D = true;
    bool roboticMode = true;
    int lineMode = 0;
    bool fadeStakedOut = false;
    bool showPointResultsDlg = true;
    bool showPointLayoutDlg = true;
    bool storeStakePoint = true;
    bool showStakedStoredPoints = true;
    bool useStakeList = false;
    bool sortStakeListById = true; ///< at most one of the two sort orders is on
    bool sortStakeListByPath = false;
    bool findNextNearest = false;
    int stakeSystem = 2;           ///< the stake strip's display, 0 to 2
    double stationInterval = 10.0; ///< project units
    double offsetInterval = 1.0;
    bool forceTangential = false;
    bool dynamicHorizontal = true;
};

/// A point proposed to the user when a project has none.
struct DefaultPoint {
    QString id;
    QString desc;
    double x = 100.0;
    double y = 100.0;
    double z = 100.0;
};

/// Station labels along drawn alignments.
struct AlignmentLabels {
    bool atElementEnds = false;
    unsigned interval = 0; ///< project units; 0 for none
    unsigned angle = 0;    ///< 0 across the alignment, 1 vertical, 2 horizontal, 3 at 45 degrees
    unsigned size = 1;     ///< 0 to 2
};

/// The program-wide settings. Each member is the key of "Quillby.ini" that it is named after, with its
/// default; the units are CSurveyUtility's. Change a member, then call CTYBaseApp::SaveIniSettings().
/// UI thread only: hand a worker thread the values it needs.
class ProgramSettings : public Service<ProgramSettings> {
public:
    static constexpr BgrColour kKeyPadBackground{0x372F30};
    static constexpr BgrColour kKeyPadText{0xFFFFFF};
    static constexpr int kMaxPointIdInterval = 100000;
    static constexpr int kMaxViewRes = 96;
    static constexpr char kDefaultCoordSys[] = "UTM83-11";
    static constexpr char kDefaultRawCipherKey[] = "Marigove";

    // Group SETTINGS
    QString dataPath; ///< the projects folder, with a trailing separator
    QString recentProject;
    BgrColour keyPadBackGroundColor = kKeyPadBackground;
    BgrColour keyPadTextColor = kKeyPadText;
    bool firstLoadLanguage = true; ///< offer the languages at the next start
    QString language;              ///< the language library; empty for English
    bool checkLanguageVersion = true;
    bool traceLog = false;      ///< record all instrument traffic
    bool autoReconnect = false; ///< reconnect after a resume without asking
    bool prefixCode = false;
    MeasureMode defaultMeasureMode = MeasureMode::Sideshot; ///< Sideshot or SideshotAuto
    bool quickMeasureMode = false;
    bool traverseReciprocate = false;
    bool gpsOnPozTagging = false;
    int gpsLeapSecondValue = 18; ///< GPS time minus UTC
    bool gpsPromptRawLogging = false;
    bool gpsSkipModemSetting = false;
    bool gpsAdvancedSettings = false;
    bool epRecord = true; ///< "EP+Record": EP records give north and east deviations separately
    bool showGpsRefSetup = true;
    bool alphaNumericIds = true; ///< point ids may hold letters
    bool alphaNumericCaseSensitive = true;
    QString pointIdRangeMin = QStringLiteral("1"); ///< the range of automatic point ids
    QString pointIdRangeMax;                       ///< empty for no limit
    int pointIdInterval = 1;                       ///< never 0
    bool promptNewDesc = true;                     ///< offer unknown descriptions to the code library
    bool timeStamp = false;                        ///< a time record before every point in the journal
    bool includeNotes = true;                      ///< a point's note follows its journal record
    bool showToolTips = true;
    int encodingType = 0; ///< of written documents: 0 plain, 1 Unicode, 2 UTF-8, 3 UTF-16
    bool viewDebug = false;
    bool logAutoLocator = false;
    bool showUseLastSetup = true;
    bool useAssistantOnOpen = false;
    bool showDatumWarnDlg = true;
    int scrollbarWidth = 1;
    int memoryStatusCheck = 0;
    bool storeBaselinePnt = true;
    /// The key of enciphered journals; a journal is readable only with the key it was written with.
    QString rawCipherKey = QString::fromLatin1(kDefaultRawCipherKey);

    DxfExportSettings dxfExport;

    // Group DISPLAY
    int displayTheme = 0;
    MapColour mapColour = MapColour::White;
    int viewRes = 10;                 ///< steps in which a curve is drawn
    double coordinatesOriented = 0.0; ///< degrees by which the map is turned: 0 or 180
    int hudFontSize = 7;
    int observationFontSize = 11;
    bool observationState = false; ///< the observation read-out is shown
    bool largeFont = false;
    bool menuShortcuts = false;
    bool instControls = true; ///< the instrument strip is on the right
    SipType sipType = SipType::Keypad;
    bool mapToolbar = false; ///< a tap on empty map opens the map strip
    bool mapPointSelect = true;
    bool mapLineSelect = true;
    bool mapDxfSelect = true; ///< needs mapLineSelect
    ExtendedEdit extendedEditEnable = ExtendedEdit::DoubleTap;
    bool surfaceColours = true;
    bool surfacePreserveTIN = true;
    bool labelId = true;
    bool labelDesc = false;
    bool labelElev = false;
    bool labelLod = true; ///< leave out the labels of a crowded map
    int resolutionTestH = 640;
    int resolutionTestV = 480;

    // Group DEFAULTS
    QString defaultAutomap;                           ///< see CTYBaseApp::GetDefaultAutomapFile()
    DefaultPoint occupied{.id = QStringLiteral("1")}; ///< OcID, OcDesc, OcX, OcY, OcZ
    QString bsId;
    QString bsDesc;
    QString datumHorz = QString::fromLatin1(kDefaultCoordSys);
    QString referMeasPntDesc;
    QString datumVert;    ///< the default geoid, as its label
    QString geoCalcHorz1; ///< the coordinate calculator's last systems
    QString geoCalcHorz2;
    QString geoCalcVert1;
    QString geoCalcVert2;
    double heightPrism = 0.0; ///< default target heights
    double heightRL = 0.0;
    double heightTemp = 0.0;
    int currentForesightIndex = 0; ///< places in the target list
    int currentBacksightIndex = 0;
    RawEncrypt defaultRawEncrypt = RawEncrypt::NoJournalYet; ///< for the journals of new projects

    // Group SHORTCUTS
    bool shortcutsDisable = false;
    int userButton = 24; ///< the key-map command of the topography strip's user button
    /// Virtual-key code by command name, 0 for none. A command that is not listed has its default key.
    QHash<QString, int> shortcutKeys;

    StakingSettings staking;

    /// Group COORDSYSLIST: the recently used coordinate systems.
    QStringList coordSysList{QString::fromLatin1(kDefaultCoordSys)};

    // Not in "Quillby.ini"
    InstrumentType instrumentType = InstrumentType::None; ///< kept in "Settings.xml"
    QString jobCoordSys;                                  ///< the open project's, from its journal
    GeoidKind jobGeoidKind = GeoidKind::None;
    QString jobGeoidName;
    bool setupAsked = false; ///< a station setup was offered or done in this project
    bool showScaleBar = true;
    AlignmentLabels alignmentLabels;
};
