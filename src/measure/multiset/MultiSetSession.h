#pragma once

#include "instrument/models/SearchWindow.h"
#include "instrument/ts/COrientate.h"
#include "measure/multiset/MultiSetTarget.h"

#include <optional>
#include <vector>

/// The targets of a multi-set observation from one station, kept from one start of the mode to the next:
/// the backsight first, then the foresight targets in the order added.
///
/// Sets may be read on different circle positions. Each set opens on the backsight, as rounds are observed:
/// a backsight reading far from every circle position's first one begins a new position, and every reading
/// after it, up to the next backsight reading, belongs to that position. Each position's directions are
/// turned onto the first one's by its backsight's mean before they are averaged.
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
    /// How many circle positions the backsight was read on; 0 before its first reading.
    [[nodiscard]] int circlePositions() const { return static_cast<int>(m_circleReadings.size()); }
    /// For each circle position, what its backsight reads more than on the first position, in degrees in
    /// (-180, 180]: the means of the backsight readings in use on each (of all its readings on a position
    /// none of whose readings is in use).
    [[nodiscard]] std::vector<double> circleShifts();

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
    /// The circle position of a backsight reading, begun by it when it is far from every other.
    int circleOf(const Shot& backsightShot);

    std::vector<MultiSetTarget> m_targets;
    int m_selected = -1;
    /// The first backsight reading (face one, degrees) of each circle position, and the position read last.
    std::vector<double> m_circleReadings;
    int m_circle = 0;
};
