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
    {"NMEA", "$GPGGA,120000.00,4930.0000,N,99999999999999999999.0,W,4,10,0.8,500.0,M,0.0,M,,*4A\r\n",
     "overflowed reading a longitude of 20 digits"},
    // A list that says it holds 400 million items, on a line that holds none.
    {"feature library", "$F1\r\nTree\r\n3,Species,400000000,0\r\n", "ran out of memory on a list's count"},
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
