#include "gnss/drivers/hollin/G2KeyPath.h"

#include "coord/Geodesy.h"
#include "gnss/drivers/hollin/KeyPath.h"

#include <cmath>

bool G2KeyPath::PowerOff(int mode)
{
    return mode != 1 || StopOutput();
}

bool G2KeyPath::SwitchOff()
{
    return send("SET,DEVICE.POWEROFF") == CommandResult::Pass;
}

bool G2KeyPath::SetElevationMask()
{
    const int mask = int(std::lround(settings().elevationMask));
    send("SET,GPS.ELE_MASK," + QByteArray::number(mask), 0);
    return true;
}

bool G2KeyPath::QueryReceiverInfo()
{
    return send("GETALL") == CommandResult::Pass;
}

bool G2KeyPath::MarkOccupation(OccupationMark mark, const QByteArray&, const QByteArray& description)
{
    switch (mark) {
    case OccupationMark::Start: return send("SET,DEVICE.RECORD.MARKER_START") == CommandResult::Pass;
    case OccupationMark::Stored: {
        const bool stopped = send("SET,DEVICE.RECORD.MARKER_STOP") == CommandResult::Pass;
        if (description.isEmpty())
            return stopped;
        const bool noted =
            sendWith("SET,DEVICE.RECORD.MARKER_INFO,", QString::fromUtf8(description)) == CommandResult::Pass;
        return stopped && noted;
    }
    case OccupationMark::Cancelled: return send("SET,DEVICE.RECORD.MARKER_CANCEL") == CommandResult::Pass;
    }
    return true;
}

bool G2KeyPath::ResetRTKEngine()
{
    return send("SET,GPS.RTKRESET") != CommandResult::Fail;
}

bool G2KeyPath::WriteCorrections(QByteArrayView bytes)
{
    return bytes.isEmpty() || WritePort(KeyPath::correctionFrames(bytes));
}

CommandResult G2KeyPath::send(QByteArrayView line, int timeoutSeconds, int attempts, int pauseMs)
{
    return SendCommandLine(line, timeoutSeconds, attempts, pauseMs);
}

CommandResult G2KeyPath::sendWith(QByteArrayView command, const QString& operand, int timeoutSeconds)
{
    if (!KeyPath::isSafeValue(operand))
        return CommandResult::Fail;
    return send(command.toByteArray() + operand.toLatin1(), timeoutSeconds);
}

bool G2KeyPath::ComputeBaseline()
{
    G2DataPosition& rover = m_working.position;
    G2DataCorrection& correction = m_working.correction;
    const G2DataPosGeod& base = correction.reference;
    if (settings().correctionMode == CorrectionLink::None ||
        (base.latitude == 0.0 && base.longitude == 0.0 && base.height == 0.0)) {
        rover.baseline = {};
        correction.baselineLength.reset();
        return false;
    }
    const Ecef from = GeodeticToGeocentric({base.latitude, base.longitude, base.height});
    const Ecef to =
        GeodeticToGeocentric({rover.geodetic.latitude, rover.geodetic.longitude, rover.geodetic.height});
    rover.baseline = {to.x - from.x, to.y - from.y, to.z - from.z};
    correction.SetBaseline(rover.baseline[0], rover.baseline[1], rover.baseline[2]);
    return true;
}

std::optional<CommandResult> G2KeyPath::answerOf(QByteArrayView line) const
{
    return KeyPath::answer(KeyPath::pendingText(pendingCommand()), line);
}
