#pragma once

#include "gnss/GnssScreens.h"

/// The GNSS dialogs, as the manager calls them.
class CGnssScreens : public GnssScreens {
public:
    bool runMeasurement(GnssCommand command, G2DataPosGeod& position) override;
    void showTaskMenu() override;
    void offerRawLogging() override;
};
