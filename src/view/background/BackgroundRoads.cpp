/*
 * Searches for roads in the project's document first, then in LandXML backgrounds that own a
 * document. The project's user file has none in its layer, so its roads are not listed twice.
 * Without a project nothing is found, whatever the backgrounds hold.
 */
#include "view/background/BackgroundRoads.h"

#include "model/project/ProjectModel.h"
#include "view/background/BackgroundLayers.h"

std::vector<const AlignmentTY*> allRoads()
{
    std::vector<const AlignmentTY*> roads;
    const ProjectModel* project = ProjectModel::find();
    if (!project)
        return roads;
    roads = std::as_const(project->document.roads).allAlignments();
    if (const BackgroundLayers* layers = BackgroundLayers::find()) {
        for (const auto& layer : layers->layers()) {
            if (layer->kind == BackgroundLayers::Kind::LandXml && layer->document)
                std::ranges::copy(std::as_const(layer->document->roads).allAlignments(),
                                  std::back_inserter(roads));
        }
    }
    return roads;
}

const AlignmentTY* findRoad(const QString& name)
{
    const std::vector<const AlignmentTY*> roads = allRoads();
    // Names may repeat between files; the first match wins, so the project's road comes before a
    // background's.
    const auto found = std::ranges::find(roads, name, &AlignmentTY::name);
    return found == roads.end() ? nullptr : *found;
}

const RoadDesign* designHolding(const AlignmentTY& road)
{
    const ProjectModel* project = ProjectModel::find();
    if (!project)
        return nullptr;
    // Compares addresses, not names, so a road of equal name in another design does not match.
    const auto holds = [&road](const RoadDesign& design) {
        const std::vector<const AlignmentTY*> roads = design.allAlignments();
        return std::ranges::find(roads, &road) != roads.end();
    };
    if (holds(project->document.roads))
        return &project->document.roads;
    if (const BackgroundLayers* layers = BackgroundLayers::find()) {
        for (const auto& layer : layers->layers()) {
            if (layer->kind == BackgroundLayers::Kind::LandXml && layer->document &&
                holds(layer->document->roads))
                return &layer->document->roads;
        }
    }
    return nullptr;
}
