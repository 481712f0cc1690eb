/*
 * Fills a two-column grid of labels and values by asking the receiver once as the screen opens,
 * then pairing what the driver holds with the labels of the configured model.
 */
#include "gnssui/info/CGPSDlgInfo.h"

#include "gnss/G2.h"
#include "gnssui/texts.h"
#include "ui/controls/CGridCtrl.h"

CGPSDlgInfo::CGPSDlgInfo() : CZVDialog(Text::SensorInfoTitle, "GPS_Sensor_Information.htm")
{
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Caption(), Caption()});
}

void CGPSDlgInfo::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkOnly);
    G2* manager = G2::find();
    G2Base* driver = manager ? manager->driver() : nullptr;
    if (!driver)
        showMessage(Text::GnssNoReceiver);
    else if (!driver->QueryReceiverInfo())
        showMessage(Text::SensorNoAnswer);
    // Runs after a failed query too, so below the message the grid still shows whatever the
    // manager and driver already hold.
    FillInfo();
}

void CGPSDlgInfo::FillInfo()
{
    m_grid->DeleteNonFixedRows();
    G2* manager = G2::find();
    if (!manager)
        return;
    m_grid->InsertRow({CLoadStr(Text::SensorModel), manager->receiverText()});
    const G2Base* driver = manager->driver();
    if (!driver)
        return;
    const G2ModelRow& row = manager->config().model();
    const G2DataHardware& hardware = driver->hardware();
    const auto add = [&](const char* label, const QString& value) {
        if (label && *label)
            m_grid->InsertRow({QString::fromUtf8(label), value});
    };
    for (size_t i = 0; i < hardware.power.size(); ++i)
        add(row.powerLabels[i], hardware.power[i]);
    // Labels run on across both lists: with 5 entries in information, i = 6 takes infoLabels[6]
    // and further[1]. An entry with an empty label is left out but still uses up its index.
    for (size_t i = 0; i < hardware.information.size() + hardware.further.size() && i < row.infoLabels.size();
         ++i)
        add(row.infoLabels[i], i < hardware.information.size()
                                   ? hardware.information[i]
                                   : hardware.further[i - hardware.information.size()]);
}
