#include "app/link/InstrumentStrip.h"

// PENDING(tsui): hand each of these to CTYBaseMainFrame::instance().findStrip<CT2DialogBar>()

bool InstrumentStrip::hasMeasureMode(MeasureMode)
{
    return false;
}

std::optional<MeasureMode> InstrumentStrip::GetMeasureMode()
{
    return std::nullopt;
}

void InstrumentStrip::OnMeasureMode(MeasureMode, const QString&) {}

void InstrumentStrip::SetMeasureMode(MeasureMode) {}

void InstrumentStrip::Initialize() {}

void InstrumentStrip::RequestStatusRepaint() {}
