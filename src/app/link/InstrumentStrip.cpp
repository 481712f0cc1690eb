#include "app/link/InstrumentStrip.h"

#include "tsui/strip/CT2DialogBar.h"

bool InstrumentStrip::hasMeasureMode(MeasureMode mode)
{
    return CT2DialogBar::hasMeasureMode(mode);
}

std::optional<MeasureMode> InstrumentStrip::GetMeasureMode()
{
    const CT2DialogBar* strip = CT2DialogBar::find();
    return strip ? std::optional(strip->GetMeasureMode()) : std::nullopt;
}

void InstrumentStrip::OnMeasureMode(MeasureMode mode, const QString& title)
{
    if (CT2DialogBar* strip = CT2DialogBar::find())
        strip->OnMeasureMode(mode, title);
}

void InstrumentStrip::SetMeasureMode(MeasureMode mode)
{
    if (CT2DialogBar* strip = CT2DialogBar::find())
        strip->SetMeasureMode(mode);
}

void InstrumentStrip::Initialize()
{
    if (CT2DialogBar* strip = CT2DialogBar::find())
        strip->Initialize();
}

void InstrumentStrip::RequestStatusRepaint()
{
    if (CT2DialogBar* strip = CT2DialogBar::find())
        strip->OnLinkChanged();
}
