/*
 * Pairs a catalogue number with an English wording for each text of the LandXML code, which the
 * code turns into a string with CLoadStr.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId LandXmlReadTitle{27845, "LandXML File"};
inline constexpr TextId LandXmlNotOpened{27846, "The file \"%1\" cannot be opened."};
inline constexpr TextId LandXmlLoading{27847, "Reading LandXML"};
// parseXmlStream fills %1 with Expat's message and %2 with the line number, in that order.
inline constexpr TextId LandXmlMalformed{27848, "The file is not well-formed XML: %1, in line %2."};
inline constexpr TextId LandXmlWriting{27917, "Writing LandXML"};
inline constexpr TextId LandXmlFiguresDescription{27641, "Linework figures"};
// The space at the end matters: getHUDInfo puts the parcel's name straight after it.
inline constexpr TextId ParcelInfo{27971, "Parcel: "};

inline constexpr TextId ReadingGradeModel{27854, "Road templates"};
inline constexpr TextId ReadingParcels{27856, "Parcels"};
inline constexpr TextId ReadingAlignments{27859, "Alignments"};
inline constexpr TextId ReadingPointGroup{27865, "Points"};
inline constexpr TextId ReadingSurfaces{27869, "Surfaces"};
inline constexpr TextId ReadingSurface{27871, "Surface"};
inline constexpr TextId ReadingHeXml{44030, "HeXML Point Data"};

// The names of elements that come without one.
inline constexpr TextId UnnamedPlanFeatures{27852, "Plan features"};
inline constexpr TextId UnnamedPlanFeature{27853, "Plan feature"};
inline constexpr TextId UnnamedParcels{27857, "Parcels"};
// Serves as the key in the map of parcels as well as the name, so unnamed parcels of one group
// share an entry.
inline constexpr TextId UnnamedParcel{27858, "Parcel"};
inline constexpr TextId UnnamedPointGroup{27866, "Points"};
inline constexpr TextId UnnamedFaces{27868, "Faces"};
inline constexpr TextId UnnamedSurface{27872, "Surface"};
} // namespace Text
