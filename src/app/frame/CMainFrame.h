#pragma once

#include "app/frame/ModeRules.h"
#include "services/CTYBaseMainFrame.h"
#include "ui/pages/PageHost.h"

#include <QWidget>

class StripDock;

/// The program's one window: the map, the tool strips around it, and the pages that cover both.
class CMainFrame : public QWidget, public CTYBaseMainFrame {
    Q_OBJECT

public:
    CMainFrame();
    ~CMainFrame() override;

    [[nodiscard]] static CMainFrame& instance()
    {
        return static_cast<CMainFrame&>(CTYBaseMainFrame::instance());
    }

    [[nodiscard]] PageHost& pages() { return m_pages; }
    [[nodiscard]] bool hasStrip(ToolbarMode mode) const;
    [[nodiscard]] bool isInstrumentStripShown() const;
    [[nodiscard]] bool isObservationShown() const;

    /// Leaves whatever tool is open. The strips for working in a project show only while one is open.
    void setProjectOpen(bool open);

    [[nodiscard]] QWidget* frameWidget() override { return this; }

    [[nodiscard]] ToolbarMode GetToolbarMode() const override { return m_modes.current(); }
    QWidget* OpenStrip(ToolbarMode mode) override;
    void CloseStrip(ToolbarMode mode, bool resumeMenu = true) override;
    void ShowToolbarMode() override;
    [[nodiscard]] std::vector<QWidget*> strips() const override;
    void ShowObservationToolbar(bool show) override;
    void ShowTopoToolbar(bool show) override;

    [[nodiscard]] std::optional<QString> ShowPointDatabase(bool averagedOnly = false) override;
    void ShowSelectPointToolbar(PointChoice choice) override;
    void ShowSelectLineToolbar(LineChosen done) override;
    void ShowMapViewBar(std::function<void()> done) override;

    void SetPickMode(PickMode mode, PickHandler handler = {}) override;
    void ClearPick() override;
    void NotifyPick(const MapPick& pick) override;
    void PickPoint(const MapPick& pick) override;
    void SetViewMode(bool fullColour) override;
    void ZoomExtents() override;

signals:
    /// The window manager asked the window to close.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Offers a key to the shortcuts, the view tools and the current strip. True when one took it.
    bool PreTranslateMessage(QKeyEvent& key);
    void connectCloseRequests();

    PageHost m_pages{*this};
    StripDock* m_dock;
    ModeMemory m_modes;
    PickHandler m_pickHandler;
    bool m_projectOpen = false;
};
