#pragma once

#include "platform/base/Strings.h"

#include <QString>

#include <optional>
#include <vector>

/// One stream of a caster, from an "STR;" line of its source table.
struct G2DataNTRIPMountpoint {
    QString mountpoint;
    QString identifier;
    QString format;        ///< "RTCM 3.2", "CMR+", ...
    QString formatDetails; ///< message types and rates
    int carrier = 0;       ///< 0 code only, 1 L1, 2 L1 and L2
    QString navigationSystem;
    QString network;
    QString country;
    double latitude = 0.0;
    double longitude = 0.0;
    int nmea = 0;     ///< 1: the caster wants the rover's position
    int solution = 0; ///< 0 one station, 1 a network
    QString generator;
    QString compression;
    QString authentication = u"N"_s; ///< "N" none, "B" basic, "D" digest
    QString fee = u"N"_s;
    QString bitrate;
    QString misc;
    int formatCode = 2; ///< the correction format bit that `format` stands for

    /// The correction format bit of a stream format text: 1 RTCM 2, 2 RTCM 3, 4 CMR, 8 CMR+, 4096 sCMRx,
    /// 8192 RTCM 3 MSM; RTCM 3 for a text that names none of them.
    [[nodiscard]] static int formatCodeOf(const QString& format, const QString& details);
};

/// The streams of one caster, in the table's order, each name once.
class G2DataNTRIPSourcetable {
public:
    /// Appends a copy unless the mount point is already listed.
    void Add(const G2DataNTRIPMountpoint& entry);
    void DeleteAllAndRemoveAll() { m_entries.clear(); }
    [[nodiscard]] int GetCount() const { return int(m_entries.size()); }
    [[nodiscard]] const G2DataNTRIPMountpoint* GetAt(int index) const;
    [[nodiscard]] const std::vector<G2DataNTRIPMountpoint>& entries() const { return m_entries; }

    /// Splits an "STR;" line; nothing for another line or one without a mount point.
    [[nodiscard]] static std::optional<G2DataNTRIPMountpoint> ParseSTR(const QByteArray& line);

private:
    std::vector<G2DataNTRIPMountpoint> m_entries;
};
