#include "robustness/Readers.h"
#include "support/Testing.h"

namespace {

/// An input that once broke its reader, reduced to what it takes.
struct Found {
    const char* reader;
    QByteArray input;
    const char* fault;
};

const Found kFound[] = {
    // Both pass the check sum of the "@" form, which these sentences never carry; no "*" ends their fields.
    {"Ledmore receiver", "$PSIC,QTC@67\r\n", "cut a proprietary sentence before its start"},
    {"Ledmore receiver", "$PTNL,BPQ@71\r\n", "cut a proprietary sentence before its start"},
};

} // namespace

TEST(FoundByFuzzing, ReadersTakeTheInputsThatOnceBrokeThem)
{
    for (const Found& found : kFound) {
        SCOPED_TRACE(std::string(found.reader) + ": " + found.fault);
        const Reader* reader = findReader(QString::fromLatin1(found.reader));
        ASSERT_NE(reader, nullptr);
        reader->feed(found.input);
    }
}
