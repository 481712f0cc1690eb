#include "gnss/G2.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedHollin.h"
#include "support/simulators/SimulatedJavad.h"
#include "support/simulators/SimulatedKerrow.h"
#include "support/simulators/SimulatedLedmore.h"
#include "support/simulators/SimulatedQuenby.h"
#include "ui/controls/CGridCtrl.h"

namespace {

constexpr int kReceiverPort = 7;

using Journey = AppTest;

/// The rover profile of `model` on the receiver's port without a correction link, connected through the
/// instrument selection; returns at the strip's raw data logging screen.
void connectAndOpenRawLogging(ScreenDriver& ui, quint32 model)
{
    prepareRoverProfile(model, kReceiverPort);
    storeRoverProfile([](structProfileG2& profile) { profile.Correction.Mode = CorrectionLink::None; });
    connectRoverBySelection(ui);
    ui.tap(u"Settings"_s);
    ui.expectTitle(u"GNSS"_s);
    ui.tap(u"Raw data logging"_s);
    ui.expectTitle(u"Raw Data Logging"_s);
}

/// The logging rates from `fastest` to 60 s, as the rate list names them.
QStringList ratesFrom(const QString& fastest)
{
    const QStringList all{u"50 ms"_s, u"100 ms"_s, u"200 ms"_s, u"500 ms"_s, u"1 s"_s, u"2 s"_s,
                          u"5 s"_s,   u"10 s"_s,   u"15 s"_s,   u"30 s"_s,   u"60 s"_s};
    return all.mid(all.indexOf(fastest));
}

/// Types `name`, picks `rate` and starts; the screen then shows the recording under way.
void startLogging(ScreenDriver& ui, const QString& name, const QString& rate)
{
    ui.type(u"File name"_s, name);
    ui.choose(u"Logging rate"_s, rate);
    ui.tap(u"Start"_s);
    ASSERT_TRUE(ui.isEnabled(u"Stop"_s)) << "the screen shows the receiver logging";
    EXPECT_EQ(ui.value(u"File name"_s), name);
    EXPECT_FALSE(ui.isEnabled(u"File name"_s));
    EXPECT_FALSE(ui.isEnabled(u"Logging rate"_s));
}

/// Those of `commands` that begin with one of `heads`, in order.
QList<QByteArray> startingWith(const QList<QByteArray>& commands, std::initializer_list<QByteArrayView> heads)
{
    QList<QByteArray> found;
    for (const QByteArray& command : commands)
        if (std::ranges::any_of(heads, [&](QByteArrayView head) { return command.startsWith(head); }))
            found << command;
    return found;
}

} // namespace

/// The first-generation receiver of text commands records on its disk under the name typed, at the rates its
/// stream takes (100 ms to 60 s): the name becomes the disk's file name and the marker name, and stream 7
/// records at the rate's word.
TEST_F(Journey, ReceiverKerrowLogsRawDataUnderTheNameTyped)
{
    SimulatedKerrow receiver(kReceiverPort);
    bootWithProject();
    connectAndOpenRawLogging(ui, 0x00010001);
    // The receiver is found recording the file it was left with; stopped, it takes a new name.
    ui.waitUntil([&] { return ui.isEnabled(u"Stop"_s); }, u"the recording the receiver reports"_s);
    ui.tap(u"Stop"_s);
    EXPECT_TRUE(ui.isEnabled(u"File name"_s));
    EXPECT_EQ(entriesOf(ui, u"Logging rate"_s), ratesFrom(u"100 ms"_s));

    const qsizetype before = receiver.commands().size();
    startLogging(ui, u"SITE1"_s, u"2 s"_s);
    EXPECT_EQ(startingWith(receiver.commands().mid(before),
                           {"getFileNaming", "setFileNaming", "setMarkerParameters", "setVRXOutput",
                            "setObserverComment"}),
              (QList<QByteArray>{
                  "getFileNaming", "setFileNaming, DSK1, FileName, SITE1", "setMarkerParameters, \"SITE1\"",
                  "setVRXOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, sec2",
                  "setObserverComment, \"ANTENNA;ZLR_ZLR-3       NONE;0.114;0.094\""}));
    ui.closeAll();
    disconnectBySelection(ui);
}

/// A receiver of the SIC 2.0 commands records in the file type chosen, its own or RINEX, at the rates it
/// takes (200 ms to 60 s), under the name typed as both its file and its point name.
TEST_F(Journey, ReceiverLedmoreLogsRawDataInTheFileTypeChosen)
{
    SimulatedLedmore receiver(kReceiverPort);
    bootWithProject();
    connectAndOpenRawLogging(ui, 0x00030200);
    EXPECT_EQ(entriesOf(ui, u"Logging rate"_s), ratesFrom(u"200 ms"_s));
    EXPECT_EQ(entriesOf(ui, u"File format"_s), (QStringList{u"VMT"_s, u"RINEX2"_s, u"RINEX3"_s}));

    ui.choose(u"File format"_s, u"RINEX3"_s);
    const qsizetype before = receiver.commands().size();
    startLogging(ui, u"SITE1"_s, u"5 s"_s);
    EXPECT_EQ(startingWith(receiver.commands().mid(before), {"#sic,,set,device.record."}),
              (QList<QByteArray>{
                  "#sic,,set,device.record.auto_rec,off", "#sic,,set,device.record.file_name,SITE1",
                  "#sic,,set,device.record.point_name,SITE1", "#sic,,set,device.record.file_type,RINEX3.02",
                  "#sic,,set,device.record.interval,5", "#sic,,set,device.record.rtk_record,on",
                  "#sic,,set,device.record.start_record"}));
    ui.closeAll();
    disconnectBySelection(ui);
}

/// The parameter-path receiver creates the log file under the name typed in its log folder and records into
/// it at the interval chosen, in seconds, from 50 ms to 60 s.
TEST_F(Journey, ReceiverJavadLogsRawDataIntoTheFileNamed)
{
    SimulatedJavad receiver(kReceiverPort);
    bootWithProject();
    connectAndOpenRawLogging(ui, 0x00080001);
    EXPECT_EQ(entriesOf(ui, u"Logging rate"_s), ratesFrom(u"50 ms"_s));

    const qsizetype before = receiver.commands().size();
    startLogging(ui, u"SITE1"_s, u"500 ms"_s);
    EXPECT_EQ(startingWith(receiver.commands().mid(before), {"%ack%create", "%ack%em,/cur/log"}),
              (QList<QByteArray>{"%ack%create,/log/SITE1", "%ack%em,/cur/log,/msg/def:0.500000"}));
    ui.closeAll();
    disconnectBySelection(ui);
}

/// The second-generation receiver of text commands lists the files on its disk by name and size, its listing
/// giving no dates, and deletes the one chosen or all of them.
TEST_F(Journey, ReceiverKerrow2ListsAndDeletesTheFilesOnItsDisk)
{
    SimulatedKerrow receiver(kReceiverPort, "BT01>");
    bootWithProject();
    connectAndOpenRawLogging(ui, 0x00010004);
    ui.tap(u"Files"_s);
    ui.expectTitle(u"Receiver Files"_s);
    // 2047 bytes make one whole kilobyte, 204800 two hundred.
    for (const QString& shown : {u"old.sbf"_s, u"1 kB"_s, u"base.sbf"_s, u"200 kB"_s})
        EXPECT_TRUE(ui.shows(shown)) << shown.toStdString();
    EXPECT_FALSE(ui.shows(u"Date"_s)) << "no column the listing leaves empty";

    receiver.clearCommands();
    ui.grid().setSelectedRow(0);
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete old.sbf from the receiver?"_s, u"Yes"_s);
    ui.tap(u"Delete All"_s);
    ui.answer(u"Delete all files from the receiver?"_s, u"Yes"_s);
    EXPECT_EQ(startingWith(receiver.commands(), {"exeRemoveFile"}),
              (QList<QByteArray>{"exeRemoveFile, DSK1, old.sbf", "exeRemoveFile, DSK1, all"}));
    ui.closeAll();
    disconnectBySelection(ui);
}

/// The controller module's file list shows a file recorded at 10:30:08 with its seconds whole: the module's
/// time field holds them in two-second steps.
TEST_F(Journey, ReceiverQuenbyListsItsFilesWithTheirSecondsWhole)
{
    SimulatedQuenby receiver(kReceiverPort);
    receiver.setFiles({{.name = "ROVER1",
                        .extension = "DAT",
                        .size = 2048,
                        .date = quint16((46 << 9) | (3 << 5) | 14),
                        .time = quint16((10 << 11) | (30 << 5) | 4)}});
    bootWithProject();
    connectAndOpenRawLogging(ui, 0x80000020);
    ui.tap(u"Files"_s);
    ui.expectTitle(u"Receiver Files"_s);
    for (const QString& shown : {u"ROVER1.DAT"_s, u"2026-03-14"_s, u"10:30:08"_s})
        EXPECT_TRUE(ui.shows(shown)) << shown.toStdString();
    ui.closeAll();
    disconnectBySelection(ui);
}

/// A start that the receiver refuses says the receiver's reason before the screen says that logging did not
/// start: 20 Hz (50 ms) on a second-generation key-path receiver without the upgrade for it.
TEST_F(Journey, ReceiverHollin2SaysWhyItDidNotStartLogging)
{
    SimulatedHollin receiver(kReceiverPort);
    receiver.setValue("DEVICE.RECORD.STATUS", "508");
    bootWithProject();
    connectAndOpenRawLogging(ui, 0x02000004);
    ui.type(u"File name"_s, u"SITE1"_s);
    ui.choose(u"Logging rate"_s, u"50 ms"_s);
    const qsizetype before = receiver.commands().size();
    ui.tap(u"Start"_s);
    ui.answer(u"Logging at 10 Hz and 20 Hz needs a receiver upgrade."_s);
    ui.answer(u"did not start logging"_s);
    EXPECT_TRUE(ui.isEnabled(u"Start"_s));
    EXPECT_EQ(startingWith(receiver.commands().mid(before),
                           {"SET,DEVICE.RECORD.INTERVAL", "SET,DEVICE.RECORD.STARTRECORD",
                            "SET,DEVICE.RECORD.STOPRECORD"}),
              (QList<QByteArray>{"SET,DEVICE.RECORD.INTERVAL,20HZ", "SET,DEVICE.RECORD.STARTRECORD",
                                 "SET,DEVICE.RECORD.STOPRECORD"}));
    ui.closeAll();
    disconnectBySelection(ui);
}
