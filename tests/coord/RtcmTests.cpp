/*
 * Feeds RTCM 3 transformation messages to the decoder and checks the coordinates and status texts
 * that come out. Bytes enter either as framed stream data or as a bare message without header and
 * checksum, and a snapshot of what has been decoded then does the converting. The datum step
 * changes the position in place and must come before the projection. Messages without a ready-made
 * frame are packed bit by bit here, and expected values come from PROJ, from hand calculation or
 * from a known field.
 */
#include "coord/CGPSPosition.h"
#include "coord/rtcm/CRTCMTransformaitonMessages.h"
#include "services/GnssBase.h"
#include "services/ProgramSettings.h"
#include "support/Testing.h"

namespace {

// A shift of 1 m along X, and UTM zone 11.
const QByteArray kDatumFrame =
    QByteArray::fromHex("D300343FD000040400200000000000000000001F400000000000000000000000000000000000000000"
                        "07C292833841D3E149419C20E80079CD95");
const QByteArray kProjectionFrame =
    QByteArray::fromHex("D30019401010400000000B0C0BF1193AB668000EE6B2800000000000402FDF");

// Takes the position by value because the datum step overwrites it. The result is empty if either
// the datum or the projection cannot be applied.
std::optional<Coord2> convert(const CRTCMTransformaitonMessages& messages, GeoPos position = {49, -117, 500})
{
    const RtcmTransformation network = messages.snapshot();
    return network.ApplyDatumTransformation(position) ? network.ApplyProjection(position) : std::nullopt;
}

// One message field: its width in bits and the raw integer to send, already divided by the field's
// step.
struct Field {
    int bits;
    qint64 value;
};

// Writes the fields one after another, highest bit first, with no alignment between them. {12,
// 1021} is 001111111101 in binary, so it fills one byte with 3F and the upper half of the next
// with D. Negative values go out in two's complement, cut to the field's width, and unused bits of
// the last byte stay zero.
QByteArray packed(const std::vector<Field>& fields)
{
    QByteArray bytes;
    int used = 0;
    for (const auto& [bits, value] : fields) {
        for (int bit = bits - 1; bit >= 0; --bit, ++used) {
            // A new zero byte is needed at bits 0, 8, 16 and so on, and it must exist before
            // back() is used.
            if (used % 8 == 0)
                bytes.append('\0');
            bytes.back() = char(bytes.back() | (value >> bit & 1) << (7 - used % 8));
        }
    }
    return bytes;
}

/// Plane residuals about N 5427000, E 500000, 1 km apart; the northing residual grows 10 mm a column.
QByteArray planeResiduals(int meanHeightCm)
{
    // Positions and spacing go in steps of 10 m: 542700 is N 5427000, 50000 is E 500000 and 100 is
    // 1 km. The mean offsets are in centimetres, so -5 lowers the northing by 0.05 m.
    std::vector<Field> fields{{12, 1024}, {8, 1},    {1, 1},   {1, 1},  {25, 542700},      {26, 50000},
                              {12, 100},  {12, 100}, {10, -5}, {10, 0}, {15, meanHeightCm}};
    // Sixteen points, row by row. Each row has northing residuals of 0, 10, 20 and 30 mm from west
    // to east, an easting residual of -1 mm and no height residual.
    for (int point = 0; point < 16; ++point)
        fields.insert(fields.end(), {{9, point % 4 * 10}, {9, -1}, {9, 0}});
    fields.insert(fields.end(), {{2, 0}, {2, 0}, {22, 0}});
    return packed(fields);
}

/// A 1021 message between WGS84 to the millimetre on both sides, rotating by 20", -30" and 60" (in steps of
/// 0.00002") by the `method` that its computation indicator names, announcing the messages of `utilized`.
QByteArray helmertDatum(int method, int utilized = 0)
{
    // The axes are sent as millimetres above a base: 6370000 + 8137.000 = 6378137 m for the major
    // one and 6350000 + 6752.314 = 6356752.314 m for the minor one. The widths and their order are
    // the message layout, so changing one moves all the fields behind it.
    return packed({{12, 1021},    {5, 0},         {5, 0},        {8, 0},  {10, utilized},
                   {5, 0},        {4, method},    {2, 1},        {19, 0}, {20, 0},
                   {14, 0},       {14, 0},        {23, 0},       {23, 0}, {23, 0},
                   {32, 1000000}, {32, -1500000}, {32, 3000000}, {25, 0}, {24, 8137000},
                   {25, 6752314}, {24, 8137000},  {25, 6752314}, {3, 0},  {3, 0}});
}

/// A receiver whose correction link runs, with the network's messages applied as `use` says.
struct LinkedReceiver : GnssBase {
    bool isConnected() const override { return true; }
    bool IsReceiverActive() const override { return true; }
    QString receiverText() const override { return {}; }
    QString GetSolutionText(int, bool) const override { return {}; }
    QDateTime epochTime() const override { return {}; }
    double GetAntennaHeight(AntennaHeightKind) const override { return 0; }
    bool appliesAntennaModel() const override { return true; }
    void setEnteredAntennaHeight(double) override {}
    std::optional<RtcmTransformationUse> rtcmTransformation() override { return use; }
    bool acceptsSeedPosition() const override { return false; }
    bool SetSeedPosition(const G2DataPosGeod&) override { return false; }
    bool OnGNSSCommand(GnssCommand) override { return false; }
    G2DataPosGeod measuredPosition() const override { return {}; }

    std::optional<RtcmTransformationUse> use;
};

} // namespace

TEST(Rtcm, PositionsTakeTheGroupsOfMessagesThatTheProfileApplies)
{
    ProgramSettings settings;
    settings.jobCoordSys = u"UTM83-11"_s;
    CGPSPosition position;
    LinkedReceiver receiver;
    CRTCMTransformaitonMessages messages;
    messages.CollectRtcmFrame(kDatumFrame + kProjectionFrame);
    // Taken while `use` is still empty, so this is the job's own conversion and the baseline for
    // the shifts below.
    const Result<Coord3> before = position.ConvertToGrid({49, -117, 500});
    ASSERT_TRUE(succeeded(before.status()));

    // The expected shift is 1 m along X seen from 49 N, 117 W: -sin(lat) cos(lon) = 0.343 north,
    // -sin(lon) = 0.891 east and cos(lat) cos(lon) = -0.298 up. The network's projection is the
    // job's own zone 11, so turning it on or off changes nothing.
    const struct {
        bool datum, projection, geoid;
        std::optional<Coord3> shift;
    } cases[] = {{true, true, false, Coord3{0.343, 0.891, -0.298}},
                 {true, false, false, Coord3{0.343, 0.891, -0.298}},
                 {false, true, false, Coord3{0, 0, 0}},
                 // No residual grid has come, so there is no undulation to apply.
                 {false, false, true, std::nullopt}};
    for (const auto& [datum, projection, geoid, shift] : cases) {
        SCOPED_TRACE(testing::Message() << datum << projection << geoid);
        receiver.use = RtcmTransformationUse{&messages, datum, projection, geoid};
        const Result<Coord3> grid = position.ConvertToGrid({49, -117, 500});
        // Success itself is part of the expectation: a case without a shift must fail to convert,
        // and it has no coordinates to compare.
        ASSERT_EQ(bool(grid), shift.has_value()) << grid.message().toStdString();
        if (!shift)
            continue;
        EXPECT_NEAR(grid->north - before->north, shift->north, 0.002);
        EXPECT_NEAR(grid->east - before->east, shift->east, 0.002);
        EXPECT_NEAR(grid->elev - before->elev, shift->elev, 0.002);
    }

    // Until the network has sent its datum, nothing is converted.
    CRTCMTransformaitonMessages silent;
    receiver.use = RtcmTransformationUse{&silent, true, false, false};
    EXPECT_FALSE(position.ConvertToGrid({49, -117, 500}));
    // After a reset the datum counts as not received, even though it had been applied before. The
    // next datum frame alone is enough, since only the datum group is switched on.
    messages.Reset();
    receiver.use->messages = &messages;
    EXPECT_FALSE(position.ConvertToGrid({49, -117, 500}));
    messages.CollectRtcmFrame(kDatumFrame);
    EXPECT_TRUE(position.ConvertToGrid({49, -117, 500}));
}

TEST(Rtcm, FramesSplitAnywhereAmongStrayBytesGiveTheNetworksGrid)
{
    // The first three bytes look like a frame header announcing 1023 bytes, more than the whole
    // stream holds. A decoder that waited for them would never reach the real frames behind.
    const QByteArray stream = "\xD3\x03\xFF noise"_ba + kDatumFrame + "$GP\r\n" + kProjectionFrame;
    // Cuts at each byte, including inside headers and checksums, with a new decoder each time so
    // that no earlier cut can help. At 0 the first call gets no bytes at all.
    for (qsizetype cut = 0; cut < stream.size(); ++cut) {
        CRTCMTransformaitonMessages messages;
        messages.CollectRtcmFrame(stream.first(cut));
        messages.CollectRtcmFrame(stream.sliced(cut));
        const std::optional<Coord2> grid = convert(messages);
        ASSERT_TRUE(grid) << cut;
        // Longitude 117 W is the central meridian of zone 11, where the easting is 500000; the
        // 0.891 is the datum shift.
        EXPECT_NEAR(grid->east, 500000.891, 0.002);
        EXPECT_NEAR(grid->north, 5427456.124, 0.002);
    }
}

TEST(Rtcm, ADamagedOrShortMessageIsIgnored)
{
    CRTCMTransformaitonMessages messages;
    QByteArray flipped = kDatumFrame;
    // One changed bit breaks the frame's checksum. The projection frame right behind it must still
    // be found.
    flipped[20] = char(flipped[20] ^ 1);
    messages.CollectRtcmFrame(flipped + kProjectionFrame);
    // Skips the three header bytes and passes on 40 bytes, less than the whole message. This path
    // has no checksum, so the length has to be noticed while decoding.
    messages.DecodeTransformationMessage(kDatumFrame.sliced(3, 40));
    EXPECT_FALSE(convert(messages));
    EXPECT_EQ(messages.snapshot().GetDatumMessageText(), "Not received");
    EXPECT_EQ(messages.snapshot().GetProjectionMessageText(), "Transverse Mercator (1025)");
}

TEST(Rtcm, LambertAgreesWithThePublishedFrenchGrid)
{
    // Angles are sent in steps of 11e-9 degree, so 46.5 degrees becomes about 4.2 thousand
    // million. That needs the 64-bit value and the 34-bit field.
    const auto angle = [](int bits, double degrees) { return Field{bits, std::llround(degrees / 11e-9)}; };
    CRTCMTransformaitonMessages messages;
    messages.CollectRtcmFrame(kDatumFrame);
    // Latitude and longitude of the false origin, the two standard parallels, then the false
    // easting and northing in millimetres: 700 km and 6600 km.
    messages.DecodeTransformationMessage(packed({{12, 1026},
                                                 {8, 1},
                                                 {6, 4},
                                                 angle(34, 46.5),
                                                 angle(35, 3),
                                                 angle(34, 49),
                                                 angle(34, 44),
                                                 {36, 700'000'000},
                                                 {35, 6'600'000'000}}));
    // This geographic system takes latitude first, hence "48 5", while the answer has the easting
    // first.
    const auto expected =
        runProgram("cs2cs", {"-f", "%.4f", "EPSG:4171", "EPSG:2154"}, "48 5").simplified().split(' ');
    const std::optional<Coord2> grid = messages.snapshot().ApplyProjection({48, 5, 0});
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->east, expected.value(0).toDouble(), 0.002);
    EXPECT_NEAR(grid->north, expected.value(1).toDouble(), 0.002);
}

TEST(Rtcm, AResentResidualGridReplacesTheOldOne)
{
    CRTCMTransformaitonMessages messages;
    // The first grid has a mean height of 47 m and the second -15.8 m. Keeping the old one or
    // mixing the two would show in the undulation.
    messages.DecodeTransformationMessage(planeResiduals(4700));
    messages.DecodeTransformationMessage(planeResiduals(-1580));
    const RtcmTransformation network = messages.snapshot();

    Coord2 position{5427000, 500000};
    EXPECT_NEAR(network.GetPlaneUndulation(position).value(), -15.8, 1e-9);
    // Corrects the position in place. It lies at the centre of the grid, midway between the
    // columns of 10 and 20 mm, so the northing gets -0.05 + 0.015 and the easting -0.001.
    ASSERT_TRUE(network.ApplyPlaneResiduals(position));
    EXPECT_NEAR(position.north, 5427000 - 0.05 + 0.015, 1e-6);
    EXPECT_NEAR(position.east, 500000 - 0.001, 1e-6);
    // The four columns stand at E 498500, 499500, 500500 and 501500, so this point is 1 m beyond
    // the western edge. It gets no correction instead of an extrapolated one.
    Coord2 outside{5427000, 498499};
    EXPECT_FALSE(network.ApplyPlaneResiduals(outside));
}

TEST(Rtcm, HigherInterpolationsReproduceAQuadraticField)
{
    using enum CRTCMInterpolation::Method;
    const auto field = [](Coord2 p) {
        return 1 + p.east * p.east - 2 * p.north * p.north + 3 * p.north * p.east + p.north;
    };
    const CRTCMInterpolation grid{.origin = {0, 0}, .spacing = {2, 1}};
    CRTCMInterpolation::Values values;
    // Values run from the north row to the south and from west to east within a row: north 3, 1,
    // -1, -3 and east -1.5 to 1.5. The division point / 4 is meant to be a whole number, the row.
    for (int point = 0; point < 16; ++point)
        values[point] = field({3.0 - point / 4 * 2, point % 4 - 1.5});

    // The points lie towards the four corners, so the nine grid points used for each must be
    // chosen on the right side. A quadratic field is reproduced exactly only if they are.
    for (const Coord2 p : {Coord2{2.9, -1.5}, {-2.2, 1.1}, {-2, -1}, {2, 1.4}})
        EXPECT_NEAR(grid.interpolate(Biquadratic, values, p).value(), field(p), 1e-9);
    EXPECT_NEAR(grid.interpolate(Bicubic, values, {0.7, -0.2}).value(), field({0.7, -0.2}), 1e-9);
    // North 2 is inside the grid but outside its middle cell, which ends at north 1. Bicubic
    // interpolation needs a neighbour on each side and gives nothing there.
    EXPECT_FALSE(grid.interpolate(Bicubic, values, {2, 0}));
}

// A network's seven parameters by the small-angle formula or by the strict rotations, as its message says.
TEST(Rtcm, AHelmertDatumTurnsTheFrameByTheFormulaThatTheMessageNames)
{
    // cct +proj=cart +a=6378137 +b=6356752.314, +proj=helmert +rx=20 +ry=-30 +rz=60
    // +convention=coordinate_frame, without and with +exact, and back.
    const struct {
        int method;
        GeoPos expected;
    } cases[] = {{0, {49.008724686, -117.011066224, 503.353758578}},
                 {1, {49.008724979, -117.011062543, 503.228425095}}};
    for (const auto& [method, expected] : cases) {
        SCOPED_TRACE(method);
        CRTCMTransformaitonMessages messages;
        messages.DecodeTransformationMessage(helmertDatum(method));
        GeoPos position{49, -117, 500};
        ASSERT_TRUE(messages.snapshot().ApplyDatumTransformation(position));
        EXPECT_NEAR(position.latitude, expected.latitude, 2e-9);
        EXPECT_NEAR(position.longitude, expected.longitude, 2e-9);
        EXPECT_NEAR(position.height, expected.height, 1e-4);
    }
}

// The link status says of a grid or projection that has not come whether the network's datum announces it.
TEST(Rtcm, AMissingMessageIsAwaitedOnlyWhenTheDatumAnnouncesIt)
{
    // 0b00011 announces the two grid messages, 1023 and 1024, and 0b00100 announces projection
    // message 1025. One `grid` text serves both the horizontal and the vertical grid.
    const struct {
        int utilized; ///< bit 0 for 1023 up to bit 4 for 1027
        const char* grid;
        const char* projection;
    } cases[] = {{0b00011, "Not received", "Not used"}, {0b00100, "Not used", "Not received"}};
    for (const auto& [utilized, grid, projection] : cases) {
        SCOPED_TRACE(utilized);
        CRTCMTransformaitonMessages messages;
        EXPECT_EQ(messages.snapshot().GetProjectionMessageText(), u"Not received"_s) << "before any datum";
        messages.DecodeTransformationMessage(helmertDatum(1, utilized));
        const RtcmTransformation network = messages.snapshot();
        EXPECT_EQ(network.GetDatumMessageText(), u"Helmert, strict (1021)"_s);
        EXPECT_EQ(network.GetHorizontalGridMessageText(), QString::fromLatin1(grid));
        EXPECT_EQ(network.GetVerticalGridMessageText(), QString::fromLatin1(grid));
        EXPECT_EQ(network.GetProjectionMessageText(), QString::fromLatin1(projection));
    }
}
