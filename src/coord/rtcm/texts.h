/*
 * Gives the texts that describe received RTCM transformation messages, such as whether they are in
 * use and which datum method or projection they carry, their ids, 42040 to 42050. They share the
 * namespace Text with the general coordinate texts, so names must differ from those too.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId RtcmNotReceived{42040, "Not received"};
inline constexpr TextId RtcmNotUsed{42041, "Not used"};
inline constexpr TextId RtcmResidualsInUse{42042, "Residuals in use"};
inline constexpr TextId RtcmHelmertLinear{42043, "Helmert, linear"};
inline constexpr TextId RtcmHelmertStrict{42044, "Helmert, strict"};
inline constexpr TextId RtcmMolodensky{42045, "Molodensky"};
inline constexpr TextId RtcmMolodenskyBadekas{42046, "Molodensky-Badekas"};
inline constexpr TextId RtcmTransverseMercator{42047, "Transverse Mercator"};
inline constexpr TextId RtcmLambertOneParallel{42048, "Lambert conic, one parallel"};
inline constexpr TextId RtcmLambertTwoParallels{42049, "Lambert conic, two parallels"};
inline constexpr TextId RtcmObliqueMercator{42050, "Oblique Mercator"};
} // namespace Text
