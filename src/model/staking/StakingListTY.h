#pragma once

#include "platform/landxml/CgPoint.h"
#include "services/Service.h"

#include <QStringList>

#include <vector>

class CGridCtrl;
class CgPointsTY;

/// The project points that the surveyor means to stake out, in order. The list has no file of its own: a
/// point is on it when its stake order is above 0, and every change is written to its record at once.
class StakingListTY : public Service<StakingListTY> {
public:
    explicit StakingListTY(CgPointsTY& points) : m_points(points) {}

    /// By stake order.
    [[nodiscard]] std::vector<const CgPoint*> listedPoints() const;
    /// 0 for a point that is not listed or does not exist.
    [[nodiscard]] int GetStakeOrderOf(const QString& name) const;

    /// Puts a point at the end and marks it "to stake", unless it has been staked. False when it does not
    /// exist or is listed already.
    bool AddPoint(const QString& name);
    void RemovePoint(const QString& name);
    void Clear();
    void MarkStaked(const QString& name);
    /// Lets the user add points through the find dialog. True when they want to pick them on the map instead.
    [[nodiscard]] bool AddByFind();

    /// Swaps two neighbours of listedPoints().
    void MoveRow(int row, bool up);
    /// In natural order: 9 before 10.
    void SortByName();
    /// Renumbers the list as a walk from `startName` that always goes on to the nearest point left. A start
    /// that was not listed joins the list.
    void OrderByPathFromPoint(const QString& startName);

    /// The point after, or before, the named one that still waits to be staked, going round at the ends.
    /// Going forwards passes over points left unplaced by a path ordering (orders from 9999999 on), which an
    /// older program may have stored; going backwards reaches them.
    [[nodiscard]] const CgPoint* GetNextToStake(const QString& currentName) const;
    [[nodiscard]] const CgPoint* GetPrevToStake(const QString& currentName) const;
    [[nodiscard]] const CgPoint* FindNearestToStake(Coord2 position) const;

    /// Shows listedPoints() as name, code, picture and order.
    void FillGrid(CGridCtrl& grid) const;

private:
    [[nodiscard]] std::vector<const CgPoint*> waitingPoints() const;
    bool write(const CgPoint& point, int order, SurveyRole role);
    void renumber(const std::vector<const CgPoint*>& ordered);

    CgPointsTY& m_points;
    std::optional<int> m_highestOrder; ///< Found on first use, when the points have been loaded.
};
