/*
 * Numbers the instrument models and sorts them into groups with tests that can run at compile
 * time. The tests compare whole codes, because the model halves are not all single bits: PellamP60
 * ends in 0x12, which is 0x10 and 0x2 of two other Pellam models together. A new model joins a
 * group only when its code is added to that group's test. Profiles store the codes, so changing a
 * value would make saved profiles name a different model or none.
 */
#pragma once

#include <cstdint>

/// Identifies an instrument model in profiles: the make in the high 16 bits, the model in the low 16.
using ModelCode = std::uint32_t;

namespace TsModel {
/// A profile whose model was never chosen.
inline constexpr ModelCode Unset = 0;
// The make half is 0, as in Unset, so makeOf cannot tell the two apart.
inline constexpr ModelCode Manual = 0x1;
inline constexpr ModelCode TpsRobot = 0x10001;
inline constexpr ModelCode TpsGsi = 0x10002;
inline constexpr ModelCode WildGsi8 = 0x10004;
inline constexpr ModelCode FlexLine = 0x10008;
inline constexpr ModelCode IconRobot50 = 0x10010;
inline constexpr ModelCode IconBuilder = 0x10020;
inline constexpr ModelCode Nova = 0x10040;
inline constexpr ModelCode IconRobot60 = 0x10080;
inline constexpr ModelCode IconBuilder60 = 0x10100;
// Holds the bits of IconBuilder60 (0x10100) plus 1, so a test by bits would mix the two up.
inline constexpr ModelCode Tps1100 = 0x10101;
inline constexpr ModelCode VarnetVR1 = 0x20001;
inline constexpr ModelCode VarnetV20 = 0x20002;
inline constexpr ModelCode VarnetV30 = 0x20004;
inline constexpr ModelCode VarnetVR2 = 0x20008;
inline constexpr ModelCode VarnetV40 = 0x20010;
inline constexpr ModelCode VarnetV50 = 0x20020;
inline constexpr ModelCode PellamPR1 = 0x40001;
inline constexpr ModelCode PellamPR2 = 0x40002;
inline constexpr ModelCode PellamP30 = 0x40004;
inline constexpr ModelCode PellamBasic = 0x40008;
inline constexpr ModelCode PellamP50 = 0x40010;
inline constexpr ModelCode PellamP60 = 0x40012;
inline constexpr ModelCode NorvikBasic = 0x100001;
inline constexpr ModelCode NorvikN20 = 0x100002;
inline constexpr ModelCode NorvikN40 = 0x100004;
inline constexpr ModelCode NorvikOnboard = 0x100008;
inline constexpr ModelCode CtNewSeries = 0x400001;
inline constexpr ModelCode CtOldSeries = 0x400002;
inline constexpr ModelCode EltaR = 0x800001;
inline constexpr ModelCode PellamEncoder = 0x1000001;
inline constexpr ModelCode Impulse = 0x1000002;
inline constexpr ModelCode TruPulse360 = 0x1000003;
inline constexpr ModelCode TruPulse200X = 0x1000004;
inline constexpr ModelCode TruAngle = 0x1000008;
inline constexpr ModelCode MarlowM1 = 0x2000001;
inline constexpr ModelCode ZarnZ10 = 0x4000001;
inline constexpr ModelCode ZarnZ20 = 0x4000002;
inline constexpr ModelCode ZarnZ30 = 0x4000004;
inline constexpr ModelCode ZarnZ40 = 0x4000008;
inline constexpr ModelCode Ostrel300R = 0x8000001;
inline constexpr ModelCode Brisko20 = 0x10000001;
inline constexpr ModelCode Brisko80 = 0x10000002;
inline constexpr ModelCode Flinta20 = 0x10000004;
inline constexpr ModelCode Brisko90 = 0x10000008;
inline constexpr ModelCode DistoA6 = 0x20000002;
inline constexpr ModelCode CrelbyC1 = 0x40000001;
inline constexpr ModelCode CrelbyC2 = 0x40000002;
// The top bit is set here, which a signed 32-bit integer would show as a negative number; keep
// these codes in unsigned variables.
inline constexpr ModelCode TavrinT1 = 0x80000001;
inline constexpr ModelCode TavrinT2 = 0x80000002;
inline constexpr ModelCode LgpBasic = 0x80010001;
inline constexpr ModelCode Lgp300 = 0x80010002;
inline constexpr ModelCode GorsleyG1 = 0x80020001;
inline constexpr ModelCode GorsleyG2 = 0x80020002;
inline constexpr ModelCode Ftd02 = 0x80040001;
inline constexpr ModelCode WrenfoldW1 = 0x80080001;
inline constexpr ModelCode Disto3D = 0x20000004;
inline constexpr ModelCode DistoS910 = 0x20000008;
/// No model. A stored profile with this code is dropped.
inline constexpr ModelCode None = 0x88880000;
} // namespace TsModel

// Clears the model half: VarnetV40, 0x20010, gives 0x20000, as do the other five Varnet models.
// None has an empty model half and comes back unchanged.
[[nodiscard]] constexpr ModelCode makeOf(ModelCode code)
{
    return code & 0xFFFF0000U;
}

// Expands to comparisons joined by ||, which stop at the first match. With no codes to compare the
// result is false.
template <typename... Codes>
[[nodiscard]] constexpr bool isModelOneOf(ModelCode code, Codes... codes)
{
    return ((code == codes) || ...);
}

// Unset is a different code and does not count as the demo model.
[[nodiscard]] constexpr bool IsDemoModelCode(ModelCode code)
{
    return code == TsModel::Manual;
}

// IsDistoClassCode calls this test, so a code added here becomes a distance meter there too.
[[nodiscard]] constexpr bool Is3DDistoModel(ModelCode code)
{
    return isModelOneOf(code, TsModel::Disto3D, TsModel::DistoS910);
}

/// Lasers, angle encoders and handheld distance meters: the models of a distance-meter profile.
[[nodiscard]] constexpr bool IsDistoClassCode(ModelCode code)
{
    using namespace TsModel;
    return isModelOneOf(code, PellamEncoder, Impulse, TruPulse360, TruPulse200X, TruAngle, DistoA6) ||
           Is3DDistoModel(code);
}

/// The motorised GeoCOM models.
[[nodiscard]] constexpr bool isGeoComRobot(ModelCode code)
{
    using namespace TsModel;
    return isModelOneOf(code, TpsRobot, IconRobot50, Nova, IconRobot60, Tps1100, Brisko80, Brisko90);
}

/// The models that send readings by themselves in their loop and track modes.
[[nodiscard]] constexpr bool isStreamingModel(ModelCode code)
{
    using namespace TsModel;
    return isModelOneOf(code, ZarnZ40, NorvikN40, NorvikOnboard, GorsleyG2, Lgp300);
}

// A subset of isStreamingModel, which lists both codes itself; a model added here has to be added
// there as well.
[[nodiscard]] constexpr bool isNorvikStreamingModel(ModelCode code)
{
    return isModelOneOf(code, TsModel::NorvikN40, TsModel::NorvikOnboard);
}
