#include "gnssui/satellites/CGPSDlgSkyPlot.h"

#include "gnss/G2.h"
#include "gnssui/icons.h"
#include "gnssui/satellites/SkyPlot.h"
#include "gnssui/texts.h"
#include "platform/base/NumberText.h"
#include "ui/controls/CGridCtrl.h"

CGPSDlgSkyPlot::CGPSDlgSkyPlot() : CZVDialog(Text::SkyPlotTitle, "GPS_Satellite_Plot.htm")
{
    m_plot = addContent<SkyPlot>();
    m_table = addContent<CGridCtrl>();
    m_timer.setInterval(kRefreshInterval);
    connect(&m_timer, &QTimer::timeout, this, &CGPSDlgSkyPlot::Refresh);
}

void CGPSDlgSkyPlot::OnInitDialog()
{
    useCloseButtonOnly();
    SetButtonLayout(ButtonLayout::OkCancel);
    SetPage(View::Plot);
    Refresh();
    m_timer.start();
}

void CGPSDlgSkyPlot::OnOK()
{
    SetPage(m_view == View::Plot ? View::List : View::Plot);
}

void CGPSDlgSkyPlot::SetPage(View view)
{
    m_view = view;
    const bool plot = view == View::Plot;
    SetTitle(plot ? Text::SkyPlotTitle : Text::SatelliteListTitle);
    SetHelpPage(plot ? u"GPS_Satellite_Plot.htm"_s : u"GPS_Satellite_List.htm"_s);
    SetOkButton(plot ? Text::SkyPlotShowList : Text::SatelliteListShowPlot,
                plot ? Icon::SatelliteList : Icon::SkyPlot);
    m_plot->setVisible(plot);
    m_table->setVisible(!plot);
    if (!plot)
        FillSatelliteTable();
}

void CGPSDlgSkyPlot::Refresh()
{
    G2* manager = G2::find();
    if (!manager)
        return;
    if (G2Base* driver = manager->driver())
        driver->RequestSatellites();
    if (!manager->GetData(m_data))
        return;
    m_data.satellites.Sort();
    m_plot->setSatellites(m_data.satellites);
    m_plot->setElevationMask(manager->connectedSettings().elevationMask);
    if (m_view == View::List)
        FillSatelliteTable();
}

void CGPSDlgSkyPlot::SetupSatelliteTable(int signalSet)
{
    static constexpr TextId kSignals[] = {Text::SatelliteSnr1, Text::SatelliteSnr2, Text::SatelliteSnr3,
                                          Text::SatelliteSnr4, Text::SatelliteSnr5, Text::SatelliteSnr6};
    QList<Caption> headings{Text::SatellitePrn, Text::SatelliteSystem, Text::SatelliteAzimuth,
                            Text::SatelliteElevation};
    for (int bit = 0; bit < 6; ++bit)
        if (signalSet & (1 << bit))
            headings << (signalSet == 1 ? Caption(u"SNR"_s) : Caption(kSignals[bit]));
    m_table->setColumns(headings);
    m_tableSignalSet = signalSet;
}

void CGPSDlgSkyPlot::FillSatelliteTable()
{
    const int signalSet = std::max(m_data.satellites.signalSet, 1);
    if (signalSet != m_tableSignalSet)
        SetupSatelliteTable(signalSet);
    const auto& satellites = m_data.satellites.satellites();
    m_table->DeleteNonFixedRows();
    for (const G2DataSatellite& s : satellites) {
        QStringList cells{QString::number(s.prn), G2DataSatelliteList::constellationName(s.constellation),
                          u"%1°"_s.arg(s.azimuth), u"%1°"_s.arg(s.elevation)};
        for (int bit = 0; bit < 6; ++bit)
            if (signalSet & (1 << bit))
                cells << (s.snr[size_t(bit)] > 0 ? formatFixed(s.snr[size_t(bit)], 1) : QString());
        const int row = m_table->InsertRow(cells);
        m_table->SetItemImage(row, 0, s.used ? Icon::SatelliteUsed : Icon::SatelliteTracked);
    }
}
