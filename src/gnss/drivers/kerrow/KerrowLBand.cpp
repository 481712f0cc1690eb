/*
 * Reads the L-band service's set-up into a G2DataLBandConfig and turns such a record back into
 * commands. The caller sends the queries of readCommands one after another and hands each reply
 * line to read with the query it answers, since the same words can appear in replies to different
 * queries. The beams have to be read before the selected beam, which is stored as an index into
 * them. writeCommands works from the record alone and relies on the beam ids that read built.
 */
#include "gnss/drivers/kerrow/KerrowLBand.h"

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/kerrow/KerrowCommands.h"

namespace {

// Names of the user's beams, used to enable them, to recognise them in replies and to match record
// ids when writing.
constexpr const char* kUserBeams[] = {"User1", "User2", "User3"};
// Fields of a complete beam reply, counted from 1: LBandBeams, beam name, frequency, rate,
// satellite name and two more.
constexpr int kFields = 7;
// Bounds the record; beams reported beyond it are ignored.
constexpr size_t kMaxBeams = 32;

QByteArray compact(QByteArrayView text)
{
    return text.toByteArray().replace(' ', QByteArray());
}

} // namespace

namespace KerrowLBand {

QList<QByteArray> readCommands()
{
    QList<QByteArray> commands{"lstInternalFile, Identification"};
    // Frequency and satellite name are left empty here; only the rate and the enabled state are
    // given.
    for (const char* beam : kUserBeams)
        commands << "setLBandBeams, " + QByteArray(beam) + ", , baud1200, " + QByteArray(beam) +
                        ", , Enabled";
    // The order matters: both beam lists come before the selection, which read looks up among the
    // beams it already has.
    commands << "lstLBandBeams"
             << "getLBandBeams"
             << "getLBandSelectMode"
             << "getPPPDatumOffset"
             << "getPPPAutoSeed";
    return commands;
}

QByteArray beamName(const G2DataLBandConfig::Beam& beam)
{
    // Cuts the predefined tag off at the first blank. That works because read strips blanks from
    // the receiver's name before adding the tag.
    return beam.id.section(u' ', 0, 0).toLatin1();
}

void read(QByteArrayView text, QByteArrayView pending, G2DataLBandConfig& config)
{
    // Each branch needs both the word in the line and the query it belongs to, so a line that
    // answers something else changes nothing.
    if (text.contains("augm_data_dec") && pending.contains("lstInternalFile, Identification")) {
        const qsizetype at = text.indexOf("userid=");
        const qsizetype end = at > 0 ? text.indexOf(' ', at) : -1;
        // The value must be followed by a blank. userid="123" becomes userid,"123", whose second
        // field without quotes is 123.
        if (end > at) {
            QByteArray field = text.sliced(at, end - at).toByteArray().replace('=', ',');
            config.texts[0] = QString::fromLatin1(replyField(field, 2).replace('"', QByteArray()));
        }
        return;
    }
    // The precise-positioning service is on while the receiver's rover modes include it, in whatever case
    // they were last set.
    if (text.contains("PVTMode") && pending.contains("getPVTMode")) {
        config.serviceSwitch = replyField(text, 3).toUpper().contains("PPP") ? 1 : 0;
        return;
    }
    if (text.contains("LBandBeams") &&
        (pending.contains("lstLBandBeams") || pending.contains("getLBandBeams"))) {
        if (G2Base::CountFields(text) != kFields || compact(replyField(text, 1)) != "LBandBeams")
            return;
        const QByteArray name = compact(replyField(text, 2));
        // The two queries share one reply format: "lst" gives the service's own beams, "get" the
        // user's.
        const bool service = pending.contains("lstLBandBeams");
        const bool user = std::ranges::any_of(kUserBeams, [&](const char* beam) { return name == beam; });
        // From the service's list only names with its prefix are taken, from the other only User1
        // to User3, so a beam of the wrong kind is not added.
        if (service ? !name.contains("VORA1|") : !user)
            return;
        const auto frequency = G2Base::GetFieldDouble(text, 3);
        // "baud1200" is stripped to 1200; a rate that cannot be read is stored as 0 and does not
        // cost the beam.
        const auto rate =
            G2Base::GetFieldDouble(compact(replyField(text, 4)).replace("baud", QByteArray()), 1);
        if (!frequency || config.beams.size() >= kMaxBeams)
            return;
        // Beams are only ever appended, so the record's list should be empty when a new read-out
        // starts.
        config.beams.push_back(
            {.name = QString::fromLatin1(compact(replyField(text, 5)).replace('"', QByteArray())),
             .frequency = *frequency,
             .rate = int(rate.value_or(0)),
             .id = service ? QString::fromLatin1(name) + u' ' +
                                 QLatin1String(G2DataLBandConfig::kPredefinedBeamTag)
                           : QString::fromLatin1(name)});
        return;
    }
    if (text.contains("LBandSelectMode") && pending.contains("getLBandSelectMode")) {
        const QByteArray selected = compact(replyField(text, 4));
        // Without a match, or with an empty name, currentBeam keeps its value.
        for (size_t index = 0; index < config.beams.size(); ++index)
            if (!selected.isEmpty() && beamName(config.beams[index]) == selected)
                config.currentBeam = double(index);
        return;
    }
    if (text.contains("PPPDatumOffset") && pending.contains("getPPPDatumOffset")) {
        if (!G2Base::GetField(text, 2))
            return;
        // The three offsets follow the mode in fields 3 to 5; one that is missing counts as 0.
        for (int axis = 0; axis < 3; ++axis)
            config.datumOffset[size_t(axis)] = G2Base::GetFieldDouble(text, axis + 3).value_or(0.0);
        const QByteArray mode = compact(replyField(text, 2)).toLower();
        config.datumOffsetMode = mode == "auto" ? 1 : mode == "manual" ? 2 : 0;
        return;
    }
    // This query is not among those of readCommands, so the service level is filled only if the
    // caller sends it separately.
    if (text.contains("VORA1PPPConfig") && pending.contains("getVORA1PPPConfig")) {
        const QByteArray level = compact(replyField(text, 2)).toUpper();
        config.serviceLevel = level == "APEX" ? 1 : level == "STANDARD" ? 2 : 0;
        return;
    }
    if (text.contains("PPPAutoSeed") && pending.contains("getPPPAutoSeed")) {
        const QByteArray mode = compact(replyField(text, 2)).toLower();
        // These numbers index kSeeds in writeCommands, so the two must change together; an unknown
        // word becomes 0, no seeding.
        config.autoSeed = mode == "dgps" ? 1 : mode == "rtkfixed" ? 2 : mode == "dgps+rtkfixed" ? 3 : 0;
    }
}

Write writeCommands(const G2DataLBandConfig& config)
{
    Write write;
    // Runs over the user names first, so the commands go out as User1, User2, User3 whatever the
    // order in the record. Beams with the predefined tag never match and are not sent.
    for (const char* user : kUserBeams)
        for (const G2DataLBandConfig::Beam& beam : config.beams)
            if (beam.id == QLatin1String(user))
                write.commands << "SetLBandBeams, " + QByteArray(user) + ", " +
                                      QByteArray::number(beam.frequency, 'f', 0) + ", baud1200, " + user +
                                      ", , Enabled";
    // The index is held as a double and cut to a whole number; a value outside the list sends no
    // selection and leaves beamFound false.
    const auto index = qint64(config.currentBeam);
    if (index >= 0 && index < qint64(config.beams.size())) {
        constexpr qsizetype kLongestName = 50;
        const QByteArray name = beamName(config.beams[size_t(index)]).left(kLongestName);
        if (IsSafeCommandText(QString::fromLatin1(name))) {
            write.commands << "setLBandSelectMode, manual, VORA1, " + name;
            write.beamFound = true;
        }
    }
    constexpr const char* kSeeds[] = {"none", "DGPS", "RTKFixed", "All"};
    // An out-of-range value falls back to "none", which also keeps the table lookup within bounds.
    const int seed = config.autoSeed >= 0 && config.autoSeed < 4 ? config.autoSeed : 0;
    write.settings << "setPPPDatumOffset, manual, " + QByteArray::number(config.datumOffset[0], 'f', 3) +
                          ", " + QByteArray::number(config.datumOffset[1], 'f', 3) + ", " +
                          QByteArray::number(config.datumOffset[2], 'f', 3)
                   << "setPPPAutoSeed, " + QByteArray(kSeeds[seed]) << "setVORA1RefStations, RTCMV, \"all\"";
    return write;
}

} // namespace KerrowLBand
