#pragma once

#include "platform/geometry/FigureNode.h"

#include <QString>

/// A linework figure: a kerb line, a fence, a building outline.
struct FigInfo {
    int number = 0;    ///< Unique in the project and above 0; 0 stands for "no figure".
    QString code;      ///< The feature code, which gives the figure its style.
    int codeIndex = 0; ///< Ordinal among the figures of the same code, from 1.
    int kind = 0;      ///< 0 for measured figures; other values are kept as stored.
    QString name;
    bool ended = false;
    bool closed = false; ///< The last node repeats the first point.
    FigureNodes nodes;
};

/// A node, and with it the segment that leaves it, by figure number and position in the chain.
struct FigureNodeRef {
    int figure = 0;
    int node = 0;

    bool operator==(const FigureNodeRef&) const = default;
};
