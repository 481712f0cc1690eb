/*
 * Runs a dialog whose three widgets, plot, table and option tree, share one place: SetPage shows
 * one, hides the others and sets title, help and buttons to match. A timer calls Refresh, which
 * asks the receiver for satellites, reads the manager's data into m_data and feeds the plot and,
 * while it is shown, the table. The systems page is separate from that cycle: OnSystems reads the
 * receiver's choice, the user ticks boxes, and OK sends the new choice back before returning to
 * the page they came from.
 */
#include "gnssui/satellites/CGPSDlgSkyPlot.h"

#include "gnss/G2.h"
#include "gnssui/icons.h"
#include "gnssui/satellites/SkyPlot.h"
#include "gnssui/texts.h"
#include "platform/base/NumberText.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/optiontree/OptionTreeItems.h"
#include "ui/texts.h"

#include <QGuiApplication>

namespace {

/// The systems a user may choose, in the order of the page.
constexpr int kChoosableSystems[] = {Constellation::Gps, Constellation::Glonass, Constellation::Galileo,
                                     Constellation::BeiDou, Constellation::Sbas};

/// The wait cursor while the receiver is asked.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; tying the pair
    // to a scope ensures that on every way out.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take away one that somebody else had set.
    Q_DISABLE_COPY_MOVE(WaitCursor)
};

} // namespace

// The timer is set up here but started in OnInitDialog, so no refresh runs before the dialog is
// initialised.
CGPSDlgSkyPlot::CGPSDlgSkyPlot(G2Base* receiver)
    : CZVDialog(Text::SkyPlotTitle, "GPS_Satellite_Plot.htm"), m_receiver(receiver)
{
    m_plot = addContent<SkyPlot>();
    m_table = addContent<CGridCtrl>();
    m_tree = addContent<COptionTree>();
    m_timer.setInterval(kRefreshInterval);
    connect(&m_timer, &QTimer::timeout, this, &CGPSDlgSkyPlot::Refresh);
}

void CGPSDlgSkyPlot::OnInitDialog()
{
    useCloseButtonOnly();
    SetButtonLayout(ButtonLayout::OkCancel);
    // m_view is already Plot, but the call is still needed: it hides the table and the tree and
    // sets the buttons.
    SetPage(View::Plot);
    // The timer first fires after a full interval, so without this call the plot would stay empty
    // for five seconds.
    Refresh();
    m_timer.start();
}

// Looked up anew on each call, since the manager's driver can change while the dialog is open. The
// result may be null, which callers have to check.
G2Base* CGPSDlgSkyPlot::receiver() const
{
    if (m_receiver)
        return m_receiver;
    G2* manager = G2::find();
    return manager ? manager->driver() : nullptr;
}

void CGPSDlgSkyPlot::OnOK()
{
    switch (m_view) {
    case View::Plot: SetPage(View::List); break;
    case View::List: SetPage(View::Plot); break;
    case View::Systems:
        ApplyConstellations();
        // Goes back to the plot or the list, whichever was open before, even when the receiver
        // refused the change.
        SetPage(m_previous);
        break;
    }
}

void CGPSDlgSkyPlot::OnExtra()
{
    OnSystems();
}

// Asks the receiver before turning the page, so that when there is no receiver or no answer the
// current page stays and a message appears.
void CGPSDlgSkyPlot::OnSystems()
{
    G2Base* driver = receiver();
    std::optional<int> systems;
    if (driver) {
        // The inner scope ends the wait cursor before the message below can open.
        const WaitCursor waiting;
        systems = driver->GetConstellations();
    }
    if (!systems) {
        Prompt::message(Caption(Text::SatelliteSystemsTitle), Text::SatelliteSystemsUnknown);
        return;
    }
    // Serves twice: it sets the initial ticks and is what ApplyConstellations compares the new
    // choice with.
    m_constellations = *systems;
    SetPage(View::Systems);
}

void CGPSDlgSkyPlot::FillConstellationPage()
{
    m_tree->DeleteAllItems();
    // The pointers refer to items of the tree just emptied, so both have to be cleared together.
    m_systemBoxes.clear();
    G2Base* driver = receiver();
    // Systems are bits of one number. Without a driver it is 0, and the page gets no boxes.
    const int supported = driver ? driver->supportedConstellations() : 0;
    COptionTreeItem* root = m_tree->addCategory(Caption(u"System"_s));
    for (const int system : kChoosableSystems) {
        if (!(supported & system))
            continue;
        auto* box = m_tree->InsertItem<COptionTreeItemCheckBox>(
            root, Caption(G2DataSatelliteList::constellationName(system)));
        box->setChecked(m_constellations & system);
        // Storing the bit beside its box lets ApplyConstellations rebuild the number without
        // relying on the order of the rows.
        m_systemBoxes.emplace_back(system, box);
    }
    m_tree->ExpandAllItems();
}

void CGPSDlgSkyPlot::ApplyConstellations()
{
    int chosen = 0;
    for (const auto& [system, box] : m_systemBoxes)
        if (box->isChecked())
            chosen |= system;
    G2Base* driver = receiver();
    // An unchanged choice is not sent, which spares the receiver a command and the user a wait.
    if (chosen == m_constellations || !driver)
        return;
    bool taken = false;
    {
        const WaitCursor waiting;
        taken = driver->SetConstellations(chosen);
    }
    // On a refusal m_constellations keeps the old value, as the receiver still works with it.
    if (taken)
        m_constellations = chosen;
    else
        Prompt::message(Caption(Text::SatelliteSystemsTitle), Text::SatelliteSystemsRefused);
}

void CGPSDlgSkyPlot::SetPage(View view)
{
    // Showing the same page again must not overwrite m_previous, or OK on the systems page would
    // lead back to that page itself.
    if (view != m_view)
        m_previous = m_view;
    m_view = view;
    const bool plot = view == View::Plot;
    const bool systems = view == View::Systems;
    if (systems) {
        SetTitle(Text::SatelliteSystemsTitle);
        SetHelpPage({});
        SetButtonLayout(ButtonLayout::OkOnly);
        SetOkButton(Text::Ok, Icon::Ok);
    } else {
        G2Base* driver = receiver();
        // Checked at each page change, because the button for the systems makes sense just for a
        // receiver that reports some to choose from.
        const bool choosable = driver && driver->supportedConstellations() != 0;
        SetButtonLayout(choosable ? ButtonLayout::OkExtraCancel : ButtonLayout::OkCancel);
        SetExtraButton(Text::SatelliteSystemsTitle, Icon::SatelliteSystems);
        SetTitle(plot ? Text::SkyPlotTitle : Text::SatelliteListTitle);
        SetHelpPage(plot ? u"GPS_Satellite_Plot.htm"_s : u"GPS_Satellite_List.htm"_s);
        // The OK button names the page it leads to, not the one on show.
        SetOkButton(plot ? Text::SkyPlotShowList : Text::SatelliteListShowPlot,
                    plot ? Icon::SatelliteList : Icon::SkyPlot);
    }
    m_plot->setVisible(plot);
    m_table->setVisible(view == View::List);
    m_tree->setVisible(systems);
    // Refresh skips the table while it is hidden, so it has to be filled from m_data when it comes
    // into view.
    if (view == View::List)
        FillSatelliteTable();
    if (systems)
        FillConstellationPage();
}

// The data comes through the manager even if a receiver was passed to the constructor, so without
// a manager nothing is refreshed.
void CGPSDlgSkyPlot::Refresh()
{
    G2* manager = G2::find();
    if (!manager)
        return;
    G2Base* driver = receiver();
    if (driver)
        driver->RequestSatellites();
    if (!manager->GetData(m_data))
        return;
    // Sorting here, before either view is fed, gives the plot and the table the same order.
    m_data.satellites.Sort();
    m_plot->setSatellites(m_data.satellites);
    // The mask the receiver took, once it said so; else the one it was given.
    const std::optional<int> taken = driver ? driver->elevationMask() : std::nullopt;
    // The test is whether there is an answer, not its value, so a reported mask of 0 is used as it
    // is.
    m_plot->setElevationMask(taken ? double(*taken) : manager->connectedSettings().elevationMask);
    if (m_view == View::List)
        FillSatelliteTable();
}

// Makes four fixed columns and one more per set bit. A signal set of 5 (binary 101) gives six, the
// last two headed SatelliteSnr1 and SatelliteSnr3. With the set 1 there is a single strength
// column, headed plainly "SNR".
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
    // A set of 0 is treated as 1, so there is always a strength column. It also never equals the
    // initial 0 of m_tableSignalSet, so the first fill creates the headings.
    const int signalSet = std::max(m_data.satellites.signalSet, 1);
    if (signalSet != m_tableSignalSet)
        SetupSatelliteTable(signalSet);
    const auto& satellites = m_data.satellites.satellites();
    m_table->DeleteNonFixedRows();
    for (const G2DataSatellite& s : satellites) {
        QStringList cells{QString::number(s.prn), G2DataSatelliteList::constellationName(s.constellation),
                          u"%1°"_s.arg(s.azimuth), u"%1°"_s.arg(s.elevation)};
        // Has to walk the bits in the same order as SetupSatelliteTable, or values would land
        // under the wrong heading.
        for (int bit = 0; bit < 6; ++bit) {
            const double snr = s.snr[size_t(bit)];
            if (signalSet & (1 << bit))
                cells << (snr > 0 ? CLoadStr(Text::SnrValue).arg(formatFixed(snr, 1)) : QString());
        }
        const int row = m_table->InsertRow(cells);
        m_table->SetItemImage(row, 0, s.used ? Icon::SatelliteUsed : Icon::SatelliteTracked);
    }
}
