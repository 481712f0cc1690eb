#pragma once

#include <QString>

#include <array>

/// A receiver radio's set-up as the receiver reports it and as it is programmed back.
struct structRadioSetupG2 {
    struct Channel {
        QString name;
        double frequency = 0.0; ///< Hz
    };

    int version = 1;
    int channelCount = 0;
    int selectedChannel = 0;
    std::array<Channel, 60> channels{};
    double frequency = 0.0; ///< Hz
    int powerMinimum = 0;   ///< mW
    int powerMaximum = 0;   ///< mW
    int power = 0;          ///< mW
    int protocolCount = 0;
    std::array<int, 50> protocols{}; ///< the protocol codes the radio supports
    int protocol = 0;
    int word = 0;
    std::array<int, 3> options{}; ///< the first is the radio's option word
    int rate = 0;
    int spacing = 0; ///< Hz
};
