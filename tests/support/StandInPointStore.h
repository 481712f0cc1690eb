#pragma once

#include "services/PointStoreBase.h"

/// A point store that holds nothing and stores nothing; a test derives from it to serve the points it needs.
class StandInPointStore : public PointStoreBase {
public:
    const CgPoint* GetPoint(const QString&) const override { return nullptr; }
    std::span<const CgPoint* const> points() const override { return {}; }
    QString NextFreePointName(const QString& name) const override { return name; }
    bool StorePoint(const Pnt&, const StoreOptions&) override { return false; }
    bool StorePickedPoint(Pnt&, const QString&) override { return false; }
    bool EditStorePoint(Pnt&, StoreFlags, const QString&, G2DataStatistics*) override { return false; }
    bool SetGeodetic(const QString&, const PointGeodetic&) override { return false; }
    bool ClearGeodetic(const QString&) override { return false; }
    bool SetFlushOnWrite(bool) override { return true; }
};
