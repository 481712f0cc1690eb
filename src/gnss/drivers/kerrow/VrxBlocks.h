#pragma once

#include "gnss/data/G2Data.h"
#include "gnss/data/G2DataHardware.h"
#include "gnss/drivers/kerrow/texts.h"

#include <QByteArrayView>

/// The binary blocks that both generations of the make stream: "$@", a checksum that is not kept up to
/// date and so not checked, the block number, the whole block's length, the GPS time, then the body.
/// Every field is read within the block: a block shorter than its fields leaves them as they were, and one
/// whose length disagrees with its header is dropped whole.
class VrxBlocks {
public:
    static constexpr qsizetype kHeaderSize = 14;
    static constexpr quint16 kNumberMask = 0x1FFF;

    /// What a block tells the driver beyond the working record.
    struct Outcome {
        bool epochEnds = false;      ///< the end of an epoch: publish it
        bool receiverStatus = false; ///< the reply to the status request
        std::optional<quint32> upTime;
    };

    /// True for a message that begins a block.
    [[nodiscard]] static bool isBlock(QByteArrayView message);
    struct Context {
        double antennaHeight = 0.0; ///< what the receiver itself took off its heights, metres
        int leapSeconds = kDefaultLeapSeconds;
        bool watchLink = false; ///< a rover's link is up: say each second whether corrections arrive
        TextId idleText = Text::KerrowNotReceivingData; ///< what the link says in a second without any
    };

    /// Decodes one block into `data` and `hardware`.
    Outcome decode(QByteArrayView block, G2Data& data, G2DataHardware& hardware, const Context& context);

private:
    void position(QByteArrayView block, G2Data& data, const Context& context);
    static void channels(QByteArrayView block, G2Data& data);
    static void baseline(QByteArrayView block, G2Data& data);
    static void covariance(QByteArrayView block, G2Data& data);
    static void baseStation(QByteArrayView block, G2Data& data);
    static void inputLinks(QByteArrayView block, G2Data& data);
    static void lbandTracker(QByteArrayView block, G2Data& data);
    static void lbandDecoder(QByteArrayView block, G2Data& data);

    int m_lastCount = 0; ///< corrections counted at the previous epoch
};
