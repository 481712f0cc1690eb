/*
 * Turns a failed outcome into the text shown to the user. describeFailure picks a general text by
 * status, then replaces it with the instrument's own code where that says more, and finally wraps
 * it if locking was refused. GetErrorText looks up such a code, for the one numeric-code model in
 * a short list and for the GeoCOM family in two tables. The first table gives ranges with text ids
 * and a fallback wording, the second gives exact wordings for single codes.
 */
#include "instrument/ts/TsErrorTexts.h"

#include "instrument/ts/TsSearch.h"
#include "instrument/ts/texts.h"

#include <algorithm>

namespace {

// These serve codes that lie in a range but have no wording of their own, so they name only the
// part of the instrument concerned.
constexpr char kGeneral[] = "The instrument reported an error";
constexpr char kAngle[] = "The instrument's angle or tilt sensor reported an error";
constexpr char kAtr[] = "The instrument's automatic aiming reported an error";
constexpr char kEdm[] = "The instrument's distance meter reported an error";
constexpr char kMotor[] = "The instrument's motors reported an error";
constexpr char kLink[] = "The instrument reported a communication error";
constexpr char kFile[] = "The instrument could not access its storage";

/// GeoCOM return codes whose texts have consecutive ids, and the wording of those that have none of their
/// own.
struct CodeRange {
    // Both ends belong to the range; a single code has first equal to last.
    int first;
    int last;
    // The id for first; later codes count up from it, so a range must not contain a code without
    // an id.
    int firstTextId;
    const char* wording;
};

// The ranges do not overlap, so at most one matches. Their ids follow one another without gaps: 0
// to 10 take 14001 to 14011, and 12 starts at 14012. Stretching the first range to 11 would
// therefore give code 11 the id that belongs to 12. Code 8723 has a row of its own because its id
// is 14228; continuing the row before it would give 14222, the id of 12544.
constexpr CodeRange kGeoComRanges[] = {
    {0, 10, 14001, kGeneral},      {12, 18, 14012, kGeneral},       {20, 29, 14019, kGeneral},
    {257, 261, 14029, kAngle},     {266, 280, 14034, kAngle},       {300, 309, 14049, kAngle},
    {316, 317, 14059, kAngle},     {326, 331, 14061, kAngle},       {512, 519, 14067, kAtr},
    {522, 539, 14075, kAtr},       {769, 791, 14093, kEdm},         {798, 804, 14116, kEdm},
    {808, 808, 14123, kEdm},       {818, 826, 14124, kEdm},         {1283, 1285, 14133, kGeneral},
    {1288, 1294, 14136, kGeneral}, {1792, 1803, 14143, kMotor},     {2305, 2321, 14155, kGeneral},
    {3072, 3083, 14172, kLink},    {3085, 3087, 14184, kLink},      {3090, 3090, 14187, kLink},
    {3093, 3095, 14188, kLink},    {3099, 3110, 14191, kLink},      {8704, 8722, 14203, kAtr},
    {8723, 8723, 14228, kAtr},     {12544, 12544, 14222, kGeneral}, {13056, 13060, 14223, kFile},
};

// A wording for one exact code, preferred over the general wording of its range.
struct CodeWording {
    int code;
    const char* wording;
};

// An entry takes effect only if its code also lies in one of the ranges above, because the range
// is looked up first. Codes may be left out: 3080 and 1801, for example, get the link and the
// motor wording of their ranges. The search is linear and takes the first match, so order matters
// only for duplicates.
constexpr CodeWording kGeoComWordings[] = {
    {0, "The command was carried out"},
    {1, "Unknown error in the instrument"},
    {2, "The instrument refused a parameter"},
    {3, "The instrument's result is not valid"},
    {4, "Fatal error in the instrument"},
    {5, "The instrument does not have this function"},
    {6, "The function timed out in the instrument"},
    {7, "The settings are incomplete for this function"},
    {8, "The function was aborted"},
    {9, "The instrument is out of memory"},
    {10, "The instrument has not finished starting"},
    {12, "That part of the instrument is shut down"},
    {13, "The instrument is busy with another task"},
    {14, "Hardware failure in the instrument"},
    {15, "The function was aborted at the instrument"},
    {16, "The instrument's battery is too low"},
    {17, "The instrument's software version does not fit"},
    {18, "The instrument's battery is empty"},
    {20, "There is no event to report"},
    {21, "The instrument is outside its temperature range"},
    {22, "The instrument is tilted too far"},
    {23, "The communication settings are wrong"},
    {24, "The instrument took no action"},
    {25, "The instrument is asleep"},
    {26, "The function did not succeed"},
    {27, "The instrument has no licence for this function"},
    {28, "The instrument does not accept this command now"},
    {29, "The instrument has no licence for this option"},
    {257, "The angles or the tilt are not valid"},
    {258, "The tilt is not accurate"},
    {259, "The angles are not accurate"},
    {260, "Neither the angles nor the tilt are accurate"},
    {261, "The instrument cannot read its angles"},
    {769, "The distance meter has a system error"},
    {770, "The distance meter does not know this command"},
    {771, "The distance meter has a power failure"},
    {772, "The signal of the distance meter is too weak"},
    {773, "The distance meter could not resolve the distance"},
    {774, "The signal of the distance meter is too strong"},
    {778, "The distance meter timed out"},
    {779, "The air is too turbulent to measure"},
    {783, "The distance meter does not support this mode"},
    {785, "There is more than one target in the beam"},
    {786, "The distance is too short to measure"},
    {789, "The distance is too long for this mode"},
    {1283, "The measurement is not fully corrected. Check the level and the ATR"},
    {1284, "The accuracy cannot be guaranteed. Check that the instrument is level and steady"},
    {1285, "Only the angles were measured"},
    {1288, "Only the angles were measured, without full correction"},
    {1289, "Only the angles were measured, and their accuracy cannot be guaranteed"},
    {1290, "The angles could not be measured. Level the instrument"},
    {1291, "The ppm correction is set wrongly"},
    {1292, "No distance was measured. Check the aim and the target"},
    {1293, "The instrument is busy measuring"},
    {1294, "The distance meter receives no signal"},
    {1792, "The motors are not ready"},
    {1793, "The motors are busy with another task"},
    {1794, "The motors are not in the mode for this command"},
    {1795, "The motors are set up wrongly, or busy"},
    {1796, "The motors are not in positioning mode"},
    {1797, "The motors are not in service mode"},
    {1798, "The motors are not in the mode for this movement"},
    {1799, "The motors are not in lock mode"},
    {1800, "The motors are not in search mode"},
    {3072, "The instrument could not start its communication"},
    {3073, "The instrument could not encode its reply"},
    {3074, "The instrument could not decode the request"},
    {3075, "The instrument could not send its reply"},
    {3076, "The instrument could not receive the request"},
    {3077, "The request timed out"},
    {3078, "The request has the wrong format"},
    {3079, "The protocol versions do not match"},
    {3081, "The instrument does not know this request"},
    {3082, "The instrument could not decode the parameters"},
    {3083, "The instrument has a communication error"},
    {3085, "The request was not carried out"},
    {3086, "The reply belongs to another request"},
    {3087, "The instrument does not speak this protocol"},
    {3090, "The instrument's port is set up wrongly"},
    {3093, "The request was too long"},
    {3094, "The instrument received the request with errors"},
    {3095, "The instrument sent its reply with errors"},
    {8704, "The position was not reached in time"},
    {8705, "The telescope cannot turn to that position"},
    {8706, "The angles could not be read while turning"},
    {8707, "The motors failed"},
    {8708, "The position was not reached exactly"},
    {8709, "The aim could not be measured. The instrument may be unsteady"},
    {8710, "No prism was found"},
    {8711, "More than one prism was found"},
    {8712, "The light conditions are too poor to find the prism"},
    {8713, "The prism sensor failed"},
    {8714, "ATR or lock is not switched on"},
    {8715, "The ATR calibration failed"},
    {8716, "The prism could not be aimed at exactly"},
    {8717, "The distance measurement has been started"},
    {8718, "The external supply voltage is too high"},
    {8719, "The supply voltage is too low"},
    {8720, "No search area has been set"},
    {8721, "The search data could not be read"},
    {8722, "The search was stopped"},
    {8723, "The prism that was found is not the one selected"},
};

/// The numeric-code model's distance errors, from 1.
constexpr TextId kDistanceErrors[] = {Text::TsUnsuitableConditions, Text::TsTargetTooClose,
                                      Text::TsTargetMismatch, Text::TsSunlightTooStrong};

// Returns nothing for a code outside the ranges, such as 11 or 19, and leaves it to the caller to
// word it. Code 0 does have a text, so callers sort out success beforehand.
std::optional<QString> geoComErrorText(int code)
{
    const auto* range = std::ranges::find_if(
        kGeoComRanges, [code](const CodeRange& each) { return code >= each.first && code <= each.last; });
    if (range == std::end(kGeoComRanges))
        return std::nullopt;
    const auto* own = std::ranges::find(kGeoComWordings, code, &CodeWording::code);
    // Code 13 lies in the range from 12, so its id is 14012 + 13 - 12 = 14013, with its own
    // wording. Code 784 gets 14093 + 784 - 769 = 14108 and, having no entry, the general distance
    // meter wording.
    const TextId text{range->firstTextId + code - range->first,
                      own == std::end(kGeoComWordings) ? range->wording : own->wording};
    // The number is shown next to the text, which keeps codes that share a general wording apart.
    return CLoadStr(Text::TsErrorWithCode).arg(CLoadStr(text)).arg(code);
}

// Gives the text for the status alone. A plain Error, like a status not listed, ends in the
// general text about a failed operation.
TextId textOf(TsOutcome failure)
{
    switch (failure.status) {
    case TsStatus::NoDistance: return Text::TsNoDistance;
    case TsStatus::OutsideEdmLimits: return Text::TsOutsideEdmLimits;
    case TsStatus::NoAngles: return Text::TsNoAngles;
    case TsStatus::SearchFailed:
        // For a failed search the code is the search's own reason rather than an instrument code,
        // so it is compared with a constant of TsSearch.
        return failure.code == TsSearch::kNoRadioPort ? Text::TsNoRadioPort : Text::TsSearchFailed;
    case TsStatus::TiltOutOfRange: return Text::TsTiltOutOfRange;
    case TsStatus::InstrumentBusy: return Text::TsInstrumentBusy;
    case TsStatus::PositioningFailed: return Text::TsPositioningFailed;
    case TsStatus::TimedOut: return Text::TsNoReply;
    case TsStatus::TargetNotAvailable: return Text::TsTargetNotAvailable;
    case TsStatus::WrongTarget: return Text::TsWrongTarget;
    case TsStatus::NotLicensed: return Text::TsNotLicensed;
    case TsStatus::ZeroDistance: return Text::TsZeroDistance;
    default: return Text::TsOperationFailed;
    }
}

} // namespace

// An empty result means there is no text for this model and code; describeFailure then shows its
// general text with the number.
std::optional<QString> GetErrorText(const ModelEntry& model, int code)
{
    // The codes count from 1 and the array from 0, so code 3 gives the third entry, the target
    // mismatch. Codes 0 and 5 fail the range check and are not used as an index.
    if (model.code == TsModel::NorvikN20 && code >= 1 && code <= std::ssize(kDistanceErrors))
        return CLoadStr(kDistanceErrors[code - 1]);
    return model.family == ReplyFamily::GeoCom ? geoComErrorText(code) : std::nullopt;
}

// Returns nothing for success and for a cancelled operation, since the user who stopped it needs
// no message.
std::optional<OperationError> describeFailure(const ModelEntry& model, TsOutcome failure)
{
    if (failure.isOk() || failure.status == TsStatus::Cancelled)
        return std::nullopt;
    // The second value singles out a failed positioning from other errors.
    OperationError error{CLoadStr(textOf(failure)), failure.status == TsStatus::PositioningFailed};
    // For these two the instrument's own code says more.
    if (failure.code != 0 && (failure.status == TsStatus::NoDistance || failure.status == TsStatus::Error))
        error.text = GetErrorText(model, failure.code)
                         .value_or(CLoadStr(Text::TsErrorWithCode).arg(error.text).arg(failure.code));
    // Comes last because it wraps the text settled so far, so the user sees both the failure and
    // why locking was refused. The refusal is an instrument code too and goes through the same
    // lookup, with the general failure text and the number when nothing is found.
    if (failure.lockRefusal != 0)
        error.text = CLoadStr(Text::TsLockInRefused)
                         .arg(error.text, GetErrorText(model, failure.lockRefusal)
                                              .value_or(CLoadStr(Text::TsErrorWithCode)
                                                            .arg(CLoadStr(Text::TsOperationFailed))
                                                            .arg(failure.lockRefusal)));
    return error;
}
