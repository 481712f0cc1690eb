#pragma once

#include "instrument/ts/T2.h"
#include "raw/journal/CTDSRaw.h"
#include "services/ProgramSettings.h"
#include "support/Testing.h"
#include "ui/units/CSurveyUtility.h"

#include <memory>

/// A journal "Job.raw" (or "Job.rae") in the test's home, with metres, DMS, scale 1 and an instrument
/// height of 1.5 m; no project is open, so nothing is shown.
class JournalTest : public testing::Test {
protected:
    JournalTest()
    {
        driver.SetTargetHeight(1.5, TargetSource::InstrumentHeight);
        use(false);
    }

    void use(bool enciphered)
    {
        path = TempHome::path(enciphered ? u"Job.rae"_s : u"Job.raw"_s);
        raw.ResetState();
        raw.SetRawFile(path, enciphered);
    }

    /// The records now on the disk.
    QStringList lines()
    {
        const Result<RawFile::Contents> contents = raw.ReadAll();
        return contents ? contents->lines : QStringList{u"<unreadable>"_s};
    }

    static Pnt station() { return {.north = 5000, .east = 2000, .elev = 100, .name = u"1"_s}; }
    static Shot tree()
    {
        return {.horizontal = 123 + 45 / 60.0 + 6 / 3600.0,
                .zenith = 88.5 + 15 / 3600.0,
                .slope = 45.678,
                .targetHeight = 1.8};
    }

    ProgramSettings settings;
    CSurveyUtility utility;
    T2 driver;
    CTDSRaw raw;
    QString path;
};
