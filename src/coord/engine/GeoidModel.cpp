/*
 * Gives the height of a geoid above the ellipsoid from a grid that PROJ reads, and turns the
 * choice of a geoid into a label and back. GeoidModel::open resolves the choice to a grid; later
 * queries go through heightAt, which answers 0 when the model has none.
 */
#include "coord/engine/GeoidModel.h"

#include "coord/texts.h"
#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Angles.h"

#include <QDir>

#include <proj.h>

namespace {

const QString kCatalogueGrid = u"egm96_15.gtx"_s;

Proj::Object openGrid(const QString& file)
{
    // PROJ would read a comma as a list of grids.
    if (file.contains(u','))
        return nullptr;
    // The library's default multiplier is -1. With 1 the grid value is added, so a height of 0
    // comes out as the undulation itself: 0 + 1 * 47 = 47.
    QByteArray method = "proj=vgridshift", grids = "grids=" + file.toUtf8(), sign = "multiplier=1";
    char* arguments[] = {method.data(), grids.data(), sign.data()};
    return Proj::own(proj_create_argv(Proj::context(), std::size(arguments), arguments));
}

QString shownLabel(const GeoidChoice& geoid)
{
    switch (geoid.kind) {
    case GeoidKind::None: return CLoadStr(Text::NoGeoid) + u" (WGS84)"_s;
    case GeoidKind::Catalogue: return kCatalogueGeoid.name;
    case GeoidKind::File: return fileNameOf(geoid.name);
    }
    return CLoadStr(Text::UnknownGeoid);
}

} // namespace

QString FormatGeoidLabel(const GeoidChoice& geoid, GeoidLabel form)
{
    if (form == GeoidLabel::Shown)
        return shownLabel(geoid);
    return u"%1:%2"_s.arg(int(geoid.kind))
        .arg(geoid.kind == GeoidKind::File ? geoid.name : shownLabel(geoid));
}

GeoidChoice ParseGeoidLabel(const QString& label)
{
    switch (static_cast<GeoidKind>(parseInt(label.section(u':', 0, 0)).value_or(0))) {
    case GeoidKind::Catalogue: return kCatalogueGeoid;
    // Everything after the first colon is the path, so a drive letter's colon survives:
    // "n:D:/geo/a.gtx" gives "D:/geo/a.gtx".
    case GeoidKind::File: return {GeoidKind::File, label.section(u':', 1).trimmed()};
    default: return {};
    }
}

Result<GeoidModel> GeoidModel::open(const GeoidChoice& choice)
{
    GeoidModel model;
    if (choice.kind == GeoidKind::None)
        return model;
    model.m_label = shownLabel(choice);
    if (choice.kind == GeoidKind::Catalogue) {
        model.m_grid = openGrid(kCatalogueGrid);
    } else {
        // An absolute path stays as it is, a relative one counts from the mapping folder. The
        // fallback looks there for the bare file name, "a.gtx" in the case of "D:/geo/a.gtx".
        const QString path =
            resolvePath(QDir(mappingFolder()).absoluteFilePath(withForwardSlashes(choice.name)));
        // A project from another machine names a path of that machine.
        model.m_grid =
            openGrid(fileExists(path) ? path : resolvePath(joinPath(mappingFolder(), model.m_label)));
    }
    if (!model.m_grid)
        return Status::failure(CLoadStr(Text::GeoidUnreadable).arg(model.m_label));
    return model;
}

Result<double> GeoidModel::undulation(const GeoPos& position) const
{
    const double height = heightAt(position);
    if (!defined(height))
        return Status::failure(CLoadStr(Text::OutsideGeoid).arg(m_label));
    return height;
}

double GeoidModel::gridHeightAt(const GeoPos& position) const
{
    // PROJ takes radians here, longitude first, and returns HUGE_VAL where it fails. Needs a grid,
    // which heightAt checks.
    const PJ_COORD foot =
        proj_coord(toRadians(position.longitude), toRadians(position.latitude), 0, HUGE_VAL);
    return proj_trans(m_grid.get(), PJ_FWD, foot).lpz.z;
}
