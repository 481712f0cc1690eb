#pragma once

#include "services/Service.h"
#include "services/TscStat.h"

#include <QObject>
#include <QStringList>

class COrientate;
struct CgPoint;

/// Which picture stands beside a point in a list.
enum class PointMarker {
    None,
    Occupied,
    Backsight,
    Measured,
    ToStake,
    Staked,
    Calculated,
    Entered,
    Control,
    StoredWhileStaking
};

/// The station setup and the next point id, as the folders below measure/ see them. UI thread only.
class TraverseCtrlBase : public QObject, public Service<TraverseCtrlBase> {
    Q_OBJECT

public:
    [[nodiscard]] TscStat& GetTscStat() { return m_stat; }

    /// The setup in force: every reduction and every journal record uses it.
    [[nodiscard]] virtual COrientate& GetSetup() = 0;
    /// Clears the job and station record and the setup.
    virtual void ResetSetup() = 0;
    /// The setup's points were deleted or moved: forgets station and backsight (the job record stays), takes
    /// them off the map, and lets a total station measure again only after a new setup.
    virtual void dropSetup() = 0;
    /// True while a total station or distance meter is in use and is set up on, or oriented to, this point.
    [[nodiscard]] virtual bool IsOccupiedPoint(const QString& name) const = 0;
    [[nodiscard]] virtual bool IsBacksightPoint(const QString& name) const = 0;
    /// Redraws the station, backsight and orientation line on the map; null means the setup in force.
    virtual void DrawSetup(const COrientate* setup = nullptr) = 0;
    /// The driver searched for the prism before a shot, so the end of a setup must search again.
    virtual void SetSearchRan(bool ran) = 0;

    [[nodiscard]] virtual QString GetNextPointId() const = 0;
    /// Takes `proposed` as the next id, or the first free id after it when it is in use: pass the id
    /// just stored to advance. An empty or invalid id keeps the present one.
    virtual void SetNextPointId(const QString& proposed) = 0;
    /// Starts again at the lowest automatic id.
    virtual void ResetNextPointId() = 0;

    /// The offsets that total-station shots are corrected by, as lines of a report; none while they are off.
    [[nodiscard]] virtual QStringList offsetLines() const { return {}; }

    [[nodiscard]] virtual PointMarker GetPointMarker(const CgPoint* point) const = 0;

signals:
    void nextPointIdChanged(const QString& id);

private:
    TscStat m_stat;
};
