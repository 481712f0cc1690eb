#pragma once

#include "roads/NameMap.h"
#include "roads/sections/GradeSurfaceTY.h"

/// A group of road templates.
struct GradeModelTY : NamedElement {
    NameMap<GradeSurfaceTY> surfaces;

    /// A surface without a name is given the model's name, or a numbered default name when the model has
    /// none either.
    [[nodiscard]] static GradeModelTY read(const XmlElement& element);
    void toXml(XmlWriter& out) const;
};
