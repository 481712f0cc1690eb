#pragma once

#include "platform/base/Status.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

struct CgPoint;
struct Pnt;

/// SIMA coordinate files (".sim"): comma-separated records in code page 932 (Shift-JIS), a line each,
/// starting with a record tag. Points are "A01" records between fixed header and trailer records. The
/// northing always comes before the easting, whatever order the screens show, so that a file reads back
/// the same in any setting.
class SimaFile {
public:
    /// One "A01" record as read: the point, and whether its coordinates were there.
    struct Record {
        int line = 0; ///< counted over the non-empty lines
        QString name;
        QString description;
        std::optional<double> north;
        std::optional<double> east;
        double elevation; ///< undefined for "." or an empty field
    };

    /// The "A01" records of a file's bytes. A line that is no text in code page 932 is a failure that names
    /// it.
    [[nodiscard]] static Result<std::vector<Record>> parse(const QString& path, QByteArrayView bytes);
    /// The file for these points; `numbered` gives them running numbers in place of their names.
    [[nodiscard]] static QByteArray contents(std::span<const CgPoint* const> points, const QString& project,
                                             const QString& coordSys, bool numbered);

    /// A record that gave no point, and why.
    struct Refused {
        enum class Reason {
            NotAPoint,   ///< without a name, a northing or an easting
            Exists,      ///< a point of its name is there already
            StoreFailed, ///< the point store refused it otherwise
        };
        int line = 0; ///< counted over the non-empty lines
        QString name;
        Reason reason = Reason::NotAPoint;
    };

    /// Reads `path` whole, then stores its points with the names they carry; an existing point is never
    /// replaced. `notStored` is asked for each record that cannot be stored: true goes on.
    /// Gives the number of points stored; a file that cannot be read stores nothing.
    static Result<int> Import(const QString& path, const std::function<bool(const Refused&)>& notStored);
    /// Writes the open project's points; the file is replaced only when it is whole.
    static Status Export(const QString& path);
};
