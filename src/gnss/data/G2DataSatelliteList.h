#pragma once

#include "gnss/data/G2DataSatellite.h"

#include <QString>

#include <chrono>
#include <vector>

/// The satellites in view with the dilutions of precision of the latest solution.
class G2DataSatelliteList {
public:
    double pdop = 0.0; ///< 0 while unknown
    double hdop = 0.0;
    double vdop = 0.0;
    int satellitesUsed = 0;
    /// Which of the satellites' six signal-to-noise values the receiver reports: bits 1, 2, 4, 8, 16, 32.
    int signalSet = 1;

    /// Replaces the satellite of the same PRN and constellation, or adds it. Its used flag is kept.
    void Update(const G2DataSatellite& satellite, bool refresh = true);
    /// `constellation` Constellation::All removes every satellite.
    void RemoveSystem(int constellation);
    void MarkStale(int constellation);
    void RemoveStale();
    void ClearUsed(int constellation);
    /// Constellation::Unknown matches any constellation.
    void SetUsed(int prn, bool used, int constellation);
    /// Sorted by constellation, then PRN.
    void Sort();

    [[nodiscard]] int count(int constellation = Constellation::All) const;
    [[nodiscard]] const std::vector<G2DataSatellite>& satellites() const { return m_satellites; }
    [[nodiscard]] const G2DataSatellite* find(int prn, int constellation) const;

    /// "GPS", "GLONASS", ... ; "Unknown" for any other bit.
    [[nodiscard]] static QString constellationName(int constellation);
    /// The constellation and PRN of an NMEA satellite number: 1-32 GPS, 33-64 SBAS (PRN + 87), 65-96 GLONASS
    /// (PRN - 64); others stay unknown.
    static void assignSystem(int nmeaNumber, int& constellation, int& prn);

    /// A used-satellite report (GSA) of `constellation` arrived at `now`; a constellation that has not been
    /// reported for ten seconds then loses its used flags.
    void noteUsedReport(int constellation, std::chrono::milliseconds now);

private:
    std::vector<G2DataSatellite> m_satellites;
    std::vector<std::pair<int, std::chrono::milliseconds>> m_usedReports;
};
