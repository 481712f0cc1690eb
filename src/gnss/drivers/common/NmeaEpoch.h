#pragma once

#include "gnss/data/G2Data.h"

#include <array>

class NmeaSentence;

/// The solution of each GGA quality 0..9, as a make reports it; other qualities give no position.
using QualityTable = std::array<int, 10>;

/// Decodes the standard sentences of a receiver that also speaks its own language: GGA, GST, VTG, RMC and
/// ZDA into a working record. It keeps the last date that ZDA or RMC told, for the time of the next GGA;
/// until then the date is today's.
class NmeaEpoch {
public:
    explicit NmeaEpoch(const QualityTable& qualities) : m_qualities(qualities) {}

    /// The solution of a quality under this make's table.
    [[nodiscard]] int solutionOf(std::optional<int> quality) const;

    /// Time, position, quality, satellites, HDOP, correction age and station. The height is the altitude
    /// plus the separation (the altitude alone when the receiver leaves it out), less `antennaHeight` to the
    /// phase centre; a GGA without an altitude keeps the height it had. Nothing but the time and date are
    /// touched by a GGA without a position.
    void gga(const NmeaSentence& s, G2Data& data, double antennaHeight) const;
    /// The deviations of latitude, longitude and height; false when any is missing.
    bool gst(const NmeaSentence& s, G2Data& data) const;
    void vtg(const NmeaSentence& s, G2Data& data) const;
    void rmc(const NmeaSentence& s, G2Data& data);
    void zda(const NmeaSentence& s);
    /// ddmmyy, or empty before the receiver told the date.
    [[nodiscard]] const QByteArray& dateText() const { return m_date; }

private:
    QualityTable m_qualities;
    QByteArray m_date;
};
