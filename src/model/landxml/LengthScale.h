#pragma once

#include <QString>

#include <optional>

class XmlAttributes;
struct XmlElement;

/// Reading a LandXML file in one foot into a project in the other. The international foot and the US survey
/// foot are 2 ppm apart, which is 2 ft on a grid coordinate of a million: a file in either is read in the
/// project's foot, every length, station, area and volume scaled on the way in.
namespace LengthScale {

/// What a file's lengths are multiplied by for a project whose length unit is `projectMetres` long; nothing
/// when the file's unit is the project's, or is not a foot of the other kind.
[[nodiscard]] std::optional<double> footConversion(double fileMetres, double projectMetres);

/// The attributes of an element of that name, with each length scaled by `factor`, each area by its square
/// and each volume by its cube.
void scaleAttributes(const QString& element, XmlAttributes& attributes, double factor);

/// The numbers of every element of `element`, itself included, whose text is coordinates or stations.
void scaleTexts(XmlElement& element, double factor);

} // namespace LengthScale
