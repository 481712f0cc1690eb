/*
 * Gives the parts of the driver their access to the shared TsParts and their common ways of
 * sending, pausing and reporting. The bodies are here because TsParts.h includes the headers of
 * the parts, which need TsPart.h first, so that header can only declare TsParts.
 */
#include "instrument/ts/TsPart.h"

#include "instrument/ts/TsParts.h"
#include "services/MapViewBase.h"
#include "ui/dialogs/CProgressWnd.h"

T2& TsPart::driver() const
{
    return m_parts.driver;
}

ModelRow& TsPart::row() const
{
    return m_parts.row;
}

InstrumentState& TsPart::state() const
{
    return m_parts.state;
}

CProfileT2& TsPart::profile() const
{
    return m_parts.profiles.ts;
}

CommandChannel& TsPart::channel() const
{
    return m_parts.channel;
}

TsReply TsPart::send(const QByteArray& command, CProgressWnd* progress, TextId text) const
{
    return channel().send({.command = command, .progress = progress, .text = text});
}

TsReply TsPart::send(Slot slot, CProgressWnd* progress, TextId text) const
{
    return row()[slot].isStored() ? send(row()[slot].text, progress, text) : TsReply{.answered = true};
}

TsReply TsPart::sendSecondary(const QByteArray& command) const
{
    return channel().send({.command = command, .link = LinkIndex::Secondary});
}

QByteArray TsPart::stClosingCommand() const
{
    return state().continuous ? "*ST3\r\n" : "*ST1\r\n";
}

bool TsPart::report(TsOutcome outcome) const
{
    return m_parts.report(outcome);
}

// Rounded to whole milliseconds, so 0.25 pauses for 250; zero or a negative value returns at once.
void TsPart::pauseSeconds(double seconds)
{
    if (seconds > 0)
        pause(Clock::Duration(std::lround(seconds * 1000)));
}

void TsPart::clearPositionArrow()
{
    if (auto* map = MapViewBase::find(); map && map->ClearPositionArrow())
        map->UpdateDisplay();
}

// Remembers the window only if it was visible, so the destructor does not bring up one that was
// hidden before.
ProgressAside::ProgressAside(CProgressWnd* progress)
    : m_progress(progress && progress->isVisible() ? progress : nullptr)
{
    if (m_progress)
        m_progress->Hide();
}

ProgressAside::~ProgressAside()
{
    if (m_progress)
        m_progress->Show();
}
