/*
 * Checks, stores and serialises the details of one Bluetooth device. Set is the way in for new
 * values: it fills a scratch device, runs Validate on it and takes it over only if that succeeds.
 * Load goes through Set as well, so entries from the settings file meet the same rules as typed
 * ones.
 */
#include "ui/bluetooth/CBTDevice.h"

#include "platform/base/Strings.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/bluetooth/texts.h"

#include <algorithm>

namespace {

// Refused in addresses, PINs and parameters. Names are not checked against this set.
constexpr QStringView kForbidden = u"~#%&*{}\\/:<>?|\"";
constexpr int kLongestAddress = 25;
constexpr int kLongestPin = 25;
constexpr int kLongestParam = 50;

Status validateText(const QString& text, int longest, TextId badCharacter, TextId tooLong)
{
    // Characters are tested before the length, so a text that fails both is reported for its
    // characters. The limit itself is allowed: a PIN of 25 passes, one of 26 does not.
    if (std::ranges::any_of(text, [](QChar character) { return kForbidden.contains(character); }))
        return Status::failure(CLoadStr(badCharacter).arg(kForbidden));
    return text.size() > longest ? Status::failure(CLoadStr(tooLong)) : Status::ok();
}

} // namespace

Status CBTDevice::Set(const QString& userName, const QString& name, const QString& address,
                      const QString& pin, const QString& param)
{
    CBTDevice changed;
    // The fallback comes before validation, so an empty user name fails only if the name is empty
    // too.
    changed.m_userName = userName.isEmpty() ? name : userName;
    changed.m_name = name;
    changed.m_address = address;
    changed.m_pin = pin;
    changed.m_param = param;
    const Status valid = changed.Validate();
    if (valid)
        *this = changed;
    return valid;
}

Status CBTDevice::Validate() const
{
    // All five checks run first, then the earliest failure in this order is returned. The names
    // are checked without a list, so a duplicate user name does not fail here.
    for (const Status& check : {ValidateName(m_userName), ValidateName(m_name), ValidateAddress(m_address),
                                ValidatePIN(m_pin), ValidateParam(m_param)}) {
        if (!check)
            return check;
    }
    return Status::ok();
}

Status CBTDevice::ValidateName(const QString& name, const CBTDeviceCollection* list)
{
    if (name.isEmpty())
        return Status::failure(CLoadStr(Text::BtNameMissing));
    const auto hasName = [&name](const CBTDevice& device) {
        // Compares with user names only, not with the names the devices reported; "Robot" clashes
        // with "robot".
        return device.m_userName.compare(name, Qt::CaseInsensitive) == 0;
    };
    if (list && std::ranges::any_of(list->devices(), hasName))
        return Status::failure(CLoadStr(Text::BtNameTaken));
    return Status::ok();
}

Status CBTDevice::ValidateAddress(const QString& address)
{
    if (address.isEmpty())
        return Status::failure(CLoadStr(Text::BtAddressMissing));
    return validateText(address, kLongestAddress, Text::BtAddressCharacters, Text::BtAddressTooLong);
}

Status CBTDevice::ValidatePIN(const QString& pin)
{
    return validateText(pin, kLongestPin, Text::BtPinCharacters, Text::BtPinTooLong);
}

Status CBTDevice::ValidateParam(const QString& param)
{
    return validateText(param, kLongestParam, Text::BtParamCharacters, Text::BtParamTooLong);
}

void CBTDevice::Save(XmlHandle parent) const
{
    const XmlHandle element = parent.AddElement(u"BTDevice"_s);
    element.AddTextElement(u"UserName"_s, m_userName);
    element.AddTextElement(u"Name"_s, m_name);
    element.AddTextElement(u"Address"_s, m_address);
    element.AddSecretElement(u"PIN"_s, m_pin);
    element.AddTextElement(u"Param"_s, m_param);
}

Status CBTDevice::Load(XmlHandle element)
{
    CBTDevice read;
    element.GetTextElement(u"UserName"_s, read.m_userName);
    element.GetTextElement(u"Name"_s, read.m_name);
    element.GetTextElement(u"Address"_s, read.m_address);
    element.GetSecretElement(u"PIN"_s, read.m_pin);
    element.GetTextElement(u"Param"_s, read.m_param);
    // On failure this device keeps its former values, and the caller gets the reason.
    return Set(read.m_userName, read.m_name, read.m_address, read.m_pin, read.m_param);
}
