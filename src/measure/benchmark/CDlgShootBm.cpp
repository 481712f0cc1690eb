/*
 * Works out the elevation of the occupied station from a shot to a benchmark and, once the user
 * confirms, writes it back to the stored point. A change to the benchmark name looks the point up,
 * and Refresh then brings the fields, the readouts and the Apply button into line with the
 * selected mode. Both the readouts and apply() take their value from stationElevation(), so what
 * is stored is what was shown. The shot, the benchmark and the instrument height belong to the
 * caller, so edits to them outlive the dialog.
 */
#include "measure/benchmark/CDlgShootBm.h"

#include "instrument/ts/T2.h"
#include "measure/benchmark/icons.h"
#include "measure/benchmark/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "raw/journal/CTDSRaw.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

CDlgShootBm::CDlgShootBm(Shot& shot, Pnt& benchmark, double& instrumentHeight)
    : CZVDialog(Text::BenchmarkTitle, "measure_benchmark.htm"), m_shot(shot), m_benchmark(benchmark),
      m_instrumentHeight(instrumentHeight)
{
    SetOkButton(Text::BenchmarkApply);
    // A benchmark that already has a name, such as one the caller filled in from a pick, opens the
    // dialog in the point mode; otherwise the typed mode stands.
    if (!m_benchmark.name.isEmpty())
        m_mode = FromPoint;
    m_pointName = m_benchmark.name;
    form().addRadios(m_mode, {{Text::BenchmarkTyped, Typed}, {Text::BenchmarkFromPoint, FromPoint}});
    m_pointField = form().addPointName(Text::BenchmarkPoint, m_pointName);
    m_pickButton = CBtn::iconOnly(Text::BenchmarkPick, Icon::BenchmarkPick);
    form().addTrailer(m_pointField, m_pickButton);
    connect(m_pickButton, &QPushButton::clicked, this, [this] {
        // The flag is set before the dialog ends, so that the caller can tell a request to pick on
        // the map from a plain cancel.
        m_pick = true;
        EndDialog(DialogResult::Other);
    });
    m_elevationField = form().addLength(Text::BenchmarkElevation, m_typedElevation);
    m_elevationField->setOptional();
    form().addLength(Text::BenchmarkTargetHeight, m_shot.targetHeight);
    form().addLength(Text::BenchmarkInstrumentHeight, m_instrumentHeight);
    m_station = form().addReadout(Text::BenchmarkStation);
    m_current = form().addReadout(Text::BenchmarkCurrent);
    m_difference = form().addReadout(Text::BenchmarkDifference);
    // Refresh overwrites the name field with the name held in m_benchmark, so a newly entered id
    // has to be looked up before Refresh runs, or it would be lost.
    connect(&form(), &Form::changed, this, [this](QWidget* field) {
        if (field == m_pointField)
            lookUpBenchmark();
    });
    form().onChange([this] { Refresh(); });
}

void CDlgShootBm::lookUpBenchmark()
{
    // An id that names no point leaves no benchmark, without a word: the emptied field says it.
    const PointStoreBase* store = PointStoreBase::find();
    const QString name = m_pointName.trimmed();
    m_benchmark = store && !name.isEmpty() ? store->GetPointCoords(name).value_or(Pnt{}) : Pnt{};
}

double CDlgShootBm::stationElevation() const
{
    // Goes up from the benchmark to the target, down by the vertical distance to the instrument,
    // then down to the station mark. With a benchmark at 100.000, a target height of 1.500, a
    // vertical distance of 2.000 and an instrument height of 1.600, the station is at 97.900.
    const double benchmark = m_mode == Typed ? m_typedElevation : m_benchmark.elev;
    return defined(benchmark, vdist(m_shot))
               ? benchmark + m_shot.targetHeight - vdist(m_shot) - m_instrumentHeight
               : kUndefined;
}

void CDlgShootBm::Refresh()
{
    const bool fromPoint = m_mode == FromPoint;
    m_pointField->setEnabled(fromPoint);
    m_pickButton->setEnabled(fromPoint);
    m_elevationField->setEnabled(!fromPoint);
    // A typed elevation names no point, but the benchmark point stays for going back to it.
    m_pointName = fromPoint ? m_benchmark.name : QString();
    // Keeps the two modes in step: switching to the typed mode starts from the point's elevation,
    // and apply() can journal m_typedElevation whichever mode was used.
    if (fromPoint)
        m_typedElevation = m_benchmark.elev;

    const CSurveyUtility& units = GetUtility();
    const double station = stationElevation();
    // The station is read afresh from the setup on each refresh; without an occupied point there
    // is no current elevation to compare with and Apply stays disabled.
    const std::optional<Pnt> occupied = TraverseCtrl::instance().GetSetup().GetOccupiedPnt();
    const double current = occupied ? occupied->elev : kUndefined;
    m_station->setText(units.FormatLength(station));
    m_current->setText(units.FormatLength(current));
    m_difference->setText(defined(station, current) ? units.FormatLength(station - current) : QString());
    // A benchmark without an elevation gives the station none.
    okButton().setEnabled(defined(station) && occupied.has_value());
    form().refresh();
}

void CDlgShootBm::OnOK()
{
    CPrompt question(Text::BenchmarkTitle);
    // Answering No returns before the base class closes the dialog, so the entries stay there for
    // correction.
    if (!defined(stationElevation()) || !question.ShowYesNo(Text::BenchmarkConfirm))
        return;
    apply();
    CZVDialog::OnOK();
}

void CDlgShootBm::apply()
{
    TraverseCtrl& traverse = TraverseCtrl::instance();
    std::optional<Pnt> occupied = traverse.GetSetup().GetOccupiedPnt();
    if (!occupied)
        return;
    // Changes the elevation in a copy of the occupied point; the name and the other coordinates go
    // back to the store as they were.
    occupied->elev = stationElevation();
    // The store comes first: if it refuses the point, the setup, the instrument and the journal
    // keep their earlier state.
    if (!PointStoreBase::instance().StorePoint(*occupied, {.allowUpdate = true}))
        return;
    // The corrected instrument height is the one in use from now on.
    traverse.GetSetup().instrumentHeight = m_instrumentHeight;
    // The setup keeps the height in the project unit, while the driver is given metres. The source
    // argument marks the value as an instrument height, although the call is named for the target.
    if (T2* driver = T2::find())
        driver->SetTargetHeight(GetUtility().toMetres(m_instrumentHeight), TargetSource::InstrumentHeight);
    if (CTDSRaw* journal = CTDSRaw::find()) {
        journal->WriteLineOfSight(m_instrumentHeight, m_shot.targetHeight);
        journal->WriteRemoteElevation(*occupied, m_shot, m_typedElevation);
        journal->WriteStorePoint(*occupied);
    }
}
