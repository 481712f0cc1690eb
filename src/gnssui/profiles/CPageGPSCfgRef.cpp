/*
 * Edits the observation limits of a reference profile directly in the current configuration. The
 * constructor ties three fields to the first tolerance mode, and OnOK() checks the stored values
 * rather than the field text, so there is nothing to copy back when the page closes.
 */
#include "gnssui/profiles/CPageGPSCfgRef.h"
#include "platform/base/Strings.h"

#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "measure/averaging/texts.h"
#include "ui/form/Form.h"
#include "ui/texts.h"

CPageGPSCfgRef::CPageGPSCfgRef() : CZVDialog(Text::ReferenceTitle, "gps_reference.htm")
{
    structToleranceG2& limits = GnssProfilePages::config().current.Tolerances.Modes[0];
    m_elevation = form().addInteger(Text::ElevationMask, limits.SVElevation);
    m_elevation->setUnit(u"°"_s);
    m_pdop = form().addNumber(Text::Pdop, limits.PDOP, 2);
    m_satellites = form().addInteger(Text::Satellites, limits.SVComputed);
    // The limits take what the text begins with; OK then tells what is out of range.
    for (ValueField* field : {m_elevation, m_pdop, m_satellites})
        field->setReadsLeadingNumber();
    SetButtonLayout(ButtonLayout::OkOnly);
    SetOkButton(Text::Ok, Icon::Accept);
}

void CPageGPSCfgRef::OnOK()
{
    const structToleranceG2& limits = GnssProfilePages::config().current.Tolerances.Modes[0];
    // Both ends are valid: 0 and 89 pass, -1 and 90 are refused. The first failing check returns,
    // so the user sees one message at a time and the page closes only when all three pass.
    if (limits.SVElevation < 0 || limits.SVElevation > 89)
        return refuse(m_elevation, Text::ReferenceElevationRange);
    if (limits.PDOP < 1.0)
        return refuse(m_pdop, Text::ReferencePdopTooSmall);
    if (limits.SVComputed < 3)
        return refuse(m_satellites, Text::ReferenceTooFewSatellites);
    CZVDialog::OnOK();
}
