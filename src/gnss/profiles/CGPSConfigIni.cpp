// Profiles of the older layout of the program INI file: the groups INSTRUMENT and GNSS01, GNSS02, ...
// A key that is missing leaves its field as it is, unless the layout states what it stands for.

#include "gnss/profiles/CGPSConfig.h"

#include "gnss/profiles/G2CorrectionServerList.h"
#include "platform/base/Defined.h"
#include "platform/base/IniFile.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "ui/bluetooth/CBTDeviceCollection.h"

namespace {

const QString kInstrument = u"INSTRUMENT"_s;
const QString kServers = u"GNSS CORRECTION SERVERS"_s;

QString profileGroup(int number)
{
    return u"GNSS%1"_s.arg(number, 2, 10, QChar(u'0'));
}

/// The keys of one profile group.
struct Group {
    const IniFile& ini;
    QString name;

    void integer(const QString& key, int& field) const
    {
        if (const auto value = ini.integer(name, key))
            field = *value;
    }
    void port(const QString& key, quint16& field) const
    {
        if (const auto value = ini.integer(name, key); value && *value >= 0 && *value <= 0xFFFF)
            field = static_cast<quint16>(*value);
    }
    void number(const QString& key, double& field) const
    {
        if (const auto value = ini.number(name, key); value && defined(*value))
            field = *value;
    }
    void flag(const QString& key, bool& field) const
    {
        if (const auto value = ini.flag(name, key))
            field = *value;
    }
    void flag(const QString& key, bool& field, bool missing) const
    {
        field = ini.flag(name, key).value_or(missing);
    }
    [[nodiscard]] QString text(const QString& key) const { return ini.text(name, key); }
    template <int Width>
    void chars(const QString& key, Chars<Width>& field) const
    {
        field = text(key);
    }
    /// Occupation minutes: 0 stands for the usual time.
    void minutes(const QString& key, int& field, int usual) const
    {
        if (const auto value = ini.integer(name, key))
            field = *value == 0 ? usual : *value;
    }
};

void readTolerance(const Group& g, int number, structToleranceG2& m)
{
    const QString stem = u"Tolerance%1"_s.arg(number);
    m.Description = g.text(stem + u"Desc"_s);
    g.flag(stem + u"RealTime"_s, m.RealTime, true);
    g.integer(stem + u"Observations"_s, m.Observations);
    g.integer(stem + u"Solution"_s, m.Solution);
    g.integer(stem + u"SVs"_s, m.SVComputed);
    g.integer(stem + u"SVMask"_s, m.SVElevation);
    g.number(stem + u"PDOP"_s, m.PDOP);
    g.number(stem + u"StdDevHorz"_s, m.StdDevHorz);
    g.number(stem + u"StdDevVert"_s, m.StdDevVert);
    g.number(stem + u"CorrectionAge"_s, m.CorrectionAge);
    g.flag(stem + u"PostProcess"_s, m.PostProcess, false);
    g.integer(stem + u"PPUsage"_s, m.PPUsage);
    g.minutes(stem + u"PPTime4SV"_s, m.PPTime4SV, 30);
    g.minutes(stem + u"PPTime5SV"_s, m.PPTime5SV, 25);
    g.minutes(stem + u"PPTime6SV"_s, m.PPTime6SV, 20);
    g.minutes(stem + u"PPTime7SV"_s, m.PPTime7SV, 15);
    g.minutes(stem + u"PPTime8SV"_s, m.PPTime8SV, 10);
    g.flag(stem + u"AutoStatistics"_s, m.AutoStatistics);
    g.flag(stem + u"AutoStore"_s, m.AutoStore);
    g.flag(stem + u"ToleranceOverride"_s, m.Override);
}

void readPort(const Group& g, COMSetting& port, const CBTDeviceCollection* devices)
{
    g.integer(u"Port"_s, port.Port);
    g.integer(u"Baud"_s, port.Baud);
    g.integer(u"Parity"_s, port.Parity);
    g.integer(u"DataBits"_s, port.DataBits);
    g.integer(u"StopBits"_s, port.StopBits);
    g.integer(u"Flow"_s, port.Flow);
    port.SetBluetoothDevice(g.text(u"BluetoothUserName"_s), g.text(u"BluetoothName"_s),
                            g.text(u"BluetoothAddress"_s), g.text(u"BluetoothPIN"_s),
                            g.text(u"BluetoothParameter"_s), devices);
}

void readCorrection(const Group& g, structProfileG2& p)
{
    g.integer(u"CorrectionMode"_s, p.Correction.Mode);
    g.integer(u"CorrectionPort"_s, p.Correction.Port.Port);
    g.integer(u"CorrectionBaud"_s, p.Correction.Port.Baud);
    g.integer(u"CorrectionParity"_s, p.Correction.Port.Parity);
    g.integer(u"CorrectionDataBits"_s, p.Correction.Port.DataBits);
    g.integer(u"CorrectionStopBits"_s, p.Correction.Port.StopBits);
    g.integer(u"CorrectionFlow"_s, p.Correction.Port.Flow);
    g.integer(u"CorrectionMsg"_s, p.Correction.Message);
    g.integer(u"CorrectionMsgRTCM"_s, p.Correction.MsgRTCM);
    g.integer(u"CorrectionNetwork"_s, p.Correction.Network);
    g.integer(u"RadioModel"_s, p.Radio.Model);
    g.integer(u"RadioChannel"_s, p.Radio.Channel);
    g.integer(u"RadioRate"_s, p.Radio.Rate);
    g.integer(u"RadioProtocol"_s, p.Radio.Protocol);
    g.integer(u"RadioPower"_s, p.Radio.Power);
    g.number(u"RadioFrequency"_s, p.Radio.Frequency);
}

void readMobile(const Group& g, structProfileG2::MobileBlock& m)
{
    g.integer(u"MobileModel"_s, m.Model);
    g.integer(u"MobileModelSubType"_s, m.ModelSubType);
    g.integer(u"MobileMode"_s, m.Mode);
    g.integer(u"MobileDialDelay"_s, m.DialDelay);
    g.integer(u"MobileDialRetry"_s, m.DialRetry);
    g.flag(u"MobileAntennaExt"_s, m.AntennaExt, false);
    g.chars(u"MobileDialNumber"_s, m.DialNumber);
    for (int index = 0; index < 5; ++index)
        g.chars(u"MobileATInit%1"_s.arg(index + 1), m.ATDial[index]);
    g.chars(u"MobileATDial"_s, m.ATDialCommand);
    g.chars(u"MobileATHangup"_s, m.ATHangup);
    g.chars(u"MobileATEscape"_s, m.ATEscape);
    g.chars(u"GSMPIN"_s, m.GSM.PIN);
    g.chars(u"GSMPUK"_s, m.GSM.PUK);
    g.chars(u"InternetAPN"_s, m.GSM.APN);
    g.chars(u"InternetUsername"_s, m.GSM.Username);
    g.chars(u"InternetPassword"_s, m.GSM.Password);
    if (m.GSM.APN.isEmpty() || m.GSM.Username.isEmpty() || m.GSM.Password.isEmpty()) {
        g.chars(u"GSMAPN"_s, m.GSM.APN);
        g.chars(u"GSMUsername"_s, m.GSM.Username);
        g.chars(u"GSMPassword"_s, m.GSM.Password);
    }
    g.integer(u"GSMDataRate"_s, m.GSM.DataRate);
    g.integer(u"GSMProtocol"_s, m.GSM.Protocol);
    g.integer(u"GSMElement"_s, m.GSM.Element);
    g.integer(u"GSMBand"_s, m.GSM.Band);
}

void readInternet(const Group& g, structProfileG2& p)
{
    g.integer(u"InternetDataPort"_s, p.Internet.DataPort);
    g.integer(u"InternetMode"_s, p.Internet.Mode);
    g.chars(u"PPPIPAddress"_s, p.PPP.IPAddress);
    g.port(u"PPPPort"_s, p.PPP.Port);
    g.chars(u"NTRIPDescription"_s, p.NTRIP.Description);
    g.chars(u"NTRIPIPAddress"_s, p.NTRIP.IPAddress);
    g.chars(u"NTRIPUsername"_s, p.NTRIP.Username);
    g.chars(u"NTRIPPassword"_s, p.NTRIP.Password);
    g.chars(u"NTRIPCasterMountpoint"_s, p.NTRIP.CasterMountpoint);
    g.port(u"NTRIPPort"_s, p.NTRIP.Port);
    g.integer(u"NTRIPCasterFormat"_s, p.NTRIP.CasterFormat);
    g.flag(u"NTRIPCasterNMEA"_s, p.NTRIP.CasterNMEA);
    g.chars(u"NetworkDescription"_s, p.Network.Description);
    g.chars(u"NetworkIPAddress"_s, p.Network.IPAddress);
    g.chars(u"NetworkUsername"_s, p.Network.Username);
    g.chars(u"NetworkPassword"_s, p.Network.Password);
    g.port(u"NetworkPort"_s, p.Network.Port);
    g.flag(u"NetworkNMEA"_s, p.Network.NMEA);
    g.chars(u"NorvikNetIPAddress"_s, p.NetServer.IPAddress);
    g.port(u"NorvikNetPort"_s, p.NetServer.Port);
    g.chars(u"NorvikNetBaseID"_s, p.NetServer.BaseID);
}

void readLBand(const Group& g, structProfileG2::LBandBlock& l)
{
    g.number(u"LBandBeamFrequency"_s, l.BeamFrequency);
    g.number(u"LBandUserDefSatFreq"_s, l.UserDefSatFreq);
    g.integer(u"LBandUserDefSatID"_s, l.UserDefSatID);
    g.integer(u"LBandChannelSelection"_s, l.ChannelSelection);
    g.integer(u"LBandSourceMP"_s, l.SourceMP);
    g.integer(u"LBandDatumTransMode"_s, l.DatumTransMode);
    g.flag(u"LBandSourceAutoSwitch"_s, l.SourceAutoSwitch, false);
    if (const auto year = g.ini.integer(g.name, u"LBandDatumRefYear"_s); year && *year > 0)
        l.DatumRefYear = *year;
    const std::pair<const char*, double*> values[] = {
        {"X", &l.DatumTransX},           {"Y", &l.DatumTransY},
        {"Z", &l.DatumTransZ},           {"Rx", &l.DatumTransRx},
        {"Ry", &l.DatumTransRy},         {"Rz", &l.DatumTransRz},
        {"Scale", &l.DatumTransScale},   {"XRate", &l.DatumTransXRate},
        {"YRate", &l.DatumTransYRate},   {"ZRate", &l.DatumTransZRate},
        {"RxRate", &l.DatumTransRxRate}, {"RyRate", &l.DatumTransRyRate},
        {"RzRate", &l.DatumTransRzRate}, {"ScaleRate", &l.DatumTransScaleRate},
    };
    for (const auto& [suffix, field] : values)
        g.number(u"LBandDatumTrans"_s + QString::fromLatin1(suffix), *field);
}

/// The servers a rover profile of the older layout names, which the user's server list takes over.
void deriveServers(structProfileG2& p, G2CorrectionServerList& servers, int& number)
{
    const auto name = [&] { return u"User%1"_s.arg(number++, 2, 10, QChar(u'0')); };
    if (!p.NTRIP.IPAddress.isEmpty()) {
        p.NTRIP.Description = name();
        servers.AddCopy({.type = CorrectionServerType::NtripCaster,
                         .description = p.NTRIP.Description,
                         .address = p.NTRIP.IPAddress,
                         .port = p.NTRIP.Port,
                         .username = p.NTRIP.Username,
                         .password = p.NTRIP.Password,
                         .mountpoint = p.NTRIP.CasterMountpoint});
    }
    if (!p.Network.IPAddress.isEmpty()) {
        p.Network.Description = name();
        servers.AddCopy({.type = CorrectionServerType::TcpServer,
                         .description = p.Network.Description,
                         .address = p.Network.IPAddress,
                         .port = p.Network.Port,
                         .username = p.Network.Username,
                         .password = p.Network.Password,
                         .gga = p.Network.NMEA,
                         .format = p.Correction.Message});
    }
}

} // namespace

void CGPSConfig::ReadProfileINI(const IniFile& ini, const QString& group, const CBTDeviceCollection* devices)
{
    const Group g{ini, group};
    structProfileG2& p = current;
    p.Description = g.text(u"GNSSProfile"_s);
    if (const auto model = ini.integer(group, u"GNSSModel"_s))
        p.Model = *model == 0 ? kNmeaBasicModel : *model;
    g.integer(u"GNSSMode"_s, p.Mode);
    g.integer(u"GNSSPort"_s, p.PortID);
    readPort(g, p.Port, devices);

    g.integer(u"AntModel"_s, p.Antenna.Model);
    g.integer(u"AntModelOffset"_s, p.Antenna.ModelOffset);
    g.number(u"AntHeight"_s, p.Antenna.Height);
    g.number(u"AntUser0APCL1"_s, p.Antenna.User0APCL1);
    p.Antenna.User0OffsetDesc = g.text(u"AntUser0OffsetDesc"_s);
    g.number(u"AntUser0OffsetHorz"_s, p.Antenna.User0OffsetHorz);
    g.number(u"AntUser0OffsetVert"_s, p.Antenna.User0OffsetVert);

    p.Reference.Description = g.text(u"ReferenceDesc"_s);
    g.integer(u"ReferenceID"_s, p.Reference.ID);
    g.number(u"ReferenceLatitude"_s, p.Reference.Latitude);
    g.number(u"ReferenceLongitude"_s, p.Reference.Longitude);
    g.number(u"ReferenceHeight"_s, p.Reference.Height);

    readCorrection(g, p);
    readMobile(g, p.Mobile);
    readInternet(g, p);

    g.integer(u"OmniStarMode"_s, p.OmniSTAR.Mode);
    for (int index = 0; index < 12; ++index)
        g.integer(u"Omnistar%1"_s.arg(index + 1, 2, 10, QChar(u'0')), p.OmniSTAR.HPReferenceMask[index]);

    g.chars(u"RawLoggingFilename"_s, p.RawLogging.Filename);
    g.integer(u"RawLoggingRate"_s, p.RawLogging.Rate);
    g.flag(u"RawLoggingActive"_s, p.RawLogging.Active);
    g.flag(u"AutoRecordMode"_s, p.AutoRecord.Mode);
    g.number(u"AutoRecordDistance"_s, p.AutoRecord.Distance);
    g.integer(u"AutoRecordTime"_s, p.AutoRecord.Time);

    g.integer(u"Tolerance"_s, p.Tolerances.Selected_Tolerance);
    for (int index = 0; index < 3; ++index)
        readTolerance(g, index + 1, p.Tolerances.Modes[index]);
    readLBand(g, p.LBand);
}

bool CGPSConfig::LoadFromINI(const IniFile& ini, G2CorrectionServerList* servers)
{
    ProgramSettings* settings = ProgramSettings::find();
    if (const auto type = ini.integer(kInstrument, u"Type"_s);
        settings && type && IsInstrument(static_cast<InstrumentType>(*type)))
        settings->instrumentType = static_cast<InstrumentType>(*type);
    if (!ini.hasGroup(kInstrument) || !ini.hasGroup(profileGroup(1)))
        return false;

    const bool serversKept = ini.hasGroup(kServers);
    const CBTDeviceCollection* devices = CBTDeviceCollection::find();
    int serverNumber = 1;
    RemoveAllProfiles();
    m_selectedDemo = m_selectedRover = m_selectedReference = 0;
    SetDefaultProfile();
    for (int number = 1; ini.hasGroup(profileGroup(number)); ++number) {
        // Each group starts from what the one before left.
        ReadProfileINI(ini, profileGroup(number), devices);
        if (current.Mode == ProfileKind::Rover && !serversKept && servers)
            deriveServers(current, *servers, serverNumber);
        AddProfile(current.Description, current.Mode);
    }
    // The file counts from 1.
    const auto chosen = [&](const QString& key) { return ini.integer(kInstrument, key).value_or(0) - 1; };
    m_selectedDemo = chosen(u"GNSSProfileDem"_s);
    m_selectedRover = chosen(u"GNSSProfileRov"_s);
    m_selectedReference = chosen(u"GNSSProfileRef"_s);
    return true;
}
