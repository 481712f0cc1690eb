#include "gnss/drivers/common/AntennaReduction.h"

void reduceAntennaHeight(G2DataPosition& position, double phaseCentreHeight, double antennaHeight)
{
    keepReducedHeight(position, phaseCentreHeight - antennaHeight, antennaHeight);
}

void keepReducedHeight(G2DataPosition& position, double groundMarkHeight, double antennaHeight)
{
    position.geodetic.height = groundMarkHeight;
    position.heightAboveGeoid = false;
    position.antennaHeightApplied = antennaHeight;
    position.antennaHeightKind = AntennaHeightKind::PhaseCentre;
}
