// The runs of CTDSRaw over the whole journal.

#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "raw/journal/RawFields.h"

#include <QSet>

QStringList CTDSRaw::GetReferencedNames()
{
    const Result<RawFile::Contents> contents = ReadAll();
    if (!contents)
        return {};
    QStringList names;
    QSet<QString> seen;
    const auto add = [&](const RawFields& fields, QStringView code) {
        const std::optional<QString> name = fields.value(code);
        if (name && !name->isEmpty() && *name != kNoPoint && !seen.contains(*name)) {
            seen.insert(*name);
            names << *name;
        }
    };
    for (const QString& line : contents->lines) {
        const RawFields fields(line);
        const QStringView code = fields.code();
        if (code == u"OC" || code == u"BK" || code == u"BR" || code == u"RB") {
            add(fields, u"OP");
            add(fields, u"BP");
        } else if (code == u"SS" || code == u"TR" || code == u"SK" || code == u"OB" || code == u"RF") {
            add(fields, u"OP");
            add(fields, u"FP");
        } else if (code == u"RS") {
            add(fields, u"PN");
        }
    }
    return names;
}

bool CTDSRaw::ReprocessGnssPoints()
{
    // PENDING(raw): the replay of GNSS points comes with the record processor
    return false;
}

bool CTDSRaw::ProcessForExport()
{
    // PENDING(raw): the HeXML feed comes with the record processor
    return false;
}
