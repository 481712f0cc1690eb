/*
 * Edits the three total-station offsets as sizes without signs, with a toggle button beside each
 * for its direction and two buttons for the viewpoint. The signs live in `m_positive` and the
 * viewpoint in the copied record; they meet the typed sizes only in `takeTexts`, where the record
 * turns them into the instrument's sense.
 */
#include "measure/offsets/COffsetsTSDlg.h"

#include "measure/offsets/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

namespace {

/// The captions of each value's direction button: positive, then negative.
constexpr TextId kDirections[3][2] = {{Text::DistOffsetForward, Text::DistOffsetBack},
                                      {Text::DistOffsetRight, Text::DistOffsetLeft},
                                      {Text::DistOffsetUp, Text::DistOffsetDown}};

} // namespace

COffsetsTSDlg::COffsetsTSDlg(COffsets& record) : COffsetsDlgBase(record)
{
    ButtonRow* viewpoint = form().addButtons();
    m_fromInstrument = viewpoint->add(Text::OffsetsFromInstrument, {}, [this] {
        // Sizes and directions stay as shown and take on a new meaning: 2 forward, stored as 2
        // from the instrument, is stored as -2 from the target.
        m_record.FromInst = true;
        UpdateButtons();
    });
    m_fromTarget = viewpoint->add(Text::OffsetsFromTarget, {}, [this] {
        m_record.FromInst = false;
        UpdateButtons();
    });
    m_fromInstrument->setCheckable(true);
    m_fromTarget->setCheckable(true);
    const TextId labels[] = {Text::OffsetsForwardBack, Text::OffsetsRightLeft, Text::OffsetsUpDown};
    for (int index = 0; index < 3; ++index) {
        m_toggles[index] = new CBtn;
        // The index is captured by value, because the loop variable is gone when the button is
        // tapped.
        m_toggles[index]->onTap([this, index] {
            m_positive[index] = !m_positive[index];
            UpdateButtons();
        });
        addValue(index, labels[index], m_toggles[index]);
    }
}

void COffsetsTSDlg::OnInitDialog()
{
    // As the user sees them from the chosen side.
    double magnitudes[3] = {};
    bool positive[3] = {true, true, true};
    // The getters fill size and direction even for an unset value, and whether or not the offsets
    // are on, so the dialog shows switched-off offsets too.
    m_record.GetFwdBack(magnitudes[0], positive[0]);
    m_record.GetRightLeft(magnitudes[1], positive[1]);
    m_record.GetUpDown(magnitudes[2], positive[2]);
    for (int index = 0; index < 3; ++index) {
        m_texts[index] = formatted(index, magnitudes[index]);
        m_positive[index] = positive[index];
    }
    showTexts();
}

void COffsetsTSDlg::UpdateButtons()
{
    m_fromInstrument->SetCheck(m_record.FromInst);
    m_fromTarget->SetCheck(!m_record.FromInst);
    for (int index = 0; index < 3; ++index)
        m_toggles[index]->setCaption(kDirections[index][m_positive[index] ? 0 : 1]);
    // Comes last, as it refreshes the form once the captions and checks are set.
    COffsetsDlgBase::UpdateButtons();
}

QString COffsetsTSDlg::formatted(int, double value) const
{
    return GetUtility().FormatLength(value);
}

bool COffsetsTSDlg::parse(int, const QString& text, double& value, QString& error) const
{
    return take(GetUtility().ParseDistance(text), value, error);
}

bool COffsetsTSDlg::takeTexts(int& failed, QString& error)
{
    // Directions are read here, at OK, so a toggle tapped after typing still counts.
    return m_record.SetTsOffsetsFromText(m_texts[0], m_positive[0], m_texts[1], m_positive[1], m_texts[2],
                                         m_positive[2], &failed, &error);
}
