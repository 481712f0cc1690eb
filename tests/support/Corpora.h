#pragma once

// Where the application tests find their files. Only for the tests built with the source folder's path.

#include "platform/base/Strings.h"

#include <QFileInfo>
#include <QString>

#include <optional>

/// A small file made for a test, in tests/data.
[[nodiscard]] inline QString testDataFile(const QString& relative)
{
    return u"" TESSALY_SOURCE_DIR "/tests/data/"_s + relative;
}

/// A real file from another program's test suite, kept beside the checkout in ../shared/corpora (or where
/// TESSALY_CORPORA says); nothing when it is not there.
[[nodiscard]] inline std::optional<QString> corpusFile(const QString& relative)
{
    const QString folder = qEnvironmentVariableIsSet("TESSALY_CORPORA")
                               ? qEnvironmentVariable("TESSALY_CORPORA")
                               : u"" TESSALY_SOURCE_DIR "/../shared/corpora"_s;
    const QString path = folder + u'/' + relative;
    return QFileInfo(path).isFile() ? std::optional(path) : std::nullopt;
}

/// Skips the test when the real file is not beside the checkout.
#define CORPUS_FILE_OR_SKIP(variable, relative)                                                              \
    const std::optional<QString> variable##Found = corpusFile(relative);                                     \
    if (!variable##Found)                                                                                    \
        GTEST_SKIP() << "the real file " << QString(relative).toStdString()                                  \
                     << " is not in ../shared/corpora beside the checkout";                                  \
    const QString variable = *variable##Found
