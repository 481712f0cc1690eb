#pragma once

#include "measure/averaging/CCoordAverager.h"
#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;
class CheckBox;
class CStaticEx;

/// Shows one averaging set: a row for each observation, the mean and the spread. The user includes and
/// excludes observations and, for GNSS ones, chooses the weighted mean. It changes only the set it is given;
/// the caller acts on how it ended: Ok (keep the choice) or Extra (store the average too).
class CCoordAveragerDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CCoordAveragerDlg(CCoordAverager& set);

    [[nodiscard]] bool weighted() const { return m_weighted; }
    /// The mean that the dialog shows; undefined when nothing can be averaged.
    [[nodiscard]] Pnt mean() const;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnExtra() override;

private:
    void Recalculate();
    void FillObservationRow(int index, const Pnt& mean);
    [[nodiscard]] bool ValidateSelection() const;

    CCoordAverager& m_set;
    bool m_weighted = false;
    CGridCtrl* m_grid;
    CheckBox* m_weightedBox;
    std::array<CStaticEx*, 3> m_means{};
    std::array<CStaticEx*, 3> m_sigmas{};
};
