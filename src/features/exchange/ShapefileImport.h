#pragma once

#include "features/exchange/ShapefileReader.h"

#include <functional>

/// Brings a shapefile into the open project: every vertex becomes a point with the next free id, and the
/// vertices of a line or polygon record also one figure, closed for a polygon. One column of the table gives
/// each record's code. The whole file is read and checked before anything is stored, and no existing point
/// is ever replaced.
class ShapefileImport {
public:
    struct Outcome {
        int records = 0;  ///< of an imported type, null shapes left out
        int vertices = 0; ///< read, the repeated closing vertex of a polygon included
        int stored = 0;   ///< points
        int figures = 0;
        int nullShapes = 0;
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
