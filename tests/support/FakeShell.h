#pragma once

#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"

#include <QStringList>

#include <algorithm>
#include <vector>

/// Stands in for the application in tests of the lower folders: default settings, and a record of the calls.
/// Tests that need the main window boot the real program with AppTest.
class FakeApp : public CTYBaseApp {
public:
    ProgramSettings settings;

    int saves = 0;
    int instrumentNotes = 0;
    bool connects = true;
    std::vector<Tool> toolsRun;
    /// Tools that run and answer false, as a tool does whose task was not completed.
    std::vector<Tool> toolsFailing;
    std::vector<AppSound> sounds;
    QString topoCode;
    FigureLineMode lineMode = FigureLineMode::None;
    QString defaultAutomapFile;
    QStringList cogoHistory;
    BatteryStatus battery;

    bool SaveIniSettings() override { return ++saves > 0; }
    bool HasTool(Tool) const override { return true; }
    bool RunTool(Tool tool, const ToolRequest&) override
    {
        toolsRun.push_back(tool);
        return std::ranges::find(toolsFailing, tool) == toolsFailing.end();
    }
    std::optional<QString> StorePointWithDialog() override { return std::nullopt; }
    QString GetTopoCode() const override { return topoCode; }
    void SetTopoCode(const QString& code) override { topoCode = code; }
    FigureLineMode GetLineMode() const override { return lineMode; }
    void SetLineMode(FigureLineMode mode) override { lineMode = mode; }
    void refreshTopoStrip() override {}
    bool ConnectInstrument() override { return connects; }
    void LogInstrumentSelected() override { ++instrumentNotes; }
    QString GetDefaultAutomapFile() override { return defaultAutomapFile; }
    void AppendCogoHistory(const QString& results) override { cogoHistory << results; }
    void PlayAppSound(AppSound sound) override { sounds.push_back(sound); }
    BatteryStatus GetBatteryText() override { return battery; }
    void SetBatteryState(BatteryLevel, std::optional<int>) override {}
    bool CheckLowMemory(double, bool) override { return true; }
};
