#pragma once

#include "services/Service.h"

/// The pages of the menu.
enum class MenuPage {
    Main,
    Settings,
    Survey,
    Calculations,
    Staking,
    DataManagement,
    ImportExport,
    Transformation,
    MeasureModes,
    SetupModes,
    OffsetModes,
    LineModes,
    ManualModes,
    Exports,
    Drawings,
    Gis,
    CoordSysFiles,
    RotateTranslate,
    SetupWithoutPoints,
    SetupMethod,
    SetupChoice,
};

/// The stack of menu pages, as the tools see it. A page that starts a tool stays on the stack and comes back
/// when the tool calls postResume().
class MenuAppBase : public Service<MenuAppBase> {
public:
    virtual ~MenuAppBase() = default;

    /// Shows `page` over whatever is stacked and returns when the menu has left the screen.
    virtual void showPage(MenuPage page) = 0;

    /// Brings the top page back once the running handler has returned. Does nothing with an empty stack.
    virtual void postResume() = 0;

    /// Forgets the stacked pages, so that the menu does not come back.
    virtual void ClearPageStack() = 0;

    /// While held, no page is shown. A tool that was started with the hold set clears it before it resumes.
    virtual void SetHold(bool hold) = 0;
    [[nodiscard]] virtual bool GetHold() const = 0;
};
