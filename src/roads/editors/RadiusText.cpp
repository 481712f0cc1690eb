/*
 * Writes a spiral radius as text and reads it back, with the InfiniteRadius text standing for a
 * straight end both ways.
 */
#include "roads/editors/RadiusText.h"

#include "platform/geometry/Clothoid.h"
#include "roads/editors/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

QString radiusText(double radius)
{
    return std::isinf(radius) ? CLoadStr(Text::InfiniteRadius) : GetUtility().FormatLength(radius);
}

std::optional<double> readRadius(const QString& text)
{
    const QString infinite = CLoadStr(Text::InfiniteRadius);
    // Only the beginning is compared, so with "INF" both " inf" and "Infinite" read as straight.
    if (text.trimmed().left(infinite.size()).compare(infinite, Qt::CaseInsensitive) == 0)
        return kInfiniteRadius;
    const Result<double> radius = GetUtility().ParseDistance(text);
    // A radius of zero is no curve at all.
    if (!radius || !(*radius > 0.0)) {
        // A failed parse brings its own message.
        CPrompt().ShowMessage(radius ? CLoadStr(Text::RadiusInvalid) : radius.message());
        return std::nullopt;
    }
    return *radius;
}
