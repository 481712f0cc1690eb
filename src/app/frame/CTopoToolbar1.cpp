/*
 * Builds the everyday strip from three columns and keeps it in step with the shared state. Taps
 * and typed ids do not alter the strip directly: they change TopoState or the traverse, or run a
 * tool. The signals of those two objects then lead to refresh, which redraws captions, checks and
 * the next point id. Because of this, changes made elsewhere in the program show up in the same
 * way.
 */
#include "app/frame/CTopoToolbar1.h"

#include "app/frame/TopoState.h"
#include "app/frame/icons.h"
#include "app/frame/texts.h"
#include "app/tools/KeyCommands.h"
#include "features/linework/FigureTexts.h"
#include "model/automap/texts.h"
#include "platform/base/CPntNames.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/theme/Theme.h"

#include <QBoxLayout>

namespace {

// The shares of the width.
constexpr int kMenuShare = 2;
// With the menu's 2 and the choices' 4 this makes 11 parts: of 1100 pixels left after spacing, the
// columns get about 200, 500 and 400.
constexpr int kLineShare = 5;
constexpr int kChoiceShare = 4;

// A line mode without an active figure, or without the figure service, means that the next point
// begins a new line; the figure's own name appears only once there is one.
Caption figureCaption(FigureLineMode mode)
{
    if (mode == FigureLineMode::None)
        return Text::TopoNoLine;
    const FiguresBase* figures = FiguresBase::find();
    const FigInfo* figure = figures ? figures->activeFigure() : nullptr;
    if (!figure)
        return Text::TopoNewLine;
    return GetFigureName(*figure);
}

/// Its caption is a name of any length, which must not widen the strip.
CBtn* newChoiceButton(TextId name, Tool tool)
{
    auto* button = new CBtn;
    button->SetTooltipText(name);
    button->EnableLargeFont();
    // Ignored makes the layout disregard the width of the caption, so the column's share alone
    // decides.
    button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
    // Checked once, when the strip is built; a tool that became available later would not enable
    // the button.
    button->setEnabled(CTYBaseApp::instance().HasTool(tool));
    return button->onTap([tool] { CTYBaseApp::instance().RunTool(tool); });
}

template <class Box>
Box* newBox()
{
    auto* box = new Box;
    box->setSpacing(Theme::gap());
    return box;
}

} // namespace

// The columns come first because they create the buttons and the id field that the connections and
// refresh use. The closing refresh fills in the initial state, since no signal has arrived yet.
CTopoToolbar1::CTopoToolbar1()
{
    QHBoxLayout& columns = addRow();
    columns.addLayout(buildMenuColumn(), kMenuShare);
    columns.addLayout(buildLineColumn(), kLineShare);
    columns.addLayout(buildChoiceColumn(), kChoiceShare);

    connect(m_pointId, &CEditEx::committed, this, &CTopoToolbar1::takePointId);
    connect(&TopoState::instance(), &TopoState::changed, this, &CTopoToolbar1::refresh);
    if (const TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        connect(traverse, &TraverseCtrlBase::nextPointIdChanged, this, &CTopoToolbar1::refresh);
    refresh();
}

bool CTopoToolbar1::IsPointIdFocused() const
{
    return m_pointId->hasFocus();
}

void CTopoToolbar1::refresh()
{
    const TopoState& state = TopoState::instance();
    // With FigureLineMode::None no button matches, so all of them end up unchecked.
    for (const auto& [mode, button] : m_lineModes)
        button->SetCheck(mode == state.lineMode());
    // Relies on buildLineColumn having added the arc button: indexing the map with a missing key
    // would insert a null pointer.
    m_lineModes[FigureLineMode::ArcThroughPoint]->setEnabled(state.canStartArc());
    m_figure->setCaption(figureCaption(state.lineMode()));
    m_code->setCaption(state.code().isEmpty() ? Caption(Text::NoCodePlaceholder) : Caption(state.code()));
    if (const TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        m_pointId->setText(traverse->GetNextPointId());
}

// A tap on the active mode switches it off: with Spline on, Spline leads to None, while Straight
// leads to Straight. The state is read at the time of the tap, not when the button is made.
CBtn* CTopoToolbar1::newLineModeButton(FigureLineMode mode, TextId name, IconId icon)
{
    return m_lineModes[mode] = CBtn::iconOnly(name, icon)->onTap([mode] {
        TopoState& state = TopoState::instance();
        state.SetLineMode(state.lineMode() == mode ? FigureLineMode::None : mode);
    });
}

QLayout* CTopoToolbar1::buildMenuColumn()
{
    auto* menu = CBtn::iconOnly(Text::TopoMenuButton, Icon::TopoMenuButton);
    menu->setLook(CBtn::Look::Primary);
    menu->onTap([] { CTYBaseApp::instance().RunTool(Tool::MainMenu); });

    auto* column = newBox<QVBoxLayout>();
    column->addWidget(menu);
    column->addWidget(CBtn::iconOnly(Text::TopoMiniStrip, Icon::TopoMiniStrip)->onTap([] {
        CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::MiniTopo);
    }));
    return column;
}

QLayout* CTopoToolbar1::buildLineColumn()
{
    auto* modes = newBox<QHBoxLayout>();
    modes->addWidget(
        newLineModeButton(FigureLineMode::Straight, Text::TopoStraightLine, Icon::TopoStraightLine));
    modes->addWidget(newLineModeButton(FigureLineMode::Spline, Text::TopoSpline, Icon::TopoSpline));
    modes->addWidget(newLineModeButton(FigureLineMode::ArcThroughPoint, Text::TopoArc, Icon::TopoArc));
    modes->addWidget(CBtn::iconOnly(Text::TopoUserButton, Icon::TopoUserButton)->onTap(RunUserButtonCommand));

    m_pointId = new CEditEx;
    // Limits typing to the longest name a point may have.
    m_pointId->setMaxLength(CPntNames::kLongestName);
    // Only a tap puts the focus here: otherwise the measure key would stop working whenever a page closes.
    m_pointId->setFocusPolicy(Qt::ClickFocus);
    auto* id = newBox<QHBoxLayout>();
    addField(*id, Text::TopoNextId, m_pointId);

    auto* column = newBox<QVBoxLayout>();
    column->addLayout(modes);
    column->addLayout(id);
    return column;
}

QLayout* CTopoToolbar1::buildChoiceColumn()
{
    auto* column = newBox<QVBoxLayout>();
    column->addWidget(m_figure = newChoiceButton(Text::TopoFigureButton, Tool::ChooseFigure));
    column->addWidget(m_code = newChoiceButton(Text::TopoCodeButton, Tool::ChooseCode));
    return column;
}

// Refreshing after the change shows the id the traverse really holds, in case it differs from the
// typed one. Without a traverse the text stays as typed.
void CTopoToolbar1::takePointId()
{
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        traverse->SetNextPointId(m_pointId->text());
    refresh();
    // While the field has the focus, CMainFrame treats keys as text, so giving it up brings the
    // hardware shortcuts back.
    m_pointId->clearFocus();
}
