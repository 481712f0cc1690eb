#include "gnssui/offsets/CGPSDlgTiltOffset.h"

#include "gnss/G2.h"
#include "gnssui/measure/CGPSMeasureDlg.h"
#include "gnssui/offsets/TiltDiagram.h"
#include "gnssui/offsets/icons.h"
#include "gnssui/offsets/texts.h"
#include "platform/base/NumberText.h"
#include "services/JournalBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr std::array kOrdinals{Text::TiltOffsetFirst, Text::TiltOffsetSecond, Text::TiltOffsetThird};
constexpr int kTiltDecimals = 3;
/// A level line from the antenna: the tilt occupations journal no offset.
constexpr double kLevelZenith = 90.0;

} // namespace

CGPSDlgTiltOffset::CGPSDlgTiltOffset(G2& manager)
    : CZVDialog(Text::TiltOffsetTitle, "TiltOffsetMeasurement.htm"), m_manager(manager)
{
    Form& f = form();
    f.addChoice(Text::TiltOffsetCount, count, {{Text::TiltOffsetTwo, 2}, {Text::TiltOffsetThree, 3}});
    for (int k = 0; k < kMostOccupations; ++k) {
        m_tilts[k] = f.addReadout(CLoadStr(Text::TiltOffsetOccupation).arg(k + 1));
        f.addTrailer(m_tilts[k], (new CBtn(CLoadStr(Text::TiltOffsetOccupy).arg(k + 1), Icon::GnssOccupy))
                                     ->onTap([this, k] { occupy(k); }));
    }
    ButtonRow* choice = f.addButtons();
    m_a = choice->add(QStringLiteral("A"), {}, [this] { choose(true); });
    m_b = choice->add(QStringLiteral("B"), {}, [this] { choose(false); });
    m_status = f.addReadout(Text::TiltOffsetStatus);
    m_diagram = addContent<TiltDiagram>();
    f.onChange([this] { updateView(); });
}

void CGPSDlgTiltOffset::OnInitDialog()
{
    SetOkButton(Text::TiltOffsetStore, Icon::StoreOffset);
    updateView();
}

void CGPSDlgTiltOffset::occupy(int index)
{
    current = index;
    observations[index] = {};
    updateView();
    CGPSMeasureDlg measure(m_manager, GnssCommand::TiltObservation);
    if (measure.ShowModal() != DialogResult::Ok)
        return;
    G2DataStatistics statistics = measure.statistics();
    const Pnt at = measure.measuredPoint();
    statistics.stored = {at.north, at.east, at.elev};
    SetObservation(statistics, m_manager.GetAntennaHeight(AntennaHeightKind::PhaseCentre),
                   measure.pointRecord({}));
}

void CGPSDlgTiltOffset::SetObservation(const G2DataStatistics& statistics, double poleMetres,
                                       const GnssPointRecord& record)
{
    if (current < 0 || current >= kMostOccupations)
        return;
    observations[current] = {.statistics = statistics, .record = record};
    poleLength = GetUtility().fromMetres(poleMetres);
    updateView();
}

bool CGPSDlgTiltOffset::allValid() const
{
    return std::all_of(observations.begin(), observations.begin() + count,
                       [](const Observation& o) { return o.valid(); });
}

std::vector<std::optional<TiltCircle>> CGPSDlgTiltOffset::circles() const
{
    std::vector<std::optional<TiltCircle>> result;
    for (const Observation& o : observations) {
        const G2DataPosGrid& at = o.statistics.stored;
        result.push_back(o.valid() ? std::optional(tiltCircle({.antenna = {at.north, at.east, at.elevation},
                                                               .tilt = o.statistics.tiltAngle},
                                                              poleLength))
                                   : std::nullopt);
    }
    return result;
}

std::optional<TiltTip> CGPSDlgTiltOffset::ComputeTip() const
{
    if (!allValid())
        return std::nullopt;
    std::vector<TiltCircle> used;
    for (const auto& circle : circles())
        if (circle && std::ssize(used) < count)
            used.push_back(*circle);
    return tiltTip(used);
}

void CGPSDlgTiltOffset::choose(bool a)
{
    chooseA = a;
    chooseB = !a;
    updateView();
}

void CGPSDlgTiltOffset::updateView()
{
    for (int k = 0; k < kMostOccupations; ++k) {
        form().setRowVisible(m_tilts[k], k < count);
        const Observation& o = observations[k];
        m_tilts[k]->setText(o.valid()
                                ? GetUtility().FormatAngle(o.statistics.tiltAngle) + CLoadStr(kOrdinals[k])
                                : QString());
    }
    const std::optional<TiltTip> tip = ComputeTip();
    const bool two = tip && tip->candidates == 2;
    m_a->setVisible(two);
    m_b->setVisible(two);
    m_a->SetIcon(chooseA ? Icon::Ok : IconId{});
    m_b->SetIcon(chooseB ? Icon::Ok : IconId{});
    if (two)
        m_status->setText(CLoadStr(Text::TiltOffsetChoose));
    else if (!tip && allValid())
        m_status->setText(CLoadStr(Text::TiltOffsetNoTip));
    else
        m_status->setText({});
    okButton().setEnabled(tip && (!two || chooseA || chooseB));
    std::vector<std::optional<TiltCircle>> shown = circles();
    shown.resize(count);
    m_diagram->show(shown, tip);
}

void CGPSDlgTiltOffset::OnOK()
{
    const std::optional<TiltTip> tip = ComputeTip();
    if (!tip || (tip->candidates == 2 && !chooseA && !chooseB))
        return;
    Pnt point = Pnt::at(chooseB ? tip->second : tip->first, tip->elevation);
    if (const TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        point.name = traverse->GetNextPointId();
    PointStoreBase* points = PointStoreBase::find();
    if (!points || !points->EditStorePoint(point, StoreFlag::Measured | StoreFlag::KeepNameAndCode |
                                                      StoreFlag::NoExtras))
        return;
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        traverse->SetNextPointId(point.name);
    journal(point);
    reset();
    CZVDialog::OnOK();
}

void CGPSDlgTiltOffset::journal(const Pnt& tip) const
{
    JournalBase* journal = JournalBase::find();
    if (!journal)
        return;
    const JournalBatch batch;
    journal->WriteNote(QStringLiteral("Tilt Offset Measurement Set"));
    static constexpr std::array kNotes{"Tilt Offset Measurement 1: Tilt=", "Tilt Offset Measurement 2: Tilt=",
                                       "Tilt Offset Measurement 3: Tilt="};
    for (int k = 0; k < count; ++k) {
        const Observation& o = observations[k];
        journal->WriteNote(QString::fromLatin1(kNotes[k]) +
                           formatFixed(o.statistics.tiltAngle, kTiltDecimals));
        // As before any GNSS point, the profile's tolerances, which the configuration writes once a change.
        m_manager.config().WriteToleranceSummary(*journal);
        GnssPointRecord record = o.record;
        const G2DataPosGrid& at = o.statistics.stored;
        record.point = {
            .north = at.north, .east = at.east, .elev = at.elevation, .name = tip.name, .desc = tip.desc};
        record.offset = {.zenith = kLevelZenith};
        journal->WriteGnssPoint(record);
    }
    journal->WriteNote(QStringLiteral("Tilt Offset Measurement: Result"));
    journal->WriteStorePoint(tip);
}

void CGPSDlgTiltOffset::reset()
{
    observations = {};
    chooseA = chooseB = false;
}

void CGPSDlgTiltOffset::OnCancel()
{
    const bool any =
        std::any_of(observations.begin(), observations.end(), [](const Observation& o) { return o.valid(); });
    if (any && !askYesNo(Text::TiltOffsetDiscard))
        return;
    reset();
    CZVDialog::OnCancel();
}
