#include "gnss/data/G2DataRadioConfig.h"

#include <algorithm>

void G2RadioList::Add(int value, const QString& name, bool select)
{
    entries.push_back({value, name});
    if (select)
        selected = value;
}

bool G2RadioList::Select(int value)
{
    if (std::ranges::none_of(entries, [value](const G2RadioEntry& entry) { return entry.value == value; }))
        return false;
    selected = value;
    return true;
}

void G2RadioList::RemoveAll()
{
    entries.clear();
    selected = -1;
}

void G2DataRadioConfig::Reset()
{
    *this = G2DataRadioConfig{};
}

void G2DataRadioConfig::SetModel(const QString& label, const QString& value)
{
    modelLabel = label;
    modelValue = value;
    modelValid = true;
}

void G2DataRadioConfig::SetVersion(const QString& label, const QString& value)
{
    versionLabel = label;
    versionValue = value;
    versionValid = true;
}

void G2DataRadioConfig::AddChannel(int number, const QString& text, double hz, bool select)
{
    channels.push_back({number, text, hz});
    if (select)
        selectedChannel = number;
}

void G2DataRadioConfig::RemoveChannel(int position)
{
    if (position < 0 || position >= int(channels.size()))
        return;
    if (channels[size_t(position)].number == selectedChannel)
        selectedChannel = -1;
    channels.erase(channels.begin() + position);
}

bool G2DataRadioConfig::SelectChannel(int number)
{
    if (!channelNumbered(number))
        return false;
    selectedChannel = number;
    return true;
}

G2DataRadioConfig::Channel* G2DataRadioConfig::channelNumbered(int number)
{
    const auto found =
        std::ranges::find_if(channels, [number](const Channel& channel) { return channel.number == number; });
    return found == channels.end() ? nullptr : &*found;
}

bool G2DataRadioConfig::SelectDevice(int index)
{
    if (index < 0 || index >= int(devices.size()))
        return false;
    selectedDevice = index;
    return true;
}

void G2DataRadioConfig::SetCallSign(const QString& text, std::uint16_t interval)
{
    callSign = text;
    callSignInterval = interval;
}
