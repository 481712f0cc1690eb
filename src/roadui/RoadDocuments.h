#pragma once

#include "model/landxml/LXDocTY.h"

#include <vector>

/// A LandXML document that holds roads, with what the user calls it.
struct RoadDocument {
    LXDocTY* document;
    QString label; ///< The project's name, or the background file's name without its folder.
};

/// The open project's document first, then those of the background layers. Empty without a project.
[[nodiscard]] std::vector<RoadDocument> roadDocuments();

/// The document that holds the alignment, or null.
[[nodiscard]] LXDocTY* documentOf(const AlignmentTY& alignment);

/// The first road of that name, the project's before a background file's, to work on; null when none is.
[[nodiscard]] AlignmentTY* findRoadToEdit(const QString& name);

/// Writes the document with its roads under its own file name, and tells the user of a failure.
bool saveRoads(LXDocTY& document);
