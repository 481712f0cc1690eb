/*
 * Holds the offsets in one fixed sense, as the instrument sees them, and converts only where
 * values come in or go out. The setters turn typed sizes and directions into signed values, the
 * getters turn them back for the chosen side, and the label and summary texts are built on those
 * getters. RunningState decides through `HasOffsets` whether the values count, and `spendNextOnly`
 * ends a one-shot setting without clearing them. Saving and loading share one table of element
 * names.
 */
#include "measure/offsets/COffsets.h"

#include "measure/offsets/COffsetsGNSSDlg.h"
#include "measure/offsets/COffsetsTSDlg.h"

#include "measure/offsets/texts.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "ui/units/CSurveyUtility.h"

#include <cmath>

namespace {

// In the project's length unit: a size of 0.0000005 counts as no offset.
constexpr double kTolerance = 1e-6;

bool isSet(double value)
{
    return std::abs(value) >= kTolerance;
}

// The tolerance keeps zero, negative zero and a rounding remnant such as -0.0000004 on the
// positive side, so an unset value reads forward, right or up.
bool isPositive(double value)
{
    return value > -kTolerance;
}

// Fills both outputs even when it returns false; `GetOffsetLabel` ignores the result and still
// prints the zero size.
bool split(double value, double& magnitude, bool& positive)
{
    magnitude = std::abs(value);
    positive = isPositive(value);
    return isSet(value);
}

/// A typed distance; empty is 0.
bool readDistance(const QString& text, double& value, QString* errorText)
{
    if (text.trimmed().isEmpty()) {
        value = 0;
        return true;
    }
    const Result<double> parsed = GetUtility().ParseDistance(text);
    if (!parsed) {
        if (errorText)
            *errorText = parsed.message();
        return false;
    }
    value = *parsed;
    return true;
}

// Element names are part of the settings file's format: after a renaming, values saved under the
// old name are no longer found.
const QString kRunningState = u"RunningState"_s;
const QString kFromInst = u"FromInst"_s;

/// The stored lengths and directions, by their element names: saving and loading go through the one list.
struct StoredValue {
    const char16_t* name;
    double COffsets::*member;
};
// A further stored double needs an entry here and a line in `operator=`, which lists the members
// by hand.
constexpr StoredValue kStoredValues[] = {
    {u"FwdBack", &COffsets::FwdBack}, {u"RightLeft", &COffsets::RightLeft},
    {u"UpDown", &COffsets::UpDown},   {u"Direction", &COffsets::Direction},
    {u"HzDist", &COffsets::HzDist},   {u"VtDist", &COffsets::VtDist},
};

} // namespace

COffsets::COffsets()
{
    if (CSettingsXML* file = CSettingsXML::find())
        file->attach(SettingsSection::Offsets, *this);
}

// The settings base is built afresh and nothing is attached to the file, so a dialog's working
// copy does not take the place of the program's record there.
COffsets::COffsets(const COffsets& other)
    : CSettingsCollection(), OffsetsBase(other), Service<COffsets>(other)
{
    *this = other;
}

// Copies the values alone and leaves the bases as they are, so a dialog can assign its copy back
// without disturbing the record's attachment to the settings file.
COffsets& COffsets::operator=(const COffsets& other)
{
    if (this != &other) {
        RunningState = other.RunningState;
        FromInst = other.FromInst;
        FwdBack = other.FwdBack;
        RightLeft = other.RightLeft;
        UpDown = other.UpDown;
        Direction = other.Direction;
        HzDist = other.HzDist;
        VtDist = other.VtDist;
    }
    return *this;
}

bool COffsets::HasOffsets(OffsetKind kind) const
{
    if (RunningState == static_cast<int>(OffsetState::Off))
        return false;
    // Direction is left out: an azimuth without a distance moves nothing.
    if (kind == OffsetKind::Gnss)
        return isSet(HzDist) || isSet(VtDist);
    return isSet(FwdBack) || isSet(RightLeft) || isSet(UpDown);
}

void COffsets::spendNextOnly()
{
    // Always and Off stay as they are, and the distances are kept for the next time the offsets
    // are switched on.
    if (RunningState == static_cast<int>(OffsetState::NextOnly))
        RunningState = static_cast<int>(OffsetState::Off);
}

// From the target's side the sign flips: a stored 2, beyond the target, comes out as size 2 and
// not forward.
bool COffsets::GetFwdBack(double& magnitude, bool& positive) const
{
    return split(FromInst ? FwdBack : -FwdBack, magnitude, positive);
}

bool COffsets::GetRightLeft(double& magnitude, bool& positive) const
{
    return split(FromInst ? RightLeft : -RightLeft, magnitude, positive);
}

bool COffsets::GetUpDown(double& magnitude, bool& positive) const
{
    // Up is the same from both sides, so FromInst plays no part.
    return split(UpDown, magnitude, positive);
}

bool COffsets::SetTsOffsetsFromText(const QString& forward, bool forwardPositive, const QString& right,
                                    bool rightPositive, const QString& up, bool upPositive, int* failedField,
                                    QString* errorText)
{
    const QString* texts[] = {&forward, &right, &up};
    const bool positive[] = {forwardPositive, rightPositive, upPositive};
    // All three are parsed into locals first, so an error in the last field cannot leave the first
    // two already changed.
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!readDistance(*texts[i], values[i], errorText)) {
            if (failedField)
                *failedField = i;
            return false;
        }
        if (!positive[i])
            values[i] = -values[i];
    }
    // Forward and right as the target sees them are back and left for the instrument.
    const double side = FromInst ? 1 : -1;
    // Typing 2 forward from the target stores -2, and `GetFwdBack` negates it again to show 2
    // forward.
    FwdBack = side * values[0];
    RightLeft = side * values[1];
    UpDown = values[2];
    return true;
}

bool COffsets::SetGnssOffsetsFromText(const QString& direction, const QString& horizontal,
                                      const QString& vertical, int* failedField, QString* errorText)
{
    // An empty direction is taken as azimuth 0, not as an error.
    double azimuth = 0;
    if (!direction.trimmed().isEmpty()) {
        const Result<double> parsed = GetUtility().ParseAngle(direction);
        if (!parsed) {
            if (failedField)
                *failedField = 0;
            if (errorText)
                *errorText = parsed.message();
            return false;
        }
        azimuth = *parsed;
    }
    double distances[2] = {};
    const QString* texts[] = {&horizontal, &vertical};
    for (int i = 0; i < 2; ++i)
        if (!readDistance(*texts[i], distances[i], errorText)) {
            // Field 0 is the direction, so the two distances are numbered 1 and 2.
            if (failedField)
                *failedField = i + 1;
            return false;
        }
    Direction = azimuth;
    HzDist = distances[0];
    VtDist = distances[1];
    return true;
}

void COffsets::GetGnssOffsetPolar(double& direction, double& zenith, double& slopeDistance) const
{
    direction = Direction;
    // A horizontal 3 with a vertical 4 gives a slope distance of 5 and a zenith angle of about
    // 36.87 degrees.
    const ZenithAndSlope polar = CCogo::ConvertToVASD(HzDist, VtDist);
    zenith = polar.zenith;
    slopeDistance = polar.slope;
}

// Does not look at RunningState; whether the offsets are on is for `HasOffsets` to tell.
void COffsets::ApplyGnssOffset(Pnt& point) const
{
    double direction = 0, zenith = 0, slope = 0;
    GetGnssOffsetPolar(direction, zenith, slope);
    const Pnt moved = CCogo::Traverse3D(point, direction, zenith, slope);
    point.north = moved.north;
    point.east = moved.east;
    // A position without a height is still moved in plan, but its height stays undefined.
    if (defined(point.elev))
        point.elev = moved.elev;
}

QString COffsets::GetOffsetLabel(OffsetKind kind, int which, bool addColon, int padTo) const
{
    // Also empty when the offsets are off or all three are zero, so a listing then has no
    // viewpoint line either.
    if (kind == OffsetKind::Gnss || !HasOffsets(kind))
        return {};
    double magnitude = 0;
    bool positive = true;
    QString label;
    switch (which) {
    case 0: label = CLoadStr(FromInst ? Text::OffsetFromInstrument : Text::OffsetFromTarget); break;
    case 1:
        GetFwdBack(magnitude, positive);
        label = CLoadStr(positive ? Text::OffsetForward : Text::OffsetBack);
        break;
    case 2:
        GetRightLeft(magnitude, positive);
        label = CLoadStr(positive ? Text::OffsetRight : Text::OffsetLeft);
        break;
    case 3:
        GetUpDown(magnitude, positive);
        label = CLoadStr(positive ? Text::OffsetUp : Text::OffsetDown);
        break;
    default: return {};
    }
    if (addColon)
        label += u':';
    // Padding comes before the size is appended, so that sizes line up in a column; a negative
    // `padTo` means no padding.
    if (padTo >= 0 && label.size() < padTo)
        label = label.leftJustified(padTo);
    if (which >= 1)
        label += GetUtility().FormatLength(magnitude);
    return label;
}

QString COffsets::GetSummaryText(OffsetKind kind) const
{
    const QString none = u"-"_s;
    if (kind == OffsetKind::Gnss)
        return (isSet(HzDist) ? CLoadStr(Text::OffsetGnssHorizontal) : none) + u' ' +
               (isSet(VtDist) ? CLoadStr(Text::OffsetGnssVertical) : none);
    double magnitude = 0;
    bool positive = true;
    // Reads `positive` by reference: the getter in the first argument has set it by the time the
    // body runs, so each call sees its own sign.
    const auto part = [&](bool set, TextId plus, TextId minus) {
        return (set ? CLoadStr(positive ? plus : minus) : none) + u' ';
    };
    QString text = part(GetFwdBack(magnitude, positive), Text::OffsetForwardShort, Text::OffsetBackShort);
    text += part(GetRightLeft(magnitude, positive), Text::OffsetRightShort, Text::OffsetLeftShort);
    text += part(GetUpDown(magnitude, positive), Text::OffsetUpShort, Text::OffsetDownShort);
    return text;
}

void COffsets::Save(XmlHandle section) const
{
    section.AddIntElement(kRunningState, RunningState);
    section.AddBoolElement(kFromInst, FromInst);
    for (const StoredValue& value : kStoredValues)
        section.AddDoubleElement(QString::fromUtf16(value.name), this->*value.member);
}

void COffsets::Load(XmlHandle section, double /*version*/)
{
    // Without a section the current values stay.
    if (!section)
        return;
    section.GetIntElement(kRunningState, RunningState);
    section.GetBoolElement(kFromInst, FromInst);
    for (const StoredValue& value : kStoredValues)
        section.GetDoubleElement(QString::fromUtf16(value.name), this->*value.member);
}

bool COffsets::EditOffsets(OffsetKind kind)
{
    // The dialog edits a copy and assigns it to this object on OK, so after Cancel nothing has
    // changed.
    if (kind == OffsetKind::Gnss)
        return COffsetsGNSSDlg(*this).confirmed();
    return COffsetsTSDlg(*this).confirmed();
}
