#pragma once

#include "app/startup/RunningStatus.h"
#include "app/support/AppSounds.h"
#include "app/support/BatteryReport.h"
#include "app/support/MemoryWatch.h"
#include "platform/base/Status.h"
#include "services/CTYBaseApp.h"

#include <QObject>
#include <QSize>
#include <QStringList>

#include <memory>

class CMainFrame;
class IniFile;
class Projects;
class SystemEvents;
struct ProgramObjects;

/// The application: starts the program, owns everything that lives for the run, and ends it.
class CTessalyApp : public QObject, public CTYBaseApp {
    Q_OBJECT

public:
    /// Without `windowSize` the window fills a small display and is 960 x 600 on a large one.
    explicit CTessalyApp(std::optional<QSize> windowSize = {});
    ~CTessalyApp() override;

    [[nodiscard]] static CTessalyApp& instance() { return static_cast<CTessalyApp&>(CTYBaseApp::instance()); }

    /// Makes the objects, reads the settings and shows the window. The rest of the start-up, up to the first
    /// open project, follows from the event loop. False, after a message, when the program must not run.
    [[nodiscard]] bool InitInstance();

    /// Asks first.
    void ExitWithPrompt();
    /// Closes every page, disconnects the instruments, saves, and emits `exited`. The objects stay until this
    /// one is destroyed, since code that was waiting in a dialog has still to return.
    void ExitApplication();
    [[nodiscard]] bool isExiting() const { return m_exiting; }

    bool SaveIniSettings() override;
    [[nodiscard]] bool HasTool(Tool tool) const override;
    bool RunTool(Tool tool, const ToolRequest& request = {}) override;
    [[nodiscard]] std::optional<QString> StorePointWithDialog() override;
    [[nodiscard]] QString GetTopoCode() const override;
    void SetTopoCode(const QString& code) override;
    [[nodiscard]] FigureLineMode GetLineMode() const override;
    void SetLineMode(FigureLineMode mode) override;
    void refreshTopoStrip() override;
    [[nodiscard]] bool ConnectInstrument() override;
    void LogInstrumentSelected() override;
    [[nodiscard]] QString GetDefaultAutomapFile() override;
    void AppendCogoHistory(const QString& results) override;
    void PlayAppSound(AppSound sound) override { m_sounds.play(sound); }
    [[nodiscard]] BatteryStatus GetBatteryText() override;
    void SetBatteryState(BatteryLevel level, std::optional<int> percent = {}) override
    {
        m_battery.set(level, percent);
    }
    bool CheckLowMemory(double thresholdKB, bool warn) override { return m_memory.check(thresholdKB, warn); }

signals:
    void exited();

private:
    void refuseSecondInstance() const;
    void LoadIniSettings(const Result<IniFile>& ini);
    void createWindow();
    void watchSystem();
    void OnStartupContinue();

    std::optional<QSize> m_windowSize;
    SingleInstance m_instance;
    AppSounds m_sounds;
    BatteryReport m_battery;
    MemoryWatch m_memory;
    std::unique_ptr<ProgramObjects> m_objects;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<Projects> m_projects;
    std::unique_ptr<SystemEvents> m_system;

    QStringList m_startupFailures; ///< shown once there is a window
    bool m_iniWritable = true;     ///< false while an unreadable file is in the way
    bool m_exiting = false;
};
