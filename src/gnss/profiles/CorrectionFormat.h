#pragma once

/// Correction format bits, the values of `structProfileG2::Correction.Message`.
namespace CorrectionFormat {
inline constexpr int Rtcm2 = 1, Rtcm3 = 2, Cmr = 4, CmrPlus = 8, Leica = 16, Rtcm3Msm4 = 32, Rtcm3Msm5 = 64,
                     TirvanNct = 128, Leica4G = 512, HemisphereRox = 1024, Automatic = 2048, Scmrx = 4096,
                     Rtcm3Msm = 8192, NovatelX = 16384, Own = 32768;
} // namespace CorrectionFormat
