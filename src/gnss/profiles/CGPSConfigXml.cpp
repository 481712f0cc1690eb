// The section "GNSS_Profiles" of "Settings.xml". One list of elements serves writing and reading, so that
// the two cannot drift apart.

#include "gnss/profiles/CGPSConfig.h"

#include "platform/base/Strings.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/settings/XmlHandle.h"

namespace {

QString numbered(const QString& stem, int number)
{
    return stem + u"%1"_s.arg(number, 2, 10, QChar(u'0'));
}

/// Appends each value as a child element.
struct Writer {
    XmlHandle element;

    template <class Fill>
    void block(const QString& name, Fill fill) const
    {
        if (const XmlHandle child = element.AddElement(name))
            fill(Writer{child});
    }
    void integer(const QString& name, const int& value) const { element.AddIntElement(name, value); }
    void port(const QString& name, const quint16& value) const { element.AddIntElement(name, value); }
    void real(const QString& name, const double& value) const { element.AddDoubleElement(name, value); }
    void flag(const QString& name, const bool& value) const { element.AddBoolElement(name, value); }
    void text(const QString& name, const QString& value) const { element.AddTextElement(name, value); }
    template <int Width>
    void chars(const QString& name, const Chars<Width>& value) const
    {
        element.AddTextElement(name, value);
    }
    void secret(const QString& name, const QString& value) const { element.AddSecretElement(name, value); }
    template <int Width>
    void secretChars(const QString& name, const Chars<Width>& value) const
    {
        element.AddSecretElement(name, value);
    }
    /// The five Bluetooth texts of a port setting.
    void bluetooth(const COMSetting& port, const CBTDeviceCollection*) const
    {
        text(u"BluetoothUserName"_s, port.BluetoothUserName);
        text(u"BluetoothName"_s, port.BluetoothName);
        text(u"BluetoothAddress"_s, port.BluetoothAddress);
        secret(u"BluetoothPIN"_s, port.BluetoothPIN);
        text(u"BluetoothParameter"_s, port.BluetoothParameter);
    }
    /// The network base server, written under its current name only.
    template <class Fill>
    void netServer(Fill fill) const
    {
        block(u"NetServer"_s, fill);
    }
};

/// Reads each value from its child element; a missing one leaves the field as it is.
struct Reader {
    XmlHandle element;

    template <class Fill>
    void block(const QString& name, Fill fill) const
    {
        if (const XmlHandle child = element.GetChildElement(name))
            fill(Reader{child});
    }
    void integer(const QString& name, int& value) const { element.GetIntElement(name, value); }
    void port(const QString& name, quint16& value) const
    {
        qint64 number = value;
        if (element.GetIntElement(name, number))
            value = static_cast<quint16>(number);
    }
    void real(const QString& name, double& value) const { element.GetDoubleElement(name, value); }
    void flag(const QString& name, bool& value) const { element.GetBoolElement(name, value); }
    void text(const QString& name, QString& value) const { element.GetTextElement(name, value); }
    template <int Width>
    void chars(const QString& name, Chars<Width>& value) const
    {
        QString read;
        if (element.GetTextElement(name, read))
            value = read;
    }
    void secret(const QString& name, QString& value) const { element.GetSecretElement(name, value); }
    template <int Width>
    void secretChars(const QString& name, Chars<Width>& value) const
    {
        QString read;
        if (element.GetSecretElement(name, read))
            value = read;
    }
    void bluetooth(COMSetting& port, const CBTDeviceCollection* devices) const
    {
        QString userName, name, address, pin, parameter;
        element.GetTextElement(u"BluetoothUserName"_s, userName);
        element.GetTextElement(u"BluetoothName"_s, name);
        element.GetTextElement(u"BluetoothAddress"_s, address);
        element.GetSecretElement(u"BluetoothPIN"_s, pin);
        element.GetTextElement(u"BluetoothParameter"_s, parameter);
        port.SetBluetoothDevice(userName, name, address, pin, parameter, devices);
    }
    /// Files of older versions name the block "NorvikNet".
    template <class Fill>
    void netServer(Fill fill) const
    {
        block(element.GetChildElement(u"NorvikNet"_s) ? u"NorvikNet"_s : u"NetServer"_s, fill);
    }
};

template <class Io, class Mode>
void toleranceFields(const Io& io, Mode& m)
{
    io.text(u"Description"_s, m.Description);
    io.flag(u"RealTime"_s, m.RealTime);
    io.integer(u"Observations"_s, m.Observations);
    io.integer(u"Solution"_s, m.Solution);
    io.integer(u"SVComputed"_s, m.SVComputed);
    io.integer(u"SVElevation"_s, m.SVElevation);
    io.real(u"PDOP"_s, m.PDOP);
    io.real(u"StdDevHorz"_s, m.StdDevHorz);
    io.real(u"StdDevVert"_s, m.StdDevVert);
    io.real(u"CorrectionAge"_s, m.CorrectionAge);
    io.flag(u"PostProcess"_s, m.PostProcess);
    io.integer(u"PPUsage"_s, m.PPUsage);
    io.integer(u"PPTime4SV"_s, m.PPTime4SV);
    io.integer(u"PPTime5SV"_s, m.PPTime5SV);
    io.integer(u"PPTime6SV"_s, m.PPTime6SV);
    io.integer(u"PPTime7SV"_s, m.PPTime7SV);
    io.integer(u"PPTime8SV"_s, m.PPTime8SV);
    io.flag(u"AutoStatistics"_s, m.AutoStatistics);
    io.flag(u"AutoStore"_s, m.AutoStore);
    io.flag(u"Override"_s, m.Override);
}

/// Every element of a profile, in writing order. `Profile` is const for the writer.
template <class Io, class Profile>
void profileFields(const Io& io, Profile& p, const CBTDeviceCollection* devices)
{
    io.text(u"Description"_s, p.Description);
    io.integer(u"Model"_s, p.Model);
    io.integer(u"Mode"_s, p.Mode);
    io.integer(u"PortID"_s, p.PortID);
    io.block(u"Port"_s, [&](const Io& b) {
        b.integer(u"Port"_s, p.Port.Port);
        b.integer(u"Baud"_s, p.Port.Baud);
        b.integer(u"Parity"_s, p.Port.Parity);
        b.integer(u"DataBits"_s, p.Port.DataBits);
        b.integer(u"StopBits"_s, p.Port.StopBits);
        b.integer(u"Flow"_s, p.Port.Flow);
        b.bluetooth(p.Port, devices);
    });
    io.block(u"Antenna"_s, [&](const Io& b) {
        b.integer(u"Model"_s, p.Antenna.Model);
        b.integer(u"ModelOffset"_s, p.Antenna.ModelOffset);
        b.real(u"Height"_s, p.Antenna.Height);
        b.real(u"User0APCL1"_s, p.Antenna.User0APCL1);
        b.text(u"User0OffsetDesc"_s, p.Antenna.User0OffsetDesc);
        b.real(u"User0OffsetHorz"_s, p.Antenna.User0OffsetHorz);
        b.real(u"User0OffsetVert"_s, p.Antenna.User0OffsetVert);
    });
    io.block(u"Tolerances"_s, [&](const Io& b) {
        b.integer(u"Selected_Tolerance"_s, p.Tolerances.Selected_Tolerance);
        for (int index = 0; index < 3; ++index)
            b.block(numbered(u"Tolerance"_s, index + 1),
                    [&](const Io& t) { toleranceFields(t, p.Tolerances.Modes[index]); });
    });
    io.block(u"RawLogging"_s, [&](const Io& b) {
        b.chars(u"Filename"_s, p.RawLogging.Filename);
        b.integer(u"Rate"_s, p.RawLogging.Rate);
        b.flag(u"Active"_s, p.RawLogging.Active);
    });
    io.block(u"AutoRecord"_s, [&](const Io& b) {
        b.flag(u"Mode"_s, p.AutoRecord.Mode);
        b.real(u"Distance"_s, p.AutoRecord.Distance);
        b.integer(u"Time"_s, p.AutoRecord.Time);
    });
    io.block(u"Reference"_s, [&](const Io& b) {
        b.text(u"Description"_s, p.Reference.Description);
        b.integer(u"ID"_s, p.Reference.ID);
        b.real(u"Latitude"_s, p.Reference.Latitude);
        b.real(u"Longitude"_s, p.Reference.Longitude);
        b.real(u"Height"_s, p.Reference.Height);
    });
    io.block(u"Correction"_s, [&](const Io& b) {
        b.integer(u"Mode"_s, p.Correction.Mode);
        b.integer(u"Port"_s, p.Correction.Port.Port);
        b.integer(u"Baud"_s, p.Correction.Port.Baud);
        b.integer(u"Parity"_s, p.Correction.Port.Parity);
        b.integer(u"DataBits"_s, p.Correction.Port.DataBits);
        b.integer(u"StopBits"_s, p.Correction.Port.StopBits);
        b.integer(u"Flow"_s, p.Correction.Port.Flow);
        b.integer(u"Message"_s, p.Correction.Message);
        b.integer(u"MsgRTCM"_s, p.Correction.MsgRTCM);
        b.integer(u"Network"_s, p.Correction.Network);
    });
    io.block(u"SerialRTK"_s, [&](const Io& b) {
        b.integer(u"Port"_s, p.SerialRTK.Port);
        b.integer(u"Baud"_s, p.SerialRTK.Baud);
        b.bluetooth(p.SerialRTK, devices);
    });
    io.block(u"Radio"_s, [&](const Io& b) {
        b.integer(u"Model"_s, p.Radio.Model);
        b.integer(u"Channel"_s, p.Radio.Channel);
        b.real(u"Frequency"_s, p.Radio.Frequency);
        b.integer(u"Rate"_s, p.Radio.Rate);
        b.integer(u"Protocol"_s, p.Radio.Protocol);
        b.integer(u"Power"_s, p.Radio.Power);
    });
    io.block(u"Mobile"_s, [&](const Io& b) {
        auto& m = p.Mobile;
        b.integer(u"Model"_s, m.Model);
        b.integer(u"ModelSubType"_s, m.ModelSubType);
        b.integer(u"Mode"_s, m.Mode);
        b.flag(u"AntennaExt"_s, m.AntennaExt);
        b.chars(u"DialNumber"_s, m.DialNumber);
        b.integer(u"DialDelay"_s, m.DialDelay);
        b.integer(u"DialRetry"_s, m.DialRetry);
        for (int index = 0; index < 5; ++index)
            b.chars(u"ATDial%1"_s.arg(index + 1), m.ATDial[index]);
        b.chars(u"ATDial"_s, m.ATDialCommand);
        b.chars(u"ATHangup"_s, m.ATHangup);
        b.chars(u"ATEscape"_s, m.ATEscape);
        b.block(u"GSM"_s, [&](const Io& g) {
            g.secretChars(u"PIN"_s, m.GSM.PIN);
            g.secretChars(u"PUK"_s, m.GSM.PUK);
            g.chars(u"APN"_s, m.GSM.APN);
            g.chars(u"Username"_s, m.GSM.Username);
            g.secretChars(u"Password"_s, m.GSM.Password);
            g.integer(u"DataRate"_s, m.GSM.DataRate);
            g.integer(u"Protocol"_s, m.GSM.Protocol);
            g.integer(u"Element"_s, m.GSM.Element);
            g.integer(u"Band"_s, m.GSM.Band);
            g.flag(u"UMTS"_s, m.GSM.UMTS);
        });
    });
    io.block(u"Internet"_s, [&](const Io& b) {
        b.integer(u"DataPort"_s, p.Internet.DataPort);
        b.integer(u"Mode"_s, p.Internet.Mode);
    });
    io.block(u"NTRIP"_s, [&](const Io& b) {
        b.chars(u"Description"_s, p.NTRIP.Description);
        b.chars(u"IPAddress"_s, p.NTRIP.IPAddress);
        b.port(u"Port"_s, p.NTRIP.Port);
        b.chars(u"Username"_s, p.NTRIP.Username);
        b.secretChars(u"Password"_s, p.NTRIP.Password);
        b.chars(u"CasterMountpoint"_s, p.NTRIP.CasterMountpoint);
        b.integer(u"CasterFormat"_s, p.NTRIP.CasterFormat);
        b.flag(u"CasterNMEA"_s, p.NTRIP.CasterNMEA);
    });
    io.block(u"Network"_s, [&](const Io& b) {
        b.chars(u"Description"_s, p.Network.Description);
        b.flag(u"NMEA"_s, p.Network.NMEA);
        b.chars(u"IPAddress"_s, p.Network.IPAddress);
        b.port(u"Port"_s, p.Network.Port);
        b.chars(u"Username"_s, p.Network.Username);
        b.secretChars(u"Password"_s, p.Network.Password);
    });
    io.block(u"DynamicDNS"_s, [&](const Io& b) {
        b.integer(u"Provider"_s, p.DynamicDNS.Provider);
        b.chars(u"HostName"_s, p.DynamicDNS.HostName);
        b.port(u"Port"_s, p.DynamicDNS.Port);
        b.chars(u"Username"_s, p.DynamicDNS.Username);
        b.secretChars(u"Password"_s, p.DynamicDNS.Password);
        b.integer(u"ConnectionsMax"_s, p.DynamicDNS.ConnectionsMax);
    });
    io.block(u"PPP"_s, [&](const Io& b) {
        b.chars(u"IPAddress"_s, p.PPP.IPAddress);
        b.port(u"Port"_s, p.PPP.Port);
    });
    io.netServer([&](const Io& b) {
        b.chars(u"IPAddress"_s, p.NetServer.IPAddress);
        b.port(u"Port"_s, p.NetServer.Port);
        b.chars(u"BaseID"_s, p.NetServer.BaseID);
    });
    io.block(u"intRTK"_s, [&](const Io& b) {
        b.chars(u"Description"_s, p.intRTK.Description);
        b.chars(u"IPAddress"_s, p.intRTK.IPAddress);
        b.port(u"Port"_s, p.intRTK.Port);
        b.chars(u"UserID"_s, p.intRTK.UserID);
        b.chars(u"StationID"_s, p.intRTK.StationID);
    });
    io.block(u"L-Band"_s, [&](const Io& b) {
        auto& l = p.LBand;
        b.real(u"BeamFrequency"_s, l.BeamFrequency);
        b.integer(u"UserDefSatID"_s, l.UserDefSatID);
        b.real(u"UserDefSatFreq"_s, l.UserDefSatFreq);
        b.integer(u"ChannelSelection"_s, l.ChannelSelection);
        b.flag(u"SourceAutoSwitch"_s, l.SourceAutoSwitch);
        b.integer(u"SourceMP"_s, l.SourceMP);
        b.integer(u"DatumTransMode"_s, l.DatumTransMode);
        b.real(u"DatumTransX"_s, l.DatumTransX);
        b.real(u"DatumTransY"_s, l.DatumTransY);
        b.real(u"DatumTransZ"_s, l.DatumTransZ);
        b.real(u"DatumTransRx"_s, l.DatumTransRx);
        b.real(u"DatumTransRy"_s, l.DatumTransRy);
        b.real(u"DatumTransRz"_s, l.DatumTransRz);
        b.real(u"DatumTransScale"_s, l.DatumTransScale);
        b.integer(u"DatumRefYear"_s, l.DatumRefYear);
        b.real(u"DatumTransXRate"_s, l.DatumTransXRate);
        b.real(u"DatumTransYRate"_s, l.DatumTransYRate);
        b.real(u"DatumTransZRate"_s, l.DatumTransZRate);
        b.real(u"DatumTransRxRate"_s, l.DatumTransRxRate);
        b.real(u"DatumTransRyRate"_s, l.DatumTransRyRate);
        b.real(u"DatumTransRzRate"_s, l.DatumTransRzRate);
        b.real(u"DatumTransScaleRate"_s, l.DatumTransScaleRate);
    });
    io.block(u"OmniSTAR"_s, [&](const Io& b) {
        b.integer(u"Mode"_s, p.OmniSTAR.Mode);
        for (int index = 0; index < 12; ++index)
            b.integer(numbered(u"HPReferenceMask"_s, index + 1), p.OmniSTAR.HPReferenceMask[index]);
    });
    io.block(u"NMEA"_s, [&](const Io& b) {
        auto& n = p.NMEA;
        b.integer(u"ZDA"_s, n.ZDA);
        b.integer(u"GGA"_s, n.GGA);
        b.integer(u"GSA"_s, n.GSA);
        b.integer(u"GSV"_s, n.GSV);
        b.integer(u"VTG"_s, n.VTG);
        b.integer(u"GLL"_s, n.GLL);
        b.integer(u"GNS"_s, n.GNS);
        b.integer(u"RMC"_s, n.RMC);
        b.integer(u"GST"_s, n.GST);
    });
    io.block(u"ElectronicBubble"_s, [&](const Io& b) {
        auto& e = p.ElectronicBubble;
        b.flag(u"Enable"_s, e.Enable);
        b.flag(u"TiltCompensated"_s, e.TiltCompensated);
        b.flag(u"TiltReject"_s, e.TiltReject);
        b.real(u"TiltRejectValue"_s, e.TiltRejectValue);
        b.flag(u"MagneticDeclinationComputed"_s, e.MagneticDeclinationComputed);
        b.real(u"MagneticDeclinationValue"_s, e.MagneticDeclinationValue);
    });
    io.block(u"RTCMTransformation"_s, [&](const Io& b) {
        auto& r = p.RTCMTransformation;
        b.flag(u"Enable"_s, r.Enable);
        b.flag(u"UseProjection"_s, r.UseProjection);
        b.flag(u"UseGeoid"_s, r.UseGeoid);
        b.flag(u"UseTransformation"_s, r.UseTransformation);
    });
}

} // namespace

void CGPSConfig::Save(XmlHandle section) const
{
    // As every save of the file does, the edits of the current profile reach its stored copy first.
    const_cast<CGPSConfig*>(this)->StoreCurrentProfile();
    section.AddIntElement(u"Selected_Rover"_s, m_selectedRover);
    section.AddIntElement(u"Selected_Reference"_s, m_selectedReference);
    section.AddIntElement(u"Selected_Demo"_s, m_selectedDemo);
    for (int index = 0; index < std::ssize(m_profiles); ++index) {
        if (const XmlHandle element = section.AddElement(numbered(u"Profile"_s, index)))
            profileFields(Writer{element}, m_profiles[index], nullptr);
    }
}

void CGPSConfig::Load(XmlHandle section, double)
{
    if (!section)
        return;
    RemoveAllProfiles();
    m_selectedRover = m_selectedReference = m_selectedDemo = 0;
    SetDefaultProfile();
    section.GetIntElement(u"Selected_Rover"_s, m_selectedRover);
    section.GetIntElement(u"Selected_Reference"_s, m_selectedReference);
    section.GetIntElement(u"Selected_Demo"_s, m_selectedDemo);
    const int rover = m_selectedRover, reference = m_selectedReference, demo = m_selectedDemo;
    const CBTDeviceCollection* devices = CBTDeviceCollection::find();
    for (int index = 0;; ++index) {
        const XmlHandle element = section.GetChildElement(numbered(u"Profile"_s, index));
        if (!element)
            break;
        // Missing elements keep the values of the profile read before.
        ReadProfileXml(element, devices);
        AddProfile(current.Description, current.Mode);
    }
    m_selectedRover = rover;
    m_selectedReference = reference;
    m_selectedDemo = demo;
}

void CGPSConfig::ReadProfileXml(XmlHandle element, const CBTDeviceCollection* devices)
{
    profileFields(Reader{element}, current, devices);
}
