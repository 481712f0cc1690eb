/*
 * Pairs each text of the reports with a number and its English wording, which the report code
 * loads through CLoadStr. The constants are inline, so several source files can include them
 * without clashing definitions.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// Reports
inline constexpr TextId ReportNotWritten{46700, "The report %1 was not written, and no file was left.\n%2"};

// The averaged-point report
inline constexpr TextId AverageReportHeading{16522, "Averaged Points"};
// The header prints its labels as they stand, so the colon belongs to the text here; the report
// code adds one itself after Points, Point and Precision.
inline constexpr TextId AverageReportProject{16523, "Project:"};
inline constexpr TextId AverageReportJobDate{16524, "Job date:"};
inline constexpr TextId AverageReportJobTime{16525, "Job time:"};
inline constexpr TextId AverageReportCoordSys{16526, "Coordinate system:"};
inline constexpr TextId AverageReportGeoid{16527, "Geoid:"};
inline constexpr TextId AverageReportUnits{16528, "Units:"};
inline constexpr TextId AverageReportMethod{16529, "Method:"};
inline constexpr TextId AverageReportWeighted{16530, "Weighted"};
inline constexpr TextId AverageReportUnweighted{16531, "Unweighted"};
inline constexpr TextId AverageReportPointsHeading{16540, "Points"};
inline constexpr TextId AverageReportPoint{46705, "Point"};
inline constexpr TextId AverageReportDescription{15698, "Description:"};
// The trailing blank parts the label from its number. A positive number brings a further blank of
// its own, so its digits stand under those of a negative one.
inline constexpr TextId AverageReportDeltaNorth{16521, "dN "};
inline constexpr TextId AverageReportDeltaEast{16532, "dE "};
inline constexpr TextId AverageReportDeltaElevation{16533, "dZ "};
inline constexpr TextId AverageReportPrecision{16539, "Precision"};
inline constexpr TextId AverageReportUnused{46701, "Unused Observations"};

// The survey report
inline constexpr TextId SurveyReportTitle{46702, "Survey Report"};
inline constexpr TextId SurveyReportBrowse{46703, "Export Survey Report"};
inline constexpr TextId AverageReportBrowse{46704, "Export Average Point Report"};

} // namespace Text
