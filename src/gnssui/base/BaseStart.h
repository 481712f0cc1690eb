#pragma once

#include "coord/Geodesy.h"
#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"
#include "platform/geometry/Pnt.h"
#include "ui/Caption.h"

#include <optional>

class G2;
struct TextId;

/// The steps that both ways of starting a reference receiver share: the base position into the profile,
/// the base point, the antenna, the journal and the hand-over to the correction link. Positions are in
/// degrees and metres above the ellipsoid. UI thread.
namespace BaseStart {

/// The grid position of `position` in the job's coordinate system (no localisation), in the project's unit.
[[nodiscard]] Result<Coord3> toGrid(const GeoPos& position);
/// The geodetic position of a grid position in the project's unit.
[[nodiscard]] Result<GeoPos> toGeodetic(Coord3 grid);

/// Writes the base position into the current profile and saves the settings.
void setProfilePosition(const GeoPos& position);
/// Asks `question` under `title`; on yes the store point dialog runs on `work` under `storeTitle`, and the
/// stored point keeps `position` as its geodetic one. The stored point; nothing when none was stored.
[[nodiscard]] std::optional<Pnt> offerToStore(const QString& title, Pnt work, const GeoPos& position,
                                              TextId question, const Caption& storeTitle);
/// The antenna page, so that the surveyor confirms model and height; then the profile is checked and saved.
void confirmAntenna();
/// Journals the set-up with the antenna heights that the profile holds now.
void journal(const std::optional<Pnt>& base, const GeoPos& position);
/// Marks the base as started and opens the correction link page, where the base link starts.
void handOver(G2& manager);

} // namespace BaseStart
