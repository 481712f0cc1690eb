#pragma once

#include <QString>

struct G2DataStatistics;
struct Pnt;
struct Shot;

// What was observed for a point, as the text behind the store dialog's information button.

[[nodiscard]] QString observationReport(const Shot& shot, const Pnt& point);
[[nodiscard]] QString observationReport(const G2DataStatistics& occupation, const Pnt& point);
