#pragma once

// What nearly every test needs.

#include "platform/base/Status.h"
#include "platform/base/Strings.h"
#include "support/TempHome.h"

#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

/// How many times longer work may take in a sanitizer build than in the plain one. A limit of real time
/// that tells a hang or a rescan from honest work is multiplied by it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr int kSanitizerSlowdown = 4;
#else
inline constexpr int kSanitizerSlowdown = 1;
#endif

/// The thread sanitizer watches this build: any race it sees fails the test.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

/// For `EXPECT_TRUE(succeeded(save()))`: a failure prints its message.
inline testing::AssertionResult succeeded(const Status& status)
{
    return status ? testing::AssertionSuccess()
                  : testing::AssertionFailure() << status.message().toStdString();
}

/// Runs events until `done` holds; false after 20 s of real time, whatever clock is installed.
[[nodiscard]] bool eventually(const std::function<bool()>& done);

/// What another program prints on its standard output. Fails the test unless it exits with 0.
QByteArray runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});

/// What the thread sanitizer reports while the disabled test `name` ("Suite.DISABLED_Case") of this program
/// runs in a process of its own, for a test that a race is still seen. Fails the test unless that test ran
/// and passed. Empty without the sanitizer.
QByteArray threadSanitizerReport(const QString& name);
/// Whether that report tells a data race on `variable`.
[[nodiscard]] testing::AssertionResult reportsRaceOn(const QString& name, const char* variable);

/// While it lives, no file can grow beyond `limit` bytes: writes fail as on a full disk.
class FullDisk {
public:
    explicit FullDisk(qint64 limit);
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)
};

/// While it lives, the C library and Qt write numbers with a decimal comma, as for a German user.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    Q_DISABLE_COPY_MOVE(DecimalCommaLocale)
};
