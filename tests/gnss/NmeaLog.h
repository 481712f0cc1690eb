#pragma once

// Receiver logs read as the NMEA driver reads a link, and the reference decoding of them.

#include "gnss/drivers/G2Nmea.h"
#include "instrument/link/MessageFramer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <vector>

/// The epochs that the driver publishes from a receiver's output, fed to it as its link frames it.
inline std::vector<G2Data> decodeLog(const QByteArray& output, const G2ReceiverSettings& settings = {})
{
    G2Nmea driver(settings);
    std::vector<G2Data> epochs;
    QObject::connect(&driver, &G2Base::epochReady, [&](const G2Data& data, bool newPosition) {
        if (newPosition)
            epochs.push_back(data);
    });
    MessageFramer framer;
    framer.setMode(G2Nmea::kFraming);
    framer.setTerminators(G2Nmea::kTerminators);
    CommandResult result;
    for (const char byte : output) {
        if (framer.FrameByte(byte) == MessageFramer::Result::Complete)
            driver.ParseMessage(framer.takeFrame(), result);
    }
    return epochs;
}

inline std::vector<G2Data> decodeLogFile(const QString& path, const G2ReceiverSettings& settings = {})
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? decodeLog(file.readAll(), settings) : std::vector<G2Data>{};
}

/// A position report of gpsd's decoding (a TPV line of a ".chk" file).
struct ReferenceFix {
    QDateTime time;
    int mode = 0; ///< 2 a plane fix, 3 one with height
    double latitude = 0.0;
    double longitude = 0.0;
    std::optional<double> aboveEllipsoid; ///< altHAE
    std::optional<double> aboveGeoid;     ///< altMSL
};

/// The reports with a fix, in the file's order.
inline std::vector<ReferenceFix> referenceFixes(const QString& path)
{
    std::vector<ReferenceFix> fixes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fixes;
    while (!file.atEnd()) {
        const QJsonObject report = QJsonDocument::fromJson(file.readLine()).object();
        if (report.value(u"class"_s).toString() != u"TPV"_s || report.value(u"mode"_s).toInt() < 2)
            continue;
        const auto optional = [&](const QString& key) {
            return report.contains(key) ? std::optional(report.value(key).toDouble()) : std::nullopt;
        };
        fixes.push_back({.time = QDateTime::fromString(report.value(u"time"_s).toString(), Qt::ISODateWithMs),
                         .mode = report.value(u"mode"_s).toInt(),
                         .latitude = report.value(u"lat"_s).toDouble(),
                         .longitude = report.value(u"lon"_s).toDouble(),
                         .aboveEllipsoid = optional(u"altHAE"_s),
                         .aboveGeoid = optional(u"altMSL"_s)});
    }
    return fixes;
}

/// The distinct times of fixes in UTC, as ISO texts, in order of first appearance.
template <class Items, class TimeOf>
std::vector<QString> distinctTimes(const Items& items, TimeOf timeOf)
{
    std::vector<QString> times;
    for (const auto& item : items) {
        const QString time = timeOf(item).toUTC().toString(Qt::ISODateWithMs);
        if (std::ranges::find(times, time) == times.end())
            times.push_back(time);
    }
    return times;
}
