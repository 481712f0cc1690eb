#pragma once

#include "platform/base/Status.h"

#include <optional>

class LXDocTY;

/// The LandXML reader.
namespace LandXML {

/// Adds what a LandXML or HeXML file holds to `document`, draws it, and makes the file the document's.
/// Element and attribute names match in any letter case, and unknown ones are skipped. Coordinates are taken
/// as they stand, and `document.units` says what the file declared, but for a file in the other foot than
/// the one `projectMetres` long: its lengths are read in the project's foot, and its units say so.
///
/// A file that cannot be read, or is not well formed, leaves the document as it was. The failure names the
/// line; showing it is the caller's business.
Status Load(const QString& path, LXDocTY& document, std::optional<double> projectMetres = {});

} // namespace LandXML
