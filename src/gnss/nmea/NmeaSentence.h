#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>

#include <optional>

/// One NMEA 0183 sentence, checked and cut into its fields.
class NmeaSentence {
public:
    /// Nothing unless `line` is "$" or "!", a talker and type, fields, "*" and the right two hexadecimal
    /// digits; blanks or a second "$" before them and a line end after them are allowed. A sentence without a
    /// checksum is refused too: over a radio or Bluetooth link a garbled position must never become an epoch.
    [[nodiscard]] static std::optional<NmeaSentence> parse(QByteArrayView line);

    /// "GGA", "GSV", ...: the type without its talker.
    [[nodiscard]] QByteArray type() const { return m_address.mid(2); }
    /// "GP", "GN", "GL", "GA", "GB", "BD", ...
    [[nodiscard]] QByteArray talker() const { return m_address.left(2); }
    /// The fields after the address, counted from 1; an empty view for one beyond the end.
    [[nodiscard]] QByteArrayView field(int number) const;
    [[nodiscard]] int fieldCount() const { return int(m_fields.size()); }
    [[nodiscard]] std::optional<double> number(int field) const;
    [[nodiscard]] std::optional<int> integer(int field) const;

private:
    QByteArray m_address;
    QList<QByteArray> m_fields;
};

/// The checksum of the characters between "$" and "*": their exclusive or.
[[nodiscard]] quint8 nmeaChecksum(QByteArrayView body);
/// "$" + `body` + "*" + checksum + CR LF.
[[nodiscard]] QByteArray nmeaFrame(QByteArrayView body);

/// An NMEA latitude ddmm.mmmm or longitude dddmm.mmmm with its hemisphere, in signed decimal degrees.
/// The parts are read as integers, so no rounding of the text as one number creeps in. "S" and "W" are
/// negative. Nothing for a text without a decimal point or without digits.
[[nodiscard]] std::optional<double> ParseNmeaLatLon(QByteArrayView value, QByteArrayView hemisphere);

/// Date ddmmyy and time hhmmss[.sss] in UTC. A missing date, or a part of it out of range (years 1970 to
/// 2038), comes from today's UTC date; an impossible date or time gives an invalid result.
[[nodiscard]] QDateTime ParseNmeaDateTimeChecked(QByteArrayView date, QByteArrayView time);
/// The same with the parts as read, none replaced.
[[nodiscard]] QDateTime ParseNmeaDateTime(QByteArrayView date, QByteArrayView time);
/// The time of day hhmmss[.sss] with its fraction, on `day`; invalid for a text that is not one.
[[nodiscard]] QDateTime nmeaTimeOnDay(QDate day, QByteArrayView time);
