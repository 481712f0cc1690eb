#pragma once

#include "platform/geometry/Shot.h"
#include "support/ScriptedPeer.h"

#include <QByteArrayList>

#include <map>
#include <set>

/// A total station on a pseudo-terminal. It stands at a known place, sights what the test tells it to, and
/// answers as an instrument of its family would. Lengths are metres, angles degrees.
///
///     SimulatedTotalStation station;              // on the built-in instrument's port
///     station.standAt({5000, 2000, 100}, 1.5);
///     station.sight({5010, 2020, 101}, 1.8);
class SimulatedTotalStation {
public:
    enum class Protocol { SlashD, GeoCom };

    enum class Fault {
        None,
        Silent,   ///< hears everything, answers nothing
        Split,    ///< replies trickle in two bytes at a time
        Garbled,  ///< a measurement arrives with a damaged digit
        Cut,      ///< a measurement breaks off half-way
        NoReturn, ///< the distance meter gets no signal
        HangsUp,  ///< the cable is pulled in the middle of a measurement
    };

    /// Enters itself in the port table as `port`. It starts level, at the origin, sighting 123°45'06",
    /// 88°30'15", 45.678 m.
    explicit SimulatedTotalStation(Protocol protocol = Protocol::SlashD, int port = 4);

    /// Sets up over a ground point, the circle reading zero towards `circleZero`.
    void standAt(Coord3 ground, double instrumentHeight, double circleZero = 0);
    /// Aims at a prism `targetHeight` above a ground point.
    void sight(Coord3 ground, double targetHeight);
    /// Aims so that these are the readings.
    void sight(double circle, double zenith, double slope);
    /// What the instrument reads now.
    [[nodiscard]] Shot reading() const;
    void setTilt(double first, double second);
    /// Reports the compensator as off: a Slash-D instrument so that connecting opens no level dialog, a
    /// GeoCOM one by giving its inclination no accuracy.
    void switchCompensatorOff();
    /// Slash-D: sends one line of the stream of the loop and track modes.
    void pushReading();

    void setFault(Fault fault);
    /// Hears `command` the next time it comes but answers nothing, as a reply lost on the line.
    void ignoreOnce(const QByteArray& command);
    /// GeoCOM: answers the request of that number with the return code; 0 ends that.
    void failRequest(int request, int returnCode);
    /// GeoCOM: the licensed options that a property query confirms; none unless given.
    void licenceOptions(std::set<int> properties);
    [[nodiscard]] bool isLocked() const;
    /// GeoCOM: a robot locked on the prism loses it and predicts where it went, until it locks again.
    void losePrism();

    /// The commands received, without their line ends and without the GeoCOM status poll.
    [[nodiscard]] QByteArrayList commands() const;
    void clearCommands();
    /// The line itself: to hang up, plug in again or send something unasked.
    [[nodiscard]] ScriptedPeer& line() { return m_line; }

private:
    void serve(QByteArray& pending);
    QByteArray answerSlashD(const QByteArray& command);
    QByteArray answerGeoCom(const QByteArray& command);
    QByteArray geoComValues(int request, const QByteArrayList& parameters);
    QByteArray measurement(QByteArray reply);
    [[nodiscard]] QByteArray streamLine() const;
    void setCircle(double circle);

    Protocol m_protocol;
    Fault m_fault = Fault::None;
    StationSetup m_setup{.occupied = {0, 0, 0}};
    Shot m_reading;
    double m_firstTilt = 10.0 / 3600;
    double m_secondTilt = -5.0 / 3600;
    int m_compensator = 2;
    bool m_compensatorOff = false;
    std::map<int, int> m_switches{{4, 1}}; ///< "/Dn" switches by number; the laser pointer starts off
    bool m_locked = false;
    bool m_predicting = false;
    QByteArrayList m_ignored;
    std::map<int, int> m_returnCodes;
    std::set<int> m_options;
    QByteArrayList m_commands;
    ScriptedPeer m_line; ///< its lock guards all of the above
};
