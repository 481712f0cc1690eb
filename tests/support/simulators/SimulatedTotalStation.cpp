/*
 * Plays a surveying instrument at the far end of a serial line, in one of two protocols, from a
 * few members that hold its setup, its current reading and its switches. The line hands received
 * bytes to serve(), which cuts them into commands, records them and sends what answerSlashD() or
 * answerGeoCom() returns. Those two also carry a command out, so an answer can change what later
 * ones say. Measurements pass through measurement(), where a chosen fault damages them. The
 * methods a test calls reach the same members inside m_line.locked(), while serve() and its
 * helpers take no lock themselves.
 */
#include "support/simulators/SimulatedTotalStation.h"

#include "instrument/link/Ascii.h"
#include "instrument/link/PortTable.h"
#include "platform/geometry/Angles.h"
#include "support/Testing.h"

namespace {

const QByteArray kAck(1, Ascii::Ack);
constexpr int kDistanceError = 1292;

QByteArray tenthsOfSeconds(double degrees)
{
    // A degree has 36000 tenths of a second: 88°30'15" is 318615 seconds and is sent as 3186150.
    return QByteArray::number(qRound64(degrees * 36000));
}

QByteArray packed(double degrees)
{
    // Rounding to whole seconds before splitting lets a carry reach the minutes and degrees, so no
    // field shows 60. 318615 seconds give 88, 30 and 15, thus "88.3015". The sign is written apart
    // because a small angle has 0 degrees to carry it: minus five seconds is "-0.0005".
    const int seconds = qRound(std::abs(degrees) * 3600);
    return QString::asprintf("%s%d.%02d%02d", degrees < 0 ? "-" : "", seconds / 3600, seconds / 60 % 60,
                             seconds % 60)
        .toLatin1();
}

QByteArray radians(double degrees)
{
    return QByteArray::number(toRadians(degrees), 'f', 12);
}

/// A control byte is a command by itself; any other ends with its line.
std::optional<QByteArray> takeCommand(QByteArray& pending)
{
    // Without a line end indexOf() gives -1, so size becomes 0 and the unfinished command stays in
    // pending until more bytes arrive.
    const qsizetype size =
        !pending.isEmpty() && Ascii::isControl(pending.front()) ? 1 : pending.indexOf('\n') + 1;
    if (size == 0)
        return std::nullopt;
    const QByteArray command = pending.left(size).trimmed();
    pending.remove(0, size);
    return command;
}

} // namespace

// ddms2d() reads degrees, minutes and seconds packed as 123.4506; m_reading itself holds decimal
// degrees.
SimulatedTotalStation::SimulatedTotalStation(Protocol protocol, int port)
    : m_protocol(protocol), m_reading{ddms2d(123.4506), ddms2d(88.3015), 45.678}
{
    EXPECT_TRUE(succeeded(PortTable::assign(port, m_line.devicePath())));
    m_line.setHandler([this](QByteArray& pending) { serve(pending); });
}

void SimulatedTotalStation::standAt(Coord3 ground, double instrumentHeight, double circleZero)
{
    // Only the setup changes here. The reading keeps its old values until the next sight().
    m_line.locked([&] { m_setup = {ground, instrumentHeight, circleZero}; });
}

void SimulatedTotalStation::sight(Coord3 ground, double targetHeight)
{
    m_line.locked([&] { m_reading = shotcalc_shotToPnt(m_setup, ground, targetHeight); });
}

void SimulatedTotalStation::sight(double circle, double zenith, double slope)
{
    m_line.locked([&] { m_reading = {circle, zenith, slope}; });
}

Shot SimulatedTotalStation::reading() const
{
    Shot shot;
    m_line.locked([&] { shot = m_reading; });
    return shot;
}

void SimulatedTotalStation::setTilt(double first, double second)
{
    m_line.locked([&] { std::tie(m_firstTilt, m_secondTilt) = std::pair(first, second); });
}

void SimulatedTotalStation::switchCompensatorOff()
{
    m_line.locked([&] {
        // Serves both protocols at once: "/Dp 4" now answers 3 instead of 2, and request 2003
        // gives 0 in its accuracy field.
        m_compensator = 3;
        m_compensatorOff = true;
    });
}

void SimulatedTotalStation::losePrism()
{
    m_line.locked([&] {
        // Must come before the lock is cleared: only an instrument that was locked starts
        // predicting. The status poll 6021 then goes from 1 to 2, or stays 0 if there was no lock.
        m_predicting = m_locked;
        m_locked = false;
    });
}

void SimulatedTotalStation::pushReading()
{
    // Goes straight to the line, past serve() and measurement(), so faults such as Garbled or Cut
    // leave this line whole.
    m_line.locked([&] { m_line.send(streamLine()); });
}

void SimulatedTotalStation::setFault(Fault fault)
{
    m_line.locked([&] { m_fault = fault; });
    // Split is left to the line, not to the answers; choosing any other fault sets the chunk size
    // back to 0.
    m_line.setChunkSize(fault == Fault::Split ? 2 : 0);
}

void SimulatedTotalStation::ignoreOnce(const QByteArray& command)
{
    // Compared with the trimmed command, so it is given without its line end. Each call adds one
    // entry and each match uses one up: two calls swallow two commands.
    m_line.locked([&] { m_ignored.append(command); });
}

void SimulatedTotalStation::failRequest(int request, int returnCode)
{
    m_line.locked([&] { m_returnCodes[request] = returnCode; });
}

void SimulatedTotalStation::licenceOptions(std::set<int> properties)
{
    m_line.locked([&] { m_options = std::move(properties); });
}

bool SimulatedTotalStation::isLocked() const
{
    bool locked = false;
    m_line.locked([&] { locked = m_locked; });
    return locked;
}

QByteArrayList SimulatedTotalStation::commands() const
{
    // The copy is made whole under the lock: a copy that still shares the list until it is first changed
    // would be detached while the instrument's thread appends to it.
    QByteArrayList commands;
    m_line.locked([&] {
        commands = m_commands;
        commands.removeAll("%R1Q,6021,6021:");
    });
    return commands;
}

void SimulatedTotalStation::clearCommands()
{
    m_line.locked([&] { m_commands.clear(); });
}

void SimulatedTotalStation::serve(QByteArray& pending)
{
    while (const auto command = takeCommand(pending)) {
        // Recorded before the ignore list and the fault are looked at, so commands() also shows
        // what got no answer.
        m_commands.append(*command);
        if (m_ignored.removeOne(*command))
            continue;
        // Under Silent, as for an ignored command, the answering method is not even called, so the
        // command has no effect either: "/Dc" leaves the circle as it was.
        if (m_fault != Fault::Silent)
            m_line.send(m_protocol == Protocol::SlashD ? answerSlashD(*command) : answerGeoCom(*command));
    }
}

QByteArray SimulatedTotalStation::answerSlashD(const QByteArray& command)
{
    // Drops the four characters of a prefix such as "/Dm "; the shorter commands do not use it.
    const QByteArray number = command.mid(4);
    if (command == "Ef")
        return m_fault == Fault::NoReturn ? QByteArray(1, Ascii::Nak) : measurement(streamLine());
    if (command == "Ee") {
        return QByteArrayList{"Ee 0000,0,1.500,0", packed(m_reading.zenith), packed(m_reading.horizontal),
                              packed(m_firstTilt), packed(-m_secondTilt)}
                   .join(',') +
               "\r\n";
    }
    if (command == QByteArray(1, Ascii::Dc3))
        return tenthsOfSeconds(m_reading.horizontal) + ',' + tenthsOfSeconds(m_reading.zenith) + ",0\r\n";
    if (command.startsWith("/Dm ")) {
        // A switch that was never set reads as 0. At the start "/Dm 4" gives "Dm 4,0,0,1".
        const auto value = m_switches.find(number.toInt());
        return "Dm " + number + ",0,0," + QByteArray::number(value == m_switches.end() ? 0 : value->second) +
               "\r\n";
    }
    if (command.startsWith("/Dn ")) {
        // "/Dn 4,0" sets switch 4 to 0; value() makes a missing part count as 0. There is no
        // return here, so the command falls through to the acknowledgement at the end, as "/Dc"
        // does.
        const QByteArrayList parts = number.split(',');
        m_switches[parts.value(0).toInt()] = parts.value(1).toInt();
    }
    if (command.startsWith("/Dp ")) {
        const std::map<int, int> parameters{{4, m_compensator}, {8, 85}, {9, 1234}};
        const auto value = parameters.find(number.toInt());
        return "Dp " + number + ',' + QByteArray::number(value == parameters.end() ? 0 : value->second) +
               "\r\n";
    }
    if (command.startsWith("/Dc "))
        setCircle(ddms2d(number.toDouble()));
    const std::map<QByteArray, QByteArray> fixed{
        {"A", "A 123456\r\n"}, {"Dq", "Dq 1,0,0\r\n"}, {"De", "De 0.000,0.000,20,1013,0\r\n"}};
    return fixed.contains(command) ? fixed.at(command) : kAck;
}

QByteArray SimulatedTotalStation::answerGeoCom(const QByteArray& command)
{
    if (!command.startsWith("%R1Q,"))
        return "?\r\n";
    // The number is read up to the next comma: "%R1Q,6021,6021:" gives 6021.
    const int request = command.split(',').value(1).toInt();
    const bool measures = request == 2108 || request == 2117;
    // NoReturn takes precedence over a code set by failRequest() for the two measuring requests. A
    // request without an entry gets 0.
    const int code = measures && m_fault == Fault::NoReturn ? kDistanceError : m_returnCodes[request];
    // A failed measurement still carries its values beside the code. Any other failed request is
    // not carried out at all: with a code set for 9013 the instrument does not lock.
    const QByteArray values = code == 0 || measures
                                  ? geoComValues(request, command.mid(command.indexOf(':') + 1).split(','))
                                  : QByteArray();
    // The values bring their own leading comma, so a request without any ends in its code:
    // "%R1P,0,9013:0".
    const QByteArray reply =
        "%R1P,0," + QByteArray::number(request) + ':' + QByteArray::number(code) + values + "\r\n";
    return measures ? measurement(reply) : reply;
}

/// Carries the request out, and gives its values, each after a comma.
QByteArray SimulatedTotalStation::geoComValues(int request, const QByteArrayList& parameters)
{
    const QByteArray angles = ',' + radians(m_reading.horizontal) + ',' + radians(m_reading.zenith);
    // Parameters arrive in radians; a missing one counts as 0.
    const auto angle = [&parameters](int index) { return toDegrees(parameters.value(index).toDouble()); };
    switch (request) {
    case 110:
    case 5034: return ",1,5,0";
    case 2003:
        // Without its compensator the instrument gives the inclination no accuracy.
        return angles + ",0.000005,0," + radians(m_secondTilt) + ',' + radians(m_firstTilt) +
               (m_compensatorOff ? ",0" : ",0.000005") + ",0,0";
    case 2107: return angles;
    case 2108:
    case 2117: return angles + ',' + QByteArray::number(m_reading.slope, 'f', 5);
    case 5003: return ",123456";
    case 5004: return ",\"SIM\"";
    case 5035: return ",100,3600";
    case 5039: return ",85,0,0";
    case 5139: return m_options.contains(parameters.value(0).toInt()) ? ",1" : ",0";
    case 6021: return m_locked ? ",1" : (m_predicting ? ",2" : ",0");
    case 17018: return ",2"; // the user's measure program
    case 2113: setCircle(angle(0)); break;
    case 9013:
        m_locked = true;
        m_predicting = false;
        break;
    case 9027: m_reading = {angle(0), angle(1), m_reading.slope}; break;
    // Can keep or drop a lock but never gain one; only request 9013 does that.
    case 18007: m_locked = m_locked && parameters.value(0) == "1"; break;
    default: break;
    }
    return {};
}

QByteArray SimulatedTotalStation::measurement(QByteArray reply)
{
    if (m_fault == Fault::HangsUp)
        m_line.hangUp();
    // Overwrites the first character of the field after the first comma from half-way on: "Ef
    // 456780,3186150,4455060,0" becomes "Ef 456780,3186150,~455060,0".
    if (m_fault == Fault::Garbled)
        reply[reply.indexOf(',', reply.size() / 2) + 1] = '~';
    // Half a reply has lost its line end too: the same line is cut to "Ef 456780,3186".
    return m_fault == Fault::Cut || m_fault == Fault::HangsUp ? reply.left(reply.size() / 2) : reply;
}

QByteArray SimulatedTotalStation::streamLine() const
{
    // The slope is in tenths of a millimetre, 45.678 m being 456780. The zenith comes before the
    // horizontal angle, the reverse of the Dc3 answer.
    return "Ef " + QByteArray::number(qRound64(m_reading.slope * 10000)) + ',' +
           tenthsOfSeconds(m_reading.zenith) + ',' + tenthsOfSeconds(m_reading.horizontal) + ",0\r\n";
}

void SimulatedTotalStation::setCircle(double circle)
{
    // Keeps the sum of backsight azimuth and circle reading, as the telescope does not move when
    // its circle is set. With azimuth 0 and reading 90, setting 0 makes the azimuth 90. It needs
    // the old reading, so it comes before the assignment below.
    m_setup.backsightAzimuth = normang(m_setup.backsightAzimuth + m_reading.horizontal - circle);
    m_reading.horizontal = circle;
}
