#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <vector>

/// A ZDA sentence of a recording and the lines that follow it.
struct RecordedEpoch {
    QList<QByteArray> lines;            ///< without their line ends
    std::chrono::milliseconds duration; ///< until the next epoch; a second for the last
};

/// Cuts a recorded NMEA stream at its ZDA sentences. Lines before the first are dropped.
[[nodiscard]] std::vector<RecordedEpoch> splitRecording(const QByteArray& recording);
