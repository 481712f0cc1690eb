/*
 * Keeps the receiver's answers that later operations need, such as rover modes, tracked systems,
 * file naming and the antenna. read is handed a reply line with the query it answers and replaces
 * the matching values. The antenna report spans several lines, so readAntenna gathers it in the
 * antenna member from call to call and gives its verdict at the closing line. The lines of a
 * report must therefore arrive in order.
 */
#include "gnss/drivers/kerrow/KerrowReplies.h"

#include "gnss/data/G2DataSatellite.h"
#include "gnss/drivers/kerrow/KerrowCommands.h"

void KerrowReplies::read(QByteArrayView text, QByteArrayView pending)
{
    // Replaces the whole set at once; until this reply comes, supported stays empty, which is
    // different from a receiver that reports no system.
    if (text.contains("ReceiverCapabilities,") && pending.contains("getReceiverCapabilities"))
        supported = bitsOfNames(text, {{"GPSL1", Constellation::Gps},
                                       {"GLOL1", Constellation::Glonass},
                                       {"GALL1", Constellation::Galileo},
                                       {"CMPL1", Constellation::BeiDou},
                                       {"GEOL1", Constellation::Sbas}});
    if (text.contains("PVTMode") && pending.contains("getPVTMode"))
        roverModes = replyField(text, 3);
    if (text.contains("SatelliteTracking") && pending.contains("getSatelliteTracking")) {
        trackingList = replyField(text, 2);
        tracked = bitsOfNames(trackingList, {{"+G", Constellation::Gps},
                                             {"+R", Constellation::Glonass},
                                             {"+E", Constellation::Galileo},
                                             {"+C", Constellation::BeiDou},
                                             {"+S", Constellation::Sbas}});
    }
    if (text.contains("StaticPosGeodetic") && pending.contains("getStaticPosGeodetic")) {
        bool latitude = false, longitude = false, height = false;
        const G2DataPosGeod position{.latitude = replyField(text, 3).toDouble(&latitude),
                                     .longitude = replyField(text, 4).toDouble(&longitude),
                                     .height = replyField(text, 5).toDouble(&height)};
        // All three must be numbers; otherwise the position read earlier, if any, stays.
        if (latitude && longitude && height)
            staticPosition = position;
    }
    if (text.contains("FileNaming") && pending.contains("getFileNaming")) {
        // Taken without blanks or quotes, since stopLoggingCommands puts its own quotes around the
        // text. Each further reply overwrites both values, so ask before logging changes the
        // naming.
        fileNamingMode = replyField(text, 3).replace(' ', QByteArray());
        fileNamingText = replyField(text, 4).replace(' ', QByteArray()).replace('"', QByteArray());
    }
}

std::optional<bool> KerrowReplies::readAntenna(QByteArrayView text)
{
    // One element a line: "<AntennaInfo ...>", "<Antenna ID="..." />", two "<offset north=... up=... />",
    // "</AntennaInfo>".
    if (text.contains("</AntennaInfo>"))
        return !antenna.name.isEmpty() && antenna.offsetsRead == 2;
    if (text.contains("<AntennaInfo")) {
        // A new report starts from nothing, so a name or offsets left from an interrupted one
        // cannot complete it.
        antenna = {};
        return std::nullopt;
    }
    // Drops the element's closing mark and the quotes, which would otherwise stick to the last
    // field. The line must be trimmed first, or the mark is not at its end.
    const auto cleaned = [](QByteArray line) {
        if (line.endsWith("/>"))
            line.chop(2);
        else if (line.endsWith('>'))
            line.chop(1);
        return line.replace('"', QByteArray());
    };
    if (text.contains("Antenna ID=")) {
        // Only "=" becomes a comma here, so blanks inside the antenna's name survive: <Antenna
        // ID="AB CD" /> gives AB CD as field 2.
        antenna.name = replyField(cleaned(text.trimmed().toByteArray().replace('=', ',')), 2);
    } else if (text.contains("<offset north")) {
        // Here blanks become commas as well: the element's name, two attribute pairs and the word
        // "up" fill fields 1 to 6, which makes field 7 the up value.
        const QByteArray line = cleaned(text.trimmed().toByteArray().replace('=', ',').replace(' ', ','));
        bool number = false;
        const double up = replyField(line, 7).toDouble(&number);
        // An unreadable offset is not counted, so a report with one good and one bad offset ends
        // with false.
        if (!number)
            return std::nullopt;
        // A third offset does not fit the two phase centres. Clearing the count makes a report of
        // three end with false and keeps the index within the array.
        if (antenna.offsetsRead >= 2) {
            antenna.offsets = {};
            antenna.offsetsRead = 0;
            return std::nullopt;
        }
        antenna.offsets[size_t(antenna.offsetsRead++)] = up;
    }
    return std::nullopt;
}
