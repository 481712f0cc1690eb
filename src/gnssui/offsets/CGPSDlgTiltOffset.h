#pragma once

#include "gnss/offsets/TiltOffset.h"
#include "services/G2DataStatistics.h"
#include "services/JournalRecords.h"
#include "ui/dialogs/CZVDialog.h"

#include <array>
#include <optional>

class CBtn;
class CComboEx;
class CStaticEx;
class G2;
class TiltDiagram;

/// Finds the tip of a tilted pole whose tip stays on the target: two or three occupations with the pole
/// leaning in different directions each put the tip on a circle about the antenna; where the circles meet is
/// the tip, stored as a point with the journal blocks of every occupation.
class CGPSDlgTiltOffset : public CZVDialog {
    Q_OBJECT

public:
    static constexpr int kMostOccupations = 3;

    explicit CGPSDlgTiltOffset(G2& manager);

    /// The occupation just measured becomes observation `current`, with the pole's length to the phase
    /// centre in metres and its journal block.
    void SetObservation(const G2DataStatistics& statistics, double poleMetres,
                        const GnssPointRecord& record = {});
    /// Which observation the next SetObservation fills.
    void setCurrent(int index) { current = index; }
    /// The tip of the observations in use; nothing without one.
    [[nodiscard]] std::optional<TiltTip> ComputeTip() const;

protected:
    void OnInitDialog() override;
    /// Stores the tip.
    void OnOK() override;
    void OnCancel() override;

private:
    struct Observation {
        G2DataStatistics statistics;
        GnssPointRecord record;
        /// Accepted epochs with tilt readings.
        [[nodiscard]] bool valid() const { return statistics.observations > 0 && statistics.tiltActive; }
    };
    void occupy(int index);
    void choose(bool a);
    void updateView();
    [[nodiscard]] std::vector<std::optional<TiltCircle>> circles() const;
    [[nodiscard]] bool allValid() const;
    void journal(const Pnt& tip) const;
    void reset();

    G2& m_manager;
    int count = 2;
    int current = 0;
    std::array<Observation, kMostOccupations> observations;
    double poleLength = 0; ///< project unit
    bool chooseA = false;
    bool chooseB = false;

    CComboEx* m_count;
    std::array<CStaticEx*, kMostOccupations> m_tilts{};
    CBtn* m_a;
    CBtn* m_b;
    CStaticEx* m_status;
    TiltDiagram* m_diagram;
};
