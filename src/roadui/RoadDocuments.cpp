/*
 * Gathers the documents that hold roads and looks up, edits and saves roads across them. The
 * searches go through roadDocuments(), so the project's own roads are met before those of
 * background layers.
 */
#include "roadui/RoadDocuments.h"

#include "model/project/ProjectModel.h"
#include "roadui/texts.h"
#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CPrompt.h"
#include "view/background/BackgroundLayers.h"

#include <QFileInfo>

std::vector<RoadDocument> roadDocuments()
{
    std::vector<RoadDocument> documents;
    ProjectModel* project = ProjectModel::find();
    if (!project)
        return documents;
    const CTYBaseDoc* doc = CTYBaseDoc::find();
    // The project has to stay first: the alignment list puts new alignments into the front
    // document. Its label is empty when there is no open document to name it.
    documents.push_back({&project->document, doc ? doc->projectName() : QString()});
    if (const BackgroundLayers* layers = BackgroundLayers::find())
        for (const auto& layer : layers->layers())
            if (layer->kind == BackgroundLayers::Kind::LandXml && layer->document)
                documents.push_back({layer->document.get(), QFileInfo(layer->file).fileName()});
    return documents;
}

LXDocTY* documentOf(const AlignmentTY& alignment)
{
    // Matches by address, so of two roads with the same name the right document is found.
    for (const RoadDocument& each : roadDocuments())
        for (const AlignmentTY* candidate : each.document->roads.allAlignments())
            if (candidate == &alignment)
                return each.document;
    return nullptr;
}

AlignmentTY* findRoadToEdit(const QString& name)
{
    for (const RoadDocument& each : roadDocuments())
        if (AlignmentTY* road = each.document->roads.FindAlignment(name))
            return road;
    return nullptr;
}

bool saveRoads(LXDocTY& document)
{
    const ProjectModel* project = ProjectModel::find();
    // An empty path stands for the project's own file, so the project is recognised by its
    // document's address.
    const bool isProject = project && &project->document == &document;
    // The project's roads go to its user file; a background file is written back where it was read.
    const QString path = isProject ? QString() : document.GetLXDocFileName();
    if (const Status saved = document.Save(path, LandXmlContent::design()); !saved) {
        // The empty path would tell the user nothing, so the message names the project's user file
        // instead.
        const QString shown =
            path.isEmpty() && CTYBaseDoc::find() ? CTYBaseDoc::find()->GetUserXmlPath() : path;
        CPrompt().ShowMessage(CLoadStr(Text::RoadSaveFailed).arg(shown, saved.message()));
        return false;
    }
    // Reached only after a successful save; a failed one leaves the drawing as it was.
    document.draw();
    return true;
}
