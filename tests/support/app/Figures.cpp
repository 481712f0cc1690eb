/*
 * Lists the point names of each figure in the order of its nodes, with an empty list for a figure
 * that has no nodes.
 */
#include "support/app/Figures.h"

#include "features/linework/CFigures.h"

std::vector<QStringList> figurePoints()
{
    std::vector<QStringList> all;
    for (const FigInfo* figure : CFigures::instance().figures()) {
        QStringList names;
        for (const FigureNode& node : figure->nodes)
            names << node.point.name;
        all.push_back(names);
    }
    return all;
}
