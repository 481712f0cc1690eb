#pragma once

#include "platform/base/Status.h"
#include "platform/terrain/Mesh.h"

#include <span>

/// One surface of a surface file: its triangles exactly as built, so that reading it back needs no
/// triangulation and gives the same volumes.
struct TkbSurface {
    QString name;
    QString description; ///< what the user typed on export
    Mesh mesh;
};

/// The current layout of ".tkb" files; docs/file-formats.md describes it.
inline constexpr quint32 kTkbVersion = 1;

/// Replaces the file safely; a failure names the file and the reason.
Status writeTkbFile(const QString& path, std::span<const TkbSurface> surfaces);
/// All surfaces of a file. A file of another program, of a newer layout, cut short or altered fails with a
/// message and gives nothing.
Result<std::vector<TkbSurface>> readTkbFile(const QString& path);
