#pragma once

#include <QString>

#include <cstdint>
#include <vector>

/// A selectable value of a radio setting (a protocol, a power, a link rate, ...) and its name.
struct G2RadioEntry {
    int value = 0;
    QString name;
};

/// One of the radio record's lists. `selected` is the selected entry's value, -1 when none is selected.
struct G2RadioList {
    std::vector<G2RadioEntry> entries;
    int selected = -1;

    void Add(int value, const QString& name, bool select = false);
    /// Selects the entry of that value; false, and the selection kept, when there is none.
    bool Select(int value);
    [[nodiscard]] int GetSelected() const { return selected; }
    [[nodiscard]] int count() const { return int(entries.size()); }
    [[nodiscard]] bool empty() const { return entries.empty(); }
    void RemoveAll();
};

/// The settings of a UHF correction radio as the driver read them, and as the driver programs them. Every
/// frequency is in Hz. The driver fills it while it reads the radio; the radio dialog edits it.
struct G2DataRadioConfig {
    struct Device {
        QString name;
        bool offered = true; ///< offered to the user for a change of model
    };
    struct Channel {
        int number = 0;
        QString text;
        double frequency = 0.0; ///< Hz
    };
    /// A value that the radio reports only when it has it.
    struct Flagged {
        int value = 0;
        bool valid = false;
    };

    /// Empties the record.
    void Reset();

    void SetModel(const QString& label, const QString& value);
    void SetVersion(const QString& label, const QString& value);
    [[nodiscard]] QString GetTitle() const { return caption; }

    void AddChannel(int number, const QString& text, double frequency, bool select);
    void RemoveChannel(int position);
    /// Selects the first channel of that number; false when there is none.
    bool SelectChannel(int number);
    [[nodiscard]] int GetSelectedChannel() const { return selectedChannel; }
    /// The first channel of that number, or null.
    [[nodiscard]] Channel* channelNumbered(int number);

    bool SelectDevice(int index);

    void SetCallSign(const QString& text, std::uint16_t interval);
    [[nodiscard]] QString GetCallSign() const { return callSign; }

    QString caption = QStringLiteral("Radio Setup");
    QString modelLabel, modelValue;
    bool modelValid = false;
    QString versionLabel, versionValue;
    bool versionValid = false;
    bool channelTable = false; ///< the radio holds a table of channel frequencies

    double frequency = 0.0; ///< Hz
    bool frequencyValid = false;
    double frequencyMinimum = 0.0, frequencyMaximum = 0.0; ///< Hz
    bool rangeValid = false;

    Flagged fec, squelch, scrambling, antenna, repeater;

    QString callSign;
    std::uint16_t callSignInterval = 0; ///< minutes
    std::uint16_t callSignMaximum = 0;  ///< minutes
    bool callSignValid = false;

    std::vector<Device> devices;
    int selectedDevice = -1; ///< an index into devices
    std::vector<Channel> channels;
    int selectedChannel = -1; ///< a channel number
    G2RadioList protocols, modulations, networkIds, linkRates, powers, bandwidths, sensitivities;
};
