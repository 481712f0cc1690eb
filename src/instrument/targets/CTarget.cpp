/*
 * Implements the rules of a target: which names it may take, whether it is built in, which
 * instrument families it suits and which EDM mode goes with it. Icons are looked up by position in
 * one table that gives both the name and the picture. Protection and suitability follow from the
 * manufacturer together with the name, the prism number or the icon. The EDM mode is an index into
 * one model's list, so EnsureEdmMode has to be called again when another model is connected.
 */
#include "instrument/targets/CTarget.h"

#include "instrument/models/ModelRow.h"
#include "instrument/targets/icons.h"
#include "instrument/targets/texts.h"
#include "platform/base/Strings.h"

#include <algorithm>

namespace {

struct Picture {
    const char* name;
    IconId icon;
};

/// In the order of TargetIcon.
constexpr Picture kPictures[] = {
    {"360", Icon::Target360},
    {"Circular", Icon::TargetCircular},
    {"Reflectorless", Icon::TargetReflectorless},
    {"Mini", Icon::TargetMini},
    {"User Defined", Icon::TargetUserDefined},
    {"360 Mini", Icon::Target360Mini},
    {"Reflective Tape", Icon::TargetTape},
    {"HDS Tape", Icon::TargetTape},
    {"MPR122", Icon::Target360},
    {"Mini Zero", Icon::TargetMini},
};

// An icon number beyond the table, also a negative one, which becomes very large as size_t, gets
// the "Undefined" entry. A new TargetIcon needs its entry at the matching position.
Picture pictureOf(TargetIcon icon)
{
    const auto index = static_cast<size_t>(icon);
    return index < std::size(kPictures) ? kPictures[index] : Picture{"Undefined", Icon::TargetCircular};
}

// Prism numbers that count as built in for this family. The user's own number, 9, is not among
// them, so such targets stay editable.
constexpr int kBuiltInGsiPrisms[] = {0, 1, 2, 3, 7, CTarget::kNoPrism};
constexpr int kFirstNumberedUserPrism = 4;
constexpr int kLastNumberedUserPrism = 6;

} // namespace

// All checks work on the trimmed name, and Name is assigned only after the last one, so a failure
// leaves the old name in place. With a limit of 4, " Mini " is accepted.
Status CTarget::SetName(const QString& name, int maxLength, const QStringList& taken)
{
    const QString trimmed = name.trimmed();
    const auto isForbidden = [](QChar character) {
        return QStringView(u",.*?\\/:\"'<>|").contains(character);
    };
    if (trimmed.isEmpty())
        return Status::failure(CLoadStr(Text::TargetNameEmpty));
    if (maxLength > 0 && trimmed.size() > maxLength)
        return Status::failure(CLoadStr(Text::TargetNameTooLong).arg(maxLength));
    if (std::ranges::any_of(trimmed, isForbidden))
        return Status::failure(CLoadStr(Text::TargetNameForbidden));
    // The comparison respects case, so "mini" is free while "Mini" is taken. If the list includes
    // the target's own name, setting it again unchanged fails.
    if (taken.contains(trimmed))
        return Status::failure(CLoadStr(Text::TargetNameInUse).arg(trimmed));
    Name = trimmed;
    return Status::ok();
}

QString CTarget::GetTypeName() const
{
    if (Type == TargetType::Reflectorless)
        return u"RL"_s;
    return Type == TargetType::Tape ? u"Tape"_s : u"Prism"_s;
}

QString CTarget::GetIconName() const
{
    return QLatin1String(pictureOf(Icon).name);
}

int CTarget::GetReflectorCode() const
{
    // The codes differ from the numbers of TargetType, where a prism is 0 and reflectorless is 1,
    // so the type must not be cast.
    if (Type == TargetType::Reflectorless)
        return 0;
    return Type == TargetType::Tape ? 2 : 1;
}

bool CTarget::IsProtected() const
{
    // The two default names protect a target whatever its manufacturer, even a generic one.
    if (Name == u"Default Prism" || Name == u"Default Reflectorless")
        return true;
    switch (Manufacturer) {
    case TargetFamily::Generic:
    case TargetFamily::Pellam: return false;
    // Numbers 4 to 6 are free to edit in this family, and all others are protected.
    case TargetFamily::Tps1100: return !isNumberedUserPrism();
    case TargetFamily::Gsi: return std::ranges::count(kBuiltInGsiPrisms, Define) > 0;
    default: return true;
    }
}

bool CTarget::isNumberedUserPrism() const
{
    return Manufacturer == TargetFamily::Tps1100 && Define >= kFirstNumberedUserPrism &&
           Define <= kLastNumberedUserPrism;
}

bool CTarget::suits(TargetFamily family) const
{
    // A generic target with any other icon suits only the generic family itself.
    return Manufacturer == family ||
           (Manufacturer == TargetFamily::Generic && Icon == TargetIcon::UserDefined);
}

int CTarget::PickDefaultEdmMode(const ModelRow& model) const
{
    for (int index = 0; index < ModelRow::kEdmModeCount; ++index) {
        const bool reflectorless = model.edmMode(index).reflectorless;
        const bool tape = model.isTapeMode(index);
        // A prism needs a mode that is neither reflectorless nor for tape; a tape looks only at
        // the tape test.
        const bool fits = Type == TargetType::Prism  ? !reflectorless && !tape
                          : Type == TargetType::Tape ? tape
                                                     : reflectorless;
        // An unnamed mode ends the search even if a later one would fit. If modes 0 and 1 do not
        // fit and mode 2 has no name, the result is 2; if nothing stops the loop, it is 0.
        if (fits || model.edmModeName(index).isEmpty())
            return index;
    }
    return 0;
}

void CTarget::EnsureEdmMode(const ModelRow& model)
{
    // A mode that only an earlier model had would leave this one in whatever mode it is in.
    const EdmModeEntry& mode = model.edmMode(EdmMode);
    // Tape and reflectorless targets are both held to modes flagged as reflectorless. A named mode
    // that agrees is kept, so a choice other than the default survives.
    if (mode.name.isEmpty() || mode.reflectorless != (Type != TargetType::Prism))
        EdmMode = PickDefaultEdmMode(model);
}

IconId GetTargetIconId(TargetIcon icon)
{
    return pictureOf(icon).icon;
}
