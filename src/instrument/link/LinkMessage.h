#pragma once

#include <QByteArray>

#include <functional>

/// What a link hands to its consumer: a framed message, or a notice about the link itself.
struct LinkMessage {
    enum class Kind {
        Data,
        Inactive, ///< "COM_INACTIVE n": no message for n seconds
        Overrun,  ///< "COM_OVERRUN_MESSAGE": a frame grew too long and was dropped
        Dead,     ///< "COM_DEAD": the device is gone or the peer hung up; nothing follows
    };

    Kind kind = Kind::Data;
    QByteArray bytes; ///< for a notice, its text as the trace shows it
};

using LinkConsumer = std::function<void(const LinkMessage&)>;
