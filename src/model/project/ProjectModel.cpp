/*
 * Sets up the data of the open project and links its parts: the constructor makes the map segments
 * and connects the automap to the point store, the two loaders read from the project's files, and
 * changing the current alignment redraws the map.
 */
#include "model/project/ProjectModel.h"

#include "model/automap/texts.h"
#include "platform/base/CProjectFiles.h"
#include "roads/drawing/RoadMap.h"
#include "services/MapViewBase.h"
#include "ui/dialogs/CPrompt.h"

ProjectModel::ProjectModel(const QString& projectName)
{
    document.project = NamedElement{.name = projectName};
    document.CreateViewSegments(LXDocTY::kProjectNumber);
    points.name = projectName;
    // Needs the document's segment, so it comes after CreateViewSegments.
    points.CreateSegment(document.segment());
    surfaces.placeInMap();
    // Passes one signal on as another: ProjectSurfaces listens to surfaceOutdated and then updates
    // the point database surface if it is built.
    QObject::connect(&automap, &AutomapCollectionTY::surfaceExclusionChanged, &store,
                     &CSvPnts::surfaceOutdated);
}

void ProjectModel::loadFeatureCodes(const CProjectFiles& files)
{
    Status status = AutomapCollectionTY::prepareFile(files);
    // The library is read only when the file could be prepared, so the prompt reports whichever
    // step failed first.
    if (status)
        status = automap.LoadFeatureCodeLibrary(files.GetAutomapFile(CProjectFiles::Form::Full));
    Prompt::succeeded(status, Text::AutomapFileTitle);
}

bool ProjectModel::openPoints(const CProjectFiles& files)
{
    return points.OpenDatabase(files.MakePathName(u".dbf"_s));
}

const AlignmentTY* ProjectModel::SetCurrentAlignment(const AlignmentTY* alignment)
{
    // Null before and after leaves nothing to highlight or to clear, so the redraw is saved.
    if (alignment || m_currentAlignment) {
        DrawInView(alignment);
        redrawMap();
    }
    return std::exchange(m_currentAlignment, alignment);
}
