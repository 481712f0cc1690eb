#pragma once

#include "coord/localisation/Localisation.h"

/// The content of a ".loc" file, whose layout docs/file-formats.md gives.
struct LocFile {
    Localisation localisation;
    bool tableOnly = false; ///< it holds control but no parameters: these must still be fitted
    int rejectedPairs = 0;

    static Result<LocFile> read(const QString& path);
    static Status write(const QString& path, Localisation localisation);
};
