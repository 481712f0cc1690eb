#pragma once

#include <QString>

#include <array>
#include <vector>

/// The set-up of a receiver's L-band correction service as its driver read it, and as the driver sends it
/// back. What each value does on the receiver is the driver's business; the L-band dialog carries them.
struct G2DataLBandConfig {
    /// Marks the receiver's own beams in a beam's identifier; user beams carry "User1" to "User3".
    static constexpr auto kPredefinedBeamTag = "Predefined";

    struct Beam {
        QString name;
        double frequency = 0.0; ///< Hz
        int rate = 0;           ///< 600 or 1200 bits per second
        QString id;
    };

    std::array<QString, 3> texts; ///< the receiver's service id, an editable upper-case text, information
    int serviceSwitch = 0;        ///< 1 on, 0 off
    int source = 0;               ///< 0 satellite, 1 over IP
    int aRtk = 0;
    int rtkExtension = 0;
    int secondExtension = 0;
    int recovery = 0;
    int recoveryMerit = 1; ///< 1 to 255
    int primaryCaster = 0; ///< 1 available
    int backupCaster = 0;
    double currentBeam = 0.0; ///< Hz, or 0 automatic and 1 user-defined, or a beam's position: by family
    int currentRate = 1200;
    double userFrequency = 0.0; ///< Hz
    int userRate = 1200;
    int autoSeed = 0;                    ///< 0 none, 1 DGPS, 2 RTK fixed, 3 all
    std::array<double, 3> datumOffset{}; ///< metres
    int datumOffsetMode = 0;             ///< 1 automatic, 2 manual, 0 other
    int serviceLevel = 0; ///< of the precise-positioning service: 1 "APEX", 2 "STANDARD", 0 other
    std::vector<Beam> beams;
};
