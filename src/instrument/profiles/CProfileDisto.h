#pragma once

#include "instrument/profiles/CProfileBase.h"

struct CWifiNetworkInfo {
    QString Ssid;
    bool Secured = false;

    bool operator==(const CWifiNetworkInfo&) const = default;
};

/// The profile of a handheld distance meter, laser or angle encoder.
struct CProfileDisto : CProfileBase {
    CWifiNetworkInfo wifi;
    int ConnType = 0;

    /// Missing children leave their fields as they are.
    void ReadXml(XmlHandle profile);
    void WriteXml(XmlHandle parent, int index) const;

    bool operator==(const CProfileDisto&) const = default;
};
