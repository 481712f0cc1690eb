#include "measure/readout/CObservationToolbar.h"

#include "gnss/profiles/G2LevelCtrl.h"

#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "instrument/ts/CLevelBubbleLogic.h"
#include "instrument/ts/T2.h"
#include "instrument/ts/texts.h"
#include "measure/readout/icons.h"
#include "measure/readout/texts.h"
#include "model/project/ProjectModel.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ProgramSettings.h"
#include "services/StkManagerBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/theme/CHiDpi.h"
#include "ui/units/CSurveyUtility.h"

#include <QGridLayout>

namespace {

const AlignmentTY* currentAlignment()
{
    const ProjectModel* project = ProjectModel::find();
    return project ? project->GetCurrentAlignment() : nullptr;
}

/// Once staking against a reference line, the station page places the point against that line.
std::optional<std::array<QString, 3>> refLineValues(const Pnt& point)
{
    const StkManagerBase* stakeout = StkManagerBase::find();
    return stakeout ? stakeout->refLineStakeValues(point) : std::nullopt;
}

/// What the read-out shows of an epoch; the grid position is converted from metres to the project unit, and
/// the time is given in the receiver's own clock, which its label names.
GnssReadout readoutOf(const G2DataPosition& position)
{
    const CSurveyUtility& units = GetUtility();
    GnssReadout epoch{.hasPosition = position.hasPosition(),
                      .latitude = position.geodetic.latitude,
                      .longitude = position.geodetic.longitude,
                      .height = position.geodetic.height,
                      .sigmaNorth = position.geodetic.stdDevNorth,
                      .sigmaEast = position.geodetic.stdDevEast,
                      .sigmaVertical = position.geodetic.stdDevVertical,
                      .dilution = position.pdop,
                      .speed = position.speed.value_or(0),
                      .heading = position.course.value_or(0),
                      .time = position.GetTimeInBase().time(),
                      .timeBase =
                          position.timeBase == TimeBase::Utc ? QStringLiteral("UTC") : QStringLiteral("GPS")};
    if (position.grid) {
        Coord3 grid{units.fromMetres(position.grid->north), units.fromMetres(position.grid->east),
                    units.fromMetres(position.grid->elevation)};
        // The project's coordinates, as the map and the stored points have them: on a localised site the
        // site's, and so are the station and offset worked from them.
        if (const CTransform* transform = CTransform::find())
            grid = transform->TransformGrid(grid);
        epoch.grid = Pnt{.north = grid.north, .east = grid.east, .elev = grid.elev};
    }
    return epoch;
}

} // namespace

CObservationToolbar::CObservationToolbar()
{
    QHBoxLayout& row = addRow();
    auto* grid = new QGridLayout;
    grid->setContentsMargins({});
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new CStaticEx;
        m_values[i] = new CStaticEx;
        m_labels[i]->SetBold(true);
        m_values[i]->SetBold(true);
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_values[i], i, 1);
    }
    m_texts = new QWidget;
    m_texts->setLayout(grid);
    row.addWidget(m_texts, 1);
    // The bubble takes the room of the texts, which hide on its page.
    m_level = new G2LevelCtrl;
    m_level->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_level->hide();
    row.addWidget(m_level, 1);

    auto* buttons = new QGridLayout;
    m_larger = CBtn::iconOnly(Text::ReadoutLarger, Icon::ReadoutLarger);
    m_smaller = CBtn::iconOnly(Text::ReadoutSmaller, Icon::ReadoutSmaller);
    m_next = CBtn::iconOnly(Text::ReadoutNextPage, Icon::ReadoutNextPage);
    m_larger->onTap([this] { ChangeFontSize(+1); });
    m_smaller->onTap([this] { ChangeFontSize(-1); });
    m_next->onTap([this] { OnNextPage(); });
    buttons->addWidget(m_larger, 0, 0);
    buttons->addWidget(m_smaller, 0, 1);
    buttons->addWidget(m_next, 1, 0, 1, 2);
    row.addLayout(buttons);

    if (const ProgramSettings* settings = ProgramSettings::find())
        m_fontSize = settings->observationFontSize;
    ChangeFontSize(0);
    if (T2* driver = T2::find()) {
        connect(driver, &T2::shotPublished, this, &CObservationToolbar::onShot);
        connect(driver, &T2::connecting, this, [this] { BuildPages(ReadoutKind::TotalStation); });
    }
    if (G2* gnss = G2::find()) {
        connect(gnss, &G2::epochArrived, this, [this, gnss](const G2Data& data, bool newPosition) {
            if (newPosition)
                UpdateFromGnss(readoutOf(data.position));
            if (G2Base* driver = gnss->driver())
                UpdateTilt(data, driver->HasTiltSensor(), driver->HasElectronicBubble(),
                           gnss->config().current);
        });
        connect(gnss, &G2::receiverStateChanged, this, [this, gnss] {
            if (gnss->isConnected())
                BuildPages(ReadoutKind::Gnss);
        });
    }
}

void CObservationToolbar::BuildPages(ReadoutKind kind)
{
    m_pages.build(kind);
    ShowPage();
}

void CObservationToolbar::onShot(const LiveShot& shot)
{
    UpdateFromTotalStation(shot.current, shot.display, shot.tiltText, shot.note);
}

void CObservationToolbar::UpdateFromTotalStation(const Shot& current, const Shot& last,
                                                 const QString& reported, const QString& marker)
{
    if (!m_stakeRowsShown)
        m_pages.build(ReadoutKind::TotalStation);
    m_pages.followCoordinateOrder();
    const QString error = reported.isEmpty() ? notLevelText() : reported;
    std::optional<Pnt> reduced;
    if (T2* driver = T2::find();
        driver && error.isEmpty() && defined(last.slope) && driver->IsStationSetUp()) {
        Shot shot = last;
        shot.targetHeight = GetUtility().fromMetres(driver->GetTargetHeight());
        reduced = driver->ReduceShot(shot);
    }
    followAlignment();
    TotalStationValues values = formatTotalStation(current, last, error, marker, reduced, currentAlignment());
    if (const auto against = reduced ? refLineValues(*reduced) : std::nullopt) {
        values.stationOffset = *against;
        for (QString& text : values.stationOffset)
            text.prepend(marker);
    }
    using namespace ReadoutPage;
    m_pages.SetPageValues(PageGroup::Reading, Angles, values.angles, values.colours);
    m_pages.SetPageValues(PageGroup::Reading, Distances, values.distances, values.colours);
    m_pages.SetPageValues(PageGroup::Reading, Coordinates, values.coordinates, values.colours);
    m_pages.SetPageValues(PageGroup::Optional, AlignmentPlace, values.stationOffset, values.colours);
    ShowPage();
}

QString CObservationToolbar::notLevelText()
{
    // The instrument's last tilt, judged by the profile's tolerance; a basic measurement is the
    // instrument's own, and a tilt that cannot be judged says nothing here.
    T2* driver = T2::find();
    if (!driver || driver->state().basicMeasure || !driver->CheckLink())
        return {};
    // Nothing to judge before the instrument has reported a tilt; asked only then whether it can, since
    // some instruments must first be asked for their settings.
    const TiltReading tilt = driver->GetTiltRecord();
    if ((!tilt.isValid() && !tilt.outOfRange) || !driver->IsAngleReadReady())
        return {};
    CLevelBubbleLogic level;
    level.RefreshFromInstrument();
    if (!level.IsCompensatorOn())
        return {};
    const bool outOfLevel = level.IsTiltAvailable()
                                ? !level.CheckTolerance(driver->GetTsProfile().GetLevelTolerance())
                                : tilt.outOfRange;
    return outOfLevel ? CLoadStr(Text::TsNotLevel) : QString();
}

void CObservationToolbar::UpdateFromGnss(const GnssReadout& epoch)
{
    if (!m_stakeRowsShown)
        m_pages.build(ReadoutKind::Gnss);
    m_pages.followCoordinateOrder();
    followAlignment();
    GnssValues values = formatGnss(epoch, currentAlignment());
    if (const auto against = epoch.grid ? refLineValues(*epoch.grid) : std::nullopt)
        values.stationOffset = *against;
    const ObservationPages::Colours black{Qt::black, Qt::black, Qt::black};
    using namespace ReadoutPage;
    m_pages.SetPageValues(PageGroup::Reading, Angles, values.geodetic, black);
    m_pages.SetPageValues(PageGroup::Reading, Distances, values.grid, black);
    m_pages.SetPageValues(PageGroup::Reading, Coordinates, values.precision, black);
    m_pages.SetPageValues(PageGroup::Reading, Motion, values.motion, black);
    m_pages.SetPageValues(PageGroup::Optional, AlignmentPlace, values.stationOffset, black);
    ShowPage();
}

void CObservationToolbar::UpdateTilt(const G2Data& data, bool tiltSensor, bool electronicBubble,
                                     const structProfileG2& profile)
{
    if (!tiltSensor)
        return;
    // Configure shows the control; the page decides whether it is seen.
    const bool used = m_level->Configure(profile, tiltSensor, electronicBubble);
    m_pages.SetPageEnabled(PageGroup::Optional, ReadoutPage::Tilt, used);
    m_level->SetData(data);
    ShowPage();
}

void CObservationToolbar::ShowStakeRows(bool on, int rowCount)
{
    ProgramSettings& settings = ProgramSettings::instance();
    const bool shownBefore = std::exchange(m_stakeRowsShown, on);
    const ReadoutKind kind = m_pages.kind();
    const bool gnss = kind == ReadoutKind::Gnss || kind == ReadoutKind::GnssStaking;
    if (on) {
        // Changing the rows of a staking keeps the state that its end restores.
        if (!shownBefore)
            m_savedObservationState = settings.observationState;
        if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
            frame->ShowObservationToolbar(true);
        m_pages.build(gnss ? ReadoutKind::GnssStaking : ReadoutKind::TotalStationStaking);
        for (int row = 0; row < std::clamp(rowCount, 0, 4); ++row)
            m_pages.AddPage(PageGroup::StakeRow, ReadoutPage::FirstStakeRow + row, true);
        m_pages.setCurrent(PageGroup::StakeRow, ReadoutPage::FirstStakeRow);
    } else {
        if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
            frame->ShowObservationToolbar(m_savedObservationState);
        m_pages.build(gnss ? ReadoutKind::Gnss : ReadoutKind::TotalStation);
        m_pages.setCurrent(PageGroup::Reading, ReadoutPage::Angles);
    }
    ShowPage();
}

void CObservationToolbar::SetStakeRow(int row, const ObservationPages::Texts& labels,
                                      const ObservationPages::Texts& values,
                                      const ObservationPages::Colours& colours)
{
    const ReadoutKind kind = m_pages.kind();
    if (kind != ReadoutKind::TotalStationStaking && kind != ReadoutKind::GnssStaking)
        return;
    const int id = ReadoutPage::FirstStakeRow + (row >= 0 && row <= 3 ? row : 0);
    m_pages.SetPageLabels(PageGroup::StakeRow, id, labels);
    m_pages.SetPageValues(PageGroup::StakeRow, id, values, colours);
    ShowPage();
}

void CObservationToolbar::SetAlignmentPageEnabled(bool on)
{
    m_pages.SetPageEnabled(PageGroup::Optional, ReadoutPage::AlignmentPlace, on);
    // While staking, the rows of the chosen deltas stay in front: a road that becomes current as it is
    // staked, or stops being so, does not put a page of readings in their place.
    if (m_stakeRowsShown) {
        const ObservationPage* shown = m_pages.current();
        if (!shown || !shown->enabled)
            m_pages.setCurrent(PageGroup::StakeRow, ReadoutPage::FirstStakeRow);
    } else if (on)
        m_pages.setCurrent(PageGroup::Optional, ReadoutPage::AlignmentPlace);
    else
        m_pages.setCurrent(PageGroup::Reading, ReadoutPage::Angles);
    ShowPage();
}

void CObservationToolbar::followAlignment()
{
    // The project gains or loses its current alignment while the strip is up.
    if (const bool has = currentAlignment() != nullptr; has != m_alignmentShown) {
        m_alignmentShown = has;
        SetAlignmentPageEnabled(has);
    }
}

void CObservationToolbar::OnNextPage()
{
    m_pages.next();
    ShowPage();
}

void CObservationToolbar::ChangeFontSize(int delta)
{
    m_fontSize = std::clamp(m_fontSize + delta, kSmallestFont, kLargestFont);
    if (delta != 0) {
        if (ProgramSettings* settings = ProgramSettings::find())
            settings->observationFontSize = m_fontSize;
        if (CTYBaseApp* app = CTYBaseApp::find())
            (void)app->SaveIniSettings();
    }
    const int pixels = CHiDpi::ScaleY(m_fontSize);
    for (int i = 0; i < 3; ++i) {
        m_labels[i]->SetFontSize(pixels);
        m_values[i]->SetFontSize(pixels);
    }
    m_larger->setEnabled(m_fontSize < kLargestFont);
    m_smaller->setEnabled(m_fontSize > kSmallestFont);
    fitValues();
}

void CObservationToolbar::resizeEvent(QResizeEvent* event)
{
    CZVToolbar::resizeEvent(event);
    fitValues();
}

void CObservationToolbar::fitValues()
{
    const int chosen = CHiDpi::ScaleY(m_fontSize);
    // A value goes below the smallest size that can be chosen, to two thirds of it, before it is cut: in
    // portrait "Off the alignment" beside "Station" needs that.
    const int least = CHiDpi::ScaleY(kSmallestFont) * 2 / 3;
    for (CStaticEx* value : m_values) {
        int pixels = chosen;
        value->SetFontSize(pixels);
        const int room = value->contentsRect().width();
        while (room > 0 && pixels > least && value->fontMetrics().horizontalAdvance(value->text()) > room) {
            value->SetFontSize(--pixels);
        }
    }
}

void CObservationToolbar::ShowPage()
{
    const ObservationPage* page = m_pages.current();
    const bool tilt =
        page && page->enabled && page->group == PageGroup::Optional && page->id == ReadoutPage::Tilt;
    // Only a change of page turns the texts and the bubble over, so that the layout stays as it is.
    if (m_level->isHidden() == tilt) {
        m_level->setVisible(tilt);
        m_texts->setVisible(!tilt);
    }
    for (int i = 0; i < 3; ++i) {
        m_labels[i]->setText(page ? page->labels[i] : QString());
        m_values[i]->setText(page ? page->values[i] : QString());
        if (page && page->enabled)
            m_values[i]->SetTextColor(page->colours[i]);
    }
    fitValues();
}
