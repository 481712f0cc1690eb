/*
 * Solves the resection again on each change of a flag and shows the result, working on the
 * caller's CResection itself and not on a copy. OnCheck finds the observation by its grid row,
 * changes its flags and calls FillGrid, which runs the adjustment and rewrites the message, check
 * boxes and residuals. The two text functions also serve the resection strip and its journal note.
 */
#include "measure/resection/CResectionDlg.h"

#include "measure/resection/texts.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CStaticEx.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// These are the grid's column indexes, so their order has to match the titles passed to
// setColumns.
enum Column { Name, Reference, Horizontal, Vertical, Direction, Distance, Height };

TextId failureText(ResectionOutcome outcome)
{
    switch (outcome) {
    case ResectionOutcome::TooFewObservations: return Text::ResectionTooFew;
    case ResectionOutcome::Singular: return Text::ResectionSingular;
    case ResectionOutcome::NoConvergence: return Text::ResectionNoConvergence;
    case ResectionOutcome::NoStart: return Text::ResectionNoStart;
    case ResectionOutcome::DangerCircle: return Text::ResectionDangerCircle;
    case ResectionOutcome::NotComputed:
    case ResectionOutcome::Solved: break;
    }
    return Text::ResectionNotMeasured;
}

} // namespace

QString ResectionMessage(const CResection& resection)
{
    // The adjustment reports an empty list as TooFewObservations, so the count is tested first to
    // say that nothing has been measured yet.
    if (!resection.solved())
        return CLoadStr(resection.GetCount() == 0 ? Text::ResectionNotMeasured
                                                  : failureText(resection.outcome()));
    return CLoadStr(Text::ResectionSolved)
        .arg(FormatResectionError(resection.sigmaNorth()), FormatResectionError(resection.sigmaEast()));
}

QString FormatResectionError(double error)
{
    const CSurveyUtility& units = GetUtility();
    // One decimal more than the project's lengths: with a precision of 3 the error is written to
    // four places.
    return units.FormatLength(error, {.precision = units.project.lengthPrecision + 1});
}

CResectionDlg::CResectionDlg(CResection& resection, const CResection::Settings& settings)
    : CZVDialog(Text::ResectionListTitle, "measurement-mode-reference-point.htm"), m_resection(resection),
      m_settings(settings)
{
    useCloseButtonOnly();
    m_result = addContent<CStaticEx>();
    m_result->setWordWrap(true);
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::ResectionColumnPoint, Text::ResectionColumnReference,
                        Text::ResectionColumnHorizontal, Text::ResectionColumnVertical,
                        Text::ResectionColumnDirection, Text::ResectionColumnDistance,
                        Text::ResectionColumnHeight});
    m_grid->alignRight({Direction, Distance, Height});
    // The row numbers live in the caller's observations and outlast this dialog, so old ones are
    // wiped before new rows are given out.
    m_resection.ResetGridRows();
    for (ResectionObs& obs : m_resection.observations())
        obs.gridRow = m_grid->InsertRow({obs.name});
    connect(m_grid, &CGridCtrl::checkToggled, this,
            [this](int row, int column, bool checked) { OnCheck(row, column, checked); });
    FillGrid();
}

void CResectionDlg::OnCheck(int row, int column, bool checked)
{
    auto& observations = m_resection.observations();
    const auto found = std::ranges::find(observations, row, &ResectionObs::gridRow);
    if (found == observations.end())
        return;
    switch (column) {
    case Reference:
        // One observation at most gives the backsight.
        m_resection.ClearReferenceFlags();
        // Unticking the current reference leaves none, and the strip's ConfirmSetup then returns
        // without offering a setup.
        found->isReference = checked;
        break;
    case Horizontal: found->useHorizontal = checked; break;
    case Vertical: found->useVertical = checked; break;
    default: return;
    }
    FillGrid();
}

void CResectionDlg::FillGrid()
{
    // A failed adjustment leaves the residuals of the last good one in place, so the cells below
    // are blanked instead of showing them.
    const bool solved = m_resection.LeastSquaresResection(m_settings);
    const CSurveyUtility& units = GetUtility();
    m_result->setText(CLoadStr(solved ? Text::ResectionListSolved : Text::ResectionListFailed) +
                      ResectionMessage(m_resection));
    m_result->SetTextColor(solved ? Theme::kGood : Theme::kBad);
    for (const ResectionObs& obs : m_resection.observations()) {
        const int row = obs.gridRow;
        if (row < 0)
            continue;
        m_grid->SetCheck(row, Reference, obs.isReference);
        m_grid->SetCheck(row, Horizontal, obs.useHorizontal);
        m_grid->SetCheck(row, Vertical, obs.useVertical);
        // The direction without a residual belongs to the first observation used in plan, which
        // need not be the one ticked as reference.
        m_grid->SetItemText(row, Direction, solved ? units.FormatAngle(obs.residualDirection) : QString());
        m_grid->SetItemText(row, Distance, solved ? units.FormatLength(obs.residualDistance) : QString());
        m_grid->SetItemText(row, Height, solved ? units.FormatLength(obs.residualHeight) : QString());
    }
    m_grid->Refresh();
}
