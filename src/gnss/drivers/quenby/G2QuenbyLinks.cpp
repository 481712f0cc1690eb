// The correction links, the module's radio and modem settings, and the base.
#include "gnss/base/texts.h"
#include "gnss/drivers/common/CommandLines.h"
#include "gnss/drivers/common/WireBytes.h"
#include "gnss/drivers/quenby/G2Quenby.h"
#include "gnss/drivers/quenby/ModuleFrame.h"
#include "gnss/drivers/quenby/texts.h"
#include "gnss/internet/G2Internet.h"
#include "gnss/profiles/G2ModelTable.h"
#include "platform/base/Clock.h"

#include <QtEndian>

namespace {

constexpr quint8 kApplicationFile = 100;
constexpr qsizetype kGprsPayload = 160;
constexpr qsizetype kKeptSettingsAt = 19; ///< in the module's last GC answer, frame offsets
constexpr qsizetype kKeptSettings = 16;
constexpr qsizetype kApnField = 30, kLoginField = 30, kMountpointField = 30, kAddressField = 40;
constexpr qsizetype kModemLoginField = 50;
constexpr auto kModuleSettle = 8000ms;
constexpr auto kModemPause = 1000ms;
constexpr int kModemAttempts = 5;
constexpr int kSourceTableTimeout = 45;
constexpr double kRadians = 0.017453292519943334;

QByteArray field(const QByteArray& text, qsizetype width)
{
    return text.leftJustified(width, '\0', true);
}

QByteArray bigEndian(double value)
{
    QByteArray out(sizeof value, '\0');
    qToBigEndian(value, out.data());
    return out;
}

} // namespace

/// A text for one of the module's fixed fields: false, with the reason in lastError(), when it is longer
/// than the field or holds a character that would end or break the frame's text (`delimiters` besides).
static bool fitsField(const QByteArray& text, qsizetype width, TextId name,
                      const std::function<void(const QString&)>& fail, QStringView delimiters = u"")
{
    if (!IsSafeCommandText(QString::fromUtf8(text), delimiters)) {
        fail(CLoadStr(Text::QuenbyUnsafeText).arg(CLoadStr(name)));
        return false;
    }
    if (text.size() > width) {
        fail(CLoadStr(Text::QuenbyTextTooLong).arg(CLoadStr(name)).arg(width));
        return false;
    }
    return true;
}

bool G2Quenby::SetModuleConfig(const ModuleInfo& info)
{
    const ModuleInfo current = moduleInfo();
    if (std::equal(info.bytes.begin() + 26, info.bytes.begin() + 31, current.bytes.begin() + 26))
        return true;
    const QByteArray payload =
        bytes({info.workMode(), info.link(), 0xFF, info.channel(), info.power(), info.linkRate(), 0xFF});
    if (!SendModule("VC", payload, 3, 1000))
        return false;
    {
        const std::lock_guard lock(m_replyMutex);
        std::copy(info.bytes.begin() + 26, info.bytes.begin() + 31, m_moduleInfo.bytes.begin() + 26);
    }
    Clock::instance().pause(kModuleSettle);
    return true;
}

bool G2Quenby::SetGprsConfig(int mode, const QString& userId, const QString& stationId,
                             const QString& mountpoint)
{
    const auto fail = [this](const QString& why) { setLastError(why); };
    const InternetSource& caster = settings().internet;
    const auto& service = settings().profile.intRTK;
    const QByteArray apn = settings().modem.apn.toUtf8();
    const QByteArray user = caster.user.toUtf8();
    const QByteArray login = (user + ':' + caster.password.toUtf8()).toBase64();
    const QByteArray mount = mountpoint.toUtf8();
    const QByteArray address = (mode == 1 ? service.IPAddress.text() : caster.address).toUtf8();
    // The login is "user:password": a colon in the user would move the password's start.
    if (!fitsField(apn, kApnField, Text::QuenbyFieldApn, fail) ||
        !fitsField(user, kLoginField, Text::QuenbyFieldLogin, fail, u":") ||
        !fitsField(caster.password.toUtf8(), kLoginField, Text::QuenbyFieldLogin, fail) ||
        !fitsField(login, kLoginField, Text::QuenbyFieldLogin, fail) ||
        !fitsField(mount, kMountpointField, Text::QuenbyFieldMountpoint, fail) ||
        !fitsField(address, kAddressField, Text::QuenbyFieldAddress, fail) ||
        !fitsField(userId.toUtf8(), 100, Text::QuenbyFieldUserId, fail) ||
        !fitsField(stationId.toUtf8(), 100, Text::QuenbyFieldUserId, fail))
        return false;
    if (!caster.password.isEmpty()) {
        port().addSecret(caster.password.toUtf8());
        port().addSecret(login);
    }
    QByteArray payload(kGprsPayload, '\0');
    payload[0] = char(mode);
    if (userId.size() == 7 && stationId.size() == 3) {
        qToBigEndian<quint16>(quint16(userId.left(4).toUInt()), payload.data() + 2);
        payload[4] = char(userId.right(3).toUInt() & 0xFF);
        payload[5] = char(stationId.toUInt());
    }
    qToBigEndian<quint16>(quint16(mode == 1 ? service.Port : caster.port), payload.data() + 10);
    const QByteArray kept = moduleBuffer().mid(kKeptSettingsAt, kKeptSettings);
    payload.replace(13, kept.size(), kept);
    payload.replace(29, kApnField, field(apn, kApnField));
    payload.replace(59, kLoginField, field(login, kLoginField));
    payload.replace(89, kMountpointField, field(mount, kMountpointField));
    payload[119] = 1;
    payload.replace(120, kAddressField, field(address, kAddressField));
    Clock::instance().pause(kModemPause);
    return SendModule("GC", payload, kModemAttempts);
}

bool G2Quenby::ConnectModem(bool connect)
{
    return SendModule("GK", bytes({connect ? 1 : 0}));
}

bool G2Quenby::TestModem()
{
    return SendModule("GT");
}

bool G2Quenby::FetchModemSourceTable()
{
    m_sourceTable.DeleteAllAndRemoveAll();
    return SendModule("GB", {}, 1, 1000, kSourceTableTimeout);
}

bool G2Quenby::ConnectModemMountpoint(const QString& name)
{
    const QByteArray mount = name.toUtf8();
    if (!fitsField(mount, kMountpointField, Text::QuenbyFieldMountpoint,
                   [this](const QString& why) { setLastError(why); }))
        return false;
    const QByteArray kept = moduleBuffer();
    const char first = kept.size() > ModuleFrame::kHeader ? kept[ModuleFrame::kHeader] : '\0';
    return SendModule("GB", QByteArray(1, first) + field(mount, kMountpointField));
}

bool G2Quenby::ReadModemLogin()
{
    Clock::instance().pause(kModemPause);
    return SendModule("GA", {}, kModemAttempts);
}

bool G2Quenby::WriteModemLogin()
{
    const auto fail = [this](const QString& why) { setLastError(why); };
    const QByteArray user = settings().modem.user.toUtf8();
    const QByteArray password = settings().modem.password.toUtf8();
    if (!fitsField(user, kModemLoginField, Text::QuenbyFieldModemLogin, fail) ||
        !fitsField(password, kModemLoginField, Text::QuenbyFieldModemLogin, fail))
        return false;
    if (!password.isEmpty())
        port().addSecret(password);
    Clock::instance().pause(kModemPause);
    return SendModule("GA", field(user, kModemLoginField) + field(password, kModemLoginField),
                      kModemAttempts);
}

bool G2Quenby::ReadGprsConfig()
{
    Clock::instance().pause(kModemPause);
    return SendModule("GC", {}, kModemAttempts);
}

static bool modelAllowsModem(quint32 model)
{
    for (const G2ModelRow& row : G2ModelTable::rows())
        if (row.code == model)
            return (row.linkKinds & CorrectionLink::Modem) != 0;
    return false;
}

bool G2Quenby::StartRoverLink(LinkOperation operation)
{
    StopOutput();
    const quint32 model = settings().model;
    int failures = 0;
    if (model == 0x80000020)
        failures += !SendStxPacket(kApplicationFile, bytes({2, 6, 1, 7, 0, 0, 0, 0}));
    else if (model == 0x80480001)
        failures += !SendText("com com3 115200 n 8 1 n");
    else if (model != 0x80480008)
        failures += !SendStxPacket(kApplicationFile, bytes({2, 6, 1, 4, 0, 0, 0, 0}));
    m_correctionPort = 1;
    ModuleInfo copy = moduleInfo();
    if (operation == LinkOperation::Rover)
        copy.bytes[26] = 1;
    else if (operation == LinkOperation::Base)
        copy.bytes[26] = 0;
    const int linkMode = settings().correctionMode;
    switch (linkMode) {
    case CorrectionLink::ExternalDevice:
        copy.bytes[27] = 2;
        if (model == 0x80480001)
            m_textPort = "com3";
        else if (model == 0x80480008)
            m_textPort = "com2";
        break;
    case CorrectionLink::Radio:
        copy.bytes[27] = 0;
        if (operation == LinkOperation::ReadRadio) {
            failures += !SetModuleConfig(copy);
            failures += !ReadModuleInfo(&copy);
            G2DataRadioConfig& radio = m_radioConfig;
            radio.Reset();
            for (int channel = 0; channel < 16; ++channel)
                radio.AddChannel(channel, QString::number(channel), 0.0, channel == copy.channel());
            radio.linkRates.Add(2, u"9600"_s, copy.linkRate() == 2);
            radio.linkRates.Add(1, u"19200"_s, copy.linkRate() == 1);
            radio.powers.Add(0x80, u"Low"_s, copy.power() == 0x80);
            radio.powers.Add(0x81, u"Medium"_s, copy.power() == 0x81);
            radio.powers.Add(0x82, u"High"_s, copy.power() == 0x82);
        } else if (operation == LinkOperation::ProgramRadio) {
            copy.bytes[28] = quint8(m_radioConfig.GetSelectedChannel());
            copy.bytes[29] = quint8(m_radioConfig.powers.GetSelected());
            copy.bytes[30] = quint8(m_radioConfig.linkRates.GetSelected());
        }
        break;
    case CorrectionLink::Modem:
        copy.bytes[27] = 1;
        m_textPort = "com2";
        break;
    case CorrectionLink::Internet:
        copy.bytes[27] = 2;
        if (settings().internetMode == InternetLink::TcpClient) {
            const auto& network = settings().profile.Network;
            const InternetSource source{.address = network.IPAddress.text(),
                                        .port = network.Port,
                                        .user = network.Username.text(),
                                        .password = network.Password.text(),
                                        .sendPosition = network.NMEA,
                                        .stationId = network.Username.text()};
            QString error;
            if (!internet().Connect(InternetLink::TcpClient, source, &error)) {
                setLastError(error);
                ++failures;
            }
        } else {
            SetWaitText(CLoadStr(Text::LinkStageTestingInternet));
            m_sourceTable.DeleteAllAndRemoveAll();
            failures += !SharedGetSourceTable();
        }
        break;
    default: break;
    }
    failures += !SetModuleConfig(copy);
    if (linkMode == CorrectionLink::Modem) {
        SetWaitText(CLoadStr(Text::QuenbyConfiguringGprs));
        m_sourceTable.DeleteAllAndRemoveAll();
        bool ok = ReadModemLogin() && WriteModemLogin() && ReadGprsConfig();
        if (ok) {
            switch (settings().modem.mode) {
            case 8: ok = SetGprsConfig(0, {}, {}, u" "_s) && ConnectModem(true); break;
            case 4096: {
                const QByteArray output = operation == LinkOperation::Rover
                                              ? bytes({7, 4, 6, m_correctionPort, 3, 0})
                                              : bytes({7, 4, 255, m_correctionPort, 0, 0});
                ok = SendStxPacket(kApplicationFile, output);
                const auto& service = settings().profile.intRTK;
                ok = ok && SetGprsConfig(1, service.UserID.text(), service.StationID.text(), u" "_s) &&
                     ConnectModem(true);
                break;
            }
            default: ok = false; break;
            }
        }
        failures += !ok;
    }
    if (failures == 0)
        failures += !startLinkRole(operation);
    StartOutput();
    m_linkActive = true;
    return failures == 0;
}

bool G2Quenby::StopLink()
{
    stopCorrectionLinks();
    if (modelAllowsModem(settings().model))
        (void)SetGprsConfig(0, {}, {}, u" "_s);
    if (settings().correctionMode == CorrectionLink::Modem)
        (void)ConnectModem(false);
    m_linkActive = false;
    return true;
}

bool G2Quenby::GetSourceTable()
{
    switch (settings().correctionMode) {
    case CorrectionLink::Modem: {
        if (m_sourceTable.GetCount() > 0)
            return true;
        StopOutput();
        (void)ConnectModem(false);
        Clock::instance().pause(12000ms);
        (void)ConnectModem(true);
        if (settings().model == 0x80480001) {
            Clock::instance().pause(8000ms);
            (void)SetGprsConfig(0, {}, {}, u"test"_s);
        }
        bool connected = false;
        for (int i = 0; i < kModemTests && !connected; ++i) {
            Clock::instance().pause(2000ms);
            connected = TestModem();
        }
        bool fetched = false;
        if (connected) {
            for (int request = 0; request < kSourceTableRequests && !fetched; ++request) {
                const auto asked = Clock::instance().elapsed();
                fetched = FetchModemSourceTable();
                if (fetched || Clock::instance().elapsed() - asked >= 3000ms)
                    break;
                Clock::instance().pause(10000ms);
            }
        } else {
            setLastError(CLoadStr(Text::QuenbyModemNotConnected));
        }
        StartOutput();
        return fetched;
    }
    case CorrectionLink::Internet: m_sourceTable.DeleteAllAndRemoveAll(); return SharedGetSourceTable();
    default: return true;
    }
}

bool G2Quenby::ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition)
{
    const quint32 model = settings().model;
    switch (settings().correctionMode) {
    case CorrectionLink::Modem: {
        if (mountpoint.isEmpty()) {
            StopOutput();
            const bool ok = ConnectModemMountpoint(mountpoint);
            StartOutput();
            return ok;
        }
        StopOutput();
        bool connected = false;
        if (model == 0x10000010 || model == 0x80000010 || model == 0x80480001 || model == 0x80480004 ||
            model == 0x80840001) {
            connected = SetGprsConfig(0, {}, {}, mountpoint);
        } else if (model == 0x80000008) {
            connected = ConnectModemMountpoint(mountpoint);
            if (connected)
                (void)StartRoverLink(LinkOperation::Rover);
        } else {
            connected = ConnectModemMountpoint(mountpoint);
        }
        StartOutput();
        if (!connected) {
            // The corrections' position output goes off all the same.
            if (model != 0x80480001)
                (void)SendStxPacket(kApplicationFile, bytes({7, 4, 255, m_correctionPort, 0, 0}));
            return false;
        }
        settings().internet.mountpoint = mountpoint;
        settings().correctionFormat = format;
        if (sendPosition)
            return model == 0x80480001 ||
                   SendStxPacket(kApplicationFile, bytes({7, 4, 6, m_correctionPort, 5, 0}));
        return model == 0x80480001 ||
               SendStxPacket(kApplicationFile, bytes({7, 4, 255, m_correctionPort, 0, 0}));
    }
    case CorrectionLink::Internet:
        settings().correctionFormat = format;
        return connectInternetMountpoint(mountpoint, sendPosition);
    default: return true;
    }
}

bool G2Quenby::SetRoverInputFormat(int format)
{
    // The receiver finds the format of its input by itself.
    if (format != -1)
        return true;
    switch (settings().model) {
    case 0x80480001:
        return SendText("fix none") && SendText("interfacemode com2 auto novatel") &&
               SendText("interfacemode com3 auto novatel");
    case 0x80480008: return SendText("fix none");
    default: return SendStxPacket(kApplicationFile, bytes({7, 4, 255, m_correctionPort, 0, 0}));
    }
}

bool G2Quenby::StartBase(const G2DataPosGeod& position, const QString& stationId)
{
    // The id enters the board's commands as a number, nothing else; "any station" (-1) sends 0.
    bool numeric = false;
    const int station = std::clamp(stationId.toInt(&numeric), 0, 0xFFFF);
    if (!numeric)
        return false;
    const double height = position.height + antennaHeight();
    const int format = settings().correctionFormat;
    if (!isTextBoard()) {
        const bool off = SendStxPacket(kApplicationFile, bytes({7, 4, 255, m_correctionPort, 0, 0}));
        QByteArray reference = bytes({3, 37, 0, 0}) + field(QByteArray::number(station), 8) +
                               bigEndian(position.latitude * kRadians) +
                               bigEndian(position.longitude * kRadians) + bigEndian(height);
        char id[2];
        qToBigEndian<quint16>(quint16(station), id);
        reference.append(id, 2).append(char(station & 0xFF));
        const bool placed = SendStxPacket(kApplicationFile, reference);
        QByteArray output;
        const quint8 port = m_correctionPort;
        switch (format) {
        case CorrectionFormat::Rtcm2: {
            const int rtcm = settings().rtcmSet;
            output = bytes({7, 8, 3, port, 3, 0,
                            rtcm == 1   ? 9
                            : rtcm == 2 ? 10
                            : rtcm == 4 ? 11
                                        : 0,
                            0, 0, 0});
            break;
        }
        case CorrectionFormat::Rtcm3: output = bytes({7, 8, 3, port, 3, 0, 0x21, 0, 0, 0}); break;
        case CorrectionFormat::Cmr: output = bytes({7, 8, 2, port, 3, 0, 2, 0, 0, 0}); break;
        case CorrectionFormat::CmrPlus: output = bytes({7, 8, 2, port, 3, 0, 0, 0, 0, 0}); break;
        case CorrectionFormat::Scmrx: output = bytes({7, 8, 2, port, 3, 0, 3, 0, 0, 0}); break;
        case CorrectionFormat::Rtcm3Msm:
            output = bytes({7, 12, 3, port, 3, 0, 0x31, 0, 0, 0, 0xFF, 0xFF, 0x26, 0});
            break;
        default: output = bytes({7, 8, 0, port, 3, 0, 0, 0, 0, 0}); break;
        }
        const bool sending = SendStxPacket(kApplicationFile, output);
        return off && placed && sending;
    }
    QList<QByteArray> lines;
    lines << "fix position " + QByteArray::number(position.latitude, 'f', 10) + ' ' +
                 QByteArray::number(position.longitude, 'f', 10) + ' ' + QByteArray::number(height, 'f', 3);
    const QByteArray port = m_textPort;
    const auto log = [&](QByteArrayView rest) { return "log " + port + ' ' + rest.toByteArray(); };
    const auto stationCommand = [&](QByteArrayView kind) {
        return "dgpstxid " + kind.toByteArray() + " \"" + QByteArray::number(station) + '"';
    };
    const auto interfaceMode = [&](QByteArrayView rest) {
        return "interfacemode " + port + ' ' + rest.toByteArray();
    };
    switch (format) {
    case CorrectionFormat::Rtcm2:
        lines << interfaceMode("none rtcm off") << stationCommand("rtcm") << log("rtcm3 ontime 15.0")
              << log("rtcm22 ontime 15.0");
        switch (settings().rtcmSet) {
        case 1: lines << log("rtcm1819 ontime 1.0"); break;
        case 2: lines << log("rtcm1 ontime 1.0"); break;
        case 4: lines << log("rtcm1 ontime 1.0") << log("rtcm1819 ontime 1.0"); break;
        default: break;
        }
        break;
    case CorrectionFormat::Rtcm3:
        lines << interfaceMode("none rtcmv3 off") << stationCommand("rtcmv3") << log("rtcm1006 ontime 10")
              << log("rtcm1008 ontime 10") << log("rtcm1033 ontime 10") << log("rtcm1004 ontime 1")
              << log("rtcm1012 ontime 1");
        break;
    case CorrectionFormat::Cmr:
        lines << interfaceMode("none cmr off") << stationCommand("cmr") << log("cmrobs ontime 1.0")
              << log("cmrref ontime 10.0") << log("cmrdesc ontime 10.0");
        break;
    case CorrectionFormat::CmrPlus:
        lines << interfaceMode("none cmr off") << stationCommand("cmr") << log("cmrobs ontime 1.0")
              << log("cmrplus ontime 1.0");
        break;
    case CorrectionFormat::Rtcm3Msm:
        lines << stationCommand("rtcmv3") << interfaceMode("none rtcmv3 off") << stationCommand("rtcmv3")
              << log("rtcm1006 ontime 10") << log("rtcm1008 ontime 10") << log("rtcm1033 ontime 10")
              << log("rtcm1074 ontime 1") << log("rtcm1084 ontime 1") << log("rtcm1094 ontime 1")
              << log("rtcm1124 ontime 1");
        break;
    default: break;
    }
    bool ok = true;
    for (const QByteArray& line : lines)
        ok = SendText(line) && ok;
    return ok;
}

bool G2Quenby::WriteCorrections(QByteArrayView data)
{
    // From the controller's internet link, only these models' modules take corrections in GI frames; the
    // others pass what arrives on the port straight to the board.
    constexpr quint32 kFramedInternetModels[] = {0x80000020, 0x80480001, 0x80480004, 0x80480008};
    if (settings().correctionMode == CorrectionLink::Internet &&
        std::ranges::find(kFramedInternetModels, settings().model) == std::end(kFramedInternetModels))
        return WritePort(data);
    // Frames of the module hold at most kCorrectionChunk bytes: longer data go in several, in order.
    bool written = true;
    for (qsizetype at = 0; at < data.size(); at += kCorrectionChunk) {
        const QByteArrayView chunk = data.sliced(at, std::min(kCorrectionChunk, data.size() - at));
        written = WritePort(ModuleFrame::build("GI", QByteArray(1, '\x02') + chunk.toByteArray())) && written;
    }
    return written;
}
