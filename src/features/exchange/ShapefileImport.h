#pragma once

#include "features/exchange/ShapefileReader.h"

#include <functional>

/// Brings a shapefile into the open project: every vertex becomes a point with the next free id, and each
/// part of a line or ring of a polygon also a figure, closed for a ring. One column of the table gives each
/// record's code. The whole file is read and checked before anything is stored, and no existing point is
/// ever replaced.
class ShapefileImport {
public:
    struct Outcome {
        int records = 0;  ///< of the file's type, empty shapes left out
        int vertices = 0; ///< read, the repeated closing vertex of a polygon included
        int stored = 0;   ///< points
        int figures = 0;
        int emptyShapes = 0;  ///< null shapes and records without a vertex, which store nothing
        int otherTypes = 0;   ///< records of another type than the file's, passed over
        bool stopped = false; ///< the user stopped it part-way
    };
    /// Called after each record; false stops the import there.
    using Progress = std::function<bool(int done, int total)>;

    /// Stores the records; `field` is the table column that gives the codes, or -1 for none.
    [[nodiscard]] static Result<Outcome> store(const ShapeFile& file, int field,
                                               const Progress& progress = {});
    /// The summary that the user is shown.
    [[nodiscard]] static QString describe(const ShapeFile& file, const Outcome& outcome);
    /// The menu's import of `path`: reads the file, lets the user choose the code column, stores under a
    /// progress window and gives the summary. A failure says why, and then nothing was stored.
    [[nodiscard]] static Result<QString> Run(const QString& path);
};
