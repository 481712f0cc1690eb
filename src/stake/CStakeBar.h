#pragma once

#include "platform/geometry/Pnt.h"
#include "platform/geometry/Shot.h"
#include "stake/StakeDeltas.h"
#include "ui/controls/CZVToolbar.h"

#include <array>
#include <optional>

class CBtn;
class CStaticEx;
class QTimer;
struct G2Data;
struct MapPosition;

/// One row of the stake read-out: the word that says where to go, and how far.
struct StakeRow {
    QString caption;
    QString value;
    /// Within the tolerance: drawn green; outside: red; nothing: plain.
    std::optional<bool> within;
};

/// The stake strip: while a design point is staked, it turns every position of the rod or the prism into
/// the deltas that lead to the design, shows them, and stores the staked point. It lies under the map,
/// beside the instrument strip, whose Measure stores in the staking mode.
class CStakeBar : public CZVToolbar {
    Q_OBJECT

public:
    CStakeBar();
    ~CStakeBar() override;

    /// Starts staking a point. False when it was refused or the instrument could not turn.
    bool StakePoint(const Pnt& target);
    /// Leaves the staking; unless `silent`, point staking goes on with the next point.
    void ExitStaking(bool silent);
    [[nodiscard]] bool isStaking() const { return m_staking; }

    /// The central computation, for every position of the instrument; an undefined one counts as lost.
    void UpdateStakePosition(Coord3 position, double speed = 0.0, double heading = 0.0);

    /// A total-station shot measured in the staking mode: stores it as the staked point.
    bool StoreShot(const Shot& shot);
    /// Stores the last position (GNSS: through the receiver's measure dialog).
    void StoreCurrentPosition();
    /// The store steps of a GNSS staked point before its dialog stores it; false when it must not be stored.
    bool PrepareStakedPoint(Pnt& point);
    /// The staked point was stored: its stake records, the design point's mark and what comes next.
    void AfterStakedPointStored(const Pnt& stored, const Shot* shot);
    void ApplyStakeSettings();

    [[nodiscard]] const Pnt& targetPnt() const { return m_target; }
    [[nodiscard]] const Pnt& currentPnt() const { return m_current; }
    [[nodiscard]] const StakeDeltas& deltas() const { return m_deltas; }
    [[nodiscard]] double cutFill() const { return m_cutFill; }
    /// The face-one reading that aims the instrument at the design point.
    [[nodiscard]] const Shot& stakeShot() const { return m_stakeShot; }
    /// The rows as shown: along, across, cut or fill.
    [[nodiscard]] const std::array<StakeRow, 3>& readout() const { return m_rows; }
    /// No position arrives: the link stalled or the fix was lost.
    [[nodiscard]] bool isStale() const { return m_stale; }

    void OnCancel() override;

private:
    void connectPositions();
    void onEpoch(const G2Data& data, bool newPosition);
    void onTsPosition(const MapPosition& position);
    void checkStale();
    [[nodiscard]] StakeFrame frame() const;
    void computeStakeShot();
    [[nodiscard]] bool turnToTarget();
    void formatRows();
    void showRows();
    void sound();
    void updateTitle();

    enum class StoreChoice { Store, RecordOnly, Nothing };
    [[nodiscard]] StoreChoice askResults(const Pnt& staked);
    [[nodiscard]] QString resultsText(const Pnt& staked, double distance, bool outside) const;
    void nameStakedPoint(Pnt& point) const;
    void journalStake(const Pnt& staked, const std::optional<Pnt>& stored, const Shot* shot);
    void markDesignStaked();
    bool storeStakedPoint(Pnt position, const Shot* shot);
    void OnReport();
    void OnNextPoint();
    void OnSettings();

    Pnt m_target;
    Pnt m_current;
    StakeDeltas m_deltas;
    double m_cutFill = kUndefined;
    double m_mapAzimuth = kUndefined;
    Shot m_stakeShot;
    Shot m_lastShot;
    bool m_staking = false;
    bool m_storing = false;
    bool m_exiting = false;
    bool m_stale = true;
    std::array<StakeRow, 3> m_rows;
    EpochFilter m_epochs;

    CStaticEx* m_title;
    CStaticEx* m_distance;
    std::array<CStaticEx*, 3> m_captions{};
    std::array<CStaticEx*, 3> m_values{};
    CStaticEx* m_turn;
    CBtn* m_store;
    CBtn* m_next;
    CBtn* m_report;
    CBtn* m_settings;
    CBtn* m_exit;
    QTimer* m_staleTimer;
};
