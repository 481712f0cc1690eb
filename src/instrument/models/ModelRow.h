#pragma once

#include "instrument/models/TsModelRows.h"

#include <QByteArray>
#include <QString>

#include <array>

/// One command of the selected model. Its text may hold several parts, each ended by the separator.
struct TsCommand {
    QByteArray text;
    Availability availability = Availability::None;

    [[nodiscard]] bool isPresent() const { return availability != Availability::None; }
    [[nodiscard]] bool isStored() const { return availability == Availability::Stored; }
    [[nodiscard]] bool isRunTime() const { return availability == Availability::RunTime; }

    void store(const QByteArray& command) { *this = {command, Availability::Stored}; }
    /// Offers the text that the command already holds.
    void enable() { availability = text.isEmpty() ? Availability::None : Availability::Stored; }
    void disable() { availability = Availability::None; }
};

struct EdmModeEntry {
    QString name;
    QString shortName;
    TsCommand command; ///< "run time" here means that the instrument pushes its readings
    bool reflectorless = false;
};

/// The driver's working copy of a table row. Replies adapt it to what the connected instrument can do.
class ModelRow {
public:
    static constexpr int kEdmModeCount = 15;

    /// No model: no commands and no modes.
    ModelRow() = default;
    explicit ModelRow(const ModelEntry& entry);

    [[nodiscard]] ModelCode code() const { return m_entry.code; }
    [[nodiscard]] const ModelEntry& entry() const { return m_entry; }
    [[nodiscard]] const ModelValues& values() const { return m_entry.values; }
    [[nodiscard]] ModelValues& values() { return m_entry.values; }

    [[nodiscard]] TsCommand& operator[](Slot slot) { return m_commands.at(static_cast<size_t>(slot)); }
    [[nodiscard]] const TsCommand& operator[](Slot slot) const
    {
        return m_commands.at(static_cast<size_t>(slot));
    }
    [[nodiscard]] bool hasAny(std::initializer_list<Slot> any) const;
    void disable(std::initializer_list<Slot> missing);
    void disableGuideLight();

    [[nodiscard]] static bool isEdmIndex(int index) { return index >= 0 && index < kEdmModeCount; }
    /// An empty entry for an index outside the table.
    [[nodiscard]] const EdmModeEntry& edmMode(int index) const;
    [[nodiscard]] EdmModeEntry& editEdmMode(int index) { return m_edmModes.at(index); }
    /// Both ends are included.
    void enableEdmModes(int first, int last);
    void disableEdmModes(int first, int last);
    /// Gives the modes from 0 on these commands.
    void storeEdmCommands(std::initializer_list<QByteArray> commands);

    /// Empty for a mode that is not offered.
    [[nodiscard]] QString edmModeName(int index) const;
    [[nodiscard]] bool isTapeMode(int index) const;

private:
    ModelEntry m_entry;
    std::array<TsCommand, static_cast<size_t>(Slot::Count)> m_commands;
    std::array<EdmModeEntry, kEdmModeCount> m_edmModes;
};
