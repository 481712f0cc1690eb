/*
 * Checks how receiver data, together with a context of link kind, make, capabilities and service
 * mode, turn into the labelled rows of the link information window. Most tests call the row
 * builder directly and flatten its rows to text, so that a whole list or a single value can be
 * compared; the last one refreshes the real dialog. The checks keep three outcomes apart: a row
 * that is absent, a row that is blank and a row that reads Not available.
 */
#include "gnss/G2.h"
#include "gnss/base/G2Types.h"
#include "gnssui/link/CGPSDlgLinkInfo.h"
#include "gnssui/link/LinkInfoRows.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"

namespace {

constexpr quint32 kKerrow = 0x00010000;
constexpr quint32 kHemisphere = 0x00040000;
// A link kind given as a plain number; its window is titled Correction Link.
constexpr int kInternet = 8;

/// The rows as "label=value", a header as "[label]".
QStringList shown(const std::vector<LinkInfoRow>& rows)
{
    QStringList texts;
    // The brackets keep a header distinct from a row with an empty value, which ends in an equals
    // sign.
    for (const LinkInfoRow& row : rows)
        texts << (row.header ? u"[%1]"_s.arg(row.label) : row.label + u'=' + row.value);
    return texts;
}

QStringList shown(const LinkInfoContext& context, const G2Data& data)
{
    // The last argument stays null in all the direct checks; the transformation rows then read Not
    // received.
    return shown(linkInfoRows(context, data, nullptr));
}

// Gives the value of the first row with exactly this label: the equals sign in the match keeps
// Subscription from finding Subscription type. A missing row gives a text of its own, because an
// empty result already means a blank row.
QString valueOf(const QStringList& rows, const QString& label)
{
    for (const QString& row : rows)
        if (row.startsWith(label + u'='))
            return row.mid(label.size() + 1);
    return u"(no row)"_s;
}

G2Data correctionsFromStation()
{
    G2Data data;
    data.present = true;
    G2DataCorrection& c = data.correction;
    c.format = u"RTCM 3"_s;
    c.receivedCount = 12;
    // Zero is a real age and shows as 0.0 s; only a negative age counts as unknown.
    c.age = 0.0;
    c.qualityPercent = 97;
    c.linkStatus = u"Receiving corrections"_s;
    c.stationId = u"0042"_s;
    c.reference = {.latitude = 49.5, .longitude = -117.25, .height = 580.0};
    c.address = u"caster.example"_s;
    c.port = 2101;
    return data;
}

class LinkInfo : public AppTest {
protected:
    // No project or receiver is needed, since the tests hand their data straight to the row
    // builder or the dialog.
    void SetUp() override { boot(); }
};

TEST_F(LinkInfo, CorrectionRowsFollowTheDriversCapabilities)
{
    const G2Data data = correctionsFromStation();
    const QStringList all =
        shown({.linkKind = kInternet, .capabilities = 0xFF | LinkCapability::Server}, data);
    // The coordinate texts are taken from the result itself, so this comparison fixes the rows and
    // their order; latitude and longitude are checked on their own below.
    EXPECT_EQ(all,
              (QStringList{u"[Server]"_s, u"Address=caster.example"_s, u"Port=2101"_s, u"[Corrections]"_s,
                           u"Format=RTCM 3"_s, u"Messages received=12"_s, u"Age=0.0 s"_s,
                           u"Link quality=97%"_s, u"Status=Receiving corrections"_s, u"[Reference station]"_s,
                           u"Station ID=0042"_s, u"Latitude="_s + valueOf(all, u"Latitude"_s),
                           u"Longitude="_s + valueOf(all, u"Longitude"_s),
                           u"Ellipsoid height="_s + valueOf(all, u"Ellipsoid height"_s),
                           u"Station health=Not available"_s}));
    EXPECT_EQ(valueOf(all, u"Latitude"_s), u"N49°30'00.00000\""_s)
        << "a latitude, to five decimals of seconds";
    // The sign becomes a letter and the fraction becomes minutes: -117.25 is W117 degrees and 0.25
    // * 60 = 15 minutes.
    EXPECT_EQ(valueOf(all, u"Longitude"_s), u"W117°15'00.00000\""_s);

    // The data is the same and the capabilities still cover the station, so it is the link kind
    // that removes the position.
    const QStringList base = shown({.linkKind = LinkInfoKind::Base, .capabilities = 0x7F}, data);
    EXPECT_EQ(valueOf(base, u"Latitude"_s), u"(no row)"_s) << "a base that sends has no reference position";
    EXPECT_EQ(valueOf(base, u"Station ID"_s), u"0042"_s);

    const QStringList few = shown({.linkKind = kInternet, .capabilities = LinkCapability::Age}, data);
    // A header comes only with rows beneath it: Server and Reference station vanish although the
    // data holds both.
    EXPECT_EQ(few, (QStringList{u"[Corrections]"_s, u"Age=0.0 s"_s}));

    // Each field has its own mark for unknown: an age below zero, a count of zero, a height of
    // zero. Latitude and longitude keep their values here, so it is the height that hides them.
    G2Data unknown = data;
    unknown.correction.age = -1.0;
    unknown.correction.reference.height = 0.0;
    unknown.correction.receivedCount = 0;
    unknown.correction.linkStatus.clear();
    const QStringList none = shown({.linkKind = kInternet, .capabilities = 0x7F}, unknown);
    EXPECT_EQ(valueOf(none, u"Age"_s), u"Not available"_s);
    EXPECT_EQ(valueOf(none, u"Messages received"_s), u"Not available"_s);
    EXPECT_EQ(valueOf(none, u"Status"_s), u""_s) << "a row without the mark stays blank";
    EXPECT_EQ(valueOf(none, u"Latitude"_s), u"Not available"_s) << "a zero height hides the whole position";
    EXPECT_EQ(valueOf(none, u"Longitude"_s), u"Not available"_s);
}

TEST_F(LinkInfo, RadioAndTransformationRows)
{
    G2Data data = correctionsFromStation();
    G2DataRadioInfo& r = data.radio;
    // The first two radio rows take their labels from the data as well as their values.
    r.firstLabel = u"Protocol"_s;
    r.firstValue = u"Transparent"_s;
    r.secondLabel = u"Air rate"_s;
    r.secondValue = u"9600"_s;
    // Frequencies are held in hertz: 433125000 shows as 433.12500 MHz and the width of 12500 as
    // 12.50 kHz. Levels are rounded to whole dBm, so -95.4 shows as -95.
    r.frequency = 433125000.0;
    r.bandwidth = 12500.0;
    r.signalLevel = -95.4;
    r.noiseLevel = -120.0;
    r.power = 500.0;
    r.channel = 3;
    r.status = u"Receiving"_s;
    // Only the radio capability is given, so the corrections in the same data produce no rows. The
    // transformation block hangs on its own flag and comes before the radio.
    const QStringList rows =
        shown({.linkKind = 4, .capabilities = LinkCapability::Radio, .transformation = true}, data);
    EXPECT_EQ(rows,
              (QStringList{u"[RTCM transformation]"_s, u"Target system=Not received"_s,
                           u"Datum=Not received"_s, u"Horizontal grid=Not received"_s,
                           u"Vertical grid=Not received"_s, u"Projection=Not received"_s, u"[Radio]"_s,
                           u"Protocol=Transparent"_s, u"Air rate=9600"_s, u"Frequency=433.12500 MHz"_s,
                           u"Channel width=12.50 kHz"_s, u"Signal level=-95 dBm"_s, u"Noise level=-120 dBm"_s,
                           u"Output power=500 mW"_s, u"Radio channel=3"_s, u"Radio status=Receiving"_s}));
}

G2Data lbandData()
{
    G2Data data;
    data.present = true;
    G2DataLBandInfo& l = data.lband;
    l.trackedFrequency = 1545865000.0;
    l.bitRate = 1200;
    l.signal = 42.4;
    l.lockTime = 310;
    l.lockStatus = u"Locked"_s;
    l.serviceStatus = u"OK"_s;
    l.subscription = u"VBS"_s;
    l.expiry = QDateTime(QDate(2027, 3, 1), QTime(0, 0));
    // The start of GPS time serves as an empty date and must not be shown as one.
    l.serviceExpiry = QDateTime(QDate(1980, 1, 6), QTime(0, 0));
    l.seedAge = 12;
    return data;
}

TEST_F(LinkInfo, LBandRowsByMakeAndService)
{
    G2Data data = lbandData();
    const LinkInfoContext kerrow{.linkKind = LinkInfoKind::LBandService, .make = kKerrow};
    QStringList rows = shown(kerrow, data);
    // No beam frequency is set in the data, which reads as Auto even while a tracked frequency is
    // known.
    EXPECT_EQ(rows.first(), u"Beam frequency=Auto"_s);
    EXPECT_EQ(valueOf(rows, u"Tracked frequency"_s), u"1545.865000 MHz"_s);
    EXPECT_EQ(valueOf(rows, u"Bit rate"_s), u"1200 bps"_s);
    EXPECT_EQ(valueOf(rows, u"Signal"_s), u"42.4 dB-Hz"_s);
    EXPECT_EQ(valueOf(rows, u"Lock time"_s), u"310 s"_s);
    EXPECT_EQ(valueOf(rows, u"Expiry date"_s), u"2027-03-01"_s);
    EXPECT_EQ(valueOf(rows, u"Subscription type"_s), u"Not available"_s);
    EXPECT_EQ(rows.last(), u"Seeding=Not seeded"_s) << "a Kerrow receiver ends with its seeding";
    // The rows built above keep the unseeded state; each new state needs a fresh call. The value 3
    // is known and 4 is not.
    data.lband.seeding = 4;
    EXPECT_EQ(shown(kerrow, data).last(), u"Seeding="_s) << "an unknown seeding state stays blank";
    data.lband.seeding = 3;
    EXPECT_EQ(shown(kerrow, data).last(), u"Seeding=RTK Fixed"_s);
    EXPECT_EQ(valueOf(rows, u"HP status"_s), u"(no row)"_s) << "no high-performance service in the profile";

    const QStringList other = shown({.linkKind = LinkInfoKind::LBandService, .make = 0x00400000}, data);
    // The same signal of 42.4 is labelled and rounded differently for another make, which also has
    // no rows for lock time and seeding.
    EXPECT_EQ(valueOf(other, u"C/N0"_s), u"42"_s);
    EXPECT_EQ(valueOf(other, u"Lock time"_s), u"(no row)"_s);
    EXPECT_EQ(valueOf(other, u"Seeding"_s), u"(no row)"_s);

    // The 4 in the mode brings in the HP rows, which the same make lacked above with no mode
    // given.
    const QStringList hp =
        shown({.linkKind = LinkInfoKind::LBandService, .make = kKerrow, .omniStarMode = 4 | 1}, data);
    EXPECT_EQ(valueOf(hp, u"HP expiry date"_s), u""_s) << "a date at the start of GPS time is none";
    EXPECT_EQ(valueOf(hp, u"Station 12"_s), u""_s);
    EXPECT_TRUE(hp.contains(u"No further data="_s));

    const QStringList hemisphere =
        shown({.linkKind = LinkInfoKind::LBandService, .make = kHemisphere, .omniStarMode = 4}, data);
    EXPECT_EQ(valueOf(hemisphere, u"Subscription start"_s), u"Not available"_s);
    EXPECT_EQ(valueOf(hemisphere, u"Subscription kind"_s), u"Not available"_s);
    data.lband.serviceKind = u"VBS"_s;
    // The kind comes from its own field: it read Not available above although the subscription was
    // already VBS.
    EXPECT_EQ(valueOf(shown({.linkKind = LinkInfoKind::LBandService, .make = kHemisphere}, data),
                      u"Subscription kind"_s),
              u"VBS"_s)
        << "as the receiver's subscription reply names it";
    // This make shows the expiry date under Subscription end, so the row called Expiry date is
    // gone.
    EXPECT_EQ(valueOf(hemisphere, u"Subscription end"_s), u"2027-03-01"_s);
    EXPECT_EQ(valueOf(hemisphere, u"Expiry date"_s), u"(no row)"_s);
    EXPECT_EQ(valueOf(hemisphere, u"HP mode"_s), u""_s);
    EXPECT_EQ(valueOf(hemisphere, u"Station 1"_s), u"(no row)"_s);

    const QStringList second = shown({.linkKind = LinkInfoKind::LBandSecondStatus, .make = kKerrow}, data);
    // The valid expiry of 2027-03-01 in the same data must not be used in its place.
    EXPECT_EQ(valueOf(second, u"Subscription end"_s), u"Not available"_s) << "its first date is none";
    EXPECT_EQ(valueOf(second, u"Subscription"_s), u"(no row)"_s);

    data.lband.beamFrequency = 1545905000.0;
    data.lband.channelText = u""_s;
    // The four numbers are satellite, service id, bit rate and lock time, in that order. The lock
    // time shown is this 45 and not the 310 s held elsewhere in the data.
    data.lband.channelNumbers = {643, 2, 1200, 45};
    EXPECT_EQ(
        shown({.linkKind = LinkInfoKind::LBandChannel}, data),
        (QStringList{u"Frequency=1545.905000 MHz"_s, u"Channel=Not available"_s, u"Satellite=643"_s,
                     u"Service ID=2"_s, u"Lock status=Locked"_s, u"Bit rate=1200"_s, u"Lock time=45"_s}));
}

TEST_F(LinkInfo, SubscriptionServiceDates)
{
    G2Data data;
    data.present = true;
    G2DataLBandInfo& l = data.lband;
    // 1 January 1999 counts as no date; the day after it, set further down, is shown as a real
    // one.
    l.subscriptionStart = QDateTime(QDate(1999, 1, 1), QTime(0, 0));
    l.subscriptionEnd = QDateTime(QDate(2027, 12, 31), QTime(0, 0));
    l.decodedPercent = 99.5;
    l.signal = 44.25;
    const LinkInfoContext service{.linkKind = LinkInfoKind::SubscriptionService};
    QStringList rows = shown(service, data);
    EXPECT_EQ(valueOf(rows, u"Subscription start"_s), u"Not available"_s);
    EXPECT_EQ(valueOf(rows, u"Subscription end"_s), u"2027-12-31"_s);
    EXPECT_EQ(valueOf(rows, u"Channel"_s), u"Not available"_s);
    EXPECT_EQ(valueOf(rows, u"Decoded data"_s), u"99.50 %"_s);
    EXPECT_EQ(valueOf(rows, u"C/N0"_s), u"44.25 dB/Hz"_s);
    EXPECT_EQ(valueOf(rows, u"Subscription state"_s), u"Not available"_s) << "no subscription, no state";
    EXPECT_EQ(valueOf(rows, u"Remaining"_s), u"Not available"_s);
    // The reference points into the data, so these changes reach the next call without another
    // assignment.
    l.subscriptionStart = l.subscriptionStart.addDays(1);
    l.subscription = u"Global"_s;
    l.subscribed = true;
    l.remaining = 120;
    l.total = 365;
    rows = shown(service, data);
    EXPECT_EQ(valueOf(rows, u"Subscription start"_s), u"1999-01-02"_s);
    EXPECT_EQ(valueOf(rows, u"Subscription state"_s), u"Active"_s);
    EXPECT_EQ(valueOf(rows, u"Remaining"_s), u"120 of 365"_s);
    EXPECT_EQ(linkInfoTitle(LinkInfoKind::SubscriptionService), u"Correction Service"_s);
    EXPECT_EQ(linkInfoTitle(LinkInfoKind::LBandService), u"OmniSTAR Status"_s);
    EXPECT_EQ(linkInfoTitle(kInternet), u"Correction Link"_s);
}

TEST_F(LinkInfo, TheScreenKeepsTheRowsOfItsFirstFill)
{
    CGPSDlgLinkInfo dialog(kInternet);
    ui.run([&] { dialog.DoModal(); });
    ui.expectTitle("Correction Link");
    // The same grid is read after each refresh, so the dialog has to update it in place.
    CGridCtrl& grid = ui.grid();
    EXPECT_EQ(grid.GetRowCount(), 0) << "no rows before the first data";
    G2Data data = correctionsFromStation();
    dialog.Refresh(data, LinkCapability::Format | LinkCapability::Age);
    // One header and two rows, which puts Age at index 2.
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetItemText(2, 1), u"0.0 s"_s);
    data.correction.age = 2.0;
    // The wider capabilities would add rows and move Age if they were used. Only the values may
    // change, from 0.0 s to 2.0 s, while the rows stay where the first fill put them.
    dialog.Refresh(data, 0x7F);
    ASSERT_EQ(grid.GetRowCount(), 3) << "the driver's capabilities are those of the first fill";
    EXPECT_EQ(grid.GetItemText(2, 0), u"Age"_s);
    EXPECT_EQ(grid.GetItemText(2, 1), u"2.0 s"_s);
    ui.tap("OK");
}

} // namespace
