/*
 * Keeps the last tilt taken from the instrument and derives the bubble, the texts and the level
 * check from it. RefreshFromInstrument has to run before the queries; CheckLevel does so itself
 * and thereby also replaces the tilt that the bubble uses. Tilts are in degrees, tolerances in arc
 * minutes and the sensitivity in arc seconds for each division.
 */
#include "instrument/ts/CLevelBubbleLogic.h"

#include "instrument/ts/T2.h"
#include "instrument/ts/texts.h"
#include "ui/units/SurveyUnits.h"

#include <algorithm>

namespace {

constexpr double kStandardSensitivity = 30;

QPoint rounded(double x, double y)
{
    const auto whole = [](double value) { return static_cast<int>(SurveyUnits::RoundToDecimals(value, 0)); };
    return {whole(x), whole(y)};
}

bool exceeds(double degrees, double toleranceMinutes)
{
    // An undefined tilt never exceeds, so CheckTolerance tests for validity as well. A tolerance
    // of 3 minutes is 0.05 degrees.
    return defined(degrees) && std::abs(degrees) > toleranceMinutes / 60;
}

} // namespace

void CLevelBubbleLogic::RefreshFromInstrument()
{
    m_tilt = T2::instance().GetTiltRecord();
    m_hasData = true;
}

bool CLevelBubbleLogic::IsCompensatorOn() const
{
    return m_hasData && (!T2::instance().HasCompensator() || m_tilt.compensatorOn);
}

bool CLevelBubbleLogic::HasValidData() const
{
    return m_hasData && (m_tilt.isValid() || !IsCompensatorOn());
}

bool CLevelBubbleLogic::IsTiltAvailable() const
{
    return m_tilt.isValid() && IsCompensatorOn() && !m_tilt.outOfRange;
}

bool CLevelBubbleLogic::CheckTolerance(double tolerance) const
{
    return m_tilt.isValid() && !IsTilt1Out(tolerance) && !IsTilt2Out(tolerance);
}

bool CLevelBubbleLogic::IsTilt1Out(double tolerance) const
{
    return exceeds(m_tilt.first, tolerance);
}

bool CLevelBubbleLogic::IsTilt2Out(double tolerance) const
{
    return exceeds(m_tilt.second, tolerance);
}

std::optional<CLevelBubbleLogic::Bubble> CLevelBubbleLogic::ComputeBubble() const
{
    if (!m_tilt.isValid())
        return std::nullopt;
    const T2& driver = T2::instance();
    const bool countsRight =
        isModelOneOf(driver.GetModelCode(), TsModel::NorvikOnboard, TsModel::CrelbyC2, TsModel::ZarnZ40);
    const double sign = m_invert ? -1 : 1;
    // The listed models count the second tilt the other way, so its sign is turned for the rest.
    const double x = sign * (countsRight ? m_tilt.second : -m_tilt.second);
    const double y = sign * m_tilt.first;

    // The larger divisor keeps the bubble within the circle. With the default geometry a tilt of 4
    // minutes gives 30 pixels, and one of 16 minutes gives 60, the rim.
    const double pixelsPerDegree = m_geometry.circleRadius / std::max(m_geometry.fullScale, std::hypot(x, y));
    const double sensitivity = driver.GetTsProfile().GetLevelSecDiv();
    // The limit grows with the sensitivity, so the bar ends at the same pixel: by default 3.5
    // minutes at 30 seconds and 7 minutes at 60 both give 70.
    const double limit = sensitivity / kStandardSensitivity * m_geometry.barScale;
    const auto bar = [&](double tilt) {
        return m_geometry.barLength * std::clamp(tilt, -limit, limit) * 3600 / sensitivity;
    };
    return Bubble{rounded(x * pixelsPerDegree, y * pixelsPerDegree), rounded(bar(x), bar(y))};
}

std::pair<QString, QString> CLevelBubbleLogic::GetTiltTexts() const
{
    if (IsTiltAvailable())
        return {FormatTilt(m_tilt.second), FormatTilt(m_tilt.first)};
    if (HasValidData() && !IsCompensatorOn())
        return {CLoadStr(Text::TsCompensatorOff), CLoadStr(Text::TsCompensatorOff)};
    const QString reason = CLoadStr(m_tilt.outOfRange ? Text::TsNotLevel : Text::TsInvalidLevelData);
    return {reason, reason};
}

QString CLevelBubbleLogic::FormatTilt(double degrees) const
{
    constexpr double kHalfSecondsPerDegree = 7200;
    const int decimals = m_geometry.fineDisplay ? 1 : 3;
    // Rounding to half seconds comes before the split, so that a carry reaches the minutes: 12.3
    // seconds become 12.5, and 59.8 become a full minute.
    if (m_geometry.fineDisplay)
        degrees = std::round(degrees * kHalfSecondsPerDegree) / kHalfSecondsPerDegree;
    const SurveyUnits::SplitAngle angle = SurveyUnits::SplitDegrees(degrees, decimals);
    // The width counts two digits, the point and the decimals, so 5.5 seconds read 05.5 in the
    // fine display and 05.500 otherwise.
    return QString::asprintf("%s%.0f°%02.0f'%0*.*f\"", angle.negative ? "-" : "", angle.degrees,
                             angle.minutes, decimals + 3, decimals, angle.seconds);
}

std::optional<QString> CLevelBubbleLogic::CheckLevel()
{
    T2& driver = T2::instance();
    if (!driver.IsAngleReadReady())
        return std::nullopt;
    RefreshFromInstrument();
    if (!IsCompensatorOn())
        return std::nullopt;
    if (IsTiltAvailable() && CheckTolerance(driver.GetTsProfile().GetLevelTolerance()))
        return std::nullopt;
    // Reached with the compensator on, so valid data here means a tilt that failed the range or
    // tolerance check; only a reading that is neither valid nor out of range is reported as
    // invalid.
    return CLoadStr(HasValidData() || m_tilt.outOfRange ? Text::TsNotLevel : Text::TsInvalidLevelData);
}
