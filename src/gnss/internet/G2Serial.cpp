/*
 * Feeds a second port's raw data to a sink; opening closes the earlier link first and installs the
 * consumer before data can arrive.
 */
#include "gnss/internet/G2Serial.h"

bool G2Serial::Open(const COMSetting& setting, Sink sink)
{
    Close();
    m_port.SetMessageMode(FramingMode::Raw);
    m_port.setInactivityCheck(false);
    m_port.setConsumer([sink = std::move(sink)](const LinkMessage& message) {
        if (message.kind == LinkMessage::Kind::Data && sink)
            sink(message.bytes);
    });
    return m_port.Open(setting) == CGPSSerial::OpenResult::Done;
}

void G2Serial::Close()
{
    m_port.Close();
}
