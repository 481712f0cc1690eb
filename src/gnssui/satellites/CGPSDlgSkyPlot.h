#pragma once

#include "gnss/data/G2Data.h"
#include "ui/dialogs/CZVDialog.h"

#include <QTimer>

class CGridCtrl;
class COptionTree;
class COptionTreeItemCheckBox;
class G2Base;
class SkyPlot;

/// The satellites the receiver reports, as a sky plot or as a list with their signal strengths. OK turns
/// between the two; the screen refreshes every five seconds. A receiver that lets the user choose its
/// satellite systems offers them on a page of their own.
class CGPSDlgSkyPlot : public CZVDialog {
    Q_OBJECT

public:
    static constexpr auto kRefreshInterval = std::chrono::milliseconds(5000);

    /// `receiver` stands in for the connected receiver; null uses the GNSS manager's.
    explicit CGPSDlgSkyPlot(G2Base* receiver = nullptr);

    enum class View { Plot, List, Systems };
    [[nodiscard]] View view() const { return m_view; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnExtra() override;

private:
    [[nodiscard]] G2Base* receiver() const;
    void SetPage(View view);
    /// Reads the systems the receiver tracks and shows them for choosing.
    void OnSystems();
    void FillConstellationPage();
    void ApplyConstellations();
    void Refresh();
    void FillSatelliteTable();
    void SetupSatelliteTable(int signalSet);

    View m_view = View::Plot;
    View m_previous = View::Plot;
    G2Base* m_receiver;
    int m_constellations = 0; ///< the receiver's systems as last read
    std::vector<std::pair<int, COptionTreeItemCheckBox*>> m_systemBoxes;
    COptionTree* m_tree;
    G2Data m_data;
    SkyPlot* m_plot;
    CGridCtrl* m_table;
    int m_tableSignalSet = 0; ///< the signal set the table's columns are for; 0 before the first
    QTimer m_timer;
};
