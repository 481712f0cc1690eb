#include "gnss/G2.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnssui/logging/CGPSDlgLogCtrl.h"
#include "gnssui/logging/CGPSDlgLogCtrlCHC.h"
#include "instrument/link/CGPSSerial.h"
#include "platform/base/Paths.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/controls/CGridCtrl.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace {

constexpr int kReceiverPort = 7;

/// A receiver that logs into its memory, holds two files and reports 999 kB free of 1024000 kB.
class LoggingReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    bool StartRawLogging(const QByteArray& file, int rate, int format) override
    {
        started = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(file)).arg(rate).arg(format);
        logging = QString::fromLatin1(file);
        return true;
    }
    bool StopRawLogging() override
    {
        if (!stops)
            return false;
        logging.clear();
        return true;
    }
    bool GetLoggingStatus(QString& file) override
    {
        file = logging;
        return true;
    }
    bool QueryMemory() override
    {
        m_fileList.freeKb = 999;
        m_fileList.totalKb = 1024000;
        return true;
    }
    bool ListFiles() override
    {
        m_fileList.files = {
            {.name = u"JOB1.T02"_s,
             .size = 120,
             .time = QDateTime(QDate(2026, 6, 15), QTime(9, 5, 7), Qt::UTC)},
            {.name = u"OLD.T02"_s, .time = QDateTime(QDate(1980, 1, 6), QTime(0, 0), Qt::UTC)}};
        return true;
    }
    bool FormatMemory() override
    {
        ++formats;
        return formats > 1;
    }
    bool DeleteFiles(const QByteArray& name, int position) override
    {
        deleted << QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(position);
        return true;
    }

    bool ReadRecordings() override
    {
        if (!hasRecordings)
            return false;
        m_recordings = {{.number = 1, .name = u"Static"_s, .state = 1, .automatic = 1},
                        {.number = 2, .name = u"Fast"_s, .state = 0, .interval = 4}};
        return true;
    }
    bool WriteRecordings() override
    {
        written = recordings();
        return writes;
    }

    bool GetAutoLogging(bool& on) override
    {
        on = autoLogging;
        return tellsAutoLogging;
    }
    bool SetAutoLogging(bool on) override
    {
        autoLogging = on;
        return true;
    }

    bool hasRecordings = true;
    bool writes = true;
    bool autoLogging = true;
    bool tellsAutoLogging = true;
    std::vector<G2DataFileCHC> written;
    QString started;
    QString logging;
    bool stops = true;
    QStringList deleted;
    int formats = 0; ///< the first format fails
};

constexpr G2ModelRow kModel{.code = 0x00010004,
                            .name = "KR-4",
                            .rawFormats = 1 | 2,
                            .ownRawFormatName = "Own",
                            .rawFileNameLimit = 8,
                            .rawRates = 16 | 32,
                            .fileList = 1,
                            .memoryFormat = 1,
                            .deleteAll = 1,
                            .deleteOne = 1,
                            .loggingState = 1};

/// The model with another code, which decides where it logs and what it keeps.
constexpr G2ModelRow withCode(G2ModelRow row, quint32 code)
{
    row.code = code;
    return row;
}
/// Logs onto its memory card only, and tells no file.
constexpr G2ModelRow kCardOnly = withCode(kModel, 0x20000001);
/// Keeps numbered recordings.
constexpr G2ModelRow kRecorder = withCode(kModel, 0x80440001);
/// Logs by itself from switch-on when told to.
constexpr G2ModelRow kLogsByItself = [] {
    G2ModelRow row = kModel;
    row.autoLogging = 1;
    return row;
}();

class RawLogging : public AppTest {
protected:
    /// Each connection makes a new driver, which logs into `logging` already unless that is empty.
    void makeDrivers(const QString& logging = {})
    {
        G2::instance().setDriverFactory([this, logging](const G2ReceiverSettings& settings) {
            auto made = std::make_unique<LoggingReceiver>(settings);
            made->logging = logging;
            driver = made.get();
            return made;
        });
    }
    void connect()
    {
        makeDrivers();
        connectRoverWhileStreaming(receiver, kReceiverPort, {}, stillEpochAt);
    }

    /// Shows the logging dialog for a receiver of `model`; it lives as long as what is returned.
    std::unique_ptr<CGPSDlgLogCtrl> openLogging(const G2ModelRow& model)
    {
        auto dialog = std::make_unique<CGPSDlgLogCtrl>(G2::instance(), model);
        ui.open(*dialog);
        return dialog;
    }

    SimulatedReceiver receiver{kReceiverPort};
    LoggingReceiver* driver = nullptr;
};

using ScreenRawLogging = RawLogging;

TEST(ReceiverMemory, SizesForTheScreen)
{
    EXPECT_EQ(memoryText(999), u"999.0 kB"_s);
    EXPECT_EQ(memoryText(1000), u"1.0 MB"_s) << "1000 / 1024 = 0.98";
    EXPECT_EQ(memoryText(1024000), u"1.0 GB"_s) << "1024000 / 1048576 = 0.98";
    EXPECT_EQ(memoryText(5 * 1048576), u"5.0 GB"_s);
}

/// The name is checked before logging starts; a stop that the receiver refuses is said, and the journal
/// does not call the logging stopped.
TEST_F(RawLogging, StartsWithACheckedNameAndSaysWhenItCannotStop)
{
    bootWithProject();
    connect();
    const auto dialog = openLogging(kModel);
    ui.waitUntil([&] { return ui.shows(u"999.0 kB"_s); }, u"the memory"_s);
    EXPECT_EQ(ui.value(u"Total memory"_s), u"1.0 GB"_s);

    ui.type(u"File name"_s, u"JOB 2"_s);
    ui.tap(u"Start"_s);
    ui.answer(u"only letters A to Z"_s);
    ui.type(u"File name"_s, u"job1"_s);
    ui.tap(u"Start"_s);
    ui.answer(u"has a file of that name already"_s);
    EXPECT_TRUE(driver->started.isEmpty());

    ui.type(u"File name"_s, u"JOB2"_s);
    ui.choose(u"Logging rate"_s, u"2 s"_s);
    ui.tap(u"Start"_s);
    EXPECT_EQ(driver->started, u"JOB2 32 1"_s);
    EXPECT_EQ(G2::instance().config().current.RawLogging.Rate, 32);
    ASSERT_TRUE(ui.isEnabled(u"Stop"_s));
    EXPECT_FALSE(ui.isEnabled(u"Logging rate"_s));

    driver->stops = false;
    ui.tap(u"Stop"_s);
    ui.answer(u"did not stop logging"_s);
    EXPECT_TRUE(ui.isEnabled(u"Stop"_s));
    driver->stops = true;
    ui.tap(u"Stop"_s);
    ASSERT_TRUE(ui.isEnabled(u"Start"_s));
    ui.tap(u"Close"_s);

    const QByteArray journal = projectFile(u".raw"_s);
    EXPECT_EQ(journal.count("GNSS Raw Data Logging Started: File=JOB2,Rate=2000mSec"), 1)
        << journal.toStdString();
    EXPECT_EQ(journal.count("GNSS Raw Data Logging Stopped"), 1) << "only the stop that happened";
}

/// A receiver that logs by itself shows its setting, and a tap switches it in the receiver; a model without
/// it, or a receiver that does not tell it, shows none.
TEST_F(RawLogging, TheReceiversOwnLoggingIsShownAndSwitched)
{
    bootWithProject();
    connect();
    const QString automatic = u"Log automatically when switched on"_s;
    {
        const auto dialog = openLogging(kLogsByItself);
        ASSERT_TRUE(ui.shows(automatic));
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(&ui.control(automatic))->isChecked());
        ui.tap(automatic);
        EXPECT_FALSE(driver->autoLogging);
        ui.tap(automatic);
        EXPECT_TRUE(driver->autoLogging);
        ui.tap(u"Close"_s);
    }
    for (const bool flag : {false, true}) {
        driver->tellsAutoLogging = !flag;
        const auto dialog = openLogging(flag ? kLogsByItself : kModel);
        EXPECT_FALSE(ui.shows(automatic)) << flag;
        ui.tap(u"Close"_s);
    }
}

/// A format that the receiver refuses is said; the next one is confirmed.
TEST_F(RawLogging, SaysWhenTheMemoryWasNotFormatted)
{
    bootWithProject();
    connect();
    const auto dialog = openLogging(kModel);
    ui.tap(u"Format memory"_s);
    ui.answer(u"Format the receiver's memory?"_s, u"Yes"_s);
    ui.answer(u"could not be formatted"_s);
    EXPECT_FALSE(ui.shows(u"is formatted"_s));
    ui.tap(u"Format memory"_s);
    ui.answer(u"Format the receiver's memory?"_s, u"Yes"_s);
    ui.answer(u"The receiver's memory is formatted."_s);
    EXPECT_EQ(driver->formats, 2);
    ui.tap(u"Close"_s);
}

/// One model's format question goes on with a word on keeping the receiver on; another's does not.
TEST_F(RawLogging, OneModelsFormatQuestionSaysMore)
{
    bootWithProject();
    connect();
    for (const auto& [model, more] :
         {std::pair(kModel, false), std::pair(withCode(kModel, 0x80010001), true)}) {
        const auto dialog = openLogging(model);
        ui.tap(u"Format memory"_s);
        ui.expectText(u"All files in it will be lost."_s);
        EXPECT_EQ(ui.shows(u"Keep the receiver switched on"_s), more) << std::hex << model.code;
        ui.tap(u"No"_s);
        EXPECT_EQ(driver->formats, 0);
        ui.tap(u"Close"_s);
    }
}

/// With the setting on, connecting asks whether to record raw data, and Yes opens the logging dialog; a
/// receiver that already records, a connection made without the user, or the setting off asks nothing.
TEST_F(RawLogging, ConnectingOffersRawLoggingWhenTheSettingsAskForIt)
{
    bootWithProject();
    ProgramSettings::instance().gpsPromptRawLogging = true;
    connect();
    EXPECT_TRUE(ui.title().isEmpty()) << "a connection made without the user asks nothing";
    G2& gnss = G2::instance();
    bool connected = false;
    receiver.streamWhile(stillEpochAt, 0, [&] {
        ui.run([&] { connected = gnss.Connect(true); });
        ui.answer(u"Record its raw data now?"_s, u"Yes"_s);
        ui.expectTitle(u"Raw Data Logging"_s);
        ui.tap(u"Close"_s);
    });
    EXPECT_TRUE(connected);

    connected = false;
    receiver.streamWhile(stillEpochAt, 0, [&] {
        // Each connection makes a new driver: the next one already records.
        makeDrivers(u"JOB9"_s);
        ui.run([&] { connected = gnss.Connect(true); });
        EXPECT_TRUE(connected);
        EXPECT_TRUE(ui.title().isEmpty()) << ui.title().toStdString();
    });

    ProgramSettings::instance().gpsPromptRawLogging = false;
    makeDrivers();
    connected = false;
    receiver.streamWhile(stillEpochAt, 0, [&] {
        ui.run([&] { connected = gnss.Connect(true); });
        EXPECT_TRUE(connected);
        EXPECT_TRUE(ui.title().isEmpty()) << ui.title().toStdString();
    });
}

/// Connecting a receiver with the communication trace on says that its traffic is recorded, and the trace
/// is written; with the trace off nothing is said.
TEST_F(RawLogging, ConnectingWithTheTraceOnSaysSo)
{
    bootWithProject();
    connect();
    G2& gnss = G2::instance();
    for (const bool tracing : {true, false}) {
        CGPSSerial::setTracing(tracing);
        makeDrivers(u"JOB9"_s);
        bool connected = false;
        receiver.streamWhile(stillEpochAt, 0, [&] {
            ui.run([&] { connected = gnss.Connect(true); });
            if (tracing)
                ui.answer(u"all traffic with the instrument is being recorded"_s, u"Continue"_s);
            EXPECT_TRUE(connected) << tracing;
            EXPECT_TRUE(ui.title().isEmpty()) << tracing << " " << ui.title().toStdString();
        });
    }
    EXPECT_TRUE(QFileInfo::exists(Paths::dataFile(u"TraceGNSS.txt"_s)));
}

/// With points tagged by their position a rate slower than 1 s is questioned first: Yes goes back to the
/// rate, No logs at it.
TEST_F(RawLogging, PositionTaggingQuestionsASlowRate)
{
    bootWithProject();
    ProgramSettings::instance().gpsOnPozTagging = true;
    connect();
    const auto dialog = openLogging(kModel);
    ui.type(u"File name"_s, u"JOB3"_s);
    ui.choose(u"Logging rate"_s, u"1 s"_s);
    ui.tap(u"Start"_s);
    EXPECT_EQ(driver->started, u"JOB3 16 1"_s) << "1 s asks nothing";
    ui.tap(u"Stop"_s);
    driver->started.clear();

    ui.type(u"File name"_s, u"JOB4"_s);
    ui.choose(u"Logging rate"_s, u"2 s"_s);
    ui.tap(u"Start"_s);
    ui.answer(u"Choose a faster logging rate first?"_s, u"Yes"_s);
    EXPECT_TRUE(driver->started.isEmpty());
    ui.tap(u"Start"_s);
    ui.answer(u"Choose a faster logging rate first?"_s, u"No"_s);
    EXPECT_EQ(driver->started, u"JOB4 32 1"_s);
    ui.tap(u"Stop"_s);
    ui.tap(u"Close"_s);
}

TEST_F(RawLogging, TheFileListDeletesOneFileOrAll)
{
    bootWithProject();
    connect();
    const auto dialog = openLogging(kModel);
    ui.tap(u"Files"_s);
    ui.expectTitle(u"Receiver Files"_s);
    auto* grid = ui.screen().findChild<CGridCtrl*>();
    ASSERT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetItemText(0, 1), u"120 kB"_s);
    EXPECT_EQ(grid->GetItemText(0, 2), u"2026-06-15"_s);
    EXPECT_EQ(grid->GetItemText(0, 3), u"09:05:07"_s);
    EXPECT_EQ(grid->GetItemText(1, 1), u""_s) << "no size";
    EXPECT_EQ(grid->GetItemText(1, 2), u""_s) << "the receivers' null date";
    ui.tap(u"Delete"_s);
    ui.answer(u"Choose one file to delete."_s);
    grid->setSelectedRow(1);
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete OLD.T02 from the receiver?"_s, u"Yes"_s);
    ui.tap(u"Delete All"_s);
    ui.answer(u"Delete all files from the receiver?"_s, u"Yes"_s);
    EXPECT_EQ(driver->deleted, (QStringList{u"OLD.T02 1"_s, u"* -1"_s}));
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Raw Data Logging"_s);
}

/// A receiver that logs only onto its memory card, and tells no file: the card is missing.
TEST_F(RawLogging, WithoutItsCardNothingCanStart)
{
    bootWithProject();
    connect();
    const auto dialog = openLogging(kCardOnly);
    EXPECT_EQ(ui.value(u"File name"_s), u"NO SD-CARD"_s);
    EXPECT_FALSE(ui.isEnabled(u"Start"_s));
    EXPECT_FALSE(ui.isEnabled(u"Files"_s));
    ui.tap(u"Close"_s);
}

/// Receivers that keep numbered recordings get them listed and edited; a refused write is said.
TEST_F(RawLogging, NumberedRecordings)
{
    bootWithProject();
    connect();
    const auto dialog = openLogging(kRecorder);
    auto* grid = ui.screen().findChild<CGridCtrl*>();
    ASSERT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetItemText(1, 2), u"Off"_s);
    EXPECT_FALSE(ui.isEnabled(u"Edit"_s)) << "nothing chosen";
    grid->setSelectedRow(1);
    ui.tap(u"Edit"_s);
    ui.expectText(u"Recording 2"_s);
    EXPECT_EQ(ui.value(u"Interval"_s), u"5 Hz"_s);
    ui.choose(u"State"_s, u"On"_s);
    driver->writes = false;
    ui.tap(u"OK"_s);
    ui.answer(u"did not take the recording's settings"_s);
    driver->writes = true;
    ui.tap(u"OK"_s);
    ASSERT_EQ(driver->written.size(), 2u);
    EXPECT_EQ(driver->written[1].state, 1);
    EXPECT_EQ(grid->GetItemText(1, 2), u"On"_s);
    // A double tap on a recording opens it as Edit does.
    const QString firstName = grid->GetItemText(0, 1);
    ui.doubleTap(firstName);
    ui.expectText(u"Recording 1"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);

    driver->hasRecordings = false;
    driver->recordings().clear();
    const auto again = openLogging(kRecorder);
    ui.answer(u"did not report its recordings"_s);
    EXPECT_FALSE(ui.isEnabled(u"Edit"_s));
    ui.tap(u"Close"_s);
}

TEST_F(ScreenRawLogging, Logging)
{
    bootWithProject();
    connect();
    const auto dialog = openLogging(kModel);
    ui.waitUntil([&] { return ui.shows(u"999.0 kB"_s); }, u"the memory"_s);
    ui.checkScreen();
}

TEST_F(ScreenRawLogging, FilesAndRecordings)
{
    bootWithProject();
    connect();
    const auto dialog = openLogging(kModel);
    ui.tap(u"Files"_s);
    ui.checkScreen(u"files"_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Close"_s);
    const auto recordings = openLogging(kRecorder);
    ui.checkScreen(u"recordings"_s);
    ui.screen().findChild<CGridCtrl*>()->setSelectedRow(0);
    ui.tap(u"Edit"_s);
    ui.checkScreen(u"recording"_s);
}

} // namespace
