#pragma once

#include "services/MapObject.h"
#include "services/Service.h"
#include "view/dxf/KRVDxf.h"

#include <memory>
#include <vector>

/// The drawings of the open project in the map, each with its own layers, blocks and inserts. UI thread only.
class DxfCollection : public Service<DxfCollection> {
public:
    DxfCollection() = default;
    ~DxfCollection();
    Q_DISABLE_COPY_MOVE(DxfCollection)

    /// Reads a drawing into the map, under the project's DXF layers. A failure says why and leaves the map
    /// and the other drawings as they were.
    Result<const DxfDrawing*> AddDrawing(const QString& path, const KRVDxf::Progress& progress = {});
    /// Takes that drawing out of the map; false when it is not shown.
    bool RemoveDrawing(const QString& path);
    /// Takes every drawing out of the map.
    void CacheUnload();

    [[nodiscard]] const DxfDrawing* findDrawing(const QString& path) const;
    [[nodiscard]] std::vector<const DxfDrawing*> drawings() const;

    /// The placed insert whose segment has that name ("Ins7"), in any drawing; null when there is none.
    [[nodiscard]] const DxfInsert* FindInsert(const QString& name) const;

    /// What a pick in a drawing found: a point (a POINT or an insert's insertion point) or linework.
    [[nodiscard]] static MapObject identify(const DxfDrawing& drawing, const SceneHit& hit);

private:
    KRVDxf m_reader;
    std::vector<std::unique_ptr<DxfDrawing>> m_drawings;
    int m_added = 0;
};

/// Shows a copy of the insert in the work area, bold and in blue, or only takes the copy away again.
void HighlightDxfBlockInsert(const SceneSegment& insert, bool show);
