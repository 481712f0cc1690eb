#pragma once

#include "platform/base/IniFile.h"

class CProjectFiles;
struct JobInfo;
struct MapGridSettings;
struct UnitSettings;

/// A file shown in the map under the project's own drawing: an image, a drawing, a LandXML file or a surface.
struct ProjectLayer {
    QString file; ///< relative to the project folder when it lies there
    QString conf; ///< how it is shown; only the layer's owner reads this

    [[nodiscard]] bool isSurface() const { return file.endsWith(u".tkb", Qt::CaseInsensitive); }
    bool operator==(const ProjectLayer&) const = default;
};

/// What a project's settings file holds, apart from its layers and code groups.
struct ProjectValues {
    CProjectFiles& files;
    JobInfo& job;
    UnitSettings& units;
    MapGridSettings& grid;
};

/// A key that is missing or unusable keeps the present value.
void readProjectIni(const IniFile& ini, const ProjectValues& values);

/// The layers in their order, those of earlier versions' keys first.
[[nodiscard]] std::vector<ProjectLayer> readProjectLayers(const IniFile& ini);

/// The whole file. The groups of `previous` that are not made here, such as the code groups, follow
/// unchanged.
[[nodiscard]] IniFile writeProjectIni(const ProjectValues& values, const std::vector<ProjectLayer>& layers,
                                      const IniFile& previous);
