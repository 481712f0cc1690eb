#pragma once

#include "platform/base/Defined.h"
#include "services/Service.h"

#include <QString>

class CProjectFiles;

/// The map's horizontal reference grid, in project units. There is none while `originX` is undefined.
struct MapGridSettings {
    double originX = kUndefined;
    double originY = kUndefined;
    double originZ = kUndefined;
    double lengthX = kUndefined;
    double lengthY = kUndefined;
    double intervalX = kUndefined;
    double intervalY = kUndefined;
};

/// The open project. It exists from the start of opening until the project is closed: find() is null while no
/// project is open.
class CTYBaseDoc : public Service<CTYBaseDoc> {
public:
    virtual ~CTYBaseDoc() = default;

    [[nodiscard]] virtual CProjectFiles& projectFiles() = 0;

    [[nodiscard]] virtual QString projectName() const = 0;
    /// The project's folder with a trailing separator.
    [[nodiscard]] virtual QString GetProjectFolder() const = 0;

    /// The file in which the project's LandXML model is kept.
    [[nodiscard]] QString GetUserXmlPath(bool withFolder = true) const
    {
        return (withFolder ? GetProjectFolder() : QString()) + projectName() + QStringLiteral("_User.xml");
    }

    /// Writes the project's settings file. A failure has been reported to the user.
    virtual bool SaveProjectIni() = 0;

    /// Kept in the project's settings file.
    MapGridSettings mapGrid;
};
