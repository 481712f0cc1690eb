/*
 * Binds a form to the automatic recording settings of the current profile, where a Mode of true
 * records by distance and false by time, and shows only the field that belongs to the mode.
 */
#include "gnssui/profiles/CPageGPSCfgAuto.h"
#include "platform/base/Strings.h"

#include "gnssui/profiles/GnssPages.h"
#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "ui/form/Form.h"
#include "ui/texts.h"

CPageGPSCfgAuto::CPageGPSCfgAuto() : CZVDialog(Text::AutoRecordTitle, "GPS_Auto_Recording.htm")
{
    auto& record = GnssProfilePages::config().current.AutoRecord;
    form().addChoice(Text::RecordBy, record.Mode, {{Text::ByDistance, true}, {Text::ByTime, false}});
    m_distance = form().addValue(Text::RecordDistance, Quantity::Metres, record.Distance);
    m_interval = form().addInteger(Text::RecordInterval, record.Time, 0)->setReadsLeadingNumber();
    SetButtonLayout(ButtonLayout::OkOnly);
    SetOkButton(Text::Ok, Icon::Accept);
    // The callback keeps a reference into the current profile, which must stay in place while the
    // dialog lives.
    form().onChange([this, &record] {
        form().setRowVisible(m_distance, record.Mode);
        form().setRowVisible(m_interval, !record.Mode);
    });
}
