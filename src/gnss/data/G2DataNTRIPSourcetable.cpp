#include "gnss/data/G2DataNTRIPSourcetable.h"

#include "platform/base/Encoding.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum StrField {
    Type,
    Mountpoint,
    Identifier,
    Format,
    FormatDetails,
    Carrier,
    NavSystem,
    Network,
    Country,
    Latitude,
    Longitude,
    Nmea,
    SolutionKind,
    Generator,
    Compression,
    Authentication,
    Fee,
    Bitrate,
    Misc
};

} // namespace

int G2DataNTRIPMountpoint::formatCodeOf(const QString& format, const QString& details)
{
    const QString text = format.toUpper().remove(u' ');
    if (text.startsWith(u"CMR+"))
        return 8;
    if (text.startsWith(u"SCMRX"))
        return 4096;
    if (text.startsWith(u"CMR"))
        return 4;
    if (text.startsWith(u"RTCM2") || text == u"RTCM")
        return 1;
    if (text.contains(u"MSM") || details.contains(u"1077") || details.contains(u"1074"))
        return 8192;
    return 2;
}

void G2DataNTRIPSourcetable::Add(const G2DataNTRIPMountpoint& entry)
{
    if (std::ranges::none_of(m_entries, [&](const auto& e) { return e.mountpoint == entry.mountpoint; }))
        m_entries.push_back(entry);
}

const G2DataNTRIPMountpoint* G2DataNTRIPSourcetable::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_entries[size_t(index)] : nullptr;
}

std::optional<G2DataNTRIPMountpoint> G2DataNTRIPSourcetable::ParseSTR(const QByteArray& line)
{
    const QList<QByteArray> fields = line.trimmed().split(';');
    if (fields.size() <= Mountpoint || fields[Type] != "STR" || fields[Mountpoint].isEmpty())
        return std::nullopt;
    const auto text = [&](int index) {
        return index < fields.size() ? decodeText(fields[index]) : QString();
    };
    const auto number = [&](int index) { return index < fields.size() ? leadingDouble(fields[index]) : 0.0; };
    // A count beyond the range of its field is no count the caster meant.
    const auto whole = [&](int index) {
        const double value = number(index);
        return std::isfinite(value) && std::abs(value) <= std::numeric_limits<int>::max() ? int(value) : 0;
    };
    G2DataNTRIPMountpoint entry;
    entry.mountpoint = text(Mountpoint);
    entry.identifier = text(Identifier);
    entry.format = text(Format);
    entry.formatDetails = text(FormatDetails);
    entry.carrier = whole(Carrier);
    entry.navigationSystem = text(NavSystem);
    entry.network = text(Network);
    entry.country = text(Country);
    entry.latitude = number(Latitude);
    entry.longitude = number(Longitude);
    entry.nmea = whole(Nmea);
    entry.solution = whole(SolutionKind);
    entry.generator = text(Generator);
    entry.compression = text(Compression);
    if (fields.size() > Authentication)
        entry.authentication = text(Authentication);
    if (fields.size() > Fee)
        entry.fee = text(Fee);
    entry.bitrate = text(Bitrate);
    QStringList rest;
    for (int i = Misc; i < fields.size(); ++i)
        rest << text(i);
    entry.misc = rest.join(u';');
    entry.formatCode = G2DataNTRIPMountpoint::formatCodeOf(entry.format, entry.formatDetails);
    return entry;
}
