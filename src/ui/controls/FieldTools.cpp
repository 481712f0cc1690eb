#include "ui/controls/FieldTools.h"

#include "platform/base/Defined.h"
#include "platform/base/NumberText.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/icons.h"
#include "ui/controls/texts.h"
#include "ui/dialogs/texts.h"
#include "ui/icons.h"
#include "ui/keypad/ShowKeypad.h"
#include "ui/menus/CMenuPopup.h"
#include "ui/pages/PageHost.h"

#include <QPointer>

namespace {

constexpr int kElevationDecimals = 6;

using Field = QPointer<CEditEx>;

void leaveForMap()
{
    if (PageHost* host = PageHost::current())
        host->stepAside();
}

void returnFromMap()
{
    if (PageHost* host = PageHost::current())
        host->comeBack();
}

void takePoint(const Field& field, const std::optional<QString>& name)
{
    if (!field || !name)
        return;
    if (field->kind() != EditKind::Elevation)
        return field->ModeReturn(*name);
    const PointStoreBase* points = PointStoreBase::find();
    if (const auto point = points ? points->GetPointCoords(*name) : std::nullopt;
        point && defined(point->elev))
        field->ModeReturn(formatFixed(point->elev, kElevationDecimals), point->elev);
}

void runKeypad(const Field& field)
{
    ShowKeypad(*field);
}

void pickOnMap(const Field& field)
{
    leaveForMap();
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::FieldPickPrompt),
         .proposed = field->kind() == EditKind::PointName ? field->text() : QString(),
         .forField = true,
         .done = [field](const std::optional<QString>& name) {
             returnFromMap();
             takePoint(field, name);
         }});
}

void pickFromList(const Field& field)
{
    takePoint(field, CTYBaseMainFrame::instance().ShowPointDatabase());
}

void runInverse(const Field& field)
{
    const auto answer = [field](const QString& text, double value) {
        returnFromMap();
        if (field)
            field->ModeReturn(text, value);
    };
    const auto wanted =
        field->kind() == EditKind::Direction ? ToolRequest::Wanted::Direction : ToolRequest::Wanted::Distance;
    leaveForMap();
    if (!CTYBaseApp::instance().RunTool(Tool::Inverse, {.wanted = wanted, .answer = answer}))
        returnFromMap();
}

void runCalculator(const Field& field)
{
    const auto answer = [field](const QString& text, double) {
        if (field)
            field->ModeReturn(text);
    };
    CTYBaseApp::instance().RunTool(
        Tool::Calculator, {.text = field->text(), .wanted = ToolRequest::Wanted::Number, .answer = answer});
}

struct FieldTool {
    TextId text;
    IconId icon;
    void (*run)(const Field&);
};

QList<FieldTool> toolsFor(const CEditEx& field)
{
    const auto hasTool = [](Tool tool) { return CTYBaseApp::find() && CTYBaseApp::instance().HasTool(tool); };
    const EditKind kind = field.kind();

    QList<FieldTool> tools{{Text::HeaderKeypad, Icon::Keypad, runKeypad}};
    if ((kind == EditKind::PointName || kind == EditKind::Elevation) && CTYBaseMainFrame::find()) {
        tools.append({Text::FieldPickOnMap, Icon::PickOnMap, pickOnMap});
        tools.append({Text::FieldPickFromList, Icon::FieldPointList, pickFromList});
    }
    if ((kind == EditKind::Direction || kind == EditKind::Distance) && hasTool(Tool::Inverse))
        tools.append({Text::FieldInverse, Icon::FieldInverse, runInverse});
    if (kind != EditKind::PointName && field.echoMode() == QLineEdit::Normal && hasTool(Tool::Calculator))
        tools.append({Text::HeaderCalculator, Icon::Calculator, runCalculator});
    return tools;
}

} // namespace

void showFieldTools(CEditEx& field)
{
    if (field.isReadOnly() || !field.isEnabled())
        return;

    const Field guarded = &field;
    const QList<FieldTool> tools = toolsFor(field);
    if (tools.size() == 1)
        return tools.first().run(guarded);

    CMenuPopup menu;
    for (const FieldTool& tool : tools)
        menu.addLine(tool.text, tool.icon);
    if (const int chosen = menu.showAt(field); chosen != CMenuPopup::kDismissed && guarded)
        tools[chosen].run(guarded);
}
