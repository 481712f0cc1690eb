#pragma once

// The job that the journal's tests share: metres, DMS, scale 1; station 1 at N 5000, E 2000, Z 100 with an
// instrument height of 1.5, oriented by azimuth 0 at circle 0; the shot to 100 "TREE" with a target of 1.8.

#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/TraverseCtrlBase.h"
#include "support/Testing.h"

inline const Pnt kStation{.north = 5000, .east = 2000, .elev = 100, .name = u"1"_s};
inline const Shot kTree{.horizontal = 123 + 45 / 60.0 + 6 / 3600.0,
                        .zenith = 88.5 + 15 / 3600.0,
                        .slope = 45.678,
                        .targetHeight = 1.8};

/// The common job: station 1, oriented by azimuth 0 at circle 0, and the shot to 100 "TREE".
inline void measureTheTree()
{
    CTDSRaw& raw = CTDSRaw::instance();
    ASSERT_TRUE(CSvPnts::instance().StorePoint(kStation));
    raw.WriteStorePoint(kStation);
    T2::instance().SetTargetHeight(1.5, TargetSource::InstrumentHeight);
    COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    setup.Reset();
    setup.SetOccupiedPoint(u"1"_s);
    setup.backsightShot = {.horizontal = 0, .zenith = 90, .targetHeight = 1.8};
    setup.instrumentHeight = 1.5;
    setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    raw.WriteLineOfSight(1.5, 1.8, true);
    raw.WriteSetup(kStation, std::nullopt, 0, setup.backsightShot);

    std::optional<Pnt> tree = T2::instance().ReduceShot(kTree, true);
    ASSERT_TRUE(tree);
    tree->name = u"100"_s;
    tree->desc = u"TREE"_s;
    ASSERT_TRUE(CSvPnts::instance().StorePoint(*tree));
    raw.WriteSideshot(kStation, *tree, kTree);
}
