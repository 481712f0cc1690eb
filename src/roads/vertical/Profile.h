#pragma once

#include "roads/NameMap.h"
#include "roads/PntList2D.h"
#include "roads/vertical/ProfAlignTY.h"

/// A ground line along an alignment. It is only carried from file to file.
struct ProfSurf : NamedElement {
    std::vector<PntList2D> lines;
};

/// A named group of an alignment's vertical alignments and ground lines.
struct Profile : NamedElement {
    double staStart = kUndefined;
    NameMap<ProfSurf> profSurfs;
    NameMap<ProfAlignTY> profAligns;

    /// Follows a change of the alignment's start station.
    void shiftStations(double delta);

    /// Adds what the element holds to what is there.
    void read(const XmlElement& element);
    void toXml(XmlWriter& out) const;
};
