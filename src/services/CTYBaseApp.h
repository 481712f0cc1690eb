#pragma once

#include "services/FigureLineMode.h"
#include "services/Service.h"
#include "services/Tool.h"

#include <QString>

#include <optional>

enum class AppSound {
    Beep = 0,
    SolutionChanged = 1, ///< the GNSS solution changed its class
    Measured = 2,
    ChangeFace = 3,
    Prompt = 4,
    InTolerance = 5,
    Click = 6,
    SolutionFixed = 7,
    SolutionFloat = 8,
    SolutionDifferential = 9,
    SolutionAutonomous = 10,
    LinkLost = 11,
    LinkRestored = 12,
};

/// An instrument's battery state. The values are flags: Charging may be combined with a level.
enum class BatteryLevel : unsigned char {
    High = 1,
    Low = 2,
    Critical = 4,
    Charging = 8,
    NoBattery = 128,
    Unknown = 255,
};

struct BatteryStatus {
    BatteryLevel level = BatteryLevel::Unknown;
    QString text;
};

/// The application's services for every other folder. Settings and other plain state are in ProgramSettings.
/// All calls belong to the UI thread unless marked otherwise.
class CTYBaseApp : public Service<CTYBaseApp> {
public:
    virtual ~CTYBaseApp() = default;

    /// Writes "Quillby.ini" and "Settings.xml". A failure has been reported to the user.
    virtual bool SaveIniSettings() = 0;

    /// Whether this program has the tool; buttons for one it lacks are shown disabled.
    [[nodiscard]] virtual bool HasTool(Tool tool) const = 0;
    /// Starts a tool. True when its task was completed (a dialog confirmed) or its strip or page opened.
    virtual bool RunTool(Tool tool, const ToolRequest& request = {}) = 0;

    /// Lets the user key in and store one point, and gives its name.
    [[nodiscard]] virtual std::optional<QString> StorePointWithDialog() = 0;

    /// The feature code that the next stored point gets; the default feature's name when none is chosen.
    [[nodiscard]] virtual QString GetTopoCode() const = 0;
    virtual void SetTopoCode(const QString& code) = 0;

    /// FigureLineMode::None also ends the active figure.
    [[nodiscard]] virtual FigureLineMode GetLineMode() const = 0;
    virtual void SetLineMode(FigureLineMode mode) = 0;

    /// Makes the topography strip show the current next point id, line mode and active figure.
    virtual void refreshTopoStrip() = 0;

    /// Connects the instrument of the current kind with its current profile.
    [[nodiscard]] virtual bool ConnectInstrument() = 0;
    /// Notes the current instrument in the raw journal.
    virtual void LogInstrumentSelected() = 0;

    /// The code library that new projects start from, with its folder.
    [[nodiscard]] virtual QString GetDefaultAutomapFile() = 0;

    /// Appends a result to the open project's history of calculations.
    virtual void AppendCogoHistory(const QString& results) = 0;

    virtual void PlayAppSound(AppSound sound) = 0;

    /// The instrument's battery, for the dialog header.
    [[nodiscard]] virtual BatteryStatus GetBatteryText() = 0;
    /// Any thread.
    virtual void SetBatteryState(BatteryLevel level, std::optional<int> percent = {}) = 0;

    /// False when less than `thresholdKB` of memory is free; with `warn` the user has then been told.
    virtual bool CheckLowMemory(double thresholdKB, bool warn) = 0;
};
