/*
 * Pairs the labels for instrument makes and families with their catalogue numbers, so that other
 * code can refer to a label by a constant. The constants are inline, so any number of source files
 * can include them without a duplicate definition. The numbers have gaps, so one cannot be derived
 * from its neighbour.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId MakeDisto{15563, "Disto"};
inline constexpr TextId MakeCorvane{25524, "Corvane"};
inline constexpr TextId MakeLeica{25525, "Leica"};
inline constexpr TextId MakeCt{25526, "CT Series"};
inline constexpr TextId MakeNorvik{25527, "Norvik"};
inline constexpr TextId MakePellam{25528, "Pellam"};
inline constexpr TextId MakeMarlow{25529, "Marlow"};
inline constexpr TextId MakeVarnet{25530, "Varnet"};
inline constexpr TextId MakeArdent{25531, "Ardent"};
inline constexpr TextId MakeElta{25532, "Elta"};
inline constexpr TextId MakeLaser{25540, "Laser and Encoder"};
inline constexpr TextId MakeZarn{25545, "Zarn"};
inline constexpr TextId MakeOstrel{25546, "Ostrel"};
inline constexpr TextId MakeHollin{25547, "Hollin"};
inline constexpr TextId MakeLgp{35604, "LGP"};
// The same words stand under another number as `DemoProfileName`, so a change to one does not
// reach the other.
inline constexpr TextId MakeDemo{47000, "Total Station Demo"};
inline constexpr TextId MakeCrelby{47001, "Crelby"};
inline constexpr TextId MakeTavrin{47002, "TAVRIN"};
inline constexpr TextId MakeGorsley{47003, "Gorsley"};
inline constexpr TextId MakeGeoFennel{47004, "geo-FENNEL"};
inline constexpr TextId MakeWrenfold{47005, "Wrenfold"};
} // namespace Text
