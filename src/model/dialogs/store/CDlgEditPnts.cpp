/*
 * Lets the user enter or change one point, then stores it or hands it back to the caller.
 * EditStorePoint works on the copy m_point, prepares it as new or stored, shows the dialog and
 * copies the result back only on confirmation. The link of m_point tells a stored point from a new
 * one, and the rules for names, figures and the next point id depend on it. OnOK settles the name
 * first, then stores, then saves the attributes entered under that name. The line mode and the
 * current code belong to the application and outlive the dialog.
 */
#include "model/dialogs/store/CDlgEditPnts.h"

#include "model/automap/AutomapCollectionTY.h"
#include "model/dialogs/store/CExistPntDlg.h"
#include "model/dialogs/store/CNoteDlg.h"
#include "model/dialogs/store/CodeField.h"
#include "model/dialogs/store/ObservationReport.h"
#include "model/dialogs/store/icons.h"
#include "model/dialogs/store/texts.h"
#include "model/points/CCgPointDB.h"
#include "model/points/CSvPnts.h"
#include "model/points/PointNameRules.h"
#include "services/CTYBaseApp.h"
#include "services/FeatureAttributesBase.h"
#include "services/FeatureCodesBase.h"
#include "services/FiguresBase.h"
#include "services/GnssBase.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/PointAveragingBase.h"
#include "services/ProgramSettings.h"
#include "services/TotalStationBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Kept in metres and converted where it is used, so the tolerance is the same distance in any
// project: about 0.0033 in one that counts in feet.
constexpr double kSamePlaceMetres = 0.001;

// The order of the table decides when several flags are set: Measured together with
// StoredWhileStaking gives Measured. None of the four gives None.
SurveyRole roleOfNewPoint(StoreFlags flags)
{
    constexpr std::pair<StoreFlag, SurveyRole> kRoles[] = {
        {StoreFlag::Measured, SurveyRole::Measured},
        {StoreFlag::Calculated, SurveyRole::Calculated},
        {StoreFlag::Entered, SurveyRole::Entered},
        {StoreFlag::StoredWhileStaking, SurveyRole::StoredWhileStaking},
    };
    for (const auto& [flag, role] : kRoles) {
        if (flags.testFlag(flag))
            return role;
    }
    return SurveyRole::None;
}

/// "EP:cracked" is the code EP with the note "cracked".
void separateCodeAndNote(Pnt& point)
{
    if (AutomapCollectionTY::isNoCodeText(point.desc))
        point.desc.clear();
    // Only the first colon splits, so "EP:crack:deep" leaves the code EP and the note
    // "crack:deep". A code without a colon leaves the point's present note alone, while "EP:"
    // empties it.
    if (const qsizetype colon = point.desc.indexOf(u':'); colon >= 0) {
        // The note has to be copied out before the code is cut, or its text would be gone.
        point.note = point.desc.sliced(colon + 1);
        point.desc.truncate(colon);
    }
}

// True when the active figure ends in the middle of an arc, so that the next point has to finish
// it. The check for nodes comes before back(), which must not be called on an empty list.
bool activeFigureAwaitsArcEnd()
{
    const FiguresBase* figures = FiguresBase::find();
    const FigInfo* active = figures ? figures->activeFigure() : nullptr;
    return active && !active->nodes.empty() && isArcMiddle(active->nodes.back().type);
}

bool locatesAutomatically()
{
    const TotalStationBase* instrument = TotalStationBase::find();
    return instrument && instrument->IsAutoLocationOn();
}

} // namespace

// The controls are built once; EditStorePoint and OnInitDialog set their state for each showing,
// so one dialog can serve a series of points.
CDlgEditPnts::CDlgEditPnts() : CZVDialog({}, "store_edit_points.htm")
{
    addFields();
    addButtons();
}

// The name and the coordinates are handed to the form as members of m_point. Code, height, mode
// and note are carried across by the handlers set here and by RefreshFields.
void CDlgEditPnts::addFields()
{
    form().setTwoColumns();
    m_name = form().addText(Text::StorePointName, m_point.name);
    m_chooseCode =
        CBtn::iconOnly(Text::StoreChooseCode, Icon::PointCodeList)->onTap([this] { chooseCode(); });
    m_code = form().addRow(Text::StorePointCode, new CodeField(*this), m_chooseCode);
    // No longer than the point table keeps, so that what is shown is what comes back after reopening.
    m_code->setMaxLength(CCgPointDB::kTextWidth);
    connect(m_code, &CEditEx::committed, this, [this] { m_point.desc = m_code->text(); });
    m_coordinates = form().addCoordinates(m_point.north, m_point.east, m_point.elev);

    m_height = form().addRow(Text::StoreTargetHeight, new ValueField(Quantity::Length));
    connect(m_height, &ValueField::valueEntered, this, &CDlgEditPnts::applyHeight);
    // Applies the height while it is being typed, so the coordinates follow each keystroke; a text
    // that is no distance yet falls back to the field's value. Qt emits textEdited for typing but
    // not for setText.
    connect(m_height, &QLineEdit::textEdited, this, [this](const QString& text) {
        const Result<double> typed = GetUtility().ParseDistance(text);
        applyHeight(typed ? *typed : m_height->value());
    });
    m_noAntennaModel = form().addNote(Text::StoreNoAntennaModel);

    m_modes = form().addRow(Text::StorePointAs, new CComboEx);
    connect(m_modes, &CComboEx::chosen, this, [this] {
        m_mode = m_modes->GetSelItemData<Mode>();
        applyControlRules();
    });
    m_note = form().addRow(Text::StoreNote, new CBtn({}, Icon::PointNote))->onTap([this] { editNote(); });
}

void CDlgEditPnts::addButtons()
{
    auto* row = addContent<ButtonRow>(CBtn::Align::IconAbove);
    // Files each button under its mode, which refreshLineButtons uses to find it again. The
    // handler copies the mode because it outlives this call.
    const auto addLineButton = [&](FigureLineMode mode, TextId caption, IconId icon) {
        m_lineButtons[mode] = row->add(caption, icon, [this, mode] { toggleLineMode(mode); });
    };
    addLineButton(FigureLineMode::Straight, Text::StoreJoinByLine, Icon::JoinByLine);
    addLineButton(FigureLineMode::Spline, Text::StoreJoinBySpline, Icon::JoinBySpline);
    addLineButton(FigureLineMode::ArcThroughPoint, Text::StoreJoinByArc, Icon::JoinByArc);

    m_averaging = row->add(Text::StoreAverage, Icon::PointAverage, [this] { reviewAverage(); });
    m_gisAttributes =
        row->add(Text::StoreGisAttributes, Icon::PointGisAttributes, [this] { editGisAttributes(); });
    m_advanced = row->add(Text::StoreAdvanced, Icon::PointAdvanced, [this] { editAdvanced(); });
    m_information = row->add(Text::StoreInformation, Icon::PointObservation, [this] { showObservation(); });
}

// Returns true when the point was confirmed or an existing one was taken instead, and false on
// cancel, which leaves `point` as it was. The shot and the occupation stay the caller's and must
// live as long as the dialog is shown.
bool CDlgEditPnts::EditStorePoint(Pnt& point, StoreFlags flags, Shot* shot, G2DataStatistics* occupation,
                                  const Caption& caption)
{
    m_flags = flags;
    m_shot = shot;
    m_occupation = occupation;
    // If both are given, the shot wins, as it does in observedHeight and applyHeight.
    m_observation = shot ? Observation::TotalStation : occupation ? Observation::Gnss : Observation::None;
    m_mode = Mode::Point;
    m_overwrite = m_averagedIntoExisting = m_antennaHeightChanged = false;

    m_point = point;
    // A point without a place starts at the origin; a point without elevation keeps none.
    if (!m_point.IsDefined())
        m_point.SetCoords({0, 0, m_point.elev});
    // Stored means that the link equals the name and the table knows the point. Link 12 with name
    // 13 is therefore prepared as a new point.
    if (const CgPoint* stored = point.link == point.name ? CSvPnts::instance().GetPoint(point.link) : nullptr)
        prepareStoredPoint(*stored);
    else
        prepareNewPoint();
    // Runs after the preparation, so that a current code such as "EP:cracked" is split too; its
    // note then replaces the kept one.
    separateCodeAndNote(m_point);

    // The title is chosen after the preparation because prepareNewPoint may have cleared the link.
    const TextId usualTitle = m_point.isLinked() ? Text::EditPointTitle : Text::StorePointTitle;
    SetTitle(caption.isEmpty() ? usualTitle : caption);
    // Returns without showing the dialog. `point` already holds the existing point, so m_point
    // must not be copied over it.
    if (has(StoreFlag::OfferExisting) && acceptsExistingPoint(point))
        return true;
    if (!confirmed())
        return false;
    point = m_point;
    return true;
}

// Shows the dialog for one fresh point after another until it is cancelled. A point that replaces
// or is averaged into a stored one goes into the journal but is not counted: three entries, one of
// them an overwrite, return 2.
int CDlgEditPnts::KeyInPoints()
{
    int newPoints = 0;
    for (Pnt point; EditStorePoint(point, StoreFlag::Entered); point = {}) {
        JournalBase::instance().WriteStorePoint(point);
        newPoints += m_overwrite ? 0 : 1;
    }
    redrawMap();
    return newPoints;
}

void CDlgEditPnts::prepareNewPoint()
{
    const CTYBaseApp& app = CTYBaseApp::instance();
    // Makes isLinked false for the rest of the showing, whatever link the caller's point carried.
    m_point.link.clear();
    if (!has(StoreFlag::KeepNameAndCode)) {
        m_point.name = TraverseCtrlBase::instance().GetNextPointId();
        m_point.desc = app.GetTopoCode();
    }
    // A current code from the feature groups takes precedence over the topography code and also
    // over a code kept from the caller; without one the code stays.
    if (const FeatureCodesBase* groups = FeatureCodesBase::find())
        m_point.desc = groups->GetCurrentCode().value_or(m_point.desc);
    m_point.note = CNoteDlg::GetKeptNote();
    m_attributes = {.role = roleOfNewPoint(m_flags), .geometry = pointGeometryOf(app.GetLineMode())};
}

// Carries the stored attributes over, because store() writes them back as given. Two gaps are
// filled: no DTM attribute becomes Ground and no geometry becomes Point. The Calculated flag
// overrides the stored role.
void CDlgEditPnts::prepareStoredPoint(const CgPoint& stored)
{
    m_attributes = {
        .role = has(StoreFlag::Calculated) ? SurveyRole::Calculated : stored.role,
        .dtm = stored.dtmAttribute == DtmAttribute::None ? DtmAttribute::Ground : stored.dtmAttribute,
        .surveyType = stored.pntSurv,
        .geometry = stored.pointGeometry == PointGeometry::None ? PointGeometry::Point : stored.pointGeometry,
        .zone = stored.zoneNumber,
    };
}

// Searches with the caller's point, not the copy, and changes it only when the user agrees. No
// point within the tolerance and a refusal both return false, and the dialog is then shown.
bool CDlgEditPnts::acceptsExistingPoint(Pnt& point)
{
    const CgPoint* there = CSvPnts::instance().pointSet().FindNearestPoint(
        GetUtility().fromMetres(kSamePlaceMetres), point, DistanceMode::Spatial);
    if (!there || !askYesNo(CLoadStr(Text::StoreUseExistingPoint).arg(there->name)))
        return false;
    point = there->getPnt();
    return true;
}

// The order matters: fillModes sets m_mode, which applyControlRules reads, and the fields are
// filled last.
void CDlgEditPnts::OnInitDialog()
{
    // Nothing entered for another point, or in an earlier showing, reaches this one.
    m_gisAttributesFor.clear();
    if (FeatureAttributesBase* gis = FeatureAttributesBase::find())
        gis->ResetPending();
    setUpBottomButtons();
    fillModes();
    m_code->setCodes(AutomapCollectionTY::instance().codes());
    m_height->setValue(observedHeight());
    form().setLabel(m_height, m_shot ? Text::StoreTargetHeight : Text::StoreAntennaHeight);
    applyControlRules();
    RefreshFields();
}

void CDlgEditPnts::focusFirstControl()
{
    // A point that has no name yet cannot be stored, so its name is the first thing to type.
    if (!m_name->isReadOnly() && m_name->text().trimmed().isEmpty()) {
        m_name->setFocus();
        return;
    }
    // With the code locked the base class chooses the control. Otherwise the code is selected
    // whole, so that typing replaces it.
    if (m_code->isReadOnly())
        return CZVDialog::focusFirstControl();
    m_code->setFocus();
    m_code->selectAll();
}

// The code list is offered the key first; a key it uses does not reach the base class.
bool CDlgEditPnts::PreTranslateMessage(QKeyEvent& key)
{
    return m_code->moveInList(key) || CZVDialog::PreTranslateMessage(key);
}

void CDlgEditPnts::setUpBottomButtons()
{
    // A shot that is to be stored keeps the OK button even under ViewOnly; without one, ViewOnly
    // leaves just a button to close.
    const bool storesShot = m_shot && !has(StoreFlag::IgnoreShot);
    const bool viewOnly = has(StoreFlag::ViewOnly) && !storesShot;
    SetButtonLayout(viewOnly ? ButtonLayout::CancelOnly : ButtonLayout::OkCancel);
    SetCancelButton(viewOnly ? Text::Close : Text::Cancel);
    SetOkButton(has(StoreFlag::NoCoordinates) && !storesShot ? Text::Accept : Text::StorePointButton);
}

void CDlgEditPnts::fillModes()
{
    m_modes->clear();
    if (m_shot && !has(StoreFlag::IgnoreShot)) {
        m_modes->AddItem(Text::StoreAsSideshot, Mode::Point);
        if (!has(StoreFlag::SideshotOnly))
            m_modes->AddItem(Text::StoreAsTraverse, Mode::Traverse);
    } else {
        m_modes->AddItem(m_occupation ? Text::StoreAsGnssPoint : Text::StoreAsPoint, Mode::Point);
    }
    // An average needs a stored point to go with, so an empty project does not offer it.
    if (has(StoreFlag::OfferAveraging) && CSvPnts::instance().GetPointCount() > 0)
        m_modes->AddItem(Text::StoreAsAverage, Mode::Average);
    // The initial mode may not be on offer, in which case the first entry is selected; m_mode is
    // therefore read back from the list.
    m_modes->SelectItemDataOrFirst(m_initialMode);
    m_mode = m_modes->GetSelItemData<Mode>();
}

// Works out what is visible and editable from the flags, mode, role, link and kind of observation.
// It has to run again whenever one of these changes.
void CDlgEditPnts::applyControlRules()
{
    const bool isNew = !m_point.isLinked();
    const bool extras = !has(StoreFlag::NoExtras);
    const bool editable = !has(StoreFlag::ViewOnly) && m_mode != Mode::Average;
    const bool observed = m_observation != Observation::None;

    const bool textsEditable = editable && !has(StoreFlag::FixedNameAndCode);
    // A stored point's name stays locked even where its code may be edited.
    m_name->SetReadOnly(!textsEditable || !isNew);
    m_code->SetReadOnly(!textsEditable);
    m_chooseCode->setEnabled(textsEditable && CTYBaseApp::instance().HasTool(Tool::ChooseCode));

    // Coordinates can be typed only for the roles Entered and None; those of a measured or
    // calculated point are read-only.
    const bool typedPoint = m_attributes.role == SurveyRole::Entered || m_attributes.role == SurveyRole::None;
    for (ValueField* field : m_coordinates) {
        field->SetReadOnly(!typedPoint || has(StoreFlag::FixedCoordinates | StoreFlag::ViewOnly));
        form().setRowVisible(field, !has(StoreFlag::NoCoordinates));
    }
    // The height matters only while a new point is still being derived from its observation, so a
    // stored point does not show it.
    const bool heightShown = isNew && observed && extras && !locatesAutomatically();
    form().setRowVisible(m_height, heightShown);
    // Stays null without an occupation, which hides the antenna note for shots and typed points.
    const GnssBase* gnss = m_occupation ? GnssBase::find() : nullptr;
    form().setRowVisible(m_noAntennaModel, heightShown && gnss && !gnss->appliesAntennaModel());
    form().setRowEnabled(m_height, !has(StoreFlag::FixedHeight));
    m_height->SetReadOnly(has(StoreFlag::ViewOnly));
    form().setRowVisible(m_modes, isNew);

    m_note->setEnabled(editable);
    m_advanced->setEnabled(editable);
    m_gisAttributes->setEnabled(FeatureAttributesBase::find() && !has(StoreFlag::ViewOnly));
    m_information->setEnabled(observed);
    for (CBtn* button : {m_advanced, m_gisAttributes, m_information})
        button->setVisible(extras);

    const PointAveragingBase* averaging = PointAveragingBase::find();
    m_averaging->setVisible(!isNew && m_showAveraging);
    m_averaging->setEnabled(averaging && averaging->HasSet(m_point.name));

    // Lines can be drawn only to new points, which matches store(): it extends the active figure
    // for those alone.
    for (const auto& [mode, button] : m_lineButtons)
        button->setVisible(isNew && editable && extras);
    refreshLineButtons();
}

void CDlgEditPnts::refreshLineButtons()
{
    for (const auto& [mode, button] : m_lineButtons)
        button->SetCheck(mode == CTYBaseApp::instance().GetLineMode());
    // While an arc waits for its end, the next point has to close it, so another arc cannot be
    // started. The lookup relies on addButtons having added this button.
    m_lineButtons[FigureLineMode::ArcThroughPoint]->setEnabled(!activeFigureAwaitsArcEnd());
}

void CDlgEditPnts::RefreshFields()
{
    form().refresh();
    m_code->setText(m_point.desc);
    m_note->setCaption(m_point.note.isEmpty() ? CLoadStr(Text::StoreNoNote) : m_point.note);
}

// Returns the height in project units: the shot's is used as it is, the antenna's is converted
// from metres. Without an observation it is undefined.
double CDlgEditPnts::observedHeight() const
{
    if (m_shot)
        return m_shot->targetHeight;
    return m_occupation
               ? GetUtility().fromMetres(GnssBase::instance().GetAntennaHeight(AntennaHeightKind::Entered))
               : kUndefined;
}

// Writes the height into the caller's shot or occupation at once, not on confirmation, and derives
// the point's coordinates from it again. A shot that cannot be reduced keeps the new height but
// leaves the coordinates as they were.
void CDlgEditPnts::applyHeight(double height)
{
    if (m_shot) {
        m_shot->targetHeight = height;
        if (const std::optional<Pnt> reduced = TotalStationBase::instance().ReduceShot(*m_shot))
            m_point.SetCoords(reduced->coords());
    } else if (m_occupation) {
        applyAntennaHeight(height);
    }
    form().refresh();
}

// A higher antenna means a lower point on the ground, so the change is the old height minus the
// new. From 1.8 m to 2.0 m, the point moves by -0.2 m.
void CDlgEditPnts::applyAntennaHeight(double height)
{
    GnssBase& gnss = GnssBase::instance();
    // Reads the height in the occupation's own kind before and after the entry, so that only the
    // difference counts and not the offset between that kind and the entered one.
    const double before = gnss.GetAntennaHeight(m_occupation->antennaHeightKind);
    gnss.setEnteredAntennaHeight(GetUtility().toMetres(height));
    const double riseInMetres = before - gnss.GetAntennaHeight(m_occupation->antennaHeightKind);
    const double rise = GetUtility().fromMetres(riseInMetres);

    // The position and the grid elevation take the change in metres, the stored elevation and
    // m_point in project units: -0.2 m is about -0.656 in feet. Mixing them up would go unnoticed
    // in a metric project.
    m_occupation->position.height += riseInMetres;
    m_occupation->grid.elevation += riseInMetres;
    m_occupation->stored.elevation += rise;
    if (!m_point.Is2d())
        m_point.elev += rise;
    // Once set, this stays set for the showing, even if the first height is typed in again.
    m_antennaHeightChanged = m_antennaHeightChanged || riseInMetres != 0;
}

void CDlgEditPnts::toggleLineMode(FigureLineMode mode)
{
    CTYBaseApp& app = CTYBaseApp::instance();
    // A second tap on the same button switches the line off. The mode belongs to the application,
    // so it still holds after the dialog closes.
    app.SetLineMode(app.GetLineMode() == mode ? FigureLineMode::None : mode);
    // A new point lies on a curve while one is drawn through it.
    m_attributes.geometry = pointGeometryOf(app.GetLineMode());
    refreshLineButtons();
}

// The picker works on the topography strip's code, which takes the dialog's only when the point is stored.
void CDlgEditPnts::chooseCode()
{
    CTYBaseApp& app = CTYBaseApp::instance();
    // Put aside here and set back below whether or not a code was chosen, so the choice reaches
    // only m_point.
    const QString stripCode = app.GetTopoCode();
    app.SetTopoCode(m_point.desc);
    if (app.RunTool(Tool::ChooseCode)) {
        m_point.desc = app.GetTopoCode();
        separateCodeAndNote(m_point);
        // The zone follows the code only when a feature is found for it; otherwise the point keeps
        // its zone.
        if (const FeatureControl* feature = AutomapCollectionTY::instance().FindFeatNotDefault(m_point.desc))
            m_attributes.zone = feature->zone;
    }
    app.SetTopoCode(stripCode);
    m_code->setCodes(AutomapCollectionTY::instance().codes());
    refreshLineButtons();
    RefreshFields();
}

void CDlgEditPnts::editNote()
{
    if (CNoteDlg dialog(m_point.name, m_point.note); dialog.confirmed())
        m_point.note = dialog.note();
    RefreshFields();
}

void CDlgEditPnts::editAdvanced()
{
    // A new point has an empty link and finds nothing here, so the page gets an empty time stamp.
    const CgPoint* stored = CSvPnts::instance().GetPoint(m_point.link);
    if (CPntEditAdvanced dialog(m_attributes, stored ? stored->timeStamp : QString()); dialog.confirmed())
        m_attributes = dialog.attributes();
    // The attributes include the role, which decides whether the coordinates may be typed.
    applyControlRules();
}

void CDlgEditPnts::reviewAverage()
{
    // Without a mean the coordinates stay as they are.
    if (const std::optional<Pnt> mean = PointAveragingBase::instance().reviewAverage(m_point.name))
        m_point.SetCoords(*mean);
    RefreshFields();
}

void CDlgEditPnts::editGisAttributes()
{
    FeatureAttributesBase* gis = FeatureAttributesBase::find();
    if (!gis)
        return;
    // What was entered under the name before it was typed over is shown again under the new one.
    followNameWithGisAttributes();
    // Remembers the name under which the entries are pending, for followNameWithGisAttributes.
    m_gisAttributesFor = m_point.name;
    gis->editPointAttributes(m_point.name, m_point.desc, CSvPnts::instance().PointExists(m_point.name));
}

// Moves pending entries to the point's present name: entered under 12 and stored as 13, they are
// renamed from 12 to 13. Does nothing if none were opened or the name is unchanged, so it can be
// called repeatedly.
void CDlgEditPnts::followNameWithGisAttributes()
{
    FeatureAttributesBase* gis = FeatureAttributesBase::find();
    if (!gis || m_gisAttributesFor.isEmpty() || m_gisAttributesFor == m_point.name)
        return;
    gis->renamePendingPointAttributes(m_gisAttributesFor, m_point.name);
    m_gisAttributesFor = m_point.name;
}

void CDlgEditPnts::showObservation() const
{
    QString report;
    if (m_shot)
        report += observationReport(*m_shot, m_point);
    if (m_occupation)
        report += observationReport(*m_occupation, m_point);
    Prompt::message(Text::ObservationReportTitle, report);
}

void CDlgEditPnts::OnOK()
{
    if (!m_point.IsDefined() && !has(StoreFlag::NoCoordinates))
        return showMessage(Text::StoreNeedsCoordinates);
    // Repeated here because the code may have been typed since EditStorePoint cleared it.
    if (AutomapCollectionTY::isNoCodeText(m_point.desc))
        m_point.desc.clear();
    if (m_point.desc.contains(u',') || m_point.desc.contains(u'"'))
        return refuse(m_code, Text::StoreCodeRefused);
    // With CallerStores the name is not checked here at all, not even for being empty; that is
    // left to the caller.
    if (!has(StoreFlag::CallerStores) && !ResolvePointNameConflict())
        return;

    // Comes after the name is settled, so that a refused name does not already add a code to the
    // library.
    offerNewCode();
    // A staked point carries its design point's code: the code of the surveyor's own shots stays current.
    if (!has(StoreFlag::StoredWhileStaking))
        CTYBaseApp::instance().SetTopoCode(m_point.desc);
    const bool storesHere =
        m_mode != Mode::Average && !has(StoreFlag::CallerStores | StoreFlag::NoCoordinates);
    // A failed store leaves the dialog open, and the attributes are not saved for a point that is
    // not there.
    if (storesHere && !store())
        return;
    // The name may have been typed over, or a clash resolved to the next free one, since they were entered.
    followNameWithGisAttributes();
    if (FeatureAttributesBase* gis = FeatureAttributesBase::find(); gis && !has(StoreFlag::NoCoordinates))
        gis->savePointAttributes(m_point.name);
    CZVDialog::OnOK();
}

// Returns true when the name is free, belongs to the stored point being edited, or the user agreed
// to overwrite or average. The two flags are cleared first, because an earlier press of OK may
// have set them without closing the dialog.
bool CDlgEditPnts::ResolvePointNameConflict()
{
    m_overwrite = m_averagedIntoExisting = false;
    if (!checkName())
        return false;
    const CSvPnts& points = CSvPnts::instance();
    const CgPoint* stored = points.pointSet().Lookup(m_point.name);
    if (m_point.isLinked() || !stored)
        return true;

    const QString nextFreeName = points.NextFreePointName(m_point.name);
    // In Average mode the clash is intended, so no question is asked.
    const DialogResult choice =
        m_mode == Mode::Average
            ? DialogResult::Other
            : CExistPntDlg(stored->getPnt(), m_point, nextFreeName, has(StoreFlag::OfferAveraging)).DoModal();
    if (choice == DialogResult::Cancel)
        return false;

    m_point.name = choice == DialogResult::Extra ? nextFreeName : stored->name;
    form().refresh();
    // The proposed name has to pass the same checks as a typed one. If 12 is taken and 13 is
    // accepted, 13 is now tested against the name rules and the table.
    if (choice == DialogResult::Extra)
        return ResolvePointNameConflict();
    m_overwrite = true;
    // Averaging also counts as an overwrite. Switching the mode to Average keeps OnOK from storing
    // the point itself.
    m_averagedIntoExisting = choice == DialogResult::Other;
    if (m_averagedIntoExisting)
        m_mode = Mode::Average;
    return true;
}

bool CDlgEditPnts::checkName()
{
    const QString name = m_point.name;
    ProgramSettings& settings = ProgramSettings::instance();
    const PointNameFault fault = checkPointName(name);
    if (fault == PointNameFault::NotWholeNumber) {
        // Offers to allow letters in names. Even when that is ticked the result is false, so OK
        // has to be pressed again and the name is then judged by the new settings.
        CPrompt prompt(title());
        prompt.ShowMessage(pointNameMessage(name), Text::StoreAllowLetters);
        if (prompt.isChecked()) {
            settings.alphaNumericIds = settings.alphaNumericCaseSensitive = true;
            CTYBaseApp::instance().SaveIniSettings();
        }
    } else if (fault != PointNameFault::None) {
        refuse(m_name,
               fault == PointNameFault::Empty ? CLoadStr(Text::StoreNeedsName) : pointNameMessage(name));
    } else if (name != name.trimmed()) {
        // The comparison with the trimmed name catches blanks at either end, so both " 12" and "12
        // " are refused.
        refuse(m_name, Text::StoreNameHasBlank);
    } else if (!m_point.isLinked() && !CSvPnts::IsPointInList(name)) {
        // Reached when IsPointInList is false, which here means outside the range of ids; stored
        // points are exempt. An empty upper limit is worded as an open end.
        const QString highest =
            settings.pointIdRangeMax.isEmpty() ? CLoadStr(Text::StoreRangeOpenEnd) : settings.pointIdRangeMax;
        refuse(m_name, CLoadStr(Text::StoreNameOutOfRange).arg(name, settings.pointIdRangeMin, highest));
    } else {
        return true;
    }
    return false;
}

void CDlgEditPnts::offerNewCode() const
{
    AutomapCollectionTY& library = AutomapCollectionTY::instance();
    // The question comes last, so the user is asked only about a code that is not empty, is not in
    // the library and may be offered.
    if (m_point.desc.isEmpty() || library.findRow(m_point.desc) || has(StoreFlag::NoNewCodeOffer) ||
        !ProgramSettings::instance().promptNewDesc ||
        !askYesNo(CLoadStr(Text::StoreOfferNewCode).arg(m_point.desc)))
        return;
    // A library that returns no row is not saved, and the point keeps its code either way.
    if (AutomapObjectTY* row = library.AddFeatureCode(m_point.desc)) {
        row->SetFromFeature();
        library.Save();
    }
}

bool CDlgEditPnts::store()
{
    CTYBaseApp& app = CTYBaseApp::instance();
    // Read once, so that the point and the figure get the same mode although it may be changed
    // below.
    const FigureLineMode lineMode = app.GetLineMode();
    // The attributes are those the point was shown with, or those chosen on the advanced page.
    if (!CSvPnts::instance().StorePoint(m_point, {.allowUpdate = true,
                                                  .role = m_attributes.role,
                                                  .dtm = m_attributes.dtm,
                                                  .surveyType = m_attributes.surveyType,
                                                  .zone = m_attributes.zone,
                                                  .lineMode = lineMode,
                                                  .geometry = m_attributes.geometry,
                                                  .attributesAsGiven = true}))
        return false;

    // Has to be read before the next line sets the link, after which no point would count as new.
    const bool isNew = !m_point.isLinked();
    m_point.link = m_point.name;
    FiguresBase* figures = FiguresBase::find();
    if (figures && isNew && lineMode != FigureLineMode::None) {
        figures->extendActiveFigure(m_point, lineMode, m_point.desc);
        // Arc mode serves for one point; the following one is joined under Straight, so it does
        // not start another arc.
        if (lineMode == FigureLineMode::ArcThroughPoint)
            app.SetLineMode(FigureLineMode::Straight);
    }
    // A moved or replaced point may already lie in figures, so they are all redrawn; a new name
    // needs only the extension above.
    if (figures && (!isNew || m_overwrite))
        figures->RedrawAll();
    // Editing a stored point leaves the next id alone. A point that overwrote another had no link,
    // so it counts as new here and moves the id on.
    if (isNew)
        TraverseCtrlBase::instance().SetNextPointId(m_point.name);
    return true;
}
