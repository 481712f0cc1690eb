#pragma once

#include "platform/base/Status.h"

#include <QStringList>

/// A coordinate system as a ".csmap" file holds it.
struct UserCoordSys {
    QString name;
    QString description;
    QString definition; ///< a WKT text or a PROJ string
};

/// A line of the list from which a system is chosen.
struct CoordSysEntry {
    QString name;
    QString description;
    QString area;
    int code = 0; ///< EPSG; 0 for a user system
    bool projected = true;

    /// Whether each word of `search` occurs in the name, code, description or area.
    [[nodiscard]] bool matches(const QString& search) const;
};

/// The coordinate systems on offer: the EPSG catalogue, and the user's own in the mapping folder.
namespace CGeocsCollection {

/// The projected and geographic systems that are in use today, sorted by description.
[[nodiscard]] const QList<CoordSysEntry>& catalogue();
/// Drops repeated names from the list and returns those that name no system.
QStringList checkNames(QStringList& names);

Result<QList<UserCoordSys>> LoadUserGroup();
[[nodiscard]] std::optional<UserCoordSys> findUserSystem(const QString& name);

/// Adds the file's systems to the user's, replacing those of the same name, and returns their number.
/// A foreign or malformed file changes nothing.
Result<int> ImportUserFile(const QString& path);
/// Writes all user systems and returns their number. With none, or after a failure, `path` is left alone.
Result<int> ExportUserFile(const QString& path);

} // namespace CGeocsCollection
