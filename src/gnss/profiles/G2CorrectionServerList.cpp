/*
 * Keeps the user's correction servers in one ordered list and moves them, with the relay logins,
 * to and from a settings section. A server is known by its position alone, so the typed look-ups
 * turn "the n-th of this kind" into a list position that editing calls can use. Load must read the
 * element names and value kinds that Save writes.
 */
#include "gnss/profiles/G2CorrectionServerList.h"

#include "platform/base/Strings.h"
#include "ui/settings/XmlHandle.h"

int G2CorrectionServerList::CountOfType(CorrectionServerType type) const
{
    return static_cast<int>(std::ranges::count_if(m_servers, [type](const G2CorrectionServer& server) {
        return type == CorrectionServerType::None || server.type == type;
    }));
}

// The index drops only on servers that match, because the type test comes first. With a caster, a
// TCP server and a caster in the list, index 1 of NtripCaster skips position 1 and gives 2.
int G2CorrectionServerList::PositionOfType(int index, CorrectionServerType type) const
{
    for (int position = 0; position < std::ssize(m_servers); ++position) {
        if ((type == CorrectionServerType::None || m_servers[position].type == type) && index-- == 0)
            return position;
    }
    return -1;
}

// The pointer goes into the vector, so adding, removing or loading servers can leave it dangling.
const G2CorrectionServer* G2CorrectionServerList::GetOfType(int index, CorrectionServerType type) const
{
    const int position = PositionOfType(index, type);
    return position < 0 ? nullptr : &m_servers[position];
}

int G2CorrectionServerList::AddCopy(const G2CorrectionServer& server)
{
    m_servers.push_back(server);
    return static_cast<int>(m_servers.size()) - 1;
}

void G2CorrectionServerList::Replace(int position, const G2CorrectionServer& server)
{
    if (position >= 0 && position < std::ssize(m_servers))
        m_servers[position] = server;
}

// Servers after the removed one move down by one, so positions obtained earlier no longer fit
// them.
void G2CorrectionServerList::Remove(int position)
{
    if (position >= 0 && position < std::ssize(m_servers))
        m_servers.erase(m_servers.begin() + position);
}

void G2CorrectionServerList::Save(XmlHandle section) const
{
    for (int index = 0; index < std::ssize(m_servers); ++index) {
        const G2CorrectionServer& server = m_servers[index];
        // Two digits are the minimum width: index 3 gives "Server03", index 100 gives "Server100".
        const XmlHandle element = section.AddElement(u"Server%1"_s.arg(index, 2, 10, QChar(u'0')));
        element.AddIntElement(u"Type"_s, static_cast<int>(server.type));
        element.AddTextElement(u"Description"_s, server.description);
        element.AddTextElement(u"Address"_s, server.address);
        element.AddIntElement(u"Port"_s, server.port);
        element.AddTextElement(u"Username"_s, server.username);
        element.AddSecretElement(u"Password"_s, server.password);
        element.AddIntElement(u"GGA"_s, server.gga ? 1 : 0);
        element.AddTextElement(u"UserID"_s, server.userId);
        element.AddTextElement(u"StationID"_s, server.stationId);
    }
    if (m_relay != RelayLogin{}) {
        const XmlHandle relay = section.AddElement(u"Relay"_s);
        relay.AddTextElement(u"ClientUser"_s, m_relay.clientUser);
        relay.AddSecretElement(u"ClientPassword"_s, m_relay.clientPassword);
        relay.AddSecretElement(u"UploadPassword"_s, m_relay.uploadPassword);
    }
}

void G2CorrectionServerList::Load(XmlHandle section, double)
{
    // Both members start afresh: Save leaves out a default relay login, so without the reset the
    // previous one would survive loading such a section.
    m_servers.clear();
    m_relay = {};
    if (const XmlHandle relay = section.GetChildElement(u"Relay"_s)) {
        relay.GetTextElement(u"ClientUser"_s, m_relay.clientUser);
        relay.GetSecretElement(u"ClientPassword"_s, m_relay.clientPassword);
        relay.GetSecretElement(u"UploadPassword"_s, m_relay.uploadPassword);
    }
    // Reading ends at the first number without an element, so the numbering must run from 00
    // without gaps.
    for (int index = 0;; ++index) {
        const XmlHandle element = section.GetChildElement(u"Server%1"_s.arg(index, 2, 10, QChar(u'0')));
        if (!element)
            break;
        G2CorrectionServer server;
        // These three pass through int because the fields are an enum, a bool and a 16-bit port.
        int type = 0;
        int gga = 0;
        int port = 0;
        element.GetIntElement(u"Type"_s, type);
        server.type = static_cast<CorrectionServerType>(type);
        element.GetTextElement(u"Description"_s, server.description);
        element.GetTextElement(u"Address"_s, server.address);
        element.GetIntElement(u"Port"_s, port);
        server.port = static_cast<quint16>(port);
        element.GetTextElement(u"Username"_s, server.username);
        element.GetSecretElement(u"Password"_s, server.password);
        element.GetIntElement(u"GGA"_s, gga);
        server.gga = gga == 1;
        element.GetTextElement(u"UserID"_s, server.userId);
        element.GetTextElement(u"StationID"_s, server.stationId);
        m_servers.push_back(server);
    }
}
