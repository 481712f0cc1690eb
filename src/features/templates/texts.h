/*
 * Pairs the texts of saving and inserting a template with catalogue ids and their English wording.
 * The ids come in two runs, 21045 to 21055 and 45360 to 45368, and both runs serve both tasks, so
 * the grouping follows the task and not the number. No id occurs twice.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// Saving a template
inline constexpr TextId TemplateSavePrompt{21045, "Tap the points and lines of the template"};
inline constexpr TextId TemplateSaveTitle{21046, "Save Template"};
// The four modes combine window or tap with points alone or points and lines.
inline constexpr TextId TemplateModeAreaBoth{21047, "Window: points and lines"};
inline constexpr TextId TemplateModeAreaPoints{21048, "Window: points"};
inline constexpr TextId TemplateModeTapBoth{21049, "Tap: points and lines"};
inline constexpr TextId TemplateModeTapPoints{21050, "Tap: points"};
inline constexpr TextId TemplateSelect{45360, "Select"};
inline constexpr TextId TemplateClear{45361, "Clear"};
inline constexpr TextId TemplateSave{45362, "Save"};
inline constexpr TextId TemplateClose{45363, "Close"};
inline constexpr TextId TemplateNotSaved{45364, "The template was not saved.\n%1"};

// Inserting a template
inline constexpr TextId TemplateOpenTitle{21051, "Insert Template"};
inline constexpr TextId TemplateTargetPrompt{21052, "Tap or type the point on which the template is placed"};
inline constexpr TextId TemplateBasePrompt{21053, "Tap the template point that stands on that point"};
inline constexpr TextId TemplateNext{21054, "Next"};
inline constexpr TextId TemplateInsert{21055, "Insert"};
inline constexpr TextId TemplatePoint{45365, "On point"};
inline constexpr TextId TemplateRotation{45366, "Rotation"};
inline constexpr TextId TemplateNotRead{45367, "The template could not be read.\n%1"};
// %1 takes the point that failed. Nothing is rolled back: when the fourth point fails, the first
// three remain stored.
inline constexpr TextId TemplateNotInserted{45368,
                                            "Point %1 could not be stored; the points before it stay."};

} // namespace Text
