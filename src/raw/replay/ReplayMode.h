#pragma once

/// What a run over the journal does with its records. The numbers are those the project settings imply:
/// opening a project runs Restore, Recompute or RecomputeOverwrite.
enum class ReplayMode {
    Restore = 1,            ///< units, setup, localisation, averaging and the last point name; stores nothing
    Recompute = 2,          ///< and stores the points again, keeping those that exist
    RecomputeOverwrite = 3, ///< and replaces existing points, within their computation status
    GnssReprocess = 4,      ///< converts GNSS points again and appends an AP record for each
    PointQuality = 8,       ///< catches one GNSS point's quality and the names of referenced points
    ReferencedNames = 10,   ///< collects the names that setups and shots use
    HexmlFeed = 11,         ///< as Restore, and builds the HeXML survey of the LandXML export
};
