#pragma once

#include <QString>

#include <memory>

// Our handles on the PROJ library. An object may be used only on the thread that made it.

struct PJconsts;
struct pj_ctx;

namespace Proj {

using Object = std::shared_ptr<PJconsts>;

/// This thread's context: quiet, offline, and finding grids in mappingFolder() too.
[[nodiscard]] pj_ctx* context();
/// Takes over what a PROJ call returned; null stays null.
[[nodiscard]] Object own(PJconsts* object);
/// From a PROJ string, a WKT text or a code such as "EPSG:4326"; null when that is not understood.
[[nodiscard]] Object create(const QString& definition);
[[nodiscard]] QString nameOf(const Object& object);

} // namespace Proj

/// Where the user's coordinate systems, geoids and datum grids are.
[[nodiscard]] QString mappingFolder();
