/*
 * Turns one set of receiver data into the ordered label and value rows of the link status screen.
 * linkInfoRows picks a helper by link kind, and the helper appends to a Rows collector that is
 * emptied into the result at the end. Whether a row appears depends on the context and not on
 * whether its value is empty, because the screen builds its rows once and then writes values by
 * index. A row added on the strength of a received value would shift the ones after it.
 */
#include "gnssui/link/LinkInfoRows.h"

#include "coord/rtcm/RtcmTransformation.h"
#include "gnss/base/G2Types.h"
#include "gnssui/profiles/texts.h"
#include "gnssui/texts.h"
#include "platform/base/NumberText.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Makes whose L-band rows differ.
constexpr quint32 kKerrow = 0x00010000;
// Decides between two sets of subscription rows in addLBandServiceRows, and between two sets of
// high-performance rows.
constexpr quint32 kHemisphere = 0x00040000;
// Shares the signal unit and the lock time row with kKerrow, but not the seed rows.
constexpr quint32 kNovatel = 0x00800000;
/// The service mode bit of a high-performance service.
constexpr int kHighPerformance = 4;
/// Subscription dates up to this one are the receiver's way of saying it has none.
const QDateTime kNoSubscriptionDate(QDate(1999, 1, 1), QTime(0, 0));

/// Collects the rows in order; a value marked `orNotAvailable` reads "Not available" when it is empty.
class Rows {
public:
    void header(const QString& label) { m_rows.push_back({.label = label, .header = true}); }
    void header(TextId label) { header(CLoadStr(label)); }
    void add(const QString& label, const QString& value, bool orNotAvailable = false)
    {
        // The replacement is made here and not on the screen, so the screen compares and writes
        // finished texts. Without the flag an empty value stays blank.
        m_rows.push_back(
            {.label = label,
             .value = orNotAvailable && value.isEmpty() ? CLoadStr(Text::LinkInfoNotAvailable) : value});
    }
    void add(TextId label, const QString& value, bool orNotAvailable = false)
    {
        add(CLoadStr(label), value, orNotAvailable);
    }
    // Moves the rows out, so this has to be the last call on the collector.
    std::vector<LinkInfoRow> take() { return std::move(m_rows); }

private:
    std::vector<LinkInfoRow> m_rows;
};

// Shows zero as "0", for values where zero is an answer; numberOrEmpty is for those where zero
// means nothing was reported.
QString number(long long value)
{
    return QString::number(value);
}

QString numberOrEmpty(long long value)
{
    return value ? QString::number(value) : QString();
}

// Takes hertz: 461025000 with five decimals reads "461.02500 MHz".
QString megahertz(double hertz, int decimals)
{
    return formatFixed(hertz * 1e-6, decimals) + u" MHz"_s;
}

QString date(const QDateTime& when)
{
    return CSurveyUtility::FormatDate(when);
}

/// A subscription date, empty on or before the receiver's "none" date; an invalid one is not earlier.
QString subscriptionDate(const QDateTime& when)
{
    // Midnight at the start of 1 January 1999 still counts as none, while 2 January 1999 is shown
    // as a date.
    return when.isValid() && when <= kNoSubscriptionDate ? QString() : date(when);
}

// Without the unit service the angle falls back to plain degrees; eight decimals resolve about a
// millimetre on the ground.
QString angle(double degrees, UnitAngle style)
{
    const CSurveyUtility* units = CSurveyUtility::find();
    return units ? units->FormatAngle(degrees, {.from = UnitAngle::Degrees, .to = style})
                 : formatFixed(degrees, 8);
}

// The fallback shows three decimals, so millimetres, and adds no unit.
QString metres(double value)
{
    const CSurveyUtility* units = CSurveyUtility::find();
    return units ? units->formatMetres(value) : formatFixed(value, 3);
}

// The order of the tests is the order on the screen. Section headings have capability bits of
// their own, apart from those of the rows below them, so a driver's bits must name both for a
// headed section.
void addCorrectionRows(Rows& rows, const LinkInfoContext& context, const G2Data& data,
                       const RtcmTransformation* received)
{
    namespace Cap = LinkCapability;
    const int caps = context.capabilities;
    const G2DataCorrection& c = data.correction;
    if (caps & Cap::Server) {
        rows.header(Text::LinkInfoServer);
        rows.add(Text::Address, c.address);
        rows.add(Text::PortLabel, number(c.port));
    }
    if (caps & Cap::Corrections)
        rows.header(Text::LinkInfoCorrections);
    if (caps & Cap::Format)
        rows.add(Text::LinkInfoFormat, c.format, true);
    if (caps & Cap::Received)
        rows.add(Text::LinkInfoReceived, numberOrEmpty(c.receivedCount), true);
    // A missing age and the value -1 both read as not available, while 0 is a real age and is
    // shown as 0.0. The exact comparison works because -1.0 has an exact floating-point form.
    if (caps & Cap::Age)
        rows.add(Text::LinkInfoAge,
                 c.age && *c.age != -1.0 ? CLoadStr(Text::LinkInfoAgeSeconds).arg(formatFixed(*c.age, 1))
                                         : QString(),
                 true);
    // Only the "%1" is replaced and the second percent sign stays, so 98 reads "98%". Zero counts
    // as not reported.
    if (caps & Cap::Quality)
        rows.add(Text::LinkInfoQuality, c.qualityPercent ? u"%1%"_s.arg(c.qualityPercent) : QString(), true);
    if (caps & Cap::Status)
        rows.add(Text::LinkInfoStatus, c.linkStatus);
    // This section follows the profile's setting and not a capability bit.
    if (context.transformation) {
        // An empty set of messages supplies the texts while nothing has been received. It is
        // declared before the reference because that reference may be bound to it.
        const RtcmTransformation none;
        const RtcmTransformation& messages = received ? *received : none;
        rows.header(Text::RtcmTransformationSection);
        rows.add(Text::LinkInfoTargetSystem, messages.GetTargetSystemName());
        rows.add(Text::LinkInfoDatumMessage, messages.GetDatumMessageText());
        rows.add(Text::LinkInfoHorizontalGrid, messages.GetHorizontalGridMessageText());
        rows.add(Text::LinkInfoVerticalGrid, messages.GetVerticalGridMessageText());
        rows.add(Text::LinkInfoProjection, messages.GetProjectionMessageText());
    }
    if (caps & Cap::ReferenceStation)
        rows.header(Text::LinkInfoReference);
    if (caps & Cap::StationId)
        rows.add(Text::LinkInfoStationId, c.stationId, true);
    if ((caps & Cap::ReferencePosition) && context.linkKind != LinkInfoKind::Base) {
        const G2DataPosGeod& at = c.reference;
        // The position is shown whole or not at all: a zero in one of the three turns all three
        // rows to "Not available", as with latitude 52.1, longitude 0 and height 40.
        const bool known = at.latitude != 0 && at.longitude != 0 && at.height != 0;
        rows.add(Text::LinkInfoLatitude, known ? angle(at.latitude, UnitAngle::Latitude) : QString(), true);
        rows.add(Text::LinkInfoLongitude, known ? angle(at.longitude, UnitAngle::Longitude) : QString(),
                 true);
        rows.add(Text::LinkInfoHeight, known ? metres(at.height) : QString(), true);
    }
    if (caps & Cap::Health)
        rows.add(Text::LinkInfoHealth, c.stationHealth, true);

    const G2DataRadioInfo& r = data.radio;
    if (caps & Cap::Radio)
        rows.header(u"Radio"_s);
    // The labels of these two rows come with the data and not from the text catalogue. The screen
    // writes labels only when it builds its rows, so the data of the first fill decides them.
    if (caps & Cap::RadioFirstValue)
        rows.add(r.firstLabel, r.firstValue);
    if (caps & Cap::RadioSecondValue)
        rows.add(r.secondLabel, r.secondValue);
    if (caps & Cap::RadioFrequency)
        rows.add(Text::LinkInfoFrequency, megahertz(r.frequency, 5));
    // The bandwidth arrives in hertz, so 12500 reads "12.50 kHz".
    if (caps & Cap::RadioBandwidth)
        rows.add(Text::LinkInfoBandwidth, formatFixed(r.bandwidth * 0.001, 2) + u" kHz"_s);
    if (caps & Cap::RadioSignalLevel)
        rows.add(Text::LinkInfoSignalLevel, formatFixed(r.signalLevel, 0) + u" dBm"_s);
    if (caps & Cap::RadioNoiseLevel)
        rows.add(Text::LinkInfoNoiseLevel, formatFixed(r.noiseLevel, 0) + u" dBm"_s);
    if (caps & Cap::RadioPower)
        rows.add(Text::LinkInfoPower, formatFixed(r.power, 0) + u" mW"_s);
    if (caps & Cap::RadioChannel)
        rows.add(Text::LinkInfoRadioChannel, number(r.channel));
    if (caps & Cap::RadioStatus)
        rows.add(Text::LinkInfoRadioStatus, r.status);
}

QString seedingText(int seeding)
{
    using Seeding = G2DataLBandInfo::Seeding;
    // There is no default case, so a compiler can warn when an enumerator is added and not
    // handled. A number outside the enumeration falls through to an empty text.
    switch (Seeding(seeding)) {
    case Seeding::None: return u"Not seeded"_s;
    case Seeding::Manual: return u"Manual"_s;
    case Seeding::Dgps: return u"DGPS"_s;
    case Seeding::RtkFixed: return u"RTK Fixed"_s;
    }
    return {};
}

// Serves two link kinds. Both get the tracking rows at the start and, for one make, the seed rows
// at the end; the blocks between belong to one kind or the other.
void addLBandServiceRows(Rows& rows, const LinkInfoContext& context, const G2DataLBandInfo& l)
{
    const bool service = context.linkKind == LinkInfoKind::LBandService;
    const bool second = context.linkKind == LinkInfoKind::LBandSecondStatus;
    const bool kerrow = context.make == kKerrow;
    const bool hemisphere = context.make == kHemisphere;
    // For these two makes the signal is shown in dB-Hz with one decimal, together with a lock
    // time; for others it is a signal-to-noise figure without decimals or unit.
    const bool ownSignal = kerrow || context.make == kNovatel;
    // A beam frequency of zero reads "Auto". Otherwise six decimals keep single hertz visible:
    // 1539892500 reads 1539.892500.
    rows.add(Text::LBandBeamFrequency,
             l.beamFrequency == 0 ? u"Auto"_s
                                  : CLoadStr(Text::LBandBeamMHz).arg(formatFixed(l.beamFrequency * 1e-6, 6)));
    rows.add(Text::LBandTrackedFrequency,
             CLoadStr(Text::LBandTrackedMHz).arg(formatFixed(l.trackedFrequency * 1e-6, 6)));
    rows.add(Text::LBandBitRate, CLoadStr(Text::LBandBitsPerSecond).arg(l.bitRate));
    if (ownSignal)
        rows.add(Text::LBandSignal, CLoadStr(Text::LBandDbHz).arg(formatFixed(l.signal, 1)));
    else
        rows.add(Text::LBandSignalToNoise, formatFixed(l.signal, 0));
    rows.add(Text::LBandLockStatus, l.lockStatus, true);
    if (ownSignal)
        rows.add(Text::LBandLockTime, CLoadStr(Text::LBandSeconds).arg(formatFixed(l.lockTime, 0)));
    rows.add(Text::LBandServiceStatus, l.serviceStatus, true);
    if (second) {
        rows.add(Text::LBandServiceName, l.serviceName, true);
        // Here the end date comes from serviceExpiry, whereas the service kind below takes its end
        // date from expiry.
        rows.add(Text::LBandSubscriptionEnd, date(l.serviceExpiry), true);
    }
    if (service) {
        rows.add(Text::LBandSubscription, l.subscription);
        if (!hemisphere) {
            rows.add(Text::LBandSubscriptionType, l.subscriptionType, true);
            rows.add(Text::LBandExpiry, date(l.expiry));
        } else {
            rows.add(Text::LBandServiceMode, l.serviceMode, true);
            // The make's receivers name the kind of their subscription ("VBS", "HP") in the service kind.
            rows.add(Text::LBandSubscriptionKind, l.serviceKind, true);
            rows.add(Text::LBandSubscriptionStart, date(l.subscriptionStart), true);
            rows.add(Text::LBandSubscriptionEnd, date(l.expiry));
        }
        // Tests one bit of the profile's mode, so 5 (4 + 1) has it and 3 (2 + 1) does not.
        const bool highPerformance = context.omniStarMode & kHighPerformance;
        if (highPerformance && !hemisphere) {
            rows.add(Text::LBandHpStatus, l.highPerformanceStatus);
            rows.add(Text::LBandHpExpiry, date(l.serviceExpiry));
            rows.add(Text::LBandHpMode, l.highPerformanceMode);
            rows.add(Text::LBandConvergence, l.convergence);
            rows.add(Text::LBandStationCount, number(l.stationCount));
            // An unused slot keeps its row with a blank value, so the rows after it stay in place.
            // Labels count from 1 and the array from 0.
            for (int n = 0; n < int(l.stations.size()); ++n)
                rows.add(CLoadStr(Text::LBandStation).arg(n + 1), numberOrEmpty(l.stations[size_t(n)]));
            rows.add(Text::LBandService, l.serviceName);
            rows.add(Text::LBandServiceArea, number(l.serviceNumbers[0]));
            rows.add(Text::LBandServiceRegion, number(l.serviceNumbers[1]));
            rows.add(Text::LBandServiceLevel, number(l.serviceNumbers[2]));
            // A label without a value that closes the block.
            rows.add(Text::LBandNoFurtherData, QString());
        }
        // Shows three of the fields used above under other labels and in another order, so a
        // change to one block does not carry over to the other.
        if (highPerformance && hemisphere) {
            rows.add(Text::LBandHpModeOfService, l.highPerformanceMode);
            rows.add(Text::LBandConvergenceOfService, l.convergence);
            rows.add(Text::LBandHpStatusOfService, l.highPerformanceStatus);
        }
    }
    if (kerrow) {
        rows.add(Text::LBandSeedAge, CLoadStr(Text::LBandSeconds).arg(formatFixed(l.seedAge, 0)));
        rows.add(Text::LBandSeeding, seedingText(l.seeding));
    }
}

// The positions in channelNumbers are fixed: 0 satellite, 1 service, 2 bit rate, 3 lock time.
// Zeros are shown as numbers here, and a zero frequency is not turned into "Auto".
void addLBandChannelRows(Rows& rows, const G2DataLBandInfo& l)
{
    rows.add(Text::LinkInfoFrequency, megahertz(l.beamFrequency, 6));
    rows.add(Text::LBandChannel, l.channelText, true);
    rows.add(Text::LBandChannelSatellite, number(l.channelNumbers[0]));
    rows.add(Text::LBandChannelService, number(l.channelNumbers[1]));
    rows.add(Text::LBandChannelLock, l.lockStatus);
    rows.add(Text::LBandChannelBitRate, number(l.channelNumbers[2]));
    rows.add(Text::LBandChannelLockTime, number(l.channelNumbers[3]));
}

void addSubscriptionServiceRows(Rows& rows, const G2DataLBandInfo& l)
{
    rows.add(Text::Channel, numberOrEmpty(l.serviceChannel), true);
    rows.add(Text::LBandServiceStatus, l.serviceStatus, true);
    rows.add(Text::ServiceDecoded, formatFixed(l.decodedPercent, 2) + u" %"_s);
    rows.add(Text::ServiceLost, formatFixed(l.lostPercent, 2) + u" %"_s);
    rows.add(Text::LBandSignalToNoise, formatFixed(l.signal, 2) + u" dB/Hz"_s);
    rows.add(Text::ServiceLock, l.lockStatus, true);
    rows.add(Text::ServiceKind, l.serviceKind, true);
    rows.add(Text::ServiceProvider, l.serviceProvider, true);
    rows.add(Text::ServiceSubscription, l.subscription, true);
    // The state is told only beside a named subscription; otherwise an unset flag would read as an
    // inactive one.
    rows.add(Text::ServiceSubscriptionState,
             l.subscription.isEmpty() ? QString()
                                      : CLoadStr(l.subscribed ? Text::ServiceSubscriptionActive
                                                              : Text::ServiceSubscriptionInactive),
             true);
    rows.add(Text::ServiceDetail, l.serviceDetail, true);
    rows.add(Text::ServiceReceiverSerial, l.receiverSerial, true);
    // Both dates pass through subscriptionDate, so the receiver's "none" date ends up as "Not
    // available" and not as a day in 1999.
    rows.add(Text::LBandSubscriptionStart, subscriptionDate(l.subscriptionStart), true);
    rows.add(Text::ServiceSubscriptionEnd, subscriptionDate(l.subscriptionEnd), true);
    rows.add(Text::ServiceMode, l.serviceName, true);
    // A total of zero means there is no allowance to report. Otherwise both numbers are rounded to
    // whole ones, so 12.4 of 30 shows 12 and 30.
    rows.add(
        Text::ServiceRemaining,
        l.total == 0
            ? QString()
            : CLoadStr(Text::ServiceRemainingOf).arg(formatFixed(l.remaining, 0), formatFixed(l.total, 0)),
        true);
}

} // namespace

std::vector<LinkInfoRow> linkInfoRows(const LinkInfoContext& context, const G2Data& data,
                                      const RtcmTransformation* transformation)
{
    Rows rows;
    switch (context.linkKind) {
    case LinkInfoKind::LBandService:
    case LinkInfoKind::LBandSecondStatus: addLBandServiceRows(rows, context, data.lband); break;
    case LinkInfoKind::LBandChannel: addLBandChannelRows(rows, data.lband); break;
    case LinkInfoKind::SubscriptionService: addSubscriptionServiceRows(rows, data.lband); break;
    // Takes the base and the ordinary correction links, and is the one branch that uses the
    // transformation messages.
    default: addCorrectionRows(rows, context, data, transformation); break;
    }
    return rows.take();
}

QString linkInfoTitle(int linkKind)
{
    switch (linkKind) {
    case LinkInfoKind::LBandService: return u"OmniSTAR Status"_s;
    case LinkInfoKind::LBandChannel: return CLoadStr(Text::LinkInfoLBandChannelTitle);
    case LinkInfoKind::LBandSecondStatus: return CLoadStr(Text::LinkInfoLBandStatusTitle);
    case LinkInfoKind::SubscriptionService: return CLoadStr(Text::LinkInfoServiceTitle);
    default: return CLoadStr(Text::LinkInfoTitle);
    }
}

QString linkInfoHelpPage(int linkKind)
{
    return linkKind == LinkInfoKind::SubscriptionService ? u"GPS_TirvanBrightwaveStatus.htm"_s
                                                         : u"GPS_Correction_Information.htm"_s;
}
