// One reader under the coverage-guided fuzzer: TESSALY_FUZZ_READER names it (scripts/fuzz sets it), and
// TESSALY_FUZZ_SEEDS, when set, is a folder that first receives its samples.

#include "platform/base/Strings.h"
#include "robustness/Readers.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Set by LLVMFuzzerInitialize before the first input; LLVMFuzzerTestOneInput uses it without a
// null check, because an unknown name ends the process first.
const Reader* g_reader = nullptr;

void writeSeeds(const Reader& reader, const QString& folder)
{
    QDir().mkpath(folder);
    int index = 0;
    for (const QByteArray& sample : samplesOf(reader)) {
        // The number is used up even when the file cannot be opened, so a skipped sample leaves a
        // gap.
        QFile file(QDir(folder).filePath(u"sample-%1"_s.arg(index++)));
        if (file.open(QIODevice::WriteOnly))
            file.write(sample);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so that the application and the temporary home outlive this call and are still there
    // for each input.
    static QApplication app(*argc, *argv);
    static TempHome home;
    const QString name = qEnvironmentVariable("TESSALY_FUZZ_READER");
    g_reader = findReader(name);
    if (!g_reader) {
        std::fprintf(stderr, "TESSALY_FUZZ_READER names none of the readers:\n");
        for (const Reader& reader : allReaders())
            std::fprintf(stderr, "  %s\n", reader.name);
        // Asking for "list" prints the same names but exits with 0; a mistyped or missing name
        // exits with 2.
        std::exit(name == u"list"_s ? 0 : 2);
    }
    if (const QString seeds = qEnvironmentVariable("TESSALY_FUZZ_SEEDS"); !seeds.isEmpty())
        writeSeeds(*g_reader, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_reader->feed(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
