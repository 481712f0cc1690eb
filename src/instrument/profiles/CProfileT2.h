#pragma once

#include "instrument/models/SearchWindow.h"
#include "instrument/profiles/CProfileBase.h"

/// How a robotic instrument is reached. The numbers are stored in profiles.
enum class RadioKind {
    Automatic = 0,
    Cable = 1,
    InstrumentRadio = 2,
    RemoteControl = 3, ///< a remote-control unit on the pole relays every command
    ControllerRadio = 4,
    OtherRadio = 5,
    RadioPack = 6, ///< a radio inside the controller that has to be powered and programmed
    Modem = 7,     ///< a radio modem with a channel
    BuiltIn = 8,
    External = 9,
    LongRangeBluetooth = 10,
};

/// The robotic radio link of a profile.
struct CRadio {
    RadioKind Connection = RadioKind::Automatic;
    int Channel = 1;
    int AddressStation = 1;
    int AddressRemote = 1;

    /// A number that names no kind is taken as cable.
    void SetConnection(int kind);
    /// The kind the link really uses. The kinds from `BuiltIn` on need controller hardware that this
    /// program does not run on, so they, like `Automatic`, mean cable.
    [[nodiscard]] RadioKind GetConnection() const;

    bool operator==(const CRadio&) const = default;
};

/// A total-station profile. Lengths are metres.
struct CProfileT2 : CProfileBase {
    static constexpr int kModelTimeout = -1;
    static constexpr int kBrightestGuideLight = 3;

    double foresightPrismOffset = 0;
    double backsightPrismOffset = 0;
    double reflectorlessOffset = 0;
    bool applyPrismOffsets = true; ///< clear the instrument's own prism constant, since the program adds it
    double temporaryHeight = 0;
    int edmTimeoutSec = kModelTimeout;
    double edmMinimum = 0;
    double edmMaximum = 10000.0;
    double edmStdDev = 0.01;
    double horzAngleTolerance = 30.0; ///< arc seconds
    double vertAngleTolerance = 30.0; ///< arc seconds
    double distanceTolerance = 0.01;
    SearchWindow search;
    CRadio radio;
    int guideLightLevel = kBrightestGuideLight; ///< 1 to 3
    bool userAtInstrument = true;               ///< from where left and right of an offset are seen
    int levelSecDiv = 30;                       ///< read through GetLevelSecDiv
    double levelTolerance = 6.0;                ///< read through GetLevelTolerance
    bool checkLevel = false;                    ///< check the level before every measurement
    int foresightIndex = 0;                     ///< positions in the target list
    int backsightIndex = 0;
    bool userAtrState = false;
    bool userLockState = false;
    /// Unlocks the extended command set of GSI instruments. Stored, protected, only when it is changed.
    QString instrumentPassword = defaultInstrumentPassword();

    [[nodiscard]] static QString defaultInstrumentPassword();

    void MarkDemo() { Model = TsModel::Manual; }
    /// Gives the primary link the line that the model needs, where it has a fixed one.
    void ApplyModelPortDefaults();
    /// The sensitivity of the level vial in arc seconds: 20, 30 or 60.
    [[nodiscard]] int GetLevelSecDiv() const;
    /// Arc minutes: from 1 to 6, or 0.
    [[nodiscard]] double GetLevelTolerance() const;

    /// Missing children leave their fields as they are.
    void ReadXml(XmlHandle profile);
    void WriteXml(XmlHandle parent, int index) const;

    bool operator==(const CProfileT2&) const = default;
};
