#pragma once

#include "roads/sections/CrossSectTY.h"

#include <QStringList>

#include <deque>

/// An entry of a list of stations to stake. It carries the section itself, because a station that was shown
/// rounded would not find it again.
struct CrossSectChoice {
    const CrossSectTY* section;
    const CrossSectSurfTY* surface;
};

/// The cross sections of one alignment.
struct CrossSectsTY : NamedElement {
    std::deque<CrossSectTY> sections; ///< In the order of the file. Appending keeps pointers to them good.

    // Carried from file to file.
    QString calcMethod;
    std::optional<bool> curveCorrection;
    double swellFactor = kUndefined;
    double shrinkFactor = kUndefined;

    /// The first section at exactly that station, or null.
    [[nodiscard]] const CrossSectTY* FindAtStation(double station) const;
    /// The nearest section strictly after or before a station, or null.
    [[nodiscard]] const CrossSectTY* FindNextAfter(double station) const;
    [[nodiscard]] const CrossSectTY* FindPreviousBefore(double station) const;

    /// Every surface label once, in the order of appearance.
    [[nodiscard]] QStringList CollectCrossSectSurfNames() const;
    /// The sections that have a surface with that label; for an empty label, each section's first surface.
    [[nodiscard]] std::vector<CrossSectChoice> choices(const QString& label) const;

    /// Adds what the element holds to what is there.
    void read(const XmlElement& element);
    /// Writes nothing without sections: LandXML has no empty group.
    void toXml(XmlWriter& out) const;
};
