/*
 * Computes a point from two measured points of a line plus three typed offsets: along the line,
 * across it and up. Each offset is held as a typed value and a separate sign of 1 or -1; its
 * button flips the sign, and the product of the two goes both into the computation and into the
 * journal notes. The base class fills the rows from shots and calls computePoint and then rowNotes
 * while storing, so both read the same state. A reset of the rows also brings the offsets back to
 * zero.
 */
#include "measure/lines/CLineDistOffsetDlg.h"

#include "instrument/ts/COrientate.h"
#include "measure/lines/LineGeometry.h"
#include "measure/lines/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"

CLineDistOffsetDlg::CLineDistOffsetDlg()
    : CLineToolDlg({.title = Text::LineDistanceTitle,
                    .helpPage = "Line_-_Distance_Offset.htm",
                    .measure = Text::LineAngleMeasure,
                    .store = Text::LineDistanceStore,
                    .heading = Text::LineDistanceHeading,
                    .prompt = Text::LineDistancePrompt,
                    .rowLabels = {Text::LineDistancePoint1, Text::LineDistancePoint2},
                    .rowPrompts = {Text::LineDistancePrompt1, Text::LineDistancePrompt2},
                    .failure = Text::LineNoStation,
                    .linePairs = {0}})
{
    m_form = new Form;
    addAboveTable(m_form);
    // The handler keeps a reference to the sign it is given, so that must be a member that lives
    // as long as the button, not a local. With 2.5 typed, one tap makes the offset -2.5; with -2.5
    // typed, the same tap makes it 2.5.
    const auto signButton = [this](double& sign) {
        auto* button = new CBtn;
        button->onTap([this, &sign] {
            sign = -sign;
            refreshOwnControls();
        });
        return button;
    };
    m_alongButton = signButton(m_alongSign);
    m_acrossButton = signButton(m_acrossSign);
    m_heightButton = signButton(m_heightSign);
    m_form->addTrailer(m_form->addLength(Text::LineDistanceAlong, m_along), m_alongButton);
    m_form->addTrailer(m_form->addLength(Text::LineDistanceAcross, m_across), m_acrossButton);
    m_form->addTrailer(m_form->addLength(Text::LineDistanceHeight, m_height), m_heightButton);
    refreshOwnControls();
}

void CLineDistOffsetDlg::refreshOwnControls()
{
    m_alongButton->setCaption(m_alongSign > 0 ? Text::LineDistanceForward : Text::LineDistanceBack);
    m_acrossButton->setCaption(m_acrossSign > 0 ? Text::LineDistanceBeyond : Text::LineDistanceNearer);
    m_heightButton->setCaption(m_heightSign > 0 ? Text::LineDistanceUp : Text::LineDistanceDown);
    m_form->refresh();
}

void CLineDistOffsetDlg::resetOwnValues()
{
    // Values and signs change before the refresh, which chooses the captions from the signs.
    m_along = m_across = m_height = 0;
    m_alongSign = m_acrossSign = m_heightSign = 1;
    refreshOwnControls();
}

std::optional<Pnt> CLineDistOffsetDlg::computePoint() const
{
    // The occupied point decides which side of the line counts as beyond it. Without one there is
    // no result, and the base shows the LineNoStation message.
    const std::optional<Pnt> station = TraverseCtrlBase::instance().GetSetup().GetOccupiedPnt();
    if (!station)
        return std::nullopt;
    // With the station at N 0 E 0, a first point at N 10 E -5 and a second at N 10 E 5, along 3
    // and across 2 give N 12 E -2.
    return offsetFromLine(
        m_rows[0].shot, m_rows[0].pnt, m_rows[1].shot, m_rows[1].pnt, *station,
        {.along = m_alongSign * m_along, .across = m_acrossSign * m_across, .up = m_heightSign * m_height});
}

QStringList CLineDistOffsetDlg::rowNotes() const
{
    QStringList notes;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        notes << measuredRowNote(row, u"Pnt %1 of Line"_s.arg(row + 1));
    constexpr int kDecimals = 4;
    notes << CLoadStr(Text::LineDistanceAlongNote).arg(formatFixed(m_alongSign * m_along, kDecimals))
          << CLoadStr(Text::LineDistanceAcrossNote).arg(formatFixed(m_acrossSign * m_across, kDecimals))
          << CLoadStr(Text::LineDistanceHeightNote).arg(formatFixed(m_heightSign * m_height, kDecimals));
    return notes;
}
