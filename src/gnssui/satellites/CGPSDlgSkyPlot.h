#pragma once

#include "gnss/data/G2Data.h"
#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

class CGridCtrl;
class SkyPlot;

/// The satellites the receiver reports, as a sky plot or as a list with their signal strengths. OK turns
/// between the two; the screen refreshes every five seconds.
class CGPSDlgSkyPlot : public CZVDialog {
    Q_OBJECT

public:
    static constexpr auto kRefreshInterval = std::chrono::milliseconds(5000);

    CGPSDlgSkyPlot();

    enum class View { Plot, List };
    [[nodiscard]] View view() const { return m_view; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void SetPage(View view);
    void Refresh();
    void FillSatelliteTable();
    void SetupSatelliteTable(int signalSet);

    View m_view = View::Plot;
    G2Data m_data;
    SkyPlot* m_plot;
    CGridCtrl* m_table;
    int m_tableSignalSet = 0; ///< the signal set the table's columns are for; 0 before the first
    QTimer m_timer;
};
