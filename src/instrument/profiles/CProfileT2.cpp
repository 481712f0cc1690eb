/*
 * Converts a total-station profile to and from XML and corrects values that are out of range when
 * they are used. `visitFields` names the stored fields once, and `Writer` or `Reader` decides
 * whether a field goes out or comes in. The shared base part and the password are handled outside
 * that list. The getters for the radio, the vial and the level tolerance return a usable value
 * without changing the stored one.
 */
#include "instrument/profiles/CProfileT2.h"

#include "platform/base/Strings.h"
#include "ui/settings/XmlHandle.h"

namespace {

constexpr double kWidestLevelTolerance = 6.0;
constexpr double kNorvikLevelTolerance = 3.333333;

/// Writes and reads a profile's values by one list, `visitFields`.
struct Writer {
    XmlHandle element;

    [[nodiscard]] Writer group(const QString& name) const { return {element.AddElement(name)}; }
    void operator()(const QString& name, double value) const { element.AddDoubleElement(name, value); }
    void operator()(const QString& name, bool value) const { element.AddBoolElement(name, value); }
    void operator()(const QString& name, int value) const { element.AddIntElement(name, value); }
    // The mode is stored as its number, so renumbering `SearchMode` would change the meaning of
    // saved profiles.
    void operator()(const QString& name, SearchMode value) const { (*this)(name, static_cast<int>(value)); }
    // Writes the kind really used and not the raw field: `BuiltIn` (8) or `Automatic` (0) is saved
    // as 1 and comes back as `Cable`.
    void operator()(const QString& name, const CRadio& radio) const
    {
        (*this)(name, static_cast<int>(radio.GetConnection()));
    }
    void yesNoAttribute(const QString& name, bool value) const
    {
        element.SetStringAttribute(name, value ? u"Yes"_s : u"No"_s);
    }
};

struct Reader {
    XmlHandle element;

    [[nodiscard]] Reader group(const QString& name) const { return {element.GetChildElement(name)}; }
    void operator()(const QString& name, double& value) const { element.GetDoubleElement(name, value); }
    void operator()(const QString& name, bool& value) const { element.GetBoolElement(name, value); }
    void operator()(const QString& name, int& value) const { element.GetIntElement(name, value); }
    void operator()(const QString& name, SearchMode& value) const { element.GetIntElement(name, value); }
    void operator()(const QString& name, CRadio& radio) const
    {
        // The kind is set only when the element was read; otherwise the initial 0 would replace
        // the present kind with `Automatic`.
        if (int kind = 0; element.GetIntElement(name, kind))
            radio.SetConnection(kind);
    }
    void yesNoAttribute(const QString& name, bool& value) const
    {
        // Without the group element the value stays. With it, any text other than exactly "Yes"
        // gives false.
        if (element)
            value = element.attribute(name) == u"Yes"_s;
    }
};

// `profile` is const when writing and mutable when reading, which is why its type is deduced. A
// field added here is both saved and loaded, and its type must have an overload in `Writer` and in
// `Reader`. The names are the stored format, so renaming one loses that value from existing files.
void visitFields(auto& profile, const auto& field)
{
    const auto prism = field.group(u"PrismOffset"_s);
    prism.yesNoAttribute(u"Apply"_s, profile.applyPrismOffsets);
    prism(u"FS"_s, profile.foresightPrismOffset);
    prism(u"BS"_s, profile.backsightPrismOffset);
    prism(u"RF"_s, profile.reflectorlessOffset);

    const auto edm = field.group(u"EDM"_s);
    edm(u"Min"_s, profile.edmMinimum);
    edm(u"Max"_s, profile.edmMaximum);
    // The odd capitals are part of the stored name and must stay for saved timeouts to be found.
    edm(u"TimeOUt"_s, profile.edmTimeoutSec);
    field(u"EGLLevel"_s, profile.guideLightLevel);
    field(u"EDMDistStdDev"_s, profile.edmStdDev);

    const auto tolerance = field.group(u"Tolerance"_s);
    tolerance(u"HorzAngle"_s, profile.horzAngleTolerance);
    tolerance(u"VertAngle"_s, profile.vertAngleTolerance);
    tolerance(u"Distance"_s, profile.distanceTolerance);

    const auto search = field.group(u"Search"_s);
    search(u"Mode"_s, profile.search.Mode);
    search(u"Auto"_s, profile.search.Auto);
    search(u"RangeHorz"_s, profile.search.RangeHorz);
    search(u"RangeVert"_s, profile.search.RangeVert);
    search(u"CenterHorz"_s, profile.search.CenterHorz);
    search(u"CenterVert"_s, profile.search.CenterVert);

    const auto radio = field.group(u"Radio"_s);
    // Passes the whole radio to reach the overloads that go through `GetConnection` and
    // `SetConnection`.
    radio(u"Connection"_s, profile.radio);
    radio(u"Channel"_s, profile.radio.Channel);
    radio(u"AddressStation"_s, profile.radio.AddressStation);
    radio(u"AddressRemote"_s, profile.radio.AddressRemote);

    field(u"TargetHeightTemp"_s, profile.temporaryHeight);
    field(u"UserAtInstrument"_s, profile.userAtInstrument);
    field(u"LevelSecDiv"_s, profile.levelSecDiv);
    field(u"LevelTolerance"_s, profile.levelTolerance);
    field(u"CheckLevel"_s, profile.checkLevel);
    field(u"CurrentForesightIndex"_s, profile.foresightIndex);
    field(u"CurrentBacksightIndex"_s, profile.backsightIndex);

    const auto aim = field.group(u"TargetAim"_s);
    aim(u"UserAtrState"_s, profile.userAtrState);
    aim(u"UserLockState"_s, profile.userLockState);
}

} // namespace

void CRadio::SetConnection(int kind)
{
    // The range test relies on the kinds running without a gap from 0 to 10; 11 or -1 becomes
    // `Cable`.
    const bool known = kind >= 0 && kind <= static_cast<int>(RadioKind::LongRangeBluetooth);
    Connection = known ? static_cast<RadioKind>(kind) : RadioKind::Cable;
}

RadioKind CRadio::GetConnection() const
{
    // Depends on the order of the enumeration: 1 to 7 pass through, while 0 and everything from 8
    // up become `Cable`. A new usable kind must therefore stand before `BuiltIn`.
    return Connection == RadioKind::Automatic || Connection >= RadioKind::BuiltIn ? RadioKind::Cable
                                                                                  : Connection;
}

QString CProfileT2::defaultInstrumentPassword()
{
    return u"QUILTRAM"_s;
}

void CProfileT2::ApplyModelPortDefaults()
{
    // Other models keep the line settings they have.
    if (Model != TsModel::VarnetVR2)
        return;
    COMSetting& link = GetPortSetting(LinkIndex::Primary);
    link.Port = 1;
    link.Baud = 1200;
    link.DataBits = 7;
    link.StopBits = 1;
    link.Parity = kEvenParity;
}

int CProfileT2::GetLevelSecDiv() const
{
    // An unlisted value such as 45 reads as 30, though the field keeps 45.
    return levelSecDiv == 20 || levelSecDiv == 60 ? levelSecDiv : 30;
}

double CProfileT2::GetLevelTolerance() const
{
    // For these models the tolerance is fixed, and the stored one is not consulted.
    if (isNorvikStreamingModel(Model))
        return kNorvikLevelTolerance;
    // Zero is accepted apart from the range: 0 stays 0, whereas 0.5 and 8 both give 6.
    const bool valid =
        levelTolerance == 0 || (levelTolerance >= 1 && levelTolerance <= kWidestLevelTolerance);
    return valid ? levelTolerance : kWidestLevelTolerance;
}

void CProfileT2::ReadXml(XmlHandle profile)
{
    readCommon(profile);
    visitFields(*this, Reader{profile});
    profile.GetSecretElement(u"InstrumentPassword"_s, instrumentPassword);
}

void CProfileT2::WriteXml(XmlHandle parent, int index) const
{
    const XmlHandle profile = writeCommon(parent, index);
    visitFields(*this, Writer{profile});
    // Leaving out the default is enough, because a newly built profile already holds it when
    // `ReadXml` finds no element.
    if (instrumentPassword != defaultInstrumentPassword())
        profile.AddSecretElement(u"InstrumentPassword"_s, instrumentPassword);
}
