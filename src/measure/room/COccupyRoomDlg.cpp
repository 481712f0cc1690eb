#include "measure/room/COccupyRoomDlg.h"

#include "features/automap/CDlgAutomapList.h"
#include "instrument/ts/T2.h"
#include "measure/modes/ToolShots.h"
#include "measure/room/texts.h"
#include "measure/setup/SetupJournal.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "raw/journal/CTDSRaw.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

namespace {

enum Which { Station, Origin, Baseline };

/// The descriptions last given to the three points, offered again for the next room.
std::array<QString, 3>& defaultDescriptions()
{
    static std::array<QString, 3> descriptions;
    return descriptions;
}

constexpr TextId kDirections[] = {Text::RoomNorth, Text::RoomEast, Text::RoomSouth, Text::RoomWest};

double scaleFactor()
{
    const double scale = GetUtility().project.scaleFactor;
    return scale > 0 ? scale : 1;
}

} // namespace

COccupyRoomDlg::COccupyRoomDlg() : CZVDialog(Text::ModeOccupyRoom, "Occupy_Room.htm")
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::Proceed);
    SetExtraButton(Text::RoomMeasure);

    Form* input = m_pages[0] = addContent<Form>();
    input->addLength(Text::RoomInstrumentHeight, m_instrumentHeight);
    input->addGroup(Text::RoomOriginGroup);
    input->addCoordinates(m_origin.north, m_origin.east, m_origin.elev);
    input->addChoice(Text::RoomDirection, m_direction,
                     {{kDirections[0], BaselineDirection::North},
                      {kDirections[1], BaselineDirection::East},
                      {kDirections[2], BaselineDirection::South},
                      {kDirections[3], BaselineDirection::West}});

    Form* results = m_pages[1] = addContent<Form>();
    results->addGroup(Text::RoomStationGroup);
    for (int axis = 0; axis < static_cast<int>(m_stationTexts.size()); ++axis)
        m_stationTexts[axis] = results->addReadout(GetUtility().GetCoordLabel(axis));
    m_lengthText = results->addReadout(Text::RoomComputedLength);
    ValueField* taped = results->addLength(Text::RoomTapedLength, m_tapedLength);
    taped->setOptional();
    auto* compare = new CBtn(Text::RoomCompare);
    compare->onTap([this] { compareLengths(); });
    results->addTrailer(taped, compare);
    m_differenceText = results->addReadout(Text::RoomDifference);

    Form* points = m_pages[2] = addContent<Form>();
    const TextId names[] = {Text::RoomStationName, Text::RoomOriginName, Text::RoomBaselineName};
    for (int which = Station; which <= Baseline; ++which) {
        m_nameTexts[which] = points->addReadout(names[which]);
        CEditEx* description = points->addText(Text::RoomDescription, m_descriptions[which]);
        auto* code = new CBtn(Text::RoomCode);
        code->onTap([this, which, points] {
            if (const std::optional<QString> chosen = CDlgAutomapList::chooseCode(m_descriptions[which])) {
                m_descriptions[which] = *chosen;
                points->refresh();
            }
        });
        points->addTrailer(description, code);
    }
    points->addCheck(Text::RoomStoreBaseline, m_storeBaselinePoints);
    points->onChange([this] { ProgramSettings::instance().storeBaselinePnt = m_storeBaselinePoints; });
}

bool COccupyRoomDlg::ProcessShot(const Shot* shot, bool reset)
{
    if (reset) {
        m_shots = {};
        m_shotCount = 0;
        m_direction = BaselineDirection::North;
        m_instrumentHeight = 0;
        m_origin = {.north = 0, .east = 0, .elev = 0};
        m_station = m_measuredOrigin = m_baselinePoint = {};
        m_baselineLength = m_tapedLength = m_difference = kUndefined;
        m_lengthChecked = false;
        m_setUp = false;
        m_page = Page::Input;
        return true;
    }
    if (!shot)
        return true;
    m_shots[std::min(m_shotCount, 1)] = *shot;
    m_shotCount = std::min(m_shotCount + 1, 2);
    if (m_shotCount == 1) {
        setMapPrompt(CLoadStr(Text::RoomSightBaseline));
        return false;
    }
    setMapPrompt({});
    if (setUp())
        m_page = Page::Results;
    else
        showMessage(Text::RoomNotStored); // the shots are gone with the points; the user measures again
    return true;
}

bool COccupyRoomDlg::setUp()
{
    TraverseCtrl& traverse = TraverseCtrl::instance();
    CSvPnts* points = CSvPnts::find();
    T2* driver = T2::find();
    if (!points)
        return false;
    m_previousSetup = traverse.GetSetup();
    m_previousHeightMetres = driver ? driver->GetTargetHeight(TargetSource::InstrumentHeight) : 0;

    const auto store = [&](Pnt& point, SurveyRole role) {
        traverse.SetNextPointId(traverse.GetNextPointId());
        point.name = traverse.GetNextPointId();
        if (!points->StorePoint(point, {.role = role}))
            return false;
        traverse.SetNextPointId(point.name);
        return true;
    };
    m_station = roomStation(m_origin, m_shots[0], m_shots[1], m_direction, m_instrumentHeight, scaleFactor());
    Pnt origin = m_origin;
    if (!store(m_station, SurveyRole::Calculated) || !store(origin, SurveyRole::Entered)) {
        undoSetup();
        return false;
    }
    m_origin.name = origin.name;
    m_setUp = true;

    if (driver)
        driver->SetTargetHeight(GetUtility().toMetres(m_instrumentHeight), TargetSource::InstrumentHeight);
    COrientate& setup = traverse.GetSetup();
    setup.Reset();
    setup.SetOccupiedPoint(m_station.name);
    setup.SetBacksightPoint(m_origin.name);
    setup.backsightAzimuth = azm(m_station, m_origin);
    setup.backsightShot = m_shots[0];
    setup.instrumentHeight = m_instrumentHeight;
    setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;

    const auto reduce = [&](const Shot& shot) {
        return driver ? driver->ReduceShot(shot) : setup.reduce(shot);
    };
    m_measuredOrigin = reduce(m_shots[0]).value_or(Pnt{});
    m_baselinePoint = reduce(m_shots[1]).value_or(Pnt{});
    m_baselineLength = baselineLength(m_measuredOrigin, m_baselinePoint, scaleFactor());
    if (!store(m_baselinePoint, SurveyRole::Measured)) {
        undoSetup();
        return false;
    }
    traverse.DrawSetup();
    return true;
}

void COccupyRoomDlg::undoSetup()
{
    if (CSvPnts* points = CSvPnts::find())
        for (const Pnt* point : {&m_station, &m_origin, &m_baselinePoint})
            if (!point->name.isEmpty() && points->GetPoint(point->name))
                (void)points->DeletePoint(point->name);
    m_station.name.clear();
    m_origin.name.clear();
    m_baselinePoint.name.clear();
    if (std::exchange(m_setUp, false)) {
        TraverseCtrl::instance().GetSetup() = m_previousSetup;
        if (T2* driver = T2::find())
            driver->SetTargetHeight(m_previousHeightMetres, TargetSource::InstrumentHeight);
        TraverseCtrl::instance().DrawSetup();
    }
    m_shotCount = 0;
}

void COccupyRoomDlg::OnInitDialog()
{
    m_descriptions = defaultDescriptions();
    m_storeBaselinePoints = ProgramSettings::instance().storeBaselinePnt;
    setMapPrompt({});
    showPage(m_page);
}

void COccupyRoomDlg::showPage(Page page)
{
    m_page = page;
    for (int index = 0; index < static_cast<int>(m_pages.size()); ++index) {
        m_pages[index]->setVisible(index == static_cast<int>(page));
        m_pages[index]->refresh();
    }
    refreshResults();
    okButton().setEnabled(m_shotCount == 2 && defined(m_shots[0].slope) && defined(m_shots[1].slope));
    extraButton().setEnabled(page == Page::Input);
}

void COccupyRoomDlg::refreshResults()
{
    const CSurveyUtility& units = GetUtility();
    for (int axis = 0; axis < static_cast<int>(m_stationTexts.size()); ++axis)
        m_stationTexts[axis]->setText(m_station.IsDefined() ? units.GetCoordValue(axis, m_station)
                                                            : QString());
    m_lengthText->setText(defined(m_baselineLength) ? units.FormatLength(m_baselineLength) : QString());
    m_differenceText->setText(m_lengthChecked ? units.FormatLength(m_difference) : QString());
    const Pnt* named[] = {&m_station, &m_origin, &m_baselinePoint};
    for (int which = Station; which <= Baseline; ++which)
        m_nameTexts[which]->setText(named[which]->name);
}

void COccupyRoomDlg::compareLengths()
{
    m_pages[1]->refresh();
    if (!defined(m_tapedLength) || !defined(m_baselineLength))
        return;
    m_difference = m_baselineLength - m_tapedLength;
    m_lengthChecked = true;
    refreshResults();
}

void COccupyRoomDlg::OnExtra()
{
    setMapPrompt(CLoadStr(Text::RoomSightOrigin));
    m_shotCount = 0;
    EndDialog(DialogResult::Extra);
}

void COccupyRoomDlg::OnOK()
{
    if (m_page != Page::Points) {
        TraverseCtrl::NoteSetupOffered();
        return showPage(Page::Points);
    }
    // The descriptions go on the stored points and become the defaults of the next room.
    if (CSvPnts* points = CSvPnts::find()) {
        Pnt* named[] = {&m_station, &m_origin, &m_baselinePoint};
        for (int which = Station; which <= Baseline; ++which) {
            named[which]->desc = m_descriptions[which];
            if (std::optional<Pnt> stored = points->GetPointCoords(named[which]->name)) {
                stored->desc = m_descriptions[which];
                (void)points->StorePoint(*stored, {.allowUpdate = true});
            }
        }
    }
    defaultDescriptions() = m_descriptions;
    writeJournal();
    TraverseCtrl& traverse = TraverseCtrl::instance();
    SetupJournal::writeCurrentSetup(traverse.GetSetup());
    traverse.DrawSetup();
    redrawMap();
    // Finished: the points and the setup stay.
    m_setUp = false;
    CZVDialog::OnOK();
}

void COccupyRoomDlg::writeJournal() const
{
    const auto note = [](const QString& text) { SetupJournal::writeNote(text); };
    note(CLoadStr(Text::RoomHeading));
    note(CLoadStr(Text::RoomDirectionNote) + CLoadStr(kDirections[static_cast<int>(m_direction)]));
    if (!m_storeBaselinePoints)
        return;
    const CSurveyUtility& units = GetUtility();
    if (m_lengthChecked) {
        note(u"Calculated Baseline Length (3D): "_s + units.FormatLength(m_baselineLength));
        note(u"Measured Distance Check: "_s + units.FormatLength(m_tapedLength));
        note(u"Measured Difference: "_s + units.FormatLength(m_difference));
    } else {
        note(u"Calculated Baseline Length (3D): N/A"_s);
        note(u"Measured Distance Check - Not Measured"_s);
        note(u"Measured Difference - N/A"_s);
    }
    note(u"N "_s + formatFixed(m_origin.north, 4) + u",E "_s + formatFixed(m_origin.east, 4) + u",EL"_s +
         formatFixed(m_origin.elev, 4) + u",--Origin Pnt"_s);
    const auto shotNote = [&](const Shot& shot, const char16_t* what) {
        note(shotNoteText(m_instrumentHeight, shot) + u",--"_s + QString::fromUtf16(what));
    };
    shotNote(m_shots[0], u"Pnt for Origin");
    shotNote(m_shots[1], u"Pnt on Baseline");
    if (JournalBase* journal = JournalBase::find()) {
        journal->WriteStorePoint(m_origin);
        journal->WriteStorePoint(m_baselinePoint);
    }
}

void COccupyRoomDlg::OnCancel()
{
    undoSetup();
    TraverseCtrl::NoteSetupOffered();
    CZVDialog::OnCancel();
}
