/*
 * Keeps the last reported battery state under a mutex and words it for the user on request.
 */
#include "app/support/BatteryReport.h"

#include "app/support/texts.h"

namespace {

constexpr int kFullPercent = 100;

QString levelText(BatteryLevel level, const QString& label)
{
    switch (level) {
    case BatteryLevel::High: return CLoadStr(Text::BatteryIsHigh).arg(label);
    case BatteryLevel::Low: return CLoadStr(Text::BatteryIsLow).arg(label);
    case BatteryLevel::Critical: return CLoadStr(Text::BatteryIsCritical).arg(label);
    case BatteryLevel::NoBattery: return CLoadStr(Text::BatteryIsAbsent).arg(label);
    default: return {};
    }
}

} // namespace

void BatteryReport::set(BatteryLevel level, std::optional<int> percent)
{
    const std::lock_guard lock(m_mutex);
    m_level = level;
    // An empty optional compares less than 0, so no value stays no value; 101 or -1 is dropped,
    // while 0 and 100 are kept.
    m_percent = percent >= 0 && percent <= kFullPercent ? percent : std::nullopt;
}

BatteryStatus BatteryReport::status() const
{
    const std::lock_guard lock(m_mutex);
    const QString label = CLoadStr(Text::BatteryOfInstrument);
    if (m_level == BatteryLevel::Unknown)
        return {m_level, CLoadStr(Text::BatteryNoInformation).arg(label)};

    BatteryStatus status{m_level};
    // Charging is tested as a bit because it can be combined with a level. With 80 percent the
    // text reads "Instrument battery is charging. Instrument battery: 80 % left."
    if (qToUnderlying(m_level) & qToUnderlying(BatteryLevel::Charging))
        status = {BatteryLevel::Charging, CLoadStr(Text::BatteryIsCharging).arg(label)};
    // A known percentage takes the place of the worded level.
    status.text +=
        m_percent ? CLoadStr(Text::BatteryPercentLeft).arg(label).arg(*m_percent) : levelText(m_level, label);
    return status;
}
