/*
 * Runs receiver drivers over arbitrary bytes, with a new driver for each piece size so that no
 * half-read message carries over.
 */
#include "gnss/base/G2Base.h"
#include "gnss/drivers/DriverTable.h"
#include "robustness/Readers.h"

void feedReceiver(quint32 model, const QByteArray& bytes)
{
    G2ReceiverSettings settings;
    settings.model = model;
    for (const qsizetype piece : {std::max<qsizetype>(1, bytes.size()), qsizetype(13)}) {
        const std::unique_ptr<G2Base> driver = CreateDriver(settings);
        if (!driver)
            qFatal("no driver for model 0x%08x", model);
        // Thirty bytes arrive as 13, 13 and 4; empty input skips ParseMessage but still reaches
        // StreamInterrupted.
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            CommandResult result = CommandResult::NoReply;
            (void)driver->ParseMessage(bytes.mid(at, piece), result);
        }
        driver->StreamInterrupted();
    }
}
