#pragma once

#include <QString>

#include <optional>

class XmlAttributes;
class XmlWriter;

/// The units that a LandXML file declares: the "Units" element with its one "Metric" or "Imperial" child.
/// They are kept in the file's own words.
struct Units {
    enum class System { Metric, Imperial };

    System system = System::Metric;
    QString areaUnit;
    QString linearUnit;
    QString volumeUnit;
    QString temperatureUnit;
    QString pressureUnit;
    QString diameterUnit;
    QString angularUnit;
    QString directionUnit;

    // What a project in each length unit declares; angles are decimal degrees.
    [[nodiscard]] static Units metres();
    [[nodiscard]] static Units internationalFeet();
    [[nodiscard]] static Units usSurveyFeet();

    /// From the start tag of a "Metric" or an "Imperial" element.
    [[nodiscard]] static Units read(System system, const XmlAttributes& attributes);

    /// The length of the linear unit in metres; nothing for a unit that LandXML does not know.
    [[nodiscard]] std::optional<double> metresPerUnit() const;
    /// The name of the linear unit that is `metres` long; empty for a length that LandXML has no unit of.
    [[nodiscard]] static QString linearUnitOf(double metres);

    void toXml(XmlWriter& out) const;
};
