#include "gnss/drivers/kerrow/KerrowCommands.h"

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
    const QList<QByteArray> before = modes;
    for (const QByteArray& mode : modeList(add))
        if (!modes.contains(mode))
            modes << mode;
    for (const QByteArray& mode : modeList(remove))
        modes.removeAll(mode);
    if (modes == before || modes.isEmpty())
        return std::nullopt;
    return modes.join('+');
}

std::optional<QByteArray> loggingRateText(int rate)
{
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
    return QList<QByteArray>{
        "getFileNaming", "setFileNaming, DSK1, FileName, " + file, "setMarkerParameters, \"" + file + "\"",
        "setVRXOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, " + *rateText};
}

QList<QByteArray> stopLoggingCommands(const QByteArray& mode, const QByteArray& text)
{
    QList<QByteArray> commands{"setVRXOutput, Stream1, none, none, off",
                               "setVRXOutput, Stream7, none, none, off"};
    if (!mode.isEmpty() && !text.isEmpty())
        commands << "setFileNaming, DSK1, " + mode + ", \"" + text + "\"";
    return commands;
}
