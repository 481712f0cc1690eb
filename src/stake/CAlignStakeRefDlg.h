#pragma once

#include "stake/RefLineStake.h"
#include "ui/dialogs/CZVDialog.h"

#include <memory>

class AlignmentTY;
class StkManager;

/// Reference-line staking: the point at a station of an alignment where its perpendicular crosses a line
/// beside it (a kerb, a wall), moved square to that line and up. Its buttons step the station and the
/// offset; OK stakes the point, and every stored point journals how it lies to the line. It keeps copies of
/// the alignment and the line, and lasts for the run.
class CAlignStakeRefDlg : public CZVDialog {
    Q_OBJECT

public:
    explicit CAlignStakeRefDlg(StkManager& manager);
    ~CAlignStakeRefDlg() override;

    /// Binds an alignment and a reference line; the same alignment again without a line steps on, when
    /// auto-advance is on.
    void SetRefLine(const AlignmentTY* alignment, const std::vector<Coord3>& line);
    [[nodiscard]] const RefLineStake& logic() const { return m_logic; }
    /// The project's alignment of that name has gone: the dialog stakes along it no more.
    void ForgetAlignment(const QString& name);
    /// The centre-line point and the reference-line point at the design station; nothing without a line.
    [[nodiscard]] std::optional<std::pair<Coord3, Coord3>> designPoints() const;
    /// The journal note of a staked point; empty without a line.
    [[nodiscard]] QString BuildRefLineStakeRecord(const Pnt& measured) const;

protected:
    void OnOK() override;

private:
    void step(bool forward);

    StkManager& m_manager;
    std::unique_ptr<AlignmentTY> m_alignment;
    std::vector<Coord3> m_line;
    RefLineStake m_logic;
    bool m_autoAdvance = true;
    bool m_stepBackward = false;
};
