/*
 * Lists the built-in targets in a constant table and turns its rows into CTarget values on
 * request. A row's index becomes the target's position in a fresh list, and the user's targets
 * follow after the last row. Even a row added at the end therefore moves the user's targets on by
 * one. Family and name together identify a row when stored targets are merged, so a pair must not
 * occur twice.
 */
#include "instrument/targets/DefaultTargets.h"

namespace {

// Plain types and a char pointer let the whole table be a constant, with no QString built until
// defaultTargets runs.
struct DefaultTarget {
    // Names repeat between families, as "Reflectorless" does, so a name alone does not identify a
    // row.
    TargetFamily family;
    // Stored targets are matched with this exact text. After a change to it, a target saved under
    // the old name is appended behind the built-in ones instead of merging.
    const char* name;
    // Not to be derived from the icon: "2-point Target" is a tape with the circular icon.
    TargetType type;
    // UserDefined makes GetVisibleTargetIndex count a target for every family, except for the
    // Tps1100 rows, which count for their own family alone.
    TargetIcon icon;
    // Not unique and not the same across families: "Mini Prism" has 1 in one family and 2 in
    // another.
    int define;
    // In millimetres and signed, from -40.0 to 34.4 in this table. Prisms with the same icon can
    // differ by family, as with 23.1 and -7.0 for Prism360.
    double constantMm;
};

// Profiles store positions in this list: never reorder it.
constexpr DefaultTarget kDefaults[] = {
    {TargetFamily::Generic, "Default Prism", TargetType::Prism, TargetIcon::Circular, 9, 0.0},
    {TargetFamily::Generic, "Default Reflectorless", TargetType::Reflectorless, TargetIcon::Reflectorless, 9,
     0.0},
    {TargetFamily::GeoCom, "Leica Round Prism", TargetType::Prism, TargetIcon::Circular, 0, 0.0},
    {TargetFamily::GeoCom, "Leica 360 Prism", TargetType::Prism, TargetIcon::Prism360, 3, 23.1},
    {TargetFamily::GeoCom, "Leica Mini Zero", TargetType::Prism, TargetIcon::MiniZero, 8, 0.0},
    {TargetFamily::GeoCom, "Leica Mini Prism", TargetType::Prism, TargetIcon::Mini, 1, 17.5},
    {TargetFamily::GeoCom, "Leica Mini 360", TargetType::Prism, TargetIcon::Mini360, 7, 30.0},
    {TargetFamily::GeoCom, "MPR122", TargetType::Prism, TargetIcon::Mpr122, 12, 28.1},
    {TargetFamily::GeoCom, "Leica HDS Target", TargetType::Tape, TargetIcon::HdsTape, 10, 34.4},
    {TargetFamily::GeoCom, "Leica Reflective Tape", TargetType::Tape, TargetIcon::ReflectiveTape, 2, 34.4},
    {TargetFamily::GeoCom, "Reflectorless", TargetType::Reflectorless, TargetIcon::Reflectorless, 13, 34.4},
    {TargetFamily::BriskoRobot, "Circular Prism", TargetType::Prism, TargetIcon::Circular, 0, 0.0},
    {TargetFamily::BriskoRobot, "360 Prism", TargetType::Prism, TargetIcon::Prism360, 3, 23.1},
    {TargetFamily::BriskoRobot, "Mini Zero", TargetType::Prism, TargetIcon::MiniZero, 8, 0.0},
    {TargetFamily::BriskoRobot, "Mini Prism", TargetType::Prism, TargetIcon::Mini, 1, 17.5},
    {TargetFamily::BriskoRobot, "Mini 360", TargetType::Prism, TargetIcon::Mini360, 7, 30.0},
    {TargetFamily::BriskoRobot, "Reflective Tape", TargetType::Tape, TargetIcon::ReflectiveTape, 2, 34.4},
    {TargetFamily::BriskoRobot, "Reflectorless", TargetType::Reflectorless, TargetIcon::Reflectorless, 13,
     34.4},
    {TargetFamily::Brisko, "Circular", TargetType::Prism, TargetIcon::Circular, 0, 0.0},
    {TargetFamily::Brisko, "Mini", TargetType::Prism, TargetIcon::Mini, 1, 17.5},
    {TargetFamily::Brisko, "360", TargetType::Prism, TargetIcon::Prism360, 3, 23.1},
    {TargetFamily::Brisko, "360 Mini", TargetType::Prism, TargetIcon::Mini360, 7, 30.0},
    {TargetFamily::Brisko, "Foil", TargetType::Tape, TargetIcon::ReflectiveTape, 2, 34.4},
    {TargetFamily::Brisko, "Reflectorless", TargetType::Reflectorless, TargetIcon::Reflectorless, 13, 34.4},
    {TargetFamily::Flinta, "Circular Prism", TargetType::Prism, TargetIcon::Circular, 1, 0.0},
    {TargetFamily::Flinta, "360 Prism", TargetType::Prism, TargetIcon::Prism360, 3, 23.1},
    {TargetFamily::Flinta, "Mini(JP)", TargetType::Prism, TargetIcon::Mini, 6, 34.4},
    {TargetFamily::Flinta, "Mini Prism", TargetType::Prism, TargetIcon::Mini, 2, 17.5},
    {TargetFamily::Flinta, "Mini 360", TargetType::Prism, TargetIcon::Mini360, 7, 30.0},
    {TargetFamily::Flinta, "Foil", TargetType::Tape, TargetIcon::ReflectiveTape, 0, 34.4},
    {TargetFamily::Flinta, "Reflectorless", TargetType::Reflectorless, TargetIcon::Reflectorless, 13, 34.4},
    {TargetFamily::Tps1100, "Leica Round Prism", TargetType::Prism, TargetIcon::Circular, 0, 0.0},
    {TargetFamily::Tps1100, "Leica Mini Prism", TargetType::Prism, TargetIcon::Mini, 1, 17.5},
    {TargetFamily::Tps1100, "Reflective Tape", TargetType::Tape, TargetIcon::ReflectiveTape, 2, 34.4},
    {TargetFamily::Tps1100, "Leica 360 Prism", TargetType::Prism, TargetIcon::Prism360, 3, 23.1},
    {TargetFamily::Tps1100, "Leica User1", TargetType::Prism, TargetIcon::UserDefined, 4, 0.0},
    {TargetFamily::Tps1100, "Leica User2", TargetType::Prism, TargetIcon::UserDefined, 5, 0.0},
    {TargetFamily::Tps1100, "Leica User3", TargetType::Prism, TargetIcon::UserDefined, 6, 0.0},
    {TargetFamily::Tps1100, "Leica 360 Mini Prism", TargetType::Prism, TargetIcon::Mini360, 7, 30.0},
    {TargetFamily::Tps1100, "Reflectorless", TargetType::Reflectorless, TargetIcon::Reflectorless, 13, 34.4},
    {TargetFamily::Gsi, "Leica Round Prism", TargetType::Prism, TargetIcon::Circular, 0, 0.0},
    {TargetFamily::Gsi, "Leica Mini Prism", TargetType::Prism, TargetIcon::Mini, 1, 17.5},
    {TargetFamily::Gsi, "Reflective Tape", TargetType::Tape, TargetIcon::ReflectiveTape, 2, 34.4},
    {TargetFamily::Gsi, "Leica 360 Prism", TargetType::Prism, TargetIcon::Prism360, 3, 23.1},
    {TargetFamily::Gsi, "Leica 360 Mini Prism", TargetType::Prism, TargetIcon::Mini360, 7, 30.0},
    {TargetFamily::Gsi, "Reflectorless", TargetType::Reflectorless, TargetIcon::Reflectorless, 13, 34.4},
    {TargetFamily::Pellam, "Pellam Standard Prism", TargetType::Prism, TargetIcon::Circular, 0, -40.0},
    {TargetFamily::Pellam, "Pellam 360 Prism", TargetType::Prism, TargetIcon::Prism360, 7, -7.0},
    {TargetFamily::Pellam, "Pellam Pin-Pole Prism", TargetType::Prism, TargetIcon::Circular, 0, -30.0},
    {TargetFamily::Pellam, "2-point Target", TargetType::Tape, TargetIcon::Circular, 0, 0.0},
    {TargetFamily::Pellam, "Reflectorless Sheet", TargetType::Tape, TargetIcon::ReflectiveTape, 2, 0.0},
    {TargetFamily::Pellam, "Reflectorless", TargetType::Reflectorless, TargetIcon::Reflectorless, 13, 0.0},
};

} // namespace

// Builds a new vector on each call, so a collection can change its targets without touching the
// table or other lists.
std::vector<CTarget> defaultTargets()
{
    std::vector<CTarget> targets;
    // Keeps the table order, so the first row lands at 0, the position that an invalid index falls
    // back to. The table has no height or EDM mode; these stay as CTarget sets them.
    for (const DefaultTarget& row : kDefaults)
        targets.push_back(
            {row.family, QLatin1String(row.name), row.type, row.icon, row.define, row.constantMm});
    return targets;
}
