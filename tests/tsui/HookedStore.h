#pragma once

#include "instrument/DriverTest.h"

#include <set>

/// The job's points, with a way in while a point is stored.
class HookedStore : public PointStoreBase {
public:
    explicit HookedStore(OrientedJob& job) : m_job(job) {}

    /// Runs inside a store, as a key press handled while the store waits would.
    std::function<void()> whileStoring;
    /// The stores to refuse, counted from 1.
    std::set<int> refused;

    const CgPoint* GetPoint(const QString& name) const override { return m_job.GetPoint(name); }
    std::span<const CgPoint* const> points() const override { return {}; }
    QString NextFreePointName(const QString& name) const override
    {
        QString free = name;
        while (m_job.stored.contains(free))
            free = QString::number(free.toInt() + 1);
        return free;
    }
    bool StorePoint(const Pnt& point, const StoreOptions& options) override
    {
        if (whileStoring)
            std::exchange(whileStoring, {})();
        return !refused.contains(++m_stores) && m_job.StorePoint(point, options);
    }
    bool StorePickedPoint(Pnt&, const QString&) override { return false; }
    bool EditStorePoint(Pnt&, StoreFlags, const QString&, G2DataStatistics*) override { return false; }
    bool SetGeodetic(const QString&, const PointGeodetic&) override { return false; }
    bool ClearGeodetic(const QString&) override { return true; }
    bool SetFlushOnWrite(bool) override { return true; }

private:
    OrientedJob& m_job;
    int m_stores = 0;
};
