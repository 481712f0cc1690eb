/*
 * Builds the text commands for satellite tracking, logging, occupation comments and file deletion,
 * and picks values out of the receiver's replies. Nothing here keeps state: the builders return
 * commands, or nothing when a name or rate cannot be sent, and sendEach passes a list to the send
 * function it is given. Logging works as a pair: startLoggingCommands asks for the current file
 * naming before changing it, and stopLoggingCommands puts back the mode and text the caller kept.
 * A disk listing is taken line by line into the caller's list, the disk's own line before those of
 * its files.
 */
#include "gnss/drivers/kerrow/KerrowCommands.h"

#include "coord/Geodesy.h"
#include "gnss/data/G2DataFileList.h"
#include "gnss/data/G2DataPosition.h"

#include "gnss/base/G2Base.h"
#include "gnss/data/G2DataSatellite.h"
#include "gnss/drivers/common/CommandLines.h"

#include <QList>

namespace {

/// A rate bit of the logging dialog and the receiver's name for it.
struct LoggingRate {
    int bit;
    const char* text;
};
constexpr LoggingRate kLoggingRates[] = {
    {2, "msec100"}, {4, "msec200"}, {8, "msec500"}, {16, "sec1"},   {32, "sec2"},
    {64, "sec5"},   {128, "sec10"}, {256, "sec15"}, {512, "sec30"}, {1024, "sec60"},
};

// Lower case, without outer blanks or empty parts, so that lists compare entry by entry:
// "StandAlone++ DGPS" gives standalone and dgps.
QList<QByteArray> modeList(QByteArrayView modes)
{
    QList<QByteArray> list;
    for (const QByteArray& mode : modes.toByteArray().toLower().split('+'))
        if (!mode.trimmed().isEmpty())
            list << mode.trimmed();
    return list;
}

} // namespace

std::optional<QByteArray> editRoverModes(QByteArrayView stored, QByteArrayView add, QByteArrayView remove)
{
    QList<QByteArray> modes = modeList(stored);
    // Copied after normalizing, so a difference in case or blanks alone does not count as a
    // change.
    const QList<QByteArray> before = modes;
    for (const QByteArray& mode : modeList(add))
        if (!modes.contains(mode))
            modes << mode;
    // Removal follows adding, so a mode named in both lists ends up out.
    for (const QByteArray& mode : modeList(remove))
        modes.removeAll(mode);
    // A list emptied by the removal gives nothing as well, so the caller is never handed a command
    // value without a mode.
    if (modes == before || modes.isEmpty())
        return std::nullopt;
    return modes.join('+');
}

std::optional<QByteArray> loggingRateText(int rate)
{
    // The whole value must equal one bit: 16 gives "sec1", while 48, two bits at once, gives
    // nothing.
    const auto row = std::ranges::find(kLoggingRates, rate, &LoggingRate::bit);
    return row == std::end(kLoggingRates) ? std::nullopt : std::optional<QByteArray>(row->text);
}

QByteArray constellationCommand(QByteArrayView verb, int constellations)
{
    QByteArray command = verb.toByteArray() + ", GPS";
    constexpr std::pair<int, const char*> kNames[] = {{Constellation::Glonass, "+GLONASS"},
                                                      {Constellation::Galileo, "+GALILEO"},
                                                      {Constellation::BeiDou, "+COMPASS"},
                                                      {Constellation::Sbas, "+SBAS"}};
    for (const auto& [bit, name] : kNames)
        if (constellations & bit)
            command += name;
    return command;
}

QByteArray replyField(QByteArrayView line, int n)
{
    return G2Base::GetField(line, n).value_or(QByteArray()).trimmed();
}

int bitsOfNames(QByteArrayView text, std::initializer_list<std::pair<const char*, int>> names)
{
    // A case-sensitive substring search; a name that is not found adds no bit, so an empty text
    // gives 0.
    int bits = 0;
    for (const auto& [name, bit] : names)
        if (text.contains(name))
            bits |= bit;
    return bits;
}

std::optional<QList<QByteArray>> startLoggingCommands(const QByteArray& file, int rate)
{
    const auto rateText = loggingRateText(rate);
    if (!rateText || file.isEmpty() || !IsSafeCommandText(QString::fromLatin1(file)))
        return std::nullopt;
    // The naming is asked for first because the next command replaces it and stopLoggingCommands
    // needs the old one. The stream starts last, when the file name is already set.
    return QList<QByteArray>{
        "getFileNaming", "setFileNaming, DSK1, FileName, " + file, "setMarkerParameters, \"" + file + "\"",
        "setVRXOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, " + *rateText};
}

QList<QByteArray> stopLoggingCommands(const QByteArray& mode, const QByteArray& text)
{
    QList<QByteArray> commands{"setVRXOutput, Stream1, none, none, off",
                               "setVRXOutput, Stream7, none, none, off"};
    // Both halves are needed to give the naming back; with either one unknown, only the streams
    // are turned off.
    if (!mode.isEmpty() && !text.isEmpty())
        commands << "setFileNaming, DSK1, " + mode + ", \"" + text + "\"";
    return commands;
}

QList<QByteArray> beginPointComments(double antennaHeight, const G2DataPosGeod* position)
{
    QList<QByteArray> comments{"setObserverComment, \"BEGIN_POINT;;;" +
                               QByteArray::number(antennaHeight, 'f', 3) + "\""};
    if (position) {
        const Ecef xyz =
            GeodeticToGeocentric(GeoPos{position->latitude, position->longitude, position->height});
        comments << "setObserverComment, \"XYZ;" + QByteArray::number(xyz.x, 'f', 4) + ';' +
                        QByteArray::number(xyz.y, 'f', 4) + ';' + QByteArray::number(xyz.z, 'f', 4) + "\"";
    }
    return comments;
}

std::optional<QByteArray> endPointComment(const QByteArray& name, const QByteArray& code,
                                          double antennaHeight)
{
    if (!IsSafeCommandText(QString::fromUtf8(name)) || !IsSafeCommandText(QString::fromUtf8(code)))
        return std::nullopt;
    return "setObserverComment, \"END_POINT;" + name + ';' + code + ';' +
           QByteArray::number(antennaHeight, 'f', 3) + "\"";
}

std::optional<QByteArray> deleteFileCommand(const QByteArray& name)
{
    // Tested before the name check, so the wildcard turns into the receiver's word for everything
    // and is not sent as a name.
    if (name == "*")
        return QByteArray("exeRemoveFile, DSK1, all");
    if (name.isEmpty() || !IsSafeCommandText(QString::fromUtf8(name)))
        return std::nullopt;
    return "exeRemoveFile, DSK1, " + name;
}

void readDiskInfo(QByteArrayView text, G2DataFileList& files)
{
    const bool disk = text.contains("<Disk ");
    if (!disk && !text.contains("<File "))
        return;
    QByteArray line = text.trimmed().toByteArray();
    // Turns attributes into comma fields counted from 1: <File name="A" size="2048" becomes
    // <File,name,A,size,2048, which puts the values in fields 3, 5 and 7.
    line.replace(' ', ',').replace('=', ',').replace('"', QByteArray());
    constexpr qint64 kKilo = 1024;
    // Bytes to whole units of 1024, rounded down, so 2047 gives 1. Text that is not a number gives
    // nothing, which keeps an unknown size apart from 0.
    const auto size = [&](int n) -> std::optional<qint64> {
        bool ok = false;
        const qulonglong value = replyField(line, n).toULongLong(&ok);
        return ok ? std::optional<qint64>(qint64(value / kKilo)) : std::nullopt;
    };
    if (disk) {
        // Its listing gives each file's name and size, no date.
        files.columns = G2DataFileList::Name | G2DataFileList::Size;
        files.freeKb = size(5);
        files.totalKb = size(7);
        // The disk's line opens a new listing, so the files of the previous one go. It has to be
        // read before its own file lines.
        files.files.clear();
        return;
    }
    // Bounds the list; file lines beyond this many are dropped.
    constexpr size_t kMaxFiles = 4096;
    if (files.files.size() < kMaxFiles)
        files.files.push_back({.name = QString::fromLatin1(replyField(line, 3)),
                               .size = size(5),
                               .time = {},
                               .recording = replyField(line, 7) == "yes"});
}

QList<QByteArray> occupationComments(OccupationMark mark, const QByteArray& name, const QByteArray& code,
                                     double antennaHeight, const G2DataPosGeod* position)
{
    if (mark == OccupationMark::Start)
        return beginPointComments(antennaHeight, position);
    // A name or code that endPointComment refuses falls through to the empty list, the same answer
    // as for a cancelled mark.
    if (mark == OccupationMark::Stored)
        if (const auto comment = endPointComment(name, code, antennaHeight))
            return {*comment};
    return {};
}

bool sendEach(const QList<QByteArray>& commands, const std::function<CommandResult(const QByteArray&)>& send)
{
    int failed = 0;
    // Failures are counted instead of ending the loop, so a refused command does not hold back
    // later ones, such as the file naming to be restored. An empty list counts as passed.
    for (const QByteArray& command : commands)
        failed += send(command) == CommandResult::Pass ? 0 : 1;
    return failed == 0;
}
