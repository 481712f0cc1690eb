#pragma once

#include <QDateTime>
#include <QString>

#include <array>

/// What a receiver reports about an L-band correction service: the beam it tracks, the signal, the
/// subscription and, for a high-performance service, the reference stations it uses. A make fills what its
/// receiver reports; the rest stays at its default.
struct G2DataLBandInfo {
    /// An L-band satellite the receiver sees.
    struct Satellite {
        int id = 0;
        float level = 0.0F; ///< 0 or below: not received
    };
    int satelliteCount = 0;
    std::array<Satellite, 12> satellites{};

    double beamFrequency = 0.0;    ///< Hz; 0 while the receiver chooses the beam itself
    double trackedFrequency = 0.0; ///< Hz
    int bitRate = 0;               ///< bits per second
    double signal = 0.0;           ///< carrier to noise, dB-Hz
    double lockTime = 0.0;         ///< seconds
    double seedAge = 0.0;          ///< seconds
    QString lockStatus;
    QString serviceStatus;
    QString subscription;
    QString subscriptionType;
    QString serviceMode;
    QString highPerformanceMode;
    QString convergence;
    QString highPerformanceStatus;
    QString serviceName;
    QDateTime serviceExpiry; ///< of the high-performance service
    QDateTime expiry;        ///< of the subscription
    QDateTime subscriptionStart;
    int stationCount = 0;
    std::array<int, 12> stations{}; ///< reference stations in use; 0 for none
    std::array<int, 3> serviceNumbers{};

    // An L-band channel
    QString channelText;
    std::array<int, 4> channelNumbers{}; ///< satellite, service, bit rate, lock time

    // A service of subscription records
    quint32 serviceChannel = 0;
    double decodedPercent = 0.0;
    double lostPercent = 0.0;
    QString serviceKind;
    QString serviceProvider;
    QString serviceDetail;
    QString receiverSerial;
    bool subscribed = false;
    QDateTime subscriptionEnd;
    /// The subscription's two remaining times as the receiver counts them down ("12D 3h 4m 5s", or "0").
    std::array<QString, 2> remainingTimes;
    double remaining = 0.0; ///< of `total`, in the make's unit
    double total = 0.0;

    /// How the receiver's position was seeded.
    enum class Seeding { None = 0, Manual = 1, Dgps = 2, RtkFixed = 3 };
    int seeding = 0;

    void Clear() { *this = {}; }
};
