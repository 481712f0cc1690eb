#pragma once

#include "platform/landxml/Surface.h"
#include "roads/NameMap.h"
#include "roads/horizontal/ChainTY.h"

/// A terrain surface of a LandXML document.
struct SurfaceTY : Surface {};

/// A named group of surfaces.
struct SurfacesTY : NamedElement {
    NameMap<SurfaceTY> surfaces;
};

/// The break lines that a file lists for a surface. The project's figures are exported in this form.
struct SourceDataTY {
    NameMap<ChainTY> chains;
};
