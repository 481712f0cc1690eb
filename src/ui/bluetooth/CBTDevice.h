#pragma once

#include "platform/base/Status.h"

#include <QString>

class CBTDeviceCollection;
class XmlHandle;

/// A Bluetooth instrument that the controller knows. A failed check carries the message for the user.
class CBTDevice {
public:
    /// The name that the user gave it.
    [[nodiscard]] const QString& GetUserName() const { return m_userName; }
    /// The name that it reported.
    [[nodiscard]] const QString& GetName() const { return m_name; }
    /// "0x" and twelve hexadecimal digits, when it comes from a search.
    [[nodiscard]] const QString& GetAddress() const { return m_address; }
    [[nodiscard]] const QString& GetPIN() const { return m_pin; }
    [[nodiscard]] const QString& GetParam() const { return m_param; }

    /// Stores all five, or after a failure nothing. An empty user name is replaced by the name.
    Status Set(const QString& userName, const QString& name, const QString& address, const QString& pin = {},
               const QString& param = {});
    Status Validate() const;

    /// With a list, a name that one of its devices has as user name is refused too.
    static Status ValidateName(const QString& name, const CBTDeviceCollection* list = nullptr);
    static Status ValidateAddress(const QString& address);
    static Status ValidatePIN(const QString& pin);
    static Status ValidateParam(const QString& param);

    /// Appends a BTDevice element. The PIN is written in the protected form.
    void Save(XmlHandle parent) const;
    Status Load(XmlHandle element);

private:
    QString m_userName;
    QString m_name;
    QString m_address;
    QString m_pin;
    QString m_param;
};
