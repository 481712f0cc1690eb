#pragma once

#include "services/MapPick.h"
#include "services/Service.h"
#include "services/ToolbarMode.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

/// The main window as the tools see it: its strips, the choosers and the picks from the map. UI thread only.
class CTYBaseMainFrame : public Service<CTYBaseMainFrame> {
public:
    virtual ~CTYBaseMainFrame() = default;

    /// The window that dialogs cover.
    [[nodiscard]] virtual QWidget* frameWidget() = 0;

    // Strips

    [[nodiscard]] virtual ToolbarMode GetToolbarMode() const = 0;

    /// Switches to `mode`, remembering the current one, and gives the mode's strip for the caller to start.
    /// Null, and no switch, when the program has no such strip or the mode cannot be entered from here.
    virtual QWidget* OpenStrip(ToolbarMode mode) = 0;

    /// Returns to the mode from which `mode` was opened. Tools that came from the menu bring it back, unless
    /// `resumeMenu` is false.
    virtual void CloseStrip(ToolbarMode mode, bool resumeMenu = true) = 0;

    /// Shows exactly the strips of the current mode again, after a change of instrument or settings.
    virtual void ShowToolbarMode() = 0;

    /// Every strip of the window, shown or not.
    [[nodiscard]] virtual std::vector<QWidget*> strips() const = 0;

    /// `if (auto* bar = frame.openStrip<CDrawToolbar>(ToolbarMode::Drawing)) bar->InitToolbar(point);`
    template <class Strip>
    Strip* openStrip(ToolbarMode mode)
    {
        return dynamic_cast<Strip*>(OpenStrip(mode));
    }

    /// The strip of that class, or null.
    template <class Strip>
    [[nodiscard]] Strip* findStrip() const
    {
        for (QWidget* candidate : strips()) {
            if (auto* strip = dynamic_cast<Strip*>(candidate))
                return strip;
        }
        return nullptr;
    }

    /// Shows or hides the observation read-out and remembers the choice in the settings.
    virtual void ShowObservationToolbar(bool show) = 0;
    /// Hides the topography strip, and stops map picks, while a dialog shows its sketch in the map.
    virtual void ShowTopoToolbar(bool show) = 0;

    // Choosers

    /// Runs the coordinate database as a chooser and gives the chosen point's name.
    [[nodiscard]] virtual std::optional<QString> ShowPointDatabase(bool averagedOnly = false) = 0;
    /// Opens the point chooser strip and returns at once.
    virtual void ShowSelectPointToolbar(PointChoice choice) = 0;
    /// Opens the line chooser strip and returns at once.
    virtual void ShowSelectLineToolbar(LineChosen done) = 0;
    /// Lets the user look at the map from a dialog that has hidden itself; `done` brings the dialog back.
    virtual void ShowMapViewBar(std::function<void()> done) = 0;

    // The map

    /// Sends the picks of `mode` to `handler` until ClearPick() or the next call.
    virtual void SetPickMode(PickMode mode, PickHandler handler = {}) = 0;
    /// Back to the default picks, without a prompt.
    virtual void ClearPick() = 0;
    /// For the selection operators: hands a pick to the tool that waits for it.
    virtual void NotifyPick(const MapPick& pick) = 0;
    /// For the selection operators: a point was tapped in the default mode, or while the point tool is up, so
    /// the point tool shows it; only in the everyday modes and the point and line tools. An empty pick does
    /// nothing.
    virtual void PickPoint(const MapPick& pick) = 0;

    /// False draws the project in one muted colour, so that a tool's sketch stands out.
    virtual void SetViewMode(bool fullColour) = 0;
    /// Fits the map to the whole project.
    virtual void ZoomExtents() = 0;
};
