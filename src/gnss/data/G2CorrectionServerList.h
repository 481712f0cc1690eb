#pragma once

#include "gnss/data/G2CorrectionServer.h"

#include <memory>
#include <vector>

/// The user's correction sources in the order in which they were added. Servers stay where they are while
/// they are in the list, so a pointer to one lasts until it is removed.
class G2CorrectionServerList {
public:
    /// Appends a copy and returns it.
    G2CorrectionServer& AddCopy(const G2CorrectionServer& server);
    /// Type Any counts all.
    [[nodiscard]] int CountOfType(CorrectionServerType type) const;
    /// The index-th server of the type in list order; null when there is none.
    [[nodiscard]] G2CorrectionServer* GetOfType(int index, CorrectionServerType type) const;
    /// Nothing happens to a server that is not in the list.
    void Remove(const G2CorrectionServer* server);
    void RemoveAll() { m_servers.clear(); }

private:
    std::vector<std::unique_ptr<G2CorrectionServer>> m_servers;
};
