#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <memory>
#include <optional>

class CGridCtrl;
class PointGridSource;

/// The project's points with their latitude, longitude and ellipsoidal height, for choosing the point whose
/// position the GNSS receiver starts from. Opens on the proposed point, so that OK confirms it.
class CSeedPointDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CSeedPointDlg(const QString& proposed);
    ~CSeedPointDlg() override;

    /// The chosen point's name, or none when cancelled.
    [[nodiscard]] static std::optional<QString> choose(const QString& proposed);

    [[nodiscard]] const QString& chosenPoint() const { return m_chosen; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateButtons();

    QString m_proposed;
    CGridCtrl* m_grid;
    std::unique_ptr<PointGridSource> m_source;
    QString m_chosen;
};
