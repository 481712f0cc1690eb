#pragma once

#include "platform/landxml/Definition.h"

#include <optional>

/// A terrain surface as a LandXML file gives it.
struct Surface : NamedElement {
    QString oID;
    std::optional<Definition> definition;

    void OnStartElement(const XmlAttributes& attributes);
    /// Opens the element. Source data and the definition follow, then `writeEnd`.
    void writeStart(XmlWriter& out) const;
};
