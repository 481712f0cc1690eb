#pragma once

#include "platform/base/Defined.h"
#include "platform/landxml/NamedElement.h"
#include "roads/PntList2D.h"

#include <optional>
#include <vector>

/// One surface of a cross section (the ground, the finished road, ...): lines of offsets and elevations.
struct CrossSectSurfTY : NamedElement {
    std::vector<PntList2D> lines;
    bool generated = false; ///< Built from a template, not read from a file.
    /// The template's slopes (run over rise) beyond its outermost zone.
    double cutSlope = kUndefined;
    double fillSlope = kUndefined;

    /// How lists show the surface: "name" or "name (description)".
    [[nodiscard]] QString label() const;
    /// A vertex, counted through all lines.
    [[nodiscard]] std::optional<SectionVertex> getOffsetElevAt(std::size_t index) const;
    /// The elevation between two vertices; nothing outside the lines.
    [[nodiscard]] std::optional<double> elevationAt(double offset) const;
};

/// The section across an alignment at one station.
struct CrossSectTY : NamedElement {
    double sta = kUndefined; ///< Internal.
    std::vector<CrossSectSurfTY> surfaces;

    // Carried from file to file.
    double angleSkew = kUndefined;
    double areaCut = kUndefined;
    double areaFill = kUndefined;
    double centroidCut = kUndefined;
    double centroidFill = kUndefined;
    double volumeCut = kUndefined;
    double volumeFill = kUndefined;
    QString sectType;

    /// The first surface with exactly that label, or null.
    [[nodiscard]] const CrossSectSurfTY* FindSurfaceByLabel(const QString& label) const;

    [[nodiscard]] static CrossSectTY read(const XmlElement& element);
    void toXml(XmlWriter& out) const;
};
