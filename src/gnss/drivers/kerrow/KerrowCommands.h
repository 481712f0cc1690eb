#pragma once

#include <QByteArray>

#include <optional>

// What both generations of the make's receivers say the same way.

/// The receiver's rover modes ("StandAlone+DGPS") with `add` put on the end where missing and `remove`
/// taken out wherever it stands, the first place too; all in lower case, as the receiver takes them.
/// Nothing when the list stays as it was.
[[nodiscard]] std::optional<QByteArray> editRoverModes(QByteArrayView stored, QByteArrayView add,
                                                       QByteArrayView remove);

/// The receiver's word for a logging rate bit ("sec1", ...); nothing for a rate it has not got.
[[nodiscard]] std::optional<QByteArray> loggingRateText(int rate);

/// `verb` followed by GPS and the other systems of `constellations` ("setSatelliteTracking, GPS+GLONASS").
/// GPS is always in.
[[nodiscard]] QByteArray constellationCommand(QByteArrayView verb, int constellations);
