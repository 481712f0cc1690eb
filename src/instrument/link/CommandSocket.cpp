/*
 * Finds the internal module's address and tests whether it accepts a connection, through a
 * temporary socket that is closed when the probe returns.
 */
#include "instrument/link/CommandSocket.h"

#include "instrument/link/PortTable.h"
#include "platform/base/IniFile.h"
#include "platform/base/Strings.h"

namespace {

constexpr int kProbeAttempts = 3;

} // namespace

QString CommandSocket::internalModuleAddress()
{
    const auto table = IniFile::load(PortTable::filePath());
    const QString address = table ? table->text(u"INTERNAL_GNSS"_s, u"Address"_s).trimmed() : QString();
    // A file that cannot be loaded and a blank value both lead to the loopback address.
    return address.isEmpty() ? u"127.0.0.1"_s : address;
}

bool CommandSocket::ProbeInternalModule(int port)
{
    CommandSocket probe;
    for (int attempt = 0; attempt < kProbeAttempts; ++attempt) {
        if (probe.ConnectSocket(internalModuleAddress(), port))
            return true;
    }
    return false;
}
