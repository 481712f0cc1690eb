#pragma once

#include <QString>

class LXDocTY;
struct ParcelTY;

/// The document that a parcel's `file` names (see MapObject::file): the background LandXML file's when it is
/// one of the layers, else the open project's. Null without a project.
[[nodiscard]] LXDocTY* parcelDocument(const QString& file);
/// The parcel `name` of the group `group` in the document of `file`, looked up afresh; null when there is
/// none.
[[nodiscard]] ParcelTY* findParcel(const QString& group, const QString& name, const QString& file = {});

/// Stores the corners of the parcel's boundary, and the centres of its curves, as project points, under the
/// next point ids; a corner shared by two elements is stored once. With `joined` the points also become a
/// closed figure of the current code. Returns the number of points stored or reused; a failed write has been
/// shown and ends the storing.
int StoreParcelCorners(const ParcelTY& parcel, bool joined);

/// Whether the parcel's boundary can be staked: stakeout is there and the parcel has a boundary.
[[nodiscard]] bool CanStakeParcel(const ParcelTY* parcel);
/// Opens staking along the parcel's boundary, closed where it closes: a corner or a point at a station and
/// offset along it, or the whole boundary with the station and offset of the rod.
void StakeParcel(const ParcelTY& parcel);
