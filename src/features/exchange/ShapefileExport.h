#pragma once

#include "platform/base/Status.h"

#include <QString>
#include <QStringList>

/// The project for desktop GIS: its points as a PointZ shapefile, its figures as a PolyLineZ shapefile with
/// their numbers and names, and each table of the GIS feature library as a shapefile of its own with all its
/// columns. The sets go into the folder "Shapefile Export" of the project, each named after its source
/// table, with the project's coordinate system beside them. UI thread only.
class ShapefileExport {
public:
    struct Report {
        QString folder;
        QStringList written;  ///< the sets written, by name
        int skipped = 0;      ///< records without a point or figure, figures of fewer than two vertices
        QStringList failures; ///< one line for each set that could not be written
        /// No coordinate system was written beside the sets: the coordinates are a localisation's, or on
        /// the ground, not the projection's grid.
        bool localGrid = false;
    };

    /// Writes every set; one that fails is removed and named in the report, and the others are written.
    [[nodiscard]] static Report Export();
    /// Exports under the wait cursor and tells the user what was written. True when every set was.
    static bool Run();
    /// What the report tells the user.
    [[nodiscard]] static QString describe(const Report& report);
};
