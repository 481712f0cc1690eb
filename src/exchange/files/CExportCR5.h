#pragma once

#include "platform/base/Status.h"

#include <QByteArray>
#include <QString>

#include <span>

struct CgPoint;

/// The project's numbered points in a binary CR5 coordinate file: a 38-byte header, then 45-byte records of
/// number, northing, easting, elevation and description, little-endian. Only points named by a plain
/// integer go in. The numbered layout puts point n in record n, in ascending order, and fills the gaps with
/// placeholders; the list layout writes one record a point in database order.
class CExportCR5 {
public:
    enum class Layout { Numbered, List };

    /// The name's number when the name is exactly that number written out ("12", "-3"); -1 otherwise.
    [[nodiscard]] static int IsIntegerName(const QString& name);
    /// The file's bytes.
    [[nodiscard]] static QByteArray contents(std::span<const CgPoint* const> points, const QString& project,
                                             Layout layout);
    /// Writes the open project's points; never over an existing file. The failure says why.
    static Status Export(const QString& path, Layout layout);
};
