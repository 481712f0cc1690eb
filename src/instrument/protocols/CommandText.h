#pragma once

#include <QByteArray>

// Helpers that build commands.

/// printf for the wire: numbers always in the C locale.
[[nodiscard]] QByteArray formatCommand(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

/// A GeoCOM request; its number also serves as its transaction id.
[[nodiscard]] QByteArray geoComRequest(int number, const QByteArray& parameters = {});

/// The text, the exclusive-or of its bytes as three digits, and ETX.
[[nodiscard]] QByteArray AppendXor(const QByteArray& text);
/// The text, the last two digits of its byte sum modulo 256, and ETX.
[[nodiscard]] QByteArray AppendSum100(const QByteArray& text);
/// SOH "CT" STX, the body, ETX, the check character, EOT and CR LF.
[[nodiscard]] QByteArray ctFrame(const QByteArray& body);

/// An angle in degrees, wrapped into one circle and rounded to whole seconds: as "dddmmss", or as
/// "d.mmss" with the degrees filled up with zeros to `degreeDigits`.
[[nodiscard]] QByteArray dmsDigits(double angle);
[[nodiscard]] QByteArray dmsPacked(double angle, int degreeDigits = 1);
/// The width of a window in degrees as "d.mmss", from 0 up to a full circle: 360 and more give "360.0000",
/// never an empty window.
[[nodiscard]] QByteArray dmsExtent(double angle);
