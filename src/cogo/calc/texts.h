/*
 * Holds the wording of the triangle solver and the calculator as compile-time constants, each
 * pairing a catalogue number with its English text. Code passes a constant to CLoadStr or to a
 * control and does not repeat the words. Being inline, the constants can be included from several
 * source files without clashing.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The triangle solver
inline constexpr TextId TriangleTitle{26183, "Triangle Solutions"};
inline constexpr TextId TriangleSolve{26184, "Solve"};
inline constexpr TextId TriangleCaseLabel{26185, "Known parts"};
inline constexpr TextId TriangleThreeSides{26186, "Three sides (SSS)"};
inline constexpr TextId TriangleAngleSideAngle{26187, "Angle, side, angle (ASA)"};
inline constexpr TextId TriangleSideTwoAngles{26188, "Side and two angles (SAA)"};
inline constexpr TextId TriangleTwoSidesIncluded{26189, "Two sides, included angle (SAS)"};
inline constexpr TextId TriangleTwoSidesOpposite{26190, "Two sides, opposite angle (SSA)"};
// TriangleSketch draws these letters: capitals for the vertices, small letters for the sides,
// where a side lies opposite the vertex of the same letter.
inline constexpr TextId TriangleVertexA{26191, "A"};
inline constexpr TextId TriangleVertexB{26192, "B"};
inline constexpr TextId TriangleVertexC{26193, "C"};
inline constexpr TextId TriangleSideA{26194, "a"};
inline constexpr TextId TriangleSideB{26195, "b"};
inline constexpr TextId TriangleSideC{26196, "c"};
inline constexpr TextId TriangleLabelSideA{26197, "Side a"};
inline constexpr TextId TriangleLabelSideB{26198, "Side b"};
inline constexpr TextId TriangleLabelSideC{26199, "Side c"};
inline constexpr TextId TriangleLabelAngleA{26200, "Angle A"};
inline constexpr TextId TriangleLabelAngleB{26202, "Angle B"};
inline constexpr TextId TriangleLabelAngleC{26207, "Angle C"};
// Two sides and an opposite angle can fit twice: with A = 30°, a = 6 and b = 10, angle B is about
// 56.4° or 123.6°. The closing line break lets the first report start on its own line.
inline constexpr TextId TriangleTwoSolutions{26212,
                                             "Two triangles fit these parts.\r\n\r\nFirst solution\r\n"};
// The report labels end in a space so that a value can follow directly.
inline constexpr TextId TriangleReportA{26213, "Side a: "};
inline constexpr TextId TriangleReportB{26215, "Side b: "};
inline constexpr TextId TriangleReportC{26217, "Side c: "};
inline constexpr TextId TriangleReportAngleA{26219, "Angle A: "};
inline constexpr TextId TriangleReportAngleB{26221, "Angle B: "};
inline constexpr TextId TriangleReportAngleC{26223, "Angle C: "};
inline constexpr TextId TriangleReportArea{26225, "Area: "};
inline constexpr TextId TriangleSecondSolution{26226, "\r\n\r\nSecond solution\r\n"};
// Sides of 1, 2 and 5, for example, cannot meet.
inline constexpr TextId TriangleUnsolvable{
    26240, "No triangle has these parts. Check that all three are typed and that they can meet."};
} // namespace Text

namespace Text {
// The calculator
inline constexpr TextId CalculatorTitle{20639, "Calculator"};
// This text and the next three word the failures of RpnError; its None needs no text.
inline constexpr TextId CalculatorTooFewValues{20684, "The stack holds too few values for this."};
inline constexpr TextId CalculatorInfinite{20685, "The result is infinite."};
inline constexpr TextId CalculatorNotANumber{20686, "The result is not a number."};
inline constexpr TextId CalculatorMixedUnits{20687,
                                             "A length cannot become an angle, nor an angle a length, and "
                                             "degrees, minutes and seconds take a plain number."};
inline constexpr TextId CalculatorErrorTitle{20688, "Calculator"};
inline constexpr TextId CalculatorStack{20689, "Stack"};
inline constexpr TextId CalculatorEntry{20690, "Entry"};
} // namespace Text
