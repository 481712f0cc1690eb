#pragma once

#include "platform/base/Defined.h"
#include "platform/landxml/NamedElement.h"
#include "roads/PntList2D.h"

#include <optional>
#include <vector>

/// A template's slopes (run over rise) from the outer edge of one side to the ground.
struct SideSlopes {
    double cut = kUndefined;
    double fill = kUndefined;
};

/// One surface of a cross section (the ground, the finished road, ...): lines of offsets and elevations.
struct CrossSectSurfTY : NamedElement {
    std::vector<PntList2D> lines;
    bool generated = false; ///< Built from a template, not read from a file.
    /// Beyond the outermost zone of each side of the template: each side is staked with its own.
    SideSlopes leftSlopes;
    SideSlopes rightSlopes;

    /// Those of the side of an offset: the left for a negative one.
    [[nodiscard]] const SideSlopes& slopesOn(double offset) const
    {
        return offset < 0.0 ? leftSlopes : rightSlopes;
    }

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
