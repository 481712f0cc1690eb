/*
 * Polls the receiver on a timer and shows its answers in a two-column grid of labels and values. A
 * tick asks the driver for the status that fits the link kind, copies the manager's data and hands
 * it to the public Refresh. The first fill fixes the context and builds the rows; later fills
 * rewrite value cells by index, which works because the same context gives the same row order.
 */
#include "gnssui/link/CGPSDlgLinkInfo.h"

#include "coord/rtcm/CRTCMTransformaitonMessages.h"
#include "gnss/G2.h"
#include "gnssui/texts.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/theme/Theme.h"

namespace {

// Shorter than the regular interval, so that the grid does not stay empty for a whole second after
// opening.
constexpr std::chrono::milliseconds kFirstRefresh{250};
constexpr std::chrono::milliseconds kRefreshInterval{1000};
/// The status record of a subscription service that holds what this screen shows.
constexpr int kServiceStatusRecord = 6;

} // namespace

CGPSDlgLinkInfo::CGPSDlgLinkInfo(int linkKind, bool transformationNotice)
    : CZVDialog(Caption(linkInfoTitle(linkKind)), linkInfoHelpPage(linkKind)), m_linkKind(linkKind),
      m_notice(transformationNotice)
{
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Caption(), Caption()});
    // A single shot started again after Refresh cannot pile up behind a slow driver: if a query
    // takes 400 ms, the ticks are about 1400 ms apart.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        Refresh();
        m_timer.start(kRefreshInterval);
    });
}

void CGPSDlgLinkInfo::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkOnly);
    m_timer.start(kFirstRefresh);
    // The zero delay lets this method return before the message opens; tying the call to this
    // dialog drops it if the dialog is gone by then.
    if (m_notice)
        QTimer::singleShot(0, this, [this] { showMessage(Text::LinkInfoTransformationNotice); });
}

void CGPSDlgLinkInfo::OnOK()
{
    // Stopped before closing, so that no further tick queries the driver.
    m_timer.stop();
    CZVDialog::OnOK();
}

void CGPSDlgLinkInfo::Refresh()
{
    G2* manager = G2::find();
    G2Base* driver = manager ? manager->driver() : nullptr;
    if (!driver)
        return;
    // The query precedes GetData so that the copy can hold its answer. The L-band channel and
    // second status kinds take the last branch.
    if (m_linkKind == LinkInfoKind::LBandService)
        driver->QueryLBandStatus();
    else if (m_linkKind == LinkInfoKind::SubscriptionService)
        driver->QueryServiceStatus(kServiceStatusRecord);
    else
        driver->QueryBaseInfo();
    G2Data data;
    // Leaving here keeps the values already shown, and the timer tries again a second later.
    if (!manager->GetData(data) || !data.present)
        return;
    Refresh(data, driver->GetCapabilities());
}

// Without a manager the make, the transformation flag and the service mode keep their zero
// defaults.
LinkInfoContext CGPSDlgLinkInfo::contextFor(int capabilities) const
{
    LinkInfoContext context{.linkKind = m_linkKind, .capabilities = capabilities};
    if (G2* manager = G2::find()) {
        const structProfileG2& profile = manager->config().current;
        context.make = CGPSConfig::GetMake(manager->connectedSettings().model);
        context.transformation = profile.RTCMTransformation.Enable;
        context.omniStarMode = profile.OmniSTAR.Mode;
    }
    return context;
}

void CGPSDlgLinkInfo::Refresh(const G2Data& data, int capabilities)
{
    const bool firstFill = !m_context;
    if (firstFill)
        m_context = contextFor(capabilities);
    // Stays empty until messages exist; the transformation rows are built all the same, so their
    // number does not change when messages arrive.
    std::optional<RtcmTransformation> received;
    if (m_context->transformation)
        if (G2* manager = G2::find())
            if (const auto use = manager->rtcmTransformation(); use && use->messages)
                received = use->messages->snapshot();
    const std::vector<LinkInfoRow> rows = linkInfoRows(*m_context, data, received ? &*received : nullptr);
    if (firstFill)
        buildRows(rows);
    for (int row = 0; row < int(rows.size()) && row < m_grid->GetRowCount(); ++row)
        if (!rows[size_t(row)].header)
            SetCell(row, rows[size_t(row)].value);
}

void CGPSDlgLinkInfo::buildRows(const std::vector<LinkInfoRow>& rows)
{
    m_grid->DeleteNonFixedRows();
    // Section headers read as the headings of a list: bold on the band colour.
    for (const LinkInfoRow& row : rows) {
        const int index = m_grid->InsertRow({row.label, QString()});
        if (row.header) {
            m_grid->SetItem(index, 0, {.text = row.label, .bold = true, .background = Theme::kBand});
            m_grid->SetItem(index, 1, {.bold = true, .background = Theme::kBand});
        }
    }
}

void CGPSDlgLinkInfo::SetCell(int row, const QString& text)
{
    // Only a changed text is written, so that the screen does not flicker every second.
    if (m_grid->GetItemText(row, 1) != text)
        m_grid->SetItemText(row, 1, text);
}
