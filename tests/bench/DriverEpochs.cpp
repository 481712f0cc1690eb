#include "bench/Figure.h"
#include "bench/Shown.h"
#include "gnss/G2.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/common/NovAtelLog.h"
#include "gnss/drivers/common/NovAtelRecords.h"
#include "gnss/nmea/NmeaSentence.h"
#include "platform/base/Clock.h"
#include "services/GnssBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedChc.h"
#include "support/simulators/SimulatedComNav.h"
#include "support/simulators/SimulatedHemisphere.h"
#include "support/simulators/SimulatedKerrow.h"
#include "support/simulators/SimulatedKqgeo.h"
#include "support/simulators/SimulatedQuenby.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/SimulatedZarn.h"

#include <QEventLoop>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <limits>

namespace {

// Each driver takes kRounds turns of kEpochs epochs.
constexpr int kEpochs = 67;
constexpr int kRounds = 4;
constexpr int kNmeaPort = 7;
constexpr int kDriverPort = 8;
constexpr int kFirstSatellites = 5;
constexpr int kSatelliteSteps = 9;
// What the receiver streams while the program connects, which no measured epoch shows.
constexpr int kConnectingSatellites = kFirstSatellites + kSatelliteSteps;

/// The program as a test drives it, outside a test.
class Program : public AppTest {
public:
    void TestBody() override {}
    using AppTest::bootWithProject;
    using AppTest::ui;
};

/// The program's clock. While `settling` holds, as the program connects to a receiver or lets it go, the
/// pauses that a real receiver needs to settle pass at once: the simulated ones answer without them, and no
/// epoch is timed meanwhile. Otherwise it waits as the system's clock does. Its time runs on by what was
/// skipped, so that it never goes back.
class SettlingClock : public Clock {
public:
    SettlingClock() { install(this); }
    ~SettlingClock() override { install(nullptr); }
    SettlingClock(const SettlingClock&) = delete;
    SettlingClock& operator=(const SettlingClock&) = delete;

    QDateTime now() const override { return Clock::now().addMSecs(m_skipped); }
    Duration elapsed() const override { return Clock::elapsed() + Duration(m_skipped); }
    void pause(Duration duration, const std::function<bool()>& interrupted = {}) override
    {
        if (!settling) {
            Clock::pause(duration, interrupted);
            return;
        }
        QEventLoop().processEvents();
        if (!interrupted || !interrupted())
            m_skipped += duration.count();
    }

    std::atomic<bool> settling = false;

private:
    std::atomic<qint64> m_skipped = 0;
};

/// Sets `clock` settling for the life of this object.
struct Settling {
    explicit Settling(SettlingClock& clock) : clock(clock) { clock.settling = true; }
    ~Settling() { clock.settling = false; }
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;
    SettlingClock& clock;
};

/// Sends the epoch of `second` with `satellites` in use.
using EpochSender = std::function<void(int second, int satellites)>;

/// Adds to `seconds` the seconds from the bytes of each of kEpochs epochs on the receiver's line to the
/// measurement screen showing it; `second` counts the epochs' seconds on.
void measureEpochs(Program& program, const EpochSender& send, int& second, std::vector<double>& seconds)
{
    program.ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    for (int i = 0; i < kEpochs; ++i) {
        const int satellites = kFirstSatellites + i % kSatelliteSteps;
        const QString shown = QString::number(satellites);
        seconds.push_back(secondsUntilShown(
            program.ui, [&] { send(second++, satellites); },
            [&] { return program.ui.value(u"Satellites"_s) == shown; }, u"the epoch"_s));
    }
    program.ui.closeAll();
}

/// Connects the rover profile, as the model `model` on `port`, while `send` streams; `second` counts the
/// epochs' seconds on.
void connect(SettlingClock& clock, quint32 model, int port, const EpochSender& send, int& second)
{
    const Settling settling(clock);
    G2& gnss = G2::instance();
    gnss.Disconnect();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    gnss.config().current.Model = int(model);
    gnss.config().current.Port = {.Port = port, .Baud = 115200};
    gnss.config().StoreCurrentProfile();
    QTimer stream;
    QObject::connect(&stream, &QTimer::timeout, [&] { send(second++, kConnectingSatellites); });
    stream.start(100);
    gnss.Connect(false);
}

/// The NMEA driver's epochs, the reference of every make's.
EpochSender nmeaEpochs(SimulatedReceiver& receiver)
{
    return [&receiver](int second, int satellites) {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second);
        epoch.satellites = satellites;
        receiver.epoch(epoch);
    };
}

/// The time of day hhmmss.ss of `second` after midnight.
QByteArray timeOfDay(int second)
{
    const QTime time = QTime(0, 0).addSecs(second);
    return time.toString(u"hhmmss"_s).toLatin1() + ".00";
}

/// The bench of one make: its epochs against the NMEA driver's, one program for both. The two drivers take
/// turns, so that a busy or quiet spell of the machine falls on both alike; of all the epochs of each the
/// middle one is neither one that the machine held up nor the luckiest.
Figure measureAgainstNmea(quint32 model, const EpochSender& send)
{
    SettlingClock clock;
    SimulatedReceiver nmea(kNmeaPort);
    const EpochSender sendNmea = nmeaEpochs(nmea);
    Program program;
    program.bootWithProject(u"Epochs"_s);
    program.ui.lookEveryTurn();
    int nmeaSecond = 0;
    int ownSecond = 0;
    std::vector<double> reference;
    std::vector<double> ours;
    for (int round = 0; round < kRounds; ++round) {
        connect(clock, GnssModel::NmeaBasic, kNmeaPort, sendNmea, nmeaSecond);
        measureEpochs(program, sendNmea, nmeaSecond, reference);
        connect(clock, model, kDriverPort, send, ownSecond);
        measureEpochs(program, send, ownSecond, ours);
    }
    {
        const Settling settling(clock);
        G2::instance().Disconnect();
    }
    return Figure::ratio(median(ours), median(reference), 1.5);
}

} // namespace

FIGURE(driver_epoch_hemisphere)
{
    SimulatedHemisphere receiver(kDriverPort);
    return measureAgainstNmea(GnssModel::Hemisphere, [&receiver](int second, int satellites) {
        const QByteArray time = timeOfDay(second);
        receiver.send(nmeaFrame("GPZDA," + time + ",15,06,2026,00,00") +
                      nmeaFrame("GPGGA," + time + ",4900.0000000,N,11700.0000000,W,4," +
                                QByteArray::number(satellites).rightJustified(2, '0') +
                                ",0.8,0.000,M,0.000,M,1.0,0042") +
                      nmeaFrame("GPGST," + time + ",0.010,0.010,0.010,0.0,0.010,0.010,0.010"));
    });
}

FIGURE(driver_epoch_kerrow)
{
    SimulatedKerrow receiver(kDriverPort);
    return measureAgainstNmea(0x00010001, [&receiver](int second, int satellites) {
        const quint32 time = SimulatedKerrow::kTimeOfWeek + quint32(second) * 1000;
        receiver.send(SimulatedKerrow::epoch({.satellites = quint8(satellites)}, time));
    });
}

FIGURE(driver_epoch_hemisphere2)
{
    SimulatedHemisphere receiver(kDriverPort);
    return measureAgainstNmea(0x00040008, [&receiver](int second, int satellites) {
        receiver.send(SimulatedHemisphere::binaryPosition(
            {.satellites = quint8(satellites), .timeOfWeek = 345600.0 + second}));
    });
}

FIGURE(driver_epoch_kerrow2)
{
    SimulatedKerrow receiver(kDriverPort, "BT01>");
    return measureAgainstNmea(0x00010004, [&receiver](int second, int satellites) {
        const quint32 time = SimulatedKerrow::kTimeOfWeek + quint32(second) * 1000;
        receiver.send(SimulatedKerrow::epoch({.satellites = quint8(satellites)}, time));
    });
}

FIGURE(driver_epoch_comnav)
{
    SimulatedComNav receiver(kDriverPort);
    return measureAgainstNmea(0x80120001, [&receiver](int second, int satellites) {
        constexpr quint32 kMillisecondsPerSecond = 1000;
        receiver.send(SimulatedComNav::bestPos(
            {.milliseconds = quint32(second) * kMillisecondsPerSecond, .inSolution = quint8(satellites)}));
    });
}

FIGURE(driver_epoch_chc)
{
    SimulatedChc receiver(kDriverPort);
    return measureAgainstNmea(GnssModel::Chc, [&receiver](int second, int satellites) {
        // A fixed BESTPOS of the board, in the controller's output frames.
        QByteArray body(72, '\0');
        qToLittleEndian<quint32>(50, body.data() + 4);
        qToLittleEndian<double>(49.0, body.data() + 8);
        qToLittleEndian<double>(-117.0, body.data() + 16);
        body[65] = char(satellites);
        receiver.sendOutput(NovAtel::frame(NovAtelRecords::kBestPosId, 2000, quint32(second) * 1000, body));
    });
}

FIGURE(driver_epoch_zarn)
{
    SimulatedZarn receiver(kDriverPort);
    return measureAgainstNmea(0x00020001, [&receiver](int second, int satellites) {
        SimulatedZarn::Epoch epoch{.height = 0.0};
        epoch.milliseconds += quint32(second) * 1000;
        epoch.satellites = quint8(satellites);
        epoch.transmission = quint8(second);
        receiver.send(SimulatedZarn::gsofEpoch(epoch));
    });
}

FIGURE(driver_epoch_kqgeo)
{
    SimulatedKqgeo receiver(kDriverPort);
    return measureAgainstNmea(0x80180001, [&receiver](int second, int satellites) {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second);
        epoch.satellites = satellites;
        receiver.send(SimulatedReceiver::sentences(epoch));
    });
}

FIGURE(driver_epoch_quenby)
{
    SimulatedQuenby receiver(kDriverPort);
    return measureAgainstNmea(0x80000020, [&receiver](int second, int satellites) {
        // A fixed GSOF epoch of the board, one report a second.
        receiver.send(SimulatedQuenby::gsofEpoch({.milliseconds = 345600000 + quint32(second) * 1000,
                                                  .satellites = quint8(satellites),
                                                  .transmission = quint8(second)}));
    });
}
