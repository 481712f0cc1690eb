#pragma once

#include "raw/reports/StakeReport.h"
#include "ui/dialogs/CZVDialog.h"

/// Makes cut sheets: the stake-out results of the journal as a ".csv" file for the field crew, one kind at a
/// time, and shows them, or any other such file, in the viewer.
class CCutSheetRpt : public CZVDialog {
    Q_OBJECT

public:
    CCutSheetRpt();

    [[nodiscard]] StakeReport::Kind kind() const { return m_kind; }
    /// Writes the chosen kind to `path` and shows it; false, with a message, when it could not be written.
    bool CreateAt(const QString& path);

protected:
    void OnOK() override;
    void OnExtra() override;

private:
    StakeReport::Kind m_kind = StakeReport::Kind::Points;
};
