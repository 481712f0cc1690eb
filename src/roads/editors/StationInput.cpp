/*
 * Turns typed stations into internal ones and back into text. readStation goes through
 * resolveStation when there is an alignment and shows a failure in a prompt; resolveStation hands
 * failures to its caller instead.
 */
#include "roads/editors/StationInput.h"

#include "roads/RoadTexts.h"
#include "roads/editors/CStationMultiPrompt.h"
#include "roads/editors/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

Result<double> resolveStation(const AlignmentTY& alignment, const QString& text)
{
    return DisplayTextToInternalStation(alignment, text,
                                        [&alignment](double display, std::span<const double> candidates) {
                                            // Built inside the callback, so the question comes up
                                            // only when there are candidates to choose among.
                                            CStationMultiPrompt prompt(alignment, display, candidates);
                                            return prompt.choose();
                                        });
}

std::optional<double> readStation(const AlignmentTY* alignment, const QString& text)
{
    const Result<double> station = alignment ? resolveStation(*alignment, text)
                                             : GetUtility().ParseDistance(text, {.arithmetic = false});
    if (!station) {
        CPrompt(Text::StationError).ShowMessage(station.message());
        return std::nullopt;
    }
    return *station;
}

QString stationText(const AlignmentTY* alignment, double station)
{
    // Tested first, so that neither formatter is given an undefined station.
    if (!defined(station))
        return {};
    return alignment ? formatDisplayStation(*alignment, station) : GetUtility().formatStation(station);
}
