/*
 * Turns the operations that both receiver generations share into text commands, which go out
 * through the generation's own sendText(). A verdict only tells whether a command passed; what the
 * receiver reports is left by the parser in shared fields, so a query sends first and reads the
 * field afterwards. Those fields are copied or changed inside underFieldsLock(), and sending
 * happens outside it, because the parser needs the same lock to store the replies.
 */
#include "gnss/drivers/kerrow/G2KerrowFamily.h"

#include "gnss/drivers/kerrow/KerrowCommands.h"
#include "gnss/drivers/kerrow/KerrowLBand.h"
#include "gnss/drivers/kerrow/texts.h"
#include "platform/base/Clock.h"

namespace {

bool passed(CommandResult result)
{
    return result == CommandResult::Pass;
}

} // namespace

bool G2KerrowFamily::StopOutput()
{
    return sendEach({"setVRXOutput, Stream5, none, none, off", "setVRXOutput, Stream6, none, none, off"},
                    [this](const QByteArray& command) { return sendText(command); });
}

// With 15 degrees the position mask becomes 15 and the tracking mask 5; with 3 both become 3.
bool G2KerrowFamily::SetElevationMaskValue(int degrees)
{
    return sendEach(
        {"setElevationMask, PVT," + QByteArray::number(degrees),
         "setElevationMask, Tracking," + QByteArray::number(std::min(degrees, kTrackingMaskLimit))},
        [this](const QByteArray& command) { return sendText(command); });
}

bool G2KerrowFamily::awaitStart(QByteArrayView statusCommand)
{
    bool answered = false;
    // Any verdict but Pass, a refusal included, counts as no answer and costs another pause.
    for (int attempt = 0; attempt < kStatusAttempts && !answered; ++attempt) {
        answered = passed(sendText(statusCommand));
        if (!answered)
            Clock::instance().pause(1s);
    }
    if (!answered)
        return false;
    // The up time comes from the status block, not from the command's verdict, so it is read only
    // after this pause. A receiver up for 12 s then waits 8 s more; one up for 20 s or longer goes
    // straight on.
    Clock::instance().pause(kSettle);
    const auto upTime = std::chrono::seconds(m_upTime.load());
    if (upTime < kStartUpTime) {
        SetWaitText(CLoadStr(Text::KerrowWaitingForStart));
        Clock::instance().pause(kStartUpTime - upTime);
        SetWaitText(CLoadStr(Text::KerrowConfiguring));
    }
    return true;
}

bool G2KerrowFamily::GetLBandConfig()
{
    // Emptied first, so that beams of an earlier reading do not linger among the new ones.
    underFieldsLock([this] { m_lbandConfig.beams.clear(); });
    return sendEach(KerrowLBand::readCommands(),
                    [this](const QByteArray& command) { return sendText(command); });
}

bool G2KerrowFamily::SetLBandConfig()
{
    KerrowLBand::Write write;
    bool ppp = false;
    // Commands and service switch are taken under one lock, so both describe the same
    // configuration.
    underFieldsLock([&] {
        write = KerrowLBand::writeCommands(m_lbandConfig);
        ppp = m_lbandConfig.serviceSwitch == 1;
    });
    const bool sent = sendEach(write.commands + write.settings,
                               [this](const QByteArray& command) { return sendText(command); });
    (void)(ppp ? SetRoverModes("PPP", {}) : SetRoverModes({}, "PPP"));
    // A beam that was not found fails the call although the commands have gone out; the PPP mode
    // change does not count.
    return write.beamFound && sent;
}

bool G2KerrowFamily::ListFiles()
{
    return passed(sendText("lstDiskInfo, DSK1"));
}

bool G2KerrowFamily::GetLoggingStatus(QString& file)
{
    // The listing is refreshed first; if that fails, `file` keeps its old content.
    if (!ListFiles())
        return false;
    underFieldsLock([&] { file = m_fileList.recordingFile(); });
    return true;
}

bool G2KerrowFamily::DeleteFiles(const QByteArray& name, int)
{
    const auto command = deleteFileCommand(name);
    return command && passed(sendText(*command));
}

bool G2KerrowFamily::StartRawLogging(const QByteArray& file, int rate, int)
{
    // Without commands for this name and rate nothing is sent. The comments go last, once logging
    // has been started.
    const auto commands = startLoggingCommands(file, rate);
    return commands && sendEach(*commands + loggingComments(),
                                [this](const QByteArray& command) { return sendText(command); });
}

bool G2KerrowFamily::StopRawLogging()
{
    QList<QByteArray> commands;
    underFieldsLock(
        [&] { commands = stopLoggingCommands(m_replies.fileNamingMode, m_replies.fileNamingText); });
    return sendEach(commands, [this](const QByteArray& command) { return sendText(command); });
}

bool G2KerrowFamily::MarkOccupation(OccupationMark mark, const QByteArray& name,
                                    const QByteArray& description)
{
    G2Data data;
    // Only a start mark with a solved position carries coordinates; otherwise the comments get a
    // null position.
    const bool known =
        mark == OccupationMark::Start && GetData(data) && data.position.solution != Solution::None;
    for (const QByteArray& comment : occupationComments(mark, name, description, antennaHeight(),
                                                        known ? &data.position.geodetic : nullptr))
        (void)sendToBoard(comment);
    // The comments are best effort: a refused one does not fail the occupation.
    return true;
}

void G2KerrowFamily::takeReportedPhaseCentres()
{
    std::array<double, 2> offsets{};
    underFieldsLock([&] { offsets = m_replies.antenna.offsets; });
    // The receiver reports metres; the antenna table holds millimetres.
    constexpr double kMillimetres = 1000.0;
    // A reported 0.114 m is stored as 114 mm.
    G2Antenna& antenna = settings().antenna;
    antenna.l1Offset = offsets[0] * kMillimetres;
    antenna.l2Offset = offsets[1] * kMillimetres;
    emit antennaPhaseCentresReported(antenna.id, antenna.l1Offset, antenna.l2Offset);
}

void G2KerrowFamily::publishLinkStatus(TextId status)
{
    withParser([this, status] {
        m_working.correction.linkStatus = CLoadStr(status);
        UpdateData(false);
    });
}
