/*
 * Builds the NMEA sentences of an epoch from plain numbers and sends them on a line that the
 * constructor enters in the port table. sentences() formats each field, with angle() for the
 * coordinates, and frame() closes each sentence with its checksum. streamWhile() repeats this from
 * a timer while the test's work runs.
 */
#include "support/simulators/SimulatedReceiver.h"

#include "instrument/link/PortTable.h"
#include "support/Testing.h"

#include <QTimer>

#include <cmath>

namespace {

QByteArray frame(const QByteArray& body)
{
    quint8 sum = 0;
    for (const char c : body)
        sum ^= quint8(c);
    // The checksum is the XOR of the characters between '$' and '*', as two upper-case hex digits:
    // 7 is written "07".
    return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// Writes whole degrees and minutes run together, then the hemisphere: 49.5 with width 2 gives
// "4930.0000000,N", and -117 with width 3 gives "11700.0000000,W".
QByteArray angle(double degrees, int width, char positive, char negative)
{
    const double value = std::abs(degrees);
    const int whole = int(value);
    const double minutes = (value - whole) * 60.0;
    return QByteArray::number(whole).rightJustified(width, '0') +
           QByteArray::number(minutes, 'f', 7).rightJustified(10, '0') + ',' +
           (degrees < 0 ? negative : positive);
}

} // namespace

SimulatedReceiver::SimulatedReceiver(int port)
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
}

QByteArray SimulatedReceiver::sentences(const Epoch& e)
{
    // Nine characters keep hundredths of a second, cut and not rounded: "160000.000" becomes
    // "160000.00".
    const QByteArray time = e.time.toUTC().toString(u"hhmmss.zzz").toLatin1().left(9);
    const QDate day = e.time.toUTC().date();
    QByteArray out;
    if (e.zda)
        out += frame("GPZDA," + time + ',' + QByteArray::number(day.day()).rightJustified(2, '0') + ',' +
                     QByteArray::number(day.month()).rightJustified(2, '0') + ',' +
                     QByteArray::number(day.year()) + ",00,00");
    // GGA carries the height above the geoid, so the separation is taken off the ellipsoid height:
    // 600 - (-17) = 617.000. This holds even when the separation's own field is left empty.
    out += frame(
        "GPGGA," + time + ',' + angle(e.latitude, 2, 'N', 'S') + ',' + angle(e.longitude, 3, 'E', 'W') + ',' +
        QByteArray::number(e.quality) + ',' + QByteArray::number(e.satellites).rightJustified(2, '0') + ',' +
        QByteArray::number(e.hdop, 'f', 1) + ',' + QByteArray::number(e.height - e.separation, 'f', 3) +
        ",M," + (e.separationTold ? QByteArray::number(e.separation, 'f', 3) : QByteArray()) + ",M," +
        QByteArray::number(e.correctionAge, 'f', 1) + ',' + e.station);
    if (e.gst)
        out += frame("GPGST," + time + ",0.02," + QByteArray::number(e.sigmaNorth, 'f', 4) + ',' +
                     QByteArray::number(e.sigmaEast, 'f', 4) + ",0.0," +
                     QByteArray::number(e.sigmaNorth, 'f', 4) + ',' +
                     QByteArray::number(e.sigmaEast, 'f', 4) + ',' + QByteArray::number(e.sigmaUp, 'f', 4));
    out += frame("GPGSA,A,3,02,05,12,13,15,,,,,,,," + QByteArray::number(e.pdop, 'f', 2) + ',' +
                 QByteArray::number(e.hdop, 'f', 2) + ",1.10");
    // The satellites in view are fixed, six over two sentences, whatever the epoch's count says.
    out += frame("GPGSV,2,1,06,02,40,060,40,05,56,150,44,12,16,300,34,13,50,215,42");
    out += frame("GPGSV,2,2,06,15,90,000,49,18,00,090,32");
    return out;
}

void SimulatedReceiver::streamWhile(const std::function<Epoch(int second)>& epochAt, int first,
                                    const std::function<void()>& work)
{
    // The timer fires only while this thread runs an event loop, so `work` has to run one, or
    // nothing is sent. The first epoch goes out after 100 ms, and the stream ends when `work`
    // returns.
    QTimer stream;
    int second = first;
    QObject::connect(&stream, &QTimer::timeout, [&] { epoch(epochAt(second++)); });
    stream.start(100);
    work();
}
