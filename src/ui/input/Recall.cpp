/*
 * Reads a typed distance or direction, or looks a point up by name, and turns a failure into an
 * absent value, with a message where one is due. Parsing belongs to the object from GetUtility and
 * the points to PointStoreBase, so these functions keep no state of their own.
 */
#include "ui/input/Recall.h"

#include "services/PointStoreBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/input/texts.h"

namespace {

// `text` is not parsed again here; it just tells a blank field from a mistyped one.
std::optional<double> valueOrPrompt(const Result<double>& value, const QString& text, const Caption& title,
                                    const char* helpPage)
{
    if (value)
        return *value;
    if (!text.isEmpty()) {
        CPrompt prompt(title);
        prompt.SetHelpPage(QLatin1String(helpPage));
        prompt.ShowMessage(value.message());
    }
    return std::nullopt;
}

} // namespace

std::optional<double> RecallDistance(const QString& text, DistanceInput input, const Caption& title)
{
    return valueOrPrompt(GetUtility().ParseDistance(text, input), text,
                         title.isEmpty() ? Caption(Text::DistanceRecallTitle) : title, "Distance_Recall.htm");
}

std::optional<double> RecallDirection(const QString& text, AngleInput input, const Caption& title)
{
    return valueOrPrompt(GetUtility().ParseDirection(text, input), text,
                         title.isEmpty() ? Caption(Text::DirectionRecallTitle) : title,
                         "Direction_and_Angle_Recall.htm");
}

const CgPoint* GetPointByName(const QString& name, IfMissing ifMissing)
{
    // Without a store the lookup ends as for an unknown name, warning included.
    const PointStoreBase* points = PointStoreBase::find();
    const CgPoint* point = points ? points->GetPoint(name) : nullptr;
    if (!point && ifMissing == IfMissing::Warn && !name.isEmpty())
        Prompt::message(Text::RecallPointMissingTitle, Text::RecallPointMissing);
    return point;
}

// Warns by default as well, so a quiet check has to pass Silent.
bool PointExists(const QString& name, IfMissing ifMissing)
{
    return GetPointByName(name, ifMissing) != nullptr;
}
