#pragma once

#include <QStringList>

#include <vector>

/// The points of every figure of the open project, by their names, figure by figure.
[[nodiscard]] std::vector<QStringList> figurePoints();
