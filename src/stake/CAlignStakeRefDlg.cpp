#include "stake/CAlignStakeRefDlg.h"

#include "roads/AlignmentTY.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

CAlignStakeRefDlg::CAlignStakeRefDlg(StkManager& manager)
    : CZVDialog(Text::StakeRefLineTitle, "StakeRefAlign.htm"), m_manager(manager)
{
    SetOkButton(Text::StakePointsStake);
    Form& f = form();
    f.addLength(Text::RefLineStation, m_logic.station);
    f.addLength(Text::RefLineInterval, m_logic.stationInterval);
    f.addLength(Text::RefLineOffset, m_logic.offset);
    f.addLength(Text::RefLineOffsetStep, m_logic.offsetStep);
    f.addLength(Text::RefLineVerticalOffset, m_logic.verticalOffset);
    ButtonRow* steps = f.addButtons();
    steps->add(Text::StakeLineBack, Icon::StakePrevious, [this] { step(false); });
    steps->add(Text::StakeLineAhead, Icon::StakeNextPoint, [this] { step(true); });
    steps->add(Text::StakeLineLeft, Icon::StakeLineLeft, [this] {
        m_logic.offset -= m_logic.offsetStep;
        form().refresh();
    });
    steps->add(Text::StakeLineRight, Icon::StakeLineRight, [this] {
        m_logic.offset += m_logic.offsetStep;
        form().refresh();
    });
    f.addCheck(Text::RefLineAutoAdvance, m_autoAdvance);
    f.addCheck(Text::RefLineStopAtGeometry, m_logic.stopAtGeometry);
    f.addCheck(Text::RefLineBackward, m_stepBackward);
}

CAlignStakeRefDlg::~CAlignStakeRefDlg() = default;

void CAlignStakeRefDlg::SetRefLine(const AlignmentTY* alignment, const std::vector<Coord3>& line)
{
    if (!alignment) {
        // Going on with the line held: the next station, when the surveyor wants that.
        if (m_alignment && m_autoAdvance)
            step(!m_stepBackward);
        form().refresh();
        return;
    }
    m_alignment = std::make_unique<AlignmentTY>(*alignment);
    m_line = line;
    m_logic.offset = 0.0;
    m_logic.verticalOffset = 0.0;
    const auto range = RefLineStake::stationRange(*m_alignment, m_line);
    m_logic.station = range ? range->first : 0.0;
    SetTitle(CLoadStr(Text::StakeRefLineTitle) + u' ' + m_alignment->name);
    form().refresh();
}

void CAlignStakeRefDlg::ForgetAlignment(const QString& name)
{
    if (m_alignment && m_alignment->name == name) {
        m_alignment.reset();
        m_line.clear();
    }
}

std::optional<std::pair<Coord3, Coord3>> CAlignStakeRefDlg::designPoints() const
{
    if (!m_alignment)
        return std::nullopt;
    const std::optional<Coord3> centre = m_alignment->getPntAtStationOffset(m_logic.station, 0.0);
    const std::optional<Coord3> onLine = m_logic.refLinePoint(*m_alignment, m_line);
    if (!centre || !onLine)
        return std::nullopt;
    return std::pair{*centre, *onLine};
}

QString CAlignStakeRefDlg::BuildRefLineStakeRecord(const Pnt& measured) const
{
    if (!m_alignment)
        return {};
    return m_logic.BuildRefLineStakeRecord(*m_alignment, m_line, measured,
                                           GetUtility().project.lengthPrecision);
}

void CAlignStakeRefDlg::step(bool forward)
{
    if (!m_alignment)
        return;
    const bool stepped =
        forward ? m_logic.NextStation(*m_alignment, m_line) : m_logic.PreviousStation(*m_alignment, m_line);
    if (!stepped)
        showMessage(Text::RefLineBadInterval);
    form().refresh();
}

void CAlignStakeRefDlg::OnOK()
{
    if (!m_alignment)
        return;
    QString message;
    const auto point = m_logic.stakePoint(*m_alignment, m_line, &message);
    const auto at = point ? m_alignment->getStationOffsetAtPnt(*point) : std::nullopt;
    if (!at)
        return showMessage(message.isEmpty() ? CLoadStr(Text::StakeLineNoPoint) : message);
    EndModeless();
    if (!m_manager.StartLineStaking(*m_alignment, *point, at->station, at->offset, this))
        ShowModeless(true);
}
