#pragma once

/// Warns before large work when little memory is free, until the user has had enough of it.
class MemoryWatch {
public:
    /// False when less than `thresholdKB` is free; with `warn` the user has then been told.
    bool check(double thresholdKB, bool warn);

private:
    bool m_enabled = true;
};
