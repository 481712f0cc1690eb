/*
 * Lets the user choose which observations of a set enter its mean, and shows the effect at once.
 * Each tick, row tap or form change leads to Recalculate, which passes the weighting to the set,
 * computes mean and spread, and refills the readouts, the grid rows and the title. Grid row i
 * stands for observation i, so the set must not grow or shrink while the dialog is open. Changes
 * go straight into the caller's set, so a caller that wants to undo them on Cancel needs its own
 * copy. Both accepting buttons first check that a mean can be formed.
 */
#include "measure/averaging/CCoordAveragerDlg.h"

#include "measure/averaging/texts.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/files/texts.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Passed to CompareCoords when the title is built, so that a tiny difference between mean and
// stored point does not count as a move.
constexpr double kMovedTolerance = 0.001;

/// The project shows easting before northing.
bool eastFirst()
{
    return GetUtility().axes()[0] == Axis::East;
}

/// The grid's columns of the receiver's north and east deviations, in the project's coordinate order.
constexpr int kFirstSigmaColumn = 8;
// Must agree with the column headings that the constructor sets. With easting first, East gets
// column 8 and North 9; with northing first, North gets 8 and East 9.
int sigmaColumn(Axis axis)
{
    const bool first = (axis == Axis::East) == eastFirst();
    return first ? kFirstSigmaColumn : kFirstSigmaColumn + 1;
}

QString methodName(ObservationMethod method)
{
    switch (method) {
    case ObservationMethod::Gnss: return QStringLiteral("GNSS");
    case ObservationMethod::TotalStation: return QStringLiteral("TS");
    default: return QStringLiteral("User");
    }
}

} // namespace

// Keeps a reference to the set, which must outlive the dialog. The starting weighting comes from
// GetWeightingMode, so it is false for a set with an observation that is not a GNSS one.
CCoordAveragerDlg::CCoordAveragerDlg(CCoordAverager& set)
    : CZVDialog(Text::AverageTitle, "Point_Averaging.htm"), m_set(set), m_weighted(set.GetWeightingMode())
{
    const bool withPoint = m_set.hasPoint();
    if (withPoint) {
        SetTitle(CLoadStr(Text::AverageTitle) + u' ' + m_set.pointName());
        SetButtonLayout(ButtonLayout::OkExtraCancel);
        SetOkButton(Text::AverageAccept);
        SetExtraButton(Text::AverageStoreMean);
    } else {
        SetOkButton(Text::AverageStoreAdHoc);
    }

    // A set with a point gets twelve columns, an ad-hoc set five. Distance and height difference
    // have the same place in both, so the alignment and the filling of columns 2 and 3 serve
    // either layout.
    m_grid = addContent<CGridCtrl>();
    if (withPoint) {
        const bool east = eastFirst();
        m_grid->setColumns({Text::AverageUsed, Text::AverageNumber, Text::AverageDistance,
                            Text::AverageHeightDifference, Text::AverageTime, Text::AverageMethod, Text::Pdop,
                            Text::AverageSatellites, east ? Text::AverageSigmaEast : Text::AverageSigmaNorth,
                            east ? Text::AverageSigmaNorth : Text::AverageSigmaEast, Text::AverageSigmaHeight,
                            Text::AverageSolution});
    } else
        m_grid->setColumns({Text::AverageUsed, Text::BrowseName, Text::AverageDistance,
                            Text::AverageHeightDifference, Text::AverageDescription});
    m_grid->alignRight({2, 3});
    // The rows start empty; Recalculate fills them by index.
    for (int i = 0; i < m_set.GetObservationCount(); ++i)
        m_grid->InsertRow({});
    connect(m_grid, &CGridCtrl::checkToggled, this, [this](int row, int, bool checked) {
        m_set.SetObservationUsed(row, checked);
        Recalculate();
    });
    // A tap elsewhere on an observation's row includes or excludes it too; the tick box turns itself.
    connect(m_grid, &CGridCtrl::cellTapped, this, [this](int row, int column) {
        // Column 0 reports through checkToggled. Handling its tap here too would turn the
        // observation twice and leave it unchanged.
        if (column == 0 || !m_set.GetObservation(row))
            return;
        m_set.SetObservationUsed(row, !m_set.IsObservationUsed(row));
        m_grid->setSelectedRow(row);
        Recalculate();
    });

    form().setTwoColumns();
    // Each mean beside its spread, in the project's coordinate order; kept by axis.
    constexpr std::array kMeans{Text::AverageMeanNorth, Text::AverageMeanEast, Text::AverageMeanElevation};
    constexpr std::array kSigmas{Text::AverageDeviationNorth, Text::AverageDeviationEast,
                                 Text::AverageDeviationHeight};
    // The loop sets the order on screen, while the array index is the axis itself. Recalculate
    // fills the readouts in the order north, east, elevation, so the values of Axis, kMeans and
    // kSigmas must all keep that order.
    for (const Axis axis : GetUtility().axes()) {
        const auto i = static_cast<std::size_t>(axis);
        m_means[i] = form().addReadout(kMeans[i]);
        m_sigmas[i] = form().addReadout(kSigmas[i]);
    }
    m_weightedBox = form().addCheck(Text::AverageWeighted, m_weighted);
    // Weighting is offered only for the set of a stored point; an ad-hoc set uses the plain mean.
    form().setRowVisible(m_weightedBox, withPoint);
    form().onChange([this] { Recalculate(); });
}

void CCoordAveragerDlg::OnInitDialog()
{
    // Availability depends on all the observations, not only the included ones, so ticking rows
    // never changes it and setting it once is enough.
    m_weightedBox->setEnabled(m_set.hasPoint() && m_set.allGnss());
    if (!m_set.allGnss())
        m_weighted = false;
    form().refresh();
}

// Computed afresh from the set's present state, so it also holds after the dialog has closed. The
// result has no name; the caller has to supply one.
Pnt CCoordAveragerDlg::mean() const
{
    Pnt result;
    if (m_weighted)
        ComputeAveragedCoordinates(m_set, result);
    else
        ComputeMeanCoordinates(m_set, result);
    return result;
}

void CCoordAveragerDlg::Recalculate()
{
    const CSurveyUtility& units = GetUtility();
    // Stored before the dialog is accepted, so that the set and the display agree at every moment.
    m_set.SetWeightingMode(m_weighted);
    Pnt average;
    const int count =
        m_weighted ? ComputeAveragedCoordinates(m_set, average) : ComputeMeanCoordinates(m_set, average);
    // These stay undefined when nothing can be averaged; the readouts are then blanked by the test
    // on count, not by the values.
    double north = kUndefined, east = kUndefined, height = kUndefined;
    if (count > 0)
        ComputeStdDeviations(m_set, average, north, east, height);
    const std::array<double, 3> means{average.north, average.east, average.elev};
    const std::array<double, 3> sigmas{north, east, height};
    for (int i = 0; i < 3; ++i) {
        m_means[i]->setText(count > 0 ? units.FormatLength(means[i]) : QString());
        m_sigmas[i]->setText(count > 0 ? units.FormatLength(sigmas[i]) : QString());
    }
    // A change to one observation moves the mean, and with it the distance and height difference
    // in every row, so all of them are filled again.
    for (int i = 0; i < m_set.GetObservationCount(); ++i)
        FillObservationRow(i, average);
    m_grid->Refresh();

    // Built from the bare text each time; adding to the current title would pile up stars and
    // names.
    QString title = CLoadStr(Text::AverageTitle);
    if (m_set.hasPoint()) {
        title += u' ' + m_set.pointName();
        const PointStoreBase* points = PointStoreBase::find();
        // A point that is no longer stored, or a missing store, gives no star. When the mean has
        // no elevation, the stored one is compared with itself, so only a move in plan counts.
        const std::optional<Pnt> stored = points ? points->GetPointCoords(m_set.pointName()) : std::nullopt;
        // A star says that storing the average would move the point.
        if (count > 0 && average.IsDefined() && stored &&
            !stored->CompareCoords(
                {average.north, average.east, defined(average.elev) ? average.elev : stored->elev},
                kMovedTolerance))
            title.prepend(u"* ");
    }
    SetTitle(title);
}

// The index must be in range, since the observation is used without a null check. For an excluded
// observation ComputeObservationDelta leaves both values undefined, so its return value is not
// needed here.
void CCoordAveragerDlg::FillObservationRow(int index, const Pnt& mean)
{
    const CSurveyUtility& units = GetUtility();
    const AveragedObservation& o = *m_set.GetObservation(index);
    double distance = kUndefined, heightDifference = kUndefined;
    ComputeObservationDelta(m_set, mean, index, distance, heightDifference);
    m_grid->SetCheck(index, 0, o.used);
    const bool withPoint = m_set.hasPoint();
    // In the set of a stored point the numbers start at 0, which is the point as first stored.
    m_grid->SetItemText(index, 1, withPoint ? QString::number(index) : o.position.name);
    m_grid->SetItemText(index, 2, units.FormatLength(distance));
    m_grid->SetItemText(index, 3, units.FormatLength(heightDifference));
    m_grid->SetItemText(index, 4, withPoint ? o.timeStamp : o.position.desc);
    // An ad-hoc grid ends at column 4, so the receiver's columns below do not exist there.
    if (!withPoint)
        return;
    m_grid->SetItemText(index, 5, methodName(o.method));
    const bool gnss = o.method == ObservationMethod::Gnss;
    // The receiver's deviations are in metres and need converting, unlike the distances above,
    // which are formatted without a source unit.
    const LengthFormat fromMetres{.from = UnitLength::Metre};
    m_grid->SetItemText(index, 6, gnss ? QString::number(o.quality.pdop, 'f', 2) : QString());
    m_grid->SetItemText(index, 7, gnss ? QString::number(o.quality.satellites) : QString());
    m_grid->SetItemText(index, sigmaColumn(Axis::North),
                        gnss ? units.FormatLength(o.quality.sigmaNorth, fromMetres) : QString());
    m_grid->SetItemText(index, sigmaColumn(Axis::East),
                        gnss ? units.FormatLength(o.quality.sigmaEast, fromMetres) : QString());
    m_grid->SetItemText(index, 10, gnss ? units.FormatLength(o.quality.sigmaHeight, fromMetres) : QString());
    m_grid->SetItemText(index, 11, gnss ? o.quality.solution : QString());
}

// Runs the same computation as the display, so a weighted set can fail although observations are
// ticked, namely when each has a standard deviation of zero.
bool CCoordAveragerDlg::ValidateSelection() const
{
    Pnt result;
    const int count =
        m_weighted ? ComputeAveragedCoordinates(m_set, result) : ComputeMeanCoordinates(m_set, result);
    if (count > 0)
        return true;
    showMessage(Text::AverageNothingUsed);
    return false;
}

void CCoordAveragerDlg::OnOK()
{
    // Without the call to the base class the dialog stays open, and the user can include another
    // observation. Cancel is not overridden and needs no valid mean.
    if (ValidateSelection())
        CZVDialog::OnOK();
}

void CCoordAveragerDlg::OnExtra()
{
    if (ValidateSelection())
        CZVDialog::OnExtra();
}
