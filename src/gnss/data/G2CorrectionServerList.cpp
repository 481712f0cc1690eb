#include "gnss/data/G2CorrectionServerList.h"

#include <algorithm>

namespace {

bool ofType(const G2CorrectionServer& server, CorrectionServerType type)
{
    return type == CorrectionServerType::Any || server.type == type;
}

} // namespace

G2CorrectionServer& G2CorrectionServerList::AddCopy(const G2CorrectionServer& server)
{
    return *m_servers.emplace_back(std::make_unique<G2CorrectionServer>(server));
}

int G2CorrectionServerList::CountOfType(CorrectionServerType type) const
{
    return int(std::ranges::count_if(m_servers, [&](const auto& s) { return ofType(*s, type); }));
}

G2CorrectionServer* G2CorrectionServerList::GetOfType(int index, CorrectionServerType type) const
{
    for (const auto& server : m_servers)
        if (ofType(*server, type) && index-- == 0)
            return server.get();
    return nullptr;
}

void G2CorrectionServerList::Remove(const G2CorrectionServer* server)
{
    std::erase_if(m_servers, [&](const auto& s) { return s.get() == server; });
}
