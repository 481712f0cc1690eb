#pragma once

#include "gnss/GnssScreens.h"

/// The GNSS dialogs, as the manager calls them.
class CGnssScreens : public GnssScreens {
public:
    bool runMeasurement(GnssCommand command, G2DataPosGeod& position) override;
    bool storeContinuousPoint(const G2DataStatistics& occupation, const QDateTime& time) override;
    void showTaskMenu() override;
    void offerRawLogging() override;
};
