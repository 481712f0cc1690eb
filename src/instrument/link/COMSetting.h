#pragma once

#include <QString>

class CBTDevice;
class CBTDeviceCollection;
class XmlHandle;

inline constexpr int kNoParity = 0;
inline constexpr int kOddParity = 1;
inline constexpr int kEvenParity = 2;
inline constexpr int kMarkParity = 3;
inline constexpr int kSpaceParity = 4;

/// `COMSetting::Port` of a link to the Bluetooth device that the setting names.
inline constexpr int kBluetoothPort = -1;
/// `COMSetting::Port` of the external radio, or of a secondary link that is not used.
inline constexpr int kNoPort = 0;

/// How the program reaches an instrument: a numbered serial port (see PortTable) or a Bluetooth device.
struct COMSetting {
    int Port = 1;
    int Baud = 9600;
    int DataBits = 8;
    int StopBits = 1;
    int Parity = kNoParity;
    int Flow = 0; ///< kept for the user; every link runs without handshake
    QString BluetoothUserName;
    QString BluetoothName;
    QString BluetoothAddress; ///< hexadecimal, with or without "0x"
    QString BluetoothPIN;     ///< empty: no pairing request
    QString BluetoothParameter;

    /// Takes the five texts, or those of the device with that address if `devices` knows one.
    void SetBluetoothDevice(const QString& userName, const QString& name, const QString& address,
                            const QString& pin, const QString& parameter,
                            const CBTDeviceCollection* devices = nullptr);
    /// Without a device the Bluetooth texts are emptied.
    void SetFromDevice(const CBTDevice* device, const CBTDeviceCollection* devices = nullptr);

    /// Appends a "Port" element; `index` is 0 for the primary and 1 for the secondary link. The PIN is
    /// written protected.
    void WriteXml(XmlHandle parent, int index) const;
    /// Missing children leave their fields as they are.
    void ReadXml(XmlHandle element);

    bool operator==(const COMSetting&) const = default;
};
