/*
 * Finds a parcel by file, group and name, and turns its boundary into a figure that is either
 * staked or stored as project points. Storing goes corner by corner through the point store, and
 * only then are the stored points joined into a figure, because the figure's nodes link to the
 * names the points were given.
 */
#include "view/strips/ParcelCorners.h"

#include "features/linework/CFigures.h"
#include "model/project/ProjectModel.h"
#include "platform/geometry/FigureGeometry.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/StkManagerBase.h"
#include "view/background/BackgroundLayers.h"
#include "view/strips/texts.h"

LXDocTY* parcelDocument(const QString& file)
{
    ProjectModel* project = ProjectModel::find();
    if (!project)
        return nullptr;
    // A background file's parcels may share group and name with the project's; the file tells them apart.
    if (const BackgroundLayers* layers = BackgroundLayers::find(); layers && !file.isEmpty()) {
        for (const auto& layer : layers->layers()) {
            if (layer->document && layer->document->GetLXDocFileName() == file)
                return layer->document.get();
        }
    }
    // A file that matches no layer also ends here, not only an empty one.
    return &project->document;
}

// The pointer leads into the document's own map, so look the parcel up again rather than keep it.
ParcelTY* findParcel(const QString& group, const QString& name, const QString& file)
{
    LXDocTY* document = parcelDocument(file);
    if (!document)
        return nullptr;
    const auto groupFound = document->parcelGroups.find(group);
    if (groupFound == document->parcelGroups.end())
        return nullptr;
    const auto parcelFound = groupFound->second.parcels.find(name);
    return parcelFound == groupFound->second.parcels.end() ? nullptr : &parcelFound->second;
}

bool CanStakeParcel(const ParcelTY* parcel)
{
    return parcel && parcel->geometry && StkManagerBase::find();
}

void StakeParcel(const ParcelTY& parcel)
{
    if (StkManagerBase* staking = StkManagerBase::find(); staking && parcel.geometry)
        staking->StakeLine(parcel.geometry->toFigure(),
                           CLoadStr(Text::ParcelToolParcel) +
                               (parcel.desc.isEmpty() ? parcel.name : parcel.desc));
}

int StoreParcelCorners(const ParcelTY& parcel, bool joined)
{
    PointStoreBase* store = PointStoreBase::find();
    if (!store || !parcel.geometry)
        return 0;
    // A four-sided parcel gives the nodes A, B, C, D, A; dropping the last leaves four points to
    // store.
    FigureNodes nodes = parcel.geometry->toFigure();
    // A closed boundary ends where it starts; that corner is one point.
    const bool closed = nodes.size() > 2 && isClosedFigure(nodes);
    if (closed)
        nodes.pop_back();

    FigureNodes stored;
    {
        // The inner block ends the batch before the figure is added.
        const PointBatch batch;
        for (const FigureNode& node : nodes) {
            Pnt point = node.point;
            point.name.clear();
            const int before = store->GetPointCount();
            if (!store->StorePickedPoint(point))
                break;
            // Only a point that raised the count is new; a reused one is not written to the
            // journal again.
            if (store->GetPointCount() > before)
                JournalBase::instance().WriteStorePoint(point);
            point.link = point.name;
            stored.push_back({point, node.type});
        }
    }
    if (joined && stored.size() >= 2) {
        CFigures& figures = CFigures::instance();
        const QString code = CTYBaseApp::instance().GetTopoCode();
        const int number = figures.AddFigure({.code = code, .nodes = stored});
        // The repeated end node was dropped above, so the closing side has to be asked for here.
        if (number != 0 && closed)
            figures.CloseFigure(number);
    }
    redrawMap();
    return static_cast<int>(stored.size());
}
