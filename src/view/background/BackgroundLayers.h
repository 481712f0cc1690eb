#pragma once

#include "platform/geometry/Coord.h"
#include "platform/scene/SceneSegment.h"
#include "services/Service.h"
#include "view/dxf/DxfCollection.h"

#include <QSize>

#include <functional>
#include <memory>

class LXDocTY;

/// The background layers of the open project, in the order they were added: drawings, georeferenced images
/// and LandXML files, each with the parts that can be switched off. UI thread only.
///
/// A layer that cannot be read is not added and leaves the others as they were.
class BackgroundLayers : public Service<BackgroundLayers> {
public:
    enum class Kind { Drawing, Image, LandXml, Project };

    /// A drawing's layer, or a LandXML file's points, chains, alignments or parcels.
    struct Part {
        QString name; ///< also what the project settings store
        SceneSegment segment;
        bool shown = true;
        QString label;                       ///< what the user reads, when it is not the name
        std::vector<SceneSegment> alsoHides; ///< elsewhere in the map, shown and hidden with `segment`
    };

    struct Layer {
        Kind kind = Kind::Drawing;
        QString file;         ///< full path
        bool shown = true;    ///< an image; for the others, whether any part is
        bool drawFlag = true; ///< a drawing: drawn at all
        std::vector<Part> parts;
        // An image
        SceneSegment picture;
        QSize pixels;
        int percent = 100;
        Coord2 upperLeft; ///< outer edges
        Coord2 lowerRight;
        // A LandXML file
        std::unique_ptr<LXDocTY> document; ///< null for the project's own user file

        [[nodiscard]] QString name() const;
        /// Some parts shown and some hidden.
        [[nodiscard]] bool isPartlyShown() const;
    };

    BackgroundLayers();
    ~BackgroundLayers();
    Q_DISABLE_COPY_MOVE(BackgroundLayers)

    [[nodiscard]] const std::vector<std::unique_ptr<Layer>>& layers() const { return m_layers; }
    [[nodiscard]] const Layer* findFile(const QString& file) const;
    [[nodiscard]] DxfCollection& drawings() { return m_drawings; }

    /// Asked before a LandXML file in other units is shown unchanged; true shows it.
    std::function<bool(const QString& question)> confirmUnits;

    /// `configuration` is what `configurationOf` gave when the project was saved; empty for a new layer.
    /// A drawing's skipped entity types are reported in `notice`.
    Status addDrawing(const QString& path, const QString& configuration = {}, QString* notice = nullptr,
                      const KRVDxf::Progress& progress = {});
    Status addImage(const QString& path, const QString& configuration = {});
    /// With `importPoints` the file's HeXML points are stored in the project under the next point ids. The
    /// project's own user file is listed as the project's document, first among the LandXML files, and not
    /// read a second time.
    Status addLandXml(const QString& path, const QString& configuration = {}, bool importPoints = false);
    /// The project's own features, one part for each code of the code library; the first layer, stored under
    /// the file name "Database". Codes added since are added to it.
    void RefreshProjectItems();
    /// Hides the codes named in the stored configuration of the "Database" entry.
    void ApplyProjectConf(const QString& configuration);

    /// By the file's extension, or "Database"; `file` may be relative to the project folder.
    Status restore(const QString& file, const QString& configuration);

    bool remove(const Layer& layer);
    void clear();

    void setShown(const Layer& layer, bool shown);
    void setPartShown(const Layer& layer, int part, bool shown);
    void setDrawFlag(const Layer& layer, bool draw);
    void setPercent(const Layer& layer, int percent);

    /// How the layer is stored with the project: "1,HIDDEN,LAYERS" for a drawing, "1,100" for an image, the
    /// hidden parts for a LandXML file.
    [[nodiscard]] static QString configurationOf(const Layer& layer);
    /// The file as stored: relative to the project folder when it lies in it.
    [[nodiscard]] static QString storedFileOf(const Layer& layer);

    /// The box around the visible layers in world coordinates; empty when nothing is shown.
    [[nodiscard]] SceneBox extents() const;

private:
    Layer* mutableLayer(const Layer& layer);
    Layer& projectItem();
    Layer& addPartsOf(const LXDocTY& document, const QString& path, const QString& configuration, bool first);
    void applyVisibility(Layer& layer);
    static void redraw();

    DxfCollection m_drawings;
    std::vector<std::unique_ptr<Layer>> m_layers;
    int m_imageNumber = 0;
    int m_documentNumber = 0;
};
