#include "app/settings/SettingsCategories.h"

#include "app/settings/texts.h"
#include "instrument/ts/T2.h"
#include "model/dialogs/project/texts.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/base/CPntNames.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "stake/StkManager.h"
#include "ui/colours/CDlgKeyPadColor.h"
#include "ui/colours/ColourPalette.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"
#include "ui/units/UnitChoices.h"

#include <utility>

namespace {

constexpr int kWidestIdStep = ProgramSettings::kMaxPointIdInterval;

QColor colourOf(BgrColour colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

/// Fills a list afresh and selects `value`, or the first entry when it is not listed.
template <class Value>
void refill(COptionTreeItemComboBox& item, const FormChoices<Value>& choices, Value value)
{
    CComboEx& combo = item.combo();
    combo.clear();
    for (const auto& choice : choices)
        combo.AddItem(choice.text, choice.value);
    combo.SelectItemDataOrFirst(value);
}

} // namespace

SettingsCategories::SettingsCategories()
    : m_draft(ProgramSettings::instance()), m_units(GetUtility().defaults),
      m_labelInterval(static_cast<int>(m_draft.alignmentLabels.interval)),
      m_labelAngle(static_cast<int>(m_draft.alignmentLabels.angle)),
      m_labelSize(static_cast<int>(m_draft.alignmentLabels.size))
{
}

COptionTreeItem* SettingsCategories::build(COptionTree& tree, SettingsPage page)
{
    m_tree = &tree;
    const bool all = page == SettingsPage::All;
    if (all) {
        buildDisplay(tree);
        buildKeypad(tree);
        buildPointIds(tree);
    }
    if (all || page == SettingsPage::MapLabels)
        buildMapLabels(tree);
    if (all) {
        buildUnits(tree);
        buildMeasuring(tree);
        buildGnss(tree);
    }
    if (all || page == SettingsPage::Stakeout)
        buildStakeout(tree);
    if (all || page == SettingsPage::Alignments)
        buildAlignments(tree);
    if (all)
        buildGeneral(tree);
    tree.onChange([this] { updateDependentRows(); });

    switch (page) {
    case SettingsPage::Stakeout: return m_stakeout;
    case SettingsPage::Alignments: return m_alignments;
    case SettingsPage::MapLabels: return m_mapLabels;
    case SettingsPage::All: break;
    }
    return nullptr;
}

void SettingsCategories::buildDisplay(COptionTree& tree)
{
    ProgramSettings& s = m_draft;
    m_display = tree.addCategory(Text::SettingsDisplay);
    tree.addChoice(m_display, Text::SettingsMapColour, s.mapColour,
                   {{Text::SettingsMapWhite, MapColour::White}, {Text::SettingsMapDark, MapColour::Dark}});
    tree.addChoice(m_display, Text::SettingsOrientation, s.coordinatesOriented,
                   {{Text::SettingsNorthUp, 0.0}, {Text::SettingsSouthUp, 180.0}});
    tree.addInteger(m_display, Text::SettingsViewRes, s.viewRes, 1, ProgramSettings::kMaxViewRes);
    tree.addChoice(m_display, Text::SettingsFontSize, s.largeFont,
                   {{Text::SettingsFontNormal, false}, {Text::SettingsFontLarge, true}});
    tree.addCheck(m_display, Text::SettingsShowDisplay, m_showDisplay);
}

void SettingsCategories::buildKeypad(COptionTree& tree)
{
    ProgramSettings& s = m_draft;
    m_keypad = tree.addCategory(Text::SettingsKeypad);
    COptionTreeItemButton* text =
        tree.addButton(m_keypad, Text::SettingsKeypadText, {}, [this] { chooseKeypadColour(true); });
    text->setSwatch(colourOf(s.keyPadTextColor));
    COptionTreeItemButton* back =
        tree.addButton(m_keypad, Text::SettingsKeypadBackground, {}, [this] { chooseKeypadColour(false); });
    back->setSwatch(colourOf(s.keyPadBackGroundColor));
    tree.addChoice(m_keypad, Text::SettingsExtendedEdit, s.extendedEditEnable,
                   {{Text::SettingsNone, ExtendedEdit::Off},
                    {Text::SettingsSingleTap, ExtendedEdit::SingleTap},
                    {Text::SettingsDoubleTap, ExtendedEdit::DoubleTap}});
    tree.addCheck(m_keypad, Text::SettingsMenuShortcuts, s.menuShortcuts);
    tree.addChoice(m_keypad, Text::SettingsInstControls, s.instControls,
                   {{Text::SettingsRight, true}, {Text::SettingsLeft, false}});
}

void SettingsCategories::chooseKeypadColour(bool text)
{
    CDlgKeyPadColor chooser;
    if (chooser.confirmed()) {
        const int index = chooser.colourIndex();
        const QColor chosen = ColourPalette::colour(index >= ColourPalette::kSize ? 0 : index);
        const BgrColour colour = BgrColour::fromRgb(chosen.red(), chosen.green(), chosen.blue());
        ProgramSettings& live = ProgramSettings::instance();
        (text ? live.keyPadTextColor : live.keyPadBackGroundColor) = colour;
        (text ? m_draft.keyPadTextColor : m_draft.keyPadBackGroundColor) = colour;
        const int row = text ? 0 : 1;
        static_cast<COptionTreeItemButton*>(m_keypad->childItems()[row])->setSwatch(colourOf(colour));
    }
    // A colour counts at once, whatever becomes of the rest of the page.
    CTYBaseApp::instance().SaveIniSettings();
}

void SettingsCategories::buildPointIds(COptionTree& tree)
{
    ProgramSettings& s = m_draft;
    m_pointIds = tree.addCategory(Text::SettingsPointIds);
    tree.addChoice(m_pointIds, Text::SettingsCoordOrder, m_units.coordinateOrder,
                   {{Text::SettingsOrderNE, CoordinateOrder::NorthEast},
                    {Text::SettingsOrderEN, CoordinateOrder::EastNorth},
                    {Text::SettingsOrderXEYN, CoordinateOrder::XEastYNorth},
                    {Text::SettingsOrderYEXN, CoordinateOrder::YEastXNorth},
                    {Text::SettingsOrderXNYE, CoordinateOrder::XNorthYEast}});
    tree.addCheck(m_pointIds, Text::SettingsAlphaIds, s.alphaNumericIds);
    m_caseSensitive = tree.addCheck(m_pointIds, Text::SettingsCaseSensitive, s.alphaNumericCaseSensitive);
    m_rangeMin = tree.addText(m_pointIds, Text::SettingsRangeMin, s.pointIdRangeMin, EditKind::PointName);
    tree.addText(m_pointIds, Text::SettingsRangeMax, s.pointIdRangeMax, EditKind::PointName);
    m_interval = tree.addInteger(m_pointIds, Text::SettingsInterval, s.pointIdInterval);
    tree.addCheck(m_pointIds, Text::SettingsPrefixCode, s.prefixCode);
    tree.addCheck(m_pointIds, Text::SettingsPromptDesc, s.promptNewDesc);
    tree.addCheck(m_pointIds, Text::SettingsTimeStamp, s.timeStamp);
    tree.addCheck(m_pointIds, Text::SettingsIncludeNotes, s.includeNotes);
}

void SettingsCategories::buildMapLabels(COptionTree& tree)
{
    ProgramSettings& s = m_draft;
    m_mapLabels = tree.addCategory(Text::SettingsMap);
    tree.addCheck(m_mapLabels, Text::SettingsLabelId, s.labelId);
    tree.addCheck(m_mapLabels, Text::SettingsLabelDesc, s.labelDesc);
    tree.addCheck(m_mapLabels, Text::SettingsLabelElev, s.labelElev);
    tree.addCheck(m_mapLabels, Text::SettingsLabelLod, s.labelLod);
    tree.addInteger(m_mapLabels, Text::SettingsHudFont, s.hudFontSize, 4, 40);
    tree.addCheck(m_mapLabels, Text::SettingsMapToolbar, s.mapToolbar);
    tree.addCheck(m_mapLabels, Text::SettingsMapPointSelect, s.mapPointSelect);
    tree.addCheck(m_mapLabels, Text::SettingsMapLineSelect, s.mapLineSelect);
    m_dxfSelect = tree.addCheck(m_mapLabels, Text::SettingsMapDxfSelect, s.mapDxfSelect);
}

void SettingsCategories::buildUnits(COptionTree& tree)
{
    m_unitsRoot = tree.addCategory(Text::SettingsUnits);
    const auto combo = [&](const Caption& label) {
        return tree.InsertItem<COptionTreeItemComboBox>(m_unitsRoot, label);
    };
    m_lengthUnit = combo(Text::SettingsLengthUnit);
    m_lengthForm = combo(Text::SettingsLengthForm);
    m_lengthPrec = combo(Text::SettingsLengthPrec);
    m_angleUnit = combo(Text::SettingsAngleUnit);
    m_angleForm = combo(Text::SettingsAngleForm);
    m_anglePrec = combo(Text::SettingsAnglePrec);
    for (COptionTreeItemComboBox* item : {m_lengthUnit, m_lengthForm, m_angleUnit, m_angleForm, m_anglePrec})
        item->onChange([this, item] {
            const int value = item->combo().GetSelItemData();
            // The family chosen again keeps its form.
            if (item == m_lengthUnit && SurveyUnits::GetUnitLenBase(m_units.length) == UnitLength(value))
                return;
            if (item == m_angleUnit && UnitChoices::angleFamily(m_units.angle) == UnitAngle(value))
                return;
            if (item == m_lengthUnit || item == m_lengthForm)
                m_units.length = static_cast<UnitLength>(value);
            else if (item == m_anglePrec)
                m_units.anglePrecision = value;
            else
                chooseAngleUnit(static_cast<UnitAngle>(value));
            RefillUnitCombos();
        });
    m_lengthPrec->onChange([this] { m_units.lengthPrecision = m_lengthPrec->combo().GetSelItemData(); });
    RefillUnitCombos();
    tree.addChoice(m_unitsRoot, Text::SettingsDirection, m_units.direction, UnitChoices::directions());
    m_scale = tree.addValue(m_unitsRoot, Text::SettingsScale, Quantity::Number, m_units.scaleFactor);
    m_scale->field().setDecimals(6);
    tree.addCheck(m_unitsRoot, Text::SettingsCurvature, m_units.curvatureRefraction);
}

void SettingsCategories::chooseAngleUnit(UnitAngle unit)
{
    // A precision counts decimals of the last field shown: 0 is a whole second, but a whole degree in
    // decimal degrees. Another unit starts at its own usual precision.
    if (std::exchange(m_units.angle, unit) != unit)
        m_units.anglePrecision = SurveyUnits::GetPrecAngTest(unit);
}

void SettingsCategories::RefillUnitCombos()
{
    using namespace UnitChoices;
    fitPrecisions(m_units);
    const UnitLength lengthFamily = SurveyUnits::GetUnitLenBase(m_units.length);
    refill(*m_lengthUnit, lengthFamilies(), lengthFamily);
    m_lengthForm->setVisible(!lengthForms(lengthFamily).empty());
    refill(*m_lengthForm, lengthForms(lengthFamily), m_units.length);
    refill(*m_lengthPrec, lengthPrecisions(m_units.length), m_units.lengthPrecision);
    m_lengthPrec->combo().setEnabled(!SurveyUnits::isFeetInches(m_units.length));

    const UnitAngle angleFamily = UnitChoices::angleFamily(m_units.angle);
    refill(*m_angleUnit, angleFamilies(), angleFamily);
    m_angleForm->setVisible(!angleForms(angleFamily).empty());
    refill(*m_angleForm, angleForms(angleFamily), m_units.angle);
    refill(*m_anglePrec, anglePrecisions(m_units.angle), m_units.anglePrecision);
}

void SettingsCategories::buildMeasuring(COptionTree& tree)
{
    ProgramSettings& s = m_draft;
    m_measuring = tree.addCategory(Text::SettingsMeasuring);
    tree.addChoice(m_measuring, Text::SettingsMeasureMode, s.defaultMeasureMode,
                   {{Text::SettingsThroughDialog, MeasureMode::Sideshot},
                    {Text::SettingsAtOnce, MeasureMode::SideshotAuto}});
    tree.addCheck(m_measuring, Text::SettingsQuickMeasure, s.quickMeasureMode);
    tree.addCheck(m_measuring, Text::SettingsReciprocate, s.traverseReciprocate);
    tree.addCheck(m_measuring, Text::SettingsLastSetup, s.showUseLastSetup);
}

void SettingsCategories::buildGnss(COptionTree& tree)
{
    ProgramSettings& s = m_draft;
    m_gnss = tree.addCategory(Text::SettingsGnss);
    tree.addCheck(m_gnss, Text::SettingsEpRecord, s.epRecord);
    tree.addCheck(m_gnss, Text::SettingsPozTagging, s.gpsOnPozTagging);
    tree.addInteger(m_gnss, Text::SettingsLeapSeconds, s.gpsLeapSecondValue, 0, 99);
    tree.addCheck(m_gnss, Text::SettingsPromptLogging, s.gpsPromptRawLogging);
    tree.addCheck(m_gnss, Text::SettingsSkipModem, s.gpsSkipModemSetting);
    tree.addCheck(m_gnss, Text::SettingsRefSetup, s.showGpsRefSetup);
}

void SettingsCategories::buildStakeout(COptionTree& tree)
{
    StakingSettings& s = m_draft.staking;
    m_stakeout = tree.addCategory(Text::SettingsStakeout);
    tree.addValue(m_stakeout, Text::SettingsTolerance, Quantity::Metres, s.tolerance);
    for (const bool gnss : {false, true}) {
        FormChoices<int> methods;
        for (const StakeReferenceChoice& choice : stakeReferenceChoices(gnss))
            methods.push_back({choice.text, choice.method});
        tree.addChoice(m_stakeout, gnss ? Text::SettingsRefModeGS : Text::SettingsRefModeTS,
                       gnss ? s.refModeGS : s.refModeTS, methods);
    }
    if (PointStoreBase::find()) {
        m_refPoint = tree.addText(m_stakeout, Text::SettingsRefPoint, s.refPnt, EditKind::PointName);
        m_refLine1 = tree.addText(m_stakeout, Text::SettingsRefLine1, s.refLine1, EditKind::PointName);
        m_refLine2 = tree.addText(m_stakeout, Text::SettingsRefLine2, s.refLine2, EditKind::PointName);
    }
    tree.addValue(m_stakeout, Text::SettingsCompass, Quantity::Metres, s.compassThreshold);
    tree.addText(m_stakeout, Text::SettingsAddToId, s.addToId);
    tree.addChoice(
        m_stakeout, Text::SettingsLineMode, s.lineMode,
        {{Text::SettingsLineStation, 0}, {Text::SettingsLineNearest, 1}, {Text::SettingsLineSegment, 2}});
    if (T2::instance().SupportsAutoLocation(true))
        tree.addCheck(m_stakeout, Text::SettingsRobotic, s.roboticMode);
    tree.addChoice(m_stakeout, Text::SettingsTurn3D, s.turn3D,
                   {{Text::SettingsTurnHorizontal, false}, {Text::SettingsTurnVertical, true}});
    for (auto [label, slope] :
         {std::pair{Text::SettingsCutSlope, &s.cutSlope}, {Text::SettingsFillSlope, &s.fillSlope}})
        tree.addValue(m_stakeout, label, Quantity::Number, *slope)->field().setDecimals(3);
    if (ProjectSurfaces* surfaces = ProjectSurfaces::find()) {
        m_surfaces = surfaces->builtSurfaces();
        // The stake strip stakes to the active surface: while it is open, another one may be chosen but
        // none cannot.
        FormChoices<int> choices;
        for (int i = 0; i < int(m_surfaces.size()); ++i) {
            choices.push_back({m_surfaces[std::size_t(i)]->name, i});
            if (m_surfaces[std::size_t(i)] == surfaces->GetSurface())
                m_surface = i;
        }
        const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
        if (m_surface < 0 || !frame || frame->GetToolbarMode() != ToolbarMode::Staking)
            choices.insert(choices.begin(), {Text::SettingsNone, -1});
        tree.addChoice(m_stakeout, Text::SettingsActiveSurface, m_surface, choices);
    }
    tree.addCheck(m_stakeout, Text::SettingsFadeStaked, s.fadeStakedOut);
    // Offsets are typed in the point layout, so it cannot be skipped while it holds some.
    tree.addCheck(m_stakeout, Text::SettingsPointLayout, s.showPointLayoutDlg)
        ->setReadOnly(StkManager::find() && StkManager::find()->HasPointOffsets());
    tree.addCheck(m_stakeout, Text::SettingsPointResults, s.showPointResultsDlg);
    tree.addCheck(m_stakeout, Text::SettingsStoreStaked, s.storeStakePoint);
    tree.addCheck(m_stakeout, Text::SettingsShowStaked, s.showStakedStoredPoints);
    tree.addCheck(m_stakeout, Text::SettingsStakeList, s.useStakeList);
    tree.addCheck(m_stakeout, Text::SettingsNextNearest, s.findNextNearest);
}

void SettingsCategories::buildAlignments(COptionTree& tree)
{
    m_alignments = tree.addCategory(Text::SettingsAlignments);
    // Until the user chooses, stations take the form of the project's unit: the choice shows that form.
    m_stationShown = m_stationBefore = GetUtility().project.stationForm();
    tree.addChoice(m_alignments, Text::SettingsStationFormat, m_stationShown,
                   {{Text::SettingsStationThousands, StationFormat::Thousands},
                    {Text::SettingsStationHundreds, StationFormat::Hundreds},
                    {Text::SettingsStationPlain, StationFormat::Plain}});
    tree.addCheck(m_alignments, Text::SettingsForceTangential, m_draft.staking.forceTangential);
    tree.addCheck(m_alignments, Text::SettingsDynamicHorizontal, m_draft.staking.dynamicHorizontal);
    tree.addCheck(m_alignments, Text::SettingsAlignLabels, m_draft.alignmentLabels.atElementEnds);
    tree.addInteger(m_alignments, Text::SettingsAlignInterval, m_labelInterval, 0, 100000);
    tree.addChoice(m_alignments, Text::SettingsAlignAngle, m_labelAngle,
                   {{Text::SettingsAngleAcross, 0},
                    {Text::SettingsAngleVertical, 1},
                    {Text::SettingsAngleHorizontal, 2},
                    {Text::SettingsAngle45, 3}});
    tree.addChoice(
        m_alignments, Text::SettingsAlignSize, m_labelSize,
        {{Text::SettingsSizeSmall, 0}, {Text::SettingsSizeMedium, 1}, {Text::SettingsSizeLarge, 2}});
}

void SettingsCategories::buildGeneral(COptionTree& tree)
{
    ProgramSettings& s = m_draft;
    m_general = tree.addCategory(Text::SettingsGeneral);
    tree.addCheck(m_general, Text::SettingsToolTips, s.showToolTips);
    tree.addCheck(m_general, Text::SettingsTrace, s.traceLog);
    tree.addCheck(m_general, Text::SettingsDatumWarning, s.showDatumWarnDlg);
}

void SettingsCategories::updateDependentRows()
{
    if (m_caseSensitive)
        m_caseSensitive->setReadOnly(!m_draft.alphaNumericIds);
    if (m_dxfSelect) {
        if (!m_draft.mapLineSelect && m_draft.mapDxfSelect) {
            m_draft.mapDxfSelect = false;
            m_dxfSelect->setChecked(false);
        }
        m_dxfSelect->setReadOnly(!m_draft.mapLineSelect);
    }
    const StakingSettings& s = m_draft.staking;
    const auto either = [&](int mode) { return s.refModeTS == mode || s.refModeGS == mode; };
    if (m_refPoint)
        m_refPoint->setVisible(either(4));
    for (COptionTreeItem* line : {m_refLine1, m_refLine2})
        if (line)
            line->setVisible(either(7));
}

QStringList SettingsCategories::apply(SettingsError& error)
{
    ProgramSettings& live = ProgramSettings::instance();
    QStringList waiting;

    if (m_display)
        applyDisplay(waiting);
    if (m_keypad) {
        live.extendedEditEnable = m_draft.extendedEditEnable;
        live.menuShortcuts = m_draft.menuShortcuts;
        live.instControls = m_draft.instControls;
    }
    if (m_general) {
        live.showToolTips = m_draft.showToolTips;
        live.traceLog = m_draft.traceLog;
        live.showDatumWarnDlg = m_draft.showDatumWarnDlg;
        live.showUseLastSetup = m_draft.showUseLastSetup;
    }
    if (m_measuring) {
        live.defaultMeasureMode = m_draft.defaultMeasureMode;
        live.quickMeasureMode = m_draft.quickMeasureMode;
        live.traverseReciprocate = m_draft.traverseReciprocate;
    }
    if (m_gnss) {
        live.epRecord = m_draft.epRecord;
        live.gpsOnPozTagging = m_draft.gpsOnPozTagging;
        live.gpsLeapSecondValue = m_draft.gpsLeapSecondValue;
        live.gpsPromptRawLogging = m_draft.gpsPromptRawLogging;
        live.gpsSkipModemSetting = m_draft.gpsSkipModemSetting;
        live.showGpsRefSetup = m_draft.showGpsRefSetup;
    }
    if (m_pointIds)
        applyPointIds(error, waiting);
    if (m_stakeout)
        applyStakeout(waiting);
    if (m_alignments) {
        // Only a form that was chosen becomes the user's: left as shown it goes on following the unit.
        if (m_units.station || m_stationShown != m_stationBefore) {
            GetUtility().defaults.station = m_stationShown;
            GetUtility().project.station = m_stationShown;
        }
        live.staking.forceTangential = m_draft.staking.forceTangential;
        live.staking.dynamicHorizontal = m_draft.staking.dynamicHorizontal;
        live.alignmentLabels = {.atElementEnds = m_draft.alignmentLabels.atElementEnds,
                                .interval = static_cast<unsigned>(qMax(0, m_labelInterval)),
                                .angle = m_labelAngle >= 0 && m_labelAngle <= 3 ? unsigned(m_labelAngle) : 0u,
                                .size = m_labelSize >= 0 && m_labelSize <= 2 ? unsigned(m_labelSize) : 2u};
    }
    if (m_mapLabels)
        applyMapLabels();
    if (m_unitsRoot)
        applyUnits(error);
    return waiting;
}

void SettingsCategories::applyDisplay(QStringList& waiting)
{
    ProgramSettings& live = ProgramSettings::instance();
    // The map takes its colour when it is painted next, but curves already drawn keep their steps.
    if (live.viewRes != m_draft.viewRes)
        waiting << CLoadStr(Text::SettingsViewRes);
    live.mapColour = m_draft.mapColour;
    live.viewRes = m_draft.viewRes;
    const bool fontChanged = live.largeFont != m_draft.largeFont;
    live.largeFont = m_draft.largeFont;
    if (fontChanged)
        if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
            frame->ShowToolbarMode();
    const bool turned = live.coordinatesOriented != m_draft.coordinatesOriented;
    live.coordinatesOriented = m_draft.coordinatesOriented;
    if (MapViewBase* map = MapViewBase::find()) {
        if (turned)
            map->ApplyMapRotation();
        map->UpdateDisplay();
    }
}

void SettingsCategories::applyPointIds(SettingsError& error, QStringList& waiting)
{
    ProgramSettings& live = ProgramSettings::instance();
    CSurveyUtility& utility = GetUtility();
    if (utility.defaults.coordinateOrder != m_units.coordinateOrder)
        waiting << CLoadStr(Text::SettingsCoordOrder);
    utility.defaults.coordinateOrder = m_units.coordinateOrder;
    utility.project.coordinateOrder = m_units.coordinateOrder;
    // Point names are checked and looked up with the rule in force at the time: ids need no restart.
    live.alphaNumericIds = m_draft.alphaNumericIds;
    live.alphaNumericCaseSensitive = m_draft.alphaNumericCaseSensitive;

    const QString lowest = m_draft.pointIdRangeMin.trimmed();
    const QString highest = m_draft.pointIdRangeMax.trimmed();
    if (!highest.isEmpty() && CPntNames::CompareNames(lowest, highest) >= 0) {
        error = {m_rangeMin, CLoadStr(Text::SettingsRangeWrong)};
    } else {
        live.pointIdRangeMin = lowest;
        live.pointIdRangeMax = highest;
    }
    const int step = m_draft.pointIdInterval;
    if (step == 0)
        error = {m_interval, CLoadStr(Text::SettingsIntervalZero)};
    else if (step < -kWidestIdStep)
        error = {m_interval, CLoadStr(Text::SettingsIntervalLow)};
    else if (step > kWidestIdStep)
        error = {m_interval, CLoadStr(Text::SettingsIntervalHigh)};
    else
        live.pointIdInterval = step;

    live.prefixCode = m_draft.prefixCode;
    live.promptNewDesc = m_draft.promptNewDesc;
    live.timeStamp = m_draft.timeStamp;
    live.includeNotes = m_draft.includeNotes;
}

void SettingsCategories::applyMapLabels()
{
    ProgramSettings& live = ProgramSettings::instance();
    live.labelId = m_draft.labelId;
    live.labelDesc = m_draft.labelDesc;
    live.labelElev = m_draft.labelElev;
    live.labelLod = m_draft.labelLod;
    live.mapToolbar = m_draft.mapToolbar;
    live.hudFontSize = m_draft.hudFontSize;
    live.mapPointSelect = m_draft.mapPointSelect;
    // Drawing lines are picked as lines, so picking them needs line selection.
    live.mapDxfSelect = m_draft.mapDxfSelect;
    live.mapLineSelect = m_draft.mapLineSelect || m_draft.mapDxfSelect;
    if (MapViewBase* map = MapViewBase::find())
        map->UpdateDisplay();
}

void SettingsCategories::applyUnits(SettingsError& error)
{
    UnitSettings& defaults = GetUtility().defaults;
    defaults.length = m_units.length;
    defaults.lengthPrecision = m_units.lengthPrecision;
    defaults.angle = m_units.angle;
    defaults.anglePrecision = m_units.anglePrecision;
    defaults.direction = m_units.direction;
    // An emptied field reads as 0, and no grid has a scale of 0 or below: the stored one stays.
    if (!defined(m_units.scaleFactor) || m_units.scaleFactor <= 0.0) {
        if (!error.item)
            error = {m_scale, CLoadStr(Text::UnitsScaleNotPositive)};
    } else {
        defaults.scaleFactor = m_units.scaleFactor;
    }
    defaults.curvatureRefraction = m_units.curvatureRefraction;
}

void SettingsCategories::applyStakeout(QStringList& waiting)
{
    if (ProjectSurfaces* surfaces = ProjectSurfaces::find()) {
        if (!m_surfaces.empty())
            surfaces->SetSurface(m_surface >= 0 ? m_surfaces[std::size_t(m_surface)] : nullptr);
        // The surface chosen here is the one that cut and fill are measured to.
        if (StkManagerBase* stakeout = StkManagerBase::find())
            stakeout->SetUseSurface(surfaces->GetSurface() != nullptr);
    }
    StakingSettings& live = ProgramSettings::instance().staking;
    const StakingSettings& s = m_draft.staking;
    // Points already in the map keep the look they were drawn with.
    if (live.fadeStakedOut != s.fadeStakedOut)
        waiting << CLoadStr(Text::SettingsFadeStaked);
    if (live.showStakedStoredPoints != s.showStakedStoredPoints)
        waiting << CLoadStr(Text::SettingsShowStaked);
    const StakingSettings before = live;
    live = s;
    // These two belong to the road options.
    live.forceTangential = before.forceTangential;
    live.dynamicHorizontal = before.dynamicHorizontal;
    if (live.cutSlope == 0.0)
        live.cutSlope = 1.0;
    if (live.fillSlope == 0.0)
        live.fillSlope = 1.0;
}
