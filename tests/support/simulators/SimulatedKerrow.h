#pragma once

#include "support/ScriptedPeer.h"
#include "support/simulators/SimulatedRadio.h"

#include <QHash>
#include <QList>

/// A first-generation receiver of the make on a pseudo-terminal: each command is echoed in a "$R:" line,
/// answered with its reply lines and ended by the prompt "COM3>"; a refused one gets "$R?". It keeps the
/// rover modes it is given, and records into the file last named while its stream 7 is on. The commands it
/// got collect in `commands()`, without their line ends.
///
///     SimulatedKerrow receiver(7);
///     receiver.send(SimulatedKerrow::block(4007, ...));
class SimulatedKerrow {
public:
    static constexpr quint16 kWeek = 2000;
    static constexpr quint32 kTimeOfWeek = 345600000;

    /// A binary block with its header: the sync, a checksum left 0, the number and the length.
    [[nodiscard]] static QByteArray block(quint16 number, const QByteArray& body,
                                          quint32 timeOfWeek = kTimeOfWeek, quint16 week = kWeek);
    struct Position {
        quint8 mode = 4; ///< RTK fixed
        double latitude = 49.0;
        double longitude = -117.0;
        double height = 500.0;
        float velocityNorth = 0.3F;
        float velocityEast = 0.4F;
        float course = 45.0F;
        quint16 correctionAge = 150; ///< hundredths of a second
        quint8 satellites = 14;      ///< in the quality block of `epoch`
        quint16 seed = 0;            ///< how the position was seeded (top 3 bits) and the seed's age in s
    };
    /// A position block, its covariance (variances of 1e-4 m²), its quality (PDOP 1.5, no baseline) and the
    /// end of its epoch.
    [[nodiscard]] static QByteArray epoch(const Position& position, quint32 timeOfWeek = kTimeOfWeek,
                                          quint16 week = kWeek);
    [[nodiscard]] static QByteArray positionBlock(const Position& position, quint32 timeOfWeek = kTimeOfWeek,
                                                  quint16 week = kWeek);

    /// `prompt` names the receiver's port the controller is on; the second generation's is "BT01>", and it
    /// takes the commands for its GNSS board behind "fwd,Gnss_receiver,".
    explicit SimulatedKerrow(int port, const QByteArray& prompt = "COM3>");

    void send(const QByteArray& bytes) { m_line.send(bytes); }
    [[nodiscard]] QList<QByteArray> commands() const;
    void clearCommands();
    /// Refuses `command` from now on, as the receiver refuses one it cannot carry out.
    void refuse(const QByteArray& command);
    [[nodiscard]] ScriptedPeer& line() { return m_line; }
    /// The second generation's modem: the states its status blocks report, one a block, after its
    /// parameters are set; the last stays.
    void setCellularStates(const QList<quint8>& states, quint8 error = 0);
    /// The cellular status block of a modem in `state`.
    [[nodiscard]] static QByteArray cellularStatus(quint8 state, quint8 error);

    /// The internal modem behind the board's data ports: "H24", "G24" or "C24" as it names itself, and how
    /// often its SIM asks for the PIN before it is ready.
    void setModem(const QByteArray& family, int pinRequests = 0);
    /// The radio on the board's data port: while the controller's port is routed through (to the modem's
    /// port, or daisy-chained), the radio's commands reach it. Null: none.
    void attachRadio(SimulatedRadio* radio);
    /// The internal radio that knows only its channel: the channel it is on (1 to 20; 0 none), answered to
    /// "CH?" and changed by "CH<n>" while the ports are routed.
    void setRadioChannel(int channel);
    [[nodiscard]] int radioChannel() const;
    /// Whether the board's serial port is routed to the modem now.
    [[nodiscard]] bool routedToModem() const;

private:
    void answer(QByteArray& pending);
    [[nodiscard]] QByteArray modemReplyTo(const QByteArray& command);
    [[nodiscard]] QByteArray replyTo(const QByteArray& command);

    QList<QByteArray> m_commands;
    QList<QByteArray> m_refused;
    QByteArray m_roverModes = "StandAlone+DGPS";
    QByteArray m_fileName;                   ///< as "setFileNaming, DSK1, FileName, ..." last gave it
    QByteArray m_recording = "base.sbf";     ///< the file stream 7 records into; empty: none
    QHash<QByteArray, QByteArray> m_outputs; ///< a port's input and correction output, as last set
    QByteArray m_prompt;
    QList<quint8> m_cellularStates{4};
    bool m_routed = false;
    QByteArray m_modemFamily = "H24";
    int m_pinRequests = 0;
    SimulatedRadio* m_radio = nullptr;
    int m_radioChannel = 0;
    quint8 m_cellularError = 0;
    ScriptedPeer m_line; ///< last: its thread stops before what its handler reads goes
};
