#pragma once

#include <QString>

/// What a receiver reports about the radio that brings its corrections, for the link status screen. A make
/// names its own two values; the rest are the radio's channel and levels.
struct G2DataRadioInfo {
    QString firstLabel;
    QString firstValue;
    QString secondLabel;
    QString secondValue;
    double frequency = 0.0;   ///< Hz
    double bandwidth = 0.0;   ///< channel width, Hz
    double signalLevel = 0.0; ///< dBm
    double noiseLevel = 0.0;  ///< dBm
    double power = 0.0;       ///< output power, mW
    int channel = 0;
    QString status;

    void Clear() { *this = {}; }
};
