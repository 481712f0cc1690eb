#pragma once

#include "services/CTYBaseApp.h"

#include <mutex>

/// The last battery state that the instrument reported. Safe from any thread.
class BatteryReport {
public:
    void set(BatteryLevel level, std::optional<int> percent);
    [[nodiscard]] BatteryStatus status() const;

private:
    mutable std::mutex m_mutex;
    BatteryLevel m_level = BatteryLevel::Unknown;
    std::optional<int> m_percent;
};
