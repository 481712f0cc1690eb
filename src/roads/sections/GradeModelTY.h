#pragma once

#include "roads/NameMap.h"
#include "roads/sections/GradeSurfaceTY.h"

/// A group of road templates.
struct GradeModelTY : NamedElement {
    NameMap<GradeSurfaceTY> surfaces;

    /// A surface without a name is filed under a numbered default name.
    [[nodiscard]] static GradeModelTY read(const XmlElement& element);
    void toXml(XmlWriter& out) const;
};
