#pragma once

#include "platform/landxml/Enumerations.h"
#include "platform/landxml/XmlElement.h"

#include <QString>

/// What most LandXML elements have, and all that a group ("Parcels", "Surfaces", "Alignments", ...) has.
struct NamedElement {
    QString name;
    QString desc;
    StateType state = StateType::None;
    FeatureCollection features;

    /// Reads the three attributes.
    void OnStartElement(const XmlAttributes& attributes);
    /// Reads the three attributes and keeps the "Feature" children.
    void readCommon(const XmlElement& element);

    /// Opens the element with desc, name and state, in that order.
    void writeStart(XmlWriter& out, const char* elementName) const;
    /// Writes the features, which follow all other children, and closes the element.
    void writeEnd(XmlWriter& out) const;
};
