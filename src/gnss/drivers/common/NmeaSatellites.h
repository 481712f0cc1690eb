#pragma once

#include "gnss/data/G2Data.h"

class NmeaSentence;

/// Reads the satellites of GSA and GSV of any talker into a working record: which are used, the DOPs, and
/// each satellite's place and signal. NMEA 4.1 system ids are taken where the receiver sends them.
class NmeaSatellites {
public:
    void gsa(const NmeaSentence& s, G2Data& data);
    /// True when this was the last sentence of a set: the list is then complete and sorted.
    bool gsv(const NmeaSentence& s, G2Data& data);

private:
    int m_gsvTotal = 0;
};
