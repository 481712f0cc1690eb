/*
 * Names the texts of the L-band screens as compile-time constants, each pairing a numeric id with
 * its English wording. The wording alone does not identify an entry, because several labels read
 * the same under different ids, so code must refer to the constant and not to its text. Some
 * entries hold numbered place markers that the caller fills before showing them. Units stand in
 * the labels, so the value beside such a label is a bare number in that unit.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The receiver's L-band correction service
inline constexpr TextId LBandDlgTitle{15305, "L-Band Setup"};
inline constexpr TextId LBandDlgTitlePpp{27286, "PPP Service"};
inline constexpr TextId LBandDlgTitleBrightwave{35559, "Brightwave Setup"};
inline constexpr TextId LBandDlgTitleArtk{35560, "aRTK Service"};
// The two literals join into one string, so the space that ends the first piece is what separates
// "L-band" from "set-up".
inline constexpr TextId LBandDlgNotSupported{48251,
                                             "The driver of this receiver cannot read or send its L-band "
                                             "set-up."};
inline constexpr TextId LBandDlgService{15307, "Service"};
// Reads the same as LBandDlgService but has its own id, so a change to one entry leaves the other
// as it is.
inline constexpr TextId LBandDlgServiceSwitch{48276, "Service"};
inline constexpr TextId LBandDlgOn{48277, "On"};
inline constexpr TextId LBandDlgOff{48278, "Off"};
inline constexpr TextId LBandDlgServiceId{15340, "Service ID"};
inline constexpr TextId LBandDlgAccessCode{15341, "Access Code"};
inline constexpr TextId LBandDlgInformation{15499, "Information"};
inline constexpr TextId LBandDlgBeam{15311, "Beam"};
inline constexpr TextId LBandDlgAutoSeed{15522, "Auto Seed"};
inline constexpr TextId LBandDlgSeedMode{15523, "Seed Mode"};
inline constexpr TextId LBandDlgSeedNone{15314, "None"};
inline constexpr TextId LBandDlgSeedDgps{15315, "DGPS"};
inline constexpr TextId LBandDlgSeedFixed{15524, "RTK Fixed"};
inline constexpr TextId LBandDlgSeedAll{48279, "All"};
inline constexpr TextId LBandDlgDatumOffset{15312, "Datum Offset"};
// These three offset labels name no unit, unlike the shift labels further down, which are in
// millimetres.
inline constexpr TextId LBandDlgOffsetX{15389, "X Offset"};
inline constexpr TextId LBandDlgOffsetY{15390, "Y Offset"};
inline constexpr TextId LBandDlgOffsetZ{15391, "Z Offset"};
inline constexpr TextId LBandDlgOmniId{48252, "OmniSTAR ID"};
inline constexpr TextId LBandDlgFrequency{48253, "Frequency (MHz)"};
inline constexpr TextId LBandDlgAutoSelect{48254, "Auto Select"};
inline constexpr TextId LBandDlgUserDefined{48255, "User Defined"};
inline constexpr TextId LBandDlgUserFrequency{48256, "User Frequency (MHz)"};
inline constexpr TextId LBandDlgDataRate{48257, "Data Rate"};
inline constexpr TextId LBandDlgHpMasks{48258, "HP Reference Masks"};
// The marker takes the station's number, so 3 gives "Station 3"; shown without an argument, the
// text would keep its raw "%1".
inline constexpr TextId LBandDlgStation{48259, "Station %1"};
inline constexpr TextId LBandDlgGeneral{48260, "General"};
inline constexpr TextId LBandDlgSource{48261, "Source"};
inline constexpr TextId LBandDlgBrightwave{48262, "Brightwave"};
inline constexpr TextId LBandDlgBrightwaveIp{48263, "Brightwave Over IP"};
inline constexpr TextId LBandDlgAutoConnect{48264, "Auto connect to BWX-IP"};
inline constexpr TextId LBandDlgRtkExtension{48265, "RTK Extension"};
inline constexpr TextId LBandDlgRtkExtensionPlus{48266, "RTK Extension Plus"};
inline constexpr TextId LBandDlgRecovery{48267, "Signal Recovery"};
inline constexpr TextId LBandDlgRecoveryMerit{48268, "Recovery Figure of Merit"};
inline constexpr TextId LBandDlgChannelAuto{15342, "Automatic"};
// "User Defined" stands under three ids in this list, 48255, 15343 and 15358, one each for the
// beam, channel and datum groups of labels.
inline constexpr TextId LBandDlgChannelUser{15343, "User Defined"};
inline constexpr TextId LBandDlgUserSatellite{15344, "User Satellite ID"};
inline constexpr TextId LBandDlgUserSatelliteFrequency{15345, "User Satellite Frequency (MHz)"};
inline constexpr TextId LBandDlgPrimaryCaster{48269, "Primary Caster"};
inline constexpr TextId LBandDlgBackupCaster{48270, "Backup Caster"};
inline constexpr TextId LBandDlgAvailable{48271, "Available"};
inline constexpr TextId LBandDlgNotAvailable{48272, "Not Available"};
inline constexpr TextId LBandDlgMountpoint{48273, "Mountpoint"};
inline constexpr TextId LBandDlgDatumTransformation{15361, "Datum Transformation"};
inline constexpr TextId LBandDlgDatum{15313, "Datum"};
inline constexpr TextId LBandDlgDatumNone{15357, "No Transformation"};
inline constexpr TextId LBandDlgDatumUser{15358, "User Defined"};
// From here to the scale rate the labels cover a time-dependent datum transformation: three
// shifts, three rotations and a scale, the reference year, then a yearly rate for each of the
// seven, fifteen values in all.
inline constexpr TextId LBandDlgShiftX{15316, "X Shift (mm)"};
inline constexpr TextId LBandDlgShiftY{15317, "Y Shift (mm)"};
inline constexpr TextId LBandDlgShiftZ{15318, "Z Shift (mm)"};
inline constexpr TextId LBandDlgRotationX{15346, "X Rotation (mas)"};
inline constexpr TextId LBandDlgRotationY{15347, "Y Rotation (mas)"};
inline constexpr TextId LBandDlgRotationZ{15348, "Z Rotation (mas)"};
inline constexpr TextId LBandDlgScale{15349, "Scale (ppb)"};
// The rates count from this year: a shift of 10 mm with a rate of 2 mm/year stands at 20 mm five
// years after it.
inline constexpr TextId LBandDlgReferenceYear{15360, "Reference Year"};
inline constexpr TextId LBandDlgShiftRateX{15350, "X Shift Rate (mm/year)"};
inline constexpr TextId LBandDlgShiftRateY{15351, "Y Shift Rate (mm/year)"};
inline constexpr TextId LBandDlgShiftRateZ{15352, "Z Shift Rate (mm/year)"};
inline constexpr TextId LBandDlgRotationRateX{15353, "X Rotation Rate (mas/year)"};
inline constexpr TextId LBandDlgRotationRateY{15354, "Y Rotation Rate (mas/year)"};
inline constexpr TextId LBandDlgRotationRateZ{15355, "Z Rotation Rate (mas/year)"};
inline constexpr TextId LBandDlgScaleRate{15356, "Scale Rate (ppb/year)"};
// The first marker is the lower limit and the second the upper one. The markers are numbered, so a
// translation may place them in another order while the caller's arguments stay the same.
inline constexpr TextId LBandDlgSatelliteRange{35576, "The user satellite ID must lie between %1 and %2."};
inline constexpr TextId LBandDlgFrequencyRange{
    35574, "The user satellite frequency must lie between %1 and %2 MHz."};
// Has no markers, so the range it speaks of has to be shown by whatever accompanies this text.
inline constexpr TextId LBandDlgConfirmFrequency{
    48274, "Please confirm the frequency of User-Defined Brightwave channel is within this range."};
} // namespace Text
