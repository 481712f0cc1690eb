#pragma once

#include "instrument/models/SearchWindow.h"
#include "instrument/ts/COrientate.h"
#include "measure/multiset/MultiSetTarget.h"

#include <optional>
#include <vector>

/// The targets of a multi-set observation from one station, kept from one start of the mode to the next:
/// the backsight first, then the foresight targets in the order added.
class MultiSetSession {
public:
    [[nodiscard]] static MultiSetSession& instance();

    /// Forgets every target and begins again with the backsight of that name.
    void ResetTargets(const QString& backsightName);
    /// Adds a shot to the target of that name, the backsight for an empty name; false for no such target.
    bool AddObservation(const QString& name, const Shot& shot);
    /// Appends a foresight target; null when the list has one of that name.
    MultiSetTarget* AddTarget(const QString& name);

    [[nodiscard]] std::vector<MultiSetTarget>& targets() { return m_targets; }
    [[nodiscard]] MultiSetTarget& backsight() { return m_targets.front(); }
    [[nodiscard]] MultiSetTarget* selected();
    void select(int index) { m_selected = index; }
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] int openTargets() const;

    /// The station setup that the observations are taken from.
    COrientate setup;
    /// Whether Measure on the list turns the instrument to the target; kept for the run, as the list comes
    /// back after every shot.
    bool turnToTarget = false;
    /// The robot's search settings while turning to targets has put them to a window search.
    std::optional<SearchWindow> savedSearch;
    /// The foresight target whose point is being stored, journalled by `WriteRawRecords`; -1 for none.
    int storing = -1;

    /// The multi-set block of the target being stored as `stored`: the deviations, the setup with the
    /// backsight's mean, and each reading in use as the instrument showed it.
    void WriteRawRecords(const Pnt& stored);

private:
    MultiSetTarget* find(const QString& name);

    std::vector<MultiSetTarget> m_targets;
    int m_selected = -1;
};
