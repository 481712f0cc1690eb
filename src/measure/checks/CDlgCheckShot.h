#pragma once

#include "measure/checks/CheckComparisons.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>

/// Compares a measured position with a known point and journals the comparison however it is closed. OK
/// (Store) means the caller stores the measurement; it is offered only when the shot gave a position.
class CDlgCheckShot : public CZVDialog {
    Q_OBJECT

public:
    /// A total station passes its `shot`, which is reduced with the setup in force; GNSS passes its
    /// `measured` position, which is used when both are given.
    CDlgCheckShot(const Pnt& known, const Shot* shot, const Pnt* measured);

    [[nodiscard]] const std::optional<Pnt>& measured() const { return m_measured; }

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void WriteNotes();

    Pnt m_known;
    std::optional<Pnt> m_measured;
    QString m_shotText;
    std::array<QString, 3> m_differences;
    std::array<QString, 3> m_coordinates;
    QString m_distance;
};
