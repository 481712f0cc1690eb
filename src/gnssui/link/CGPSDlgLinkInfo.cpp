#include "gnssui/link/CGPSDlgLinkInfo.h"

#include "gnss/G2.h"
#include "gnssui/texts.h"
#include "platform/base/NumberText.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr std::chrono::milliseconds kFirstRefresh{250};
constexpr std::chrono::milliseconds kRefreshInterval{1000};
/// A base that only sends corrections has no reference position to show.
constexpr int kBaseLinkKind = 16;

struct RowSpec {
    TextId label;
    int capability;
    bool header = false;
};

} // namespace

CGPSDlgLinkInfo::CGPSDlgLinkInfo(int linkKind)
    : CZVDialog(Text::LinkInfoTitle, "GPS_Correction_Information.htm"), m_linkKind(linkKind)
{
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Caption(), Caption()});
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
}

void CGPSDlgLinkInfo::OnOK()
{
    m_timer.stop();
    CZVDialog::OnOK();
}

void CGPSDlgLinkInfo::Refresh()
{
    G2* manager = G2::find();
    G2Base* driver = manager ? manager->driver() : nullptr;
    if (!driver)
        return;
    driver->QueryBaseInfo();
    G2Data data;
    if (!manager->GetData(data) || !data.present)
        return;
    Refresh(data, driver->GetCapabilities());
}

void CGPSDlgLinkInfo::buildRows(int caps)
{
    const bool reference = m_linkKind != kBaseLinkKind;
    const RowSpec rows[] = {
        {Text::LinkInfoCorrections, 0x1F, true},
        {Text::LinkInfoFormat, Format},
        {Text::LinkInfoReceived, Received},
        {Text::LinkInfoAge, Age},
        {Text::LinkInfoQuality, Quality},
        {Text::LinkInfoStatus, Status},
        {Text::LinkInfoReference, 0xE0, true},
        {Text::LinkInfoStationId, StationId},
        {Text::LinkInfoLatitude, reference ? ReferencePosition : 0},
        {Text::LinkInfoLongitude, reference ? ReferencePosition : 0},
        {Text::LinkInfoHeight, reference ? ReferencePosition : 0},
        {Text::LinkInfoHealth, Health},
    };
    m_grid->DeleteNonFixedRows();
    for (const RowSpec& row : rows) {
        if (!(caps & row.capability))
            continue;
        const int index = m_grid->InsertRow({CLoadStr(row.label), QString()});
        if (row.header) {
            m_grid->SetItemBkColour(index, 0, palette().color(QPalette::Button));
            m_grid->SetItemBkColour(index, 1, palette().color(QPalette::Button));
        }
    }
}

void CGPSDlgLinkInfo::setCell(const QString& label, const QString& text, bool emptyMark)
{
    const QString shown = emptyMark && text.isEmpty() ? CLoadStr(Text::LinkInfoNotAvailable) : text;
    for (int row = 0; row < m_grid->GetRowCount(); ++row)
        if (m_grid->GetItemText(row, 0) == label && m_grid->GetItemText(row, 1) != shown)
            m_grid->SetItemText(row, 1, shown);
}

void CGPSDlgLinkInfo::Refresh(const G2Data& data, int caps)
{
    if (m_firstFill) {
        buildRows(caps);
        m_firstFill = false;
    }
    const G2DataCorrection& c = data.correction;
    const CSurveyUtility& units = CSurveyUtility::instance();
    setCell(CLoadStr(Text::LinkInfoFormat), c.format, true);
    setCell(CLoadStr(Text::LinkInfoReceived), c.receivedCount ? QString::number(c.receivedCount) : QString(),
            true);
    setCell(CLoadStr(Text::LinkInfoAge),
            c.age ? CLoadStr(Text::LinkInfoAgeSeconds).arg(formatFixed(*c.age, 1)) : QString(), true);
    setCell(CLoadStr(Text::LinkInfoQuality), c.qualityPercent ? u"%1%"_s.arg(c.qualityPercent) : QString(),
            true);
    setCell(CLoadStr(Text::LinkInfoStatus), c.linkStatus, false);
    setCell(CLoadStr(Text::LinkInfoStationId), c.stationId, true);
    const G2DataPosGeod& at = c.reference;
    const bool known = at.latitude != 0 && at.longitude != 0 && at.height != 0;
    setCell(CLoadStr(Text::LinkInfoLatitude), known ? units.FormatAngle(at.latitude) : QString(), true);
    setCell(CLoadStr(Text::LinkInfoLongitude), known ? units.FormatAngle(at.longitude) : QString(), true);
    setCell(CLoadStr(Text::LinkInfoHeight), known ? units.formatMetres(at.height) : QString(), true);
    setCell(CLoadStr(Text::LinkInfoHealth), c.stationHealth, true);
}
