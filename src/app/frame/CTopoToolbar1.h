#pragma once

#include "platform/base/IconId.h"
#include "services/FigureLineMode.h"
#include "ui/controls/CZVToolbar.h"

#include <map>

class CEditEx;

/// The everyday strip: the menu, the line mode, the active figure, the code and the next point id.
class CTopoToolbar1 : public CZVToolbar {
public:
    CTopoToolbar1();

    /// Hardware keys are text while the user types an id.
    [[nodiscard]] bool IsPointIdFocused() const;

    /// Shows the current next point id, code, figure and line mode.
    void refresh();

private:
    CBtn* newLineModeButton(FigureLineMode mode, TextId name, IconId icon);
    QLayout* buildMenuColumn();
    QLayout* buildLineColumn();
    QLayout* buildChoiceColumn();
    void takePointId();

    std::map<FigureLineMode, CBtn*> m_lineModes;
    CBtn* m_figure = nullptr;
    CBtn* m_code = nullptr;
    CEditEx* m_pointId = nullptr;
};
