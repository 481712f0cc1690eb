/*
 * Works out which tools suit an edit field, lets the user choose one and writes its answer back
 * into the field. toolsFor builds the list from the field's kind and the services present, and
 * showFieldTools runs the chosen entry. Tools on the map answer through a callback that may come
 * much later, so the field is held by a QPointer and a shared MapVisit keeps the dialogs aside
 * meanwhile.
 */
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

#include <memory>
#include <utility>

namespace {

constexpr int kElevationDecimals = 6;

using Field = QPointer<CEditEx>;

/// Keeps the open dialogs out of the way until the tool on the map answers, or drops the request.
class MapVisit {
public:
    MapVisit()
    {
        if (m_host)
            m_host->stepAside();
    }
    // If a request is dropped unanswered, releasing the last copy of its callback destroys the
    // visit and so brings the dialogs back.
    ~MapVisit() { end(); }
    Q_DISABLE_COPY_MOVE(MapVisit)

    void end()
    {
        // Clearing the pointer makes a second call harmless, so an explicit end followed by the
        // destructor brings the host back once.
        if (PageHost* host = std::exchange(m_host, nullptr))
            host->comeBack();
    }

private:
    QPointer<PageHost> m_host = PageHost::current();
};

void takePoint(const Field& field, const std::optional<QString>& name)
{
    // The field may have been destroyed while the tool was open, and no name means that no point
    // was chosen.
    if (!field || !name)
        return;
    if (field->kind() != EditKind::Elevation)
        return field->ModeReturn(*name);
    // An elevation field needs the point's height, not its name. It stays unchanged if the point
    // is not found or has no elevation.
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
    // Shared, because the callback can be copied and all its copies must stand for the same visit.
    const auto visit = std::make_shared<MapVisit>();
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::FieldPickPrompt),
         .proposed = field->kind() == EditKind::PointName ? field->text() : QString(),
         .forField = true,
         .done = [field, visit](const std::optional<QString>& name) {
             visit->end();
             takePoint(field, name);
         }});
}

void pickFromList(const Field& field)
{
    takePoint(field, CTYBaseMainFrame::instance().ShowPointDatabase());
}

void runInverse(const Field& field)
{
    const auto visit = std::make_shared<MapVisit>();
    const auto answer = [field, visit](const QString& text, double value) {
        visit->end();
        if (field)
            field->ModeReturn(text, value);
    };
    // toolsFor offers this tool only for directions and distances, so whatever is not a direction
    // is a distance.
    const auto wanted =
        field->kind() == EditKind::Direction ? ToolRequest::Wanted::Direction : ToolRequest::Wanted::Distance;
    // When the tool does not start, the dialogs return at once instead of waiting for the callback
    // to be released.
    if (!CTYBaseApp::instance().RunTool(Tool::Inverse, {.wanted = wanted, .answer = answer}))
        visit->end();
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
    // Checks that the application object exists before instance() is used.
    const auto hasTool = [](Tool tool) { return CTYBaseApp::find() && CTYBaseApp::instance().HasTool(tool); };
    const EditKind kind = field.kind();

    // The keypad is always offered, so the list is never empty, and a single entry means the
    // keypad alone, which runs without a menu.
    QList<FieldTool> tools{{Text::HeaderKeypad, Icon::Keypad, runKeypad}};
    const bool hasPoints = CTYBaseMainFrame::find() && PointStoreBase::find();
    if ((kind == EditKind::PointName || kind == EditKind::Elevation) && hasPoints) {
        tools.append({Text::FieldPickOnMap, Icon::PickOnMap, pickOnMap});
        tools.append({Text::FieldPickFromList, Icon::FieldPointList, pickFromList});
    }
    if ((kind == EditKind::Direction || kind == EditKind::Distance) && hasTool(Tool::Inverse))
        tools.append({Text::FieldInverse, Icon::FieldInverse, runInverse});
    // Point names are not numbers, and a field with hidden input must not have its text passed to
    // the calculator.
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
    // The result serves as an index into the tools, so the menu must hold one line for each tool
    // in the same order. The field is checked again because it may vanish while the menu is open.
    if (const int chosen = menu.showAt(field); chosen != CMenuPopup::kDismissed && guarded)
        tools[chosen].run(guarded);
}
