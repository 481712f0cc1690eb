/*
 * Collects two shots, the angles to the point in slot 0 and the prism shot in slot 1, and turns
 * them into one stored point. A measure button picks the slot and ends the dialog; SetShot later
 * fills that slot, and the next opening redraws the grid and the result line. The result line and
 * Store both pass the slots through combineAngleOffset, so they refuse the same pairs. A
 * successful store empties the slots but keeps the mode.
 */
#include "measure/angleoffset/CAngleOffsetDlg.h"

#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/angleoffset/icons.h"
#include "measure/angleoffset/texts.h"
#include "measure/modes/ToolShots.h"
#include "measure/setup/TraverseCtrl.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "services/MapViewBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// The titles in the constructor follow this order, so a new row needs its title at the same place
// and must stand before RowCount.
enum Row { Circle, Zenith, Slope, Target, Instrument, RowCount };

// Call it for a refused combination only: anything other than VerticalSight, even None, gives the
// missing distance text.
TextId refusalText(AngleOffsetRefusal refusal)
{
    return refusal == AngleOffsetRefusal::VerticalSight ? Text::RemoteHeightVertical
                                                        : Text::AngleOffsetNoDistance;
}

} // namespace

CAngleOffsetDlg::CAngleOffsetDlg() : CZVDialog(Text::AngleOffsetTitle)
{
    SetButtonLayout(ButtonLayout::CancelOnly);
    m_grid = addContent<CGridCtrl>();
    m_grid->SetRowCount(RowCount);
    const TextId rowTitles[] = {Text::AngleOffsetCircleRow, Text::AngleOffsetZenithRow,
                                Text::AngleOffsetSlopeRow, Text::AngleOffsetTargetRow,
                                Text::AngleOffsetInstrumentRow};
    for (int row = 0; row < RowCount; ++row)
        m_grid->SetItemText(row, 0, CLoadStr(rowTitles[row]));
    m_result = addContent<CStaticEx>();
    m_result->setWordWrap(true);
    auto* buttons = addContent<ButtonRow>();
    buttons->add(Text::AngleOffsetSightPoint, Icon::AngleOffsetSightPoint, [this] { OnMeasureFirst(); });
    buttons->add(Text::AngleOffsetMeasurePrism, Icon::AngleOffsetMeasurePrism, [this] { OnMeasureSecond(); });
    m_store = buttons->add(Text::AngleOffsetStore, Icon::AngleOffsetStore, [this] { (void)OnStore(); });
}

void CAngleOffsetDlg::SetShot(const Shot* shot, AngleOffsetKind kind, bool reset)
{
    m_kind = kind;
    if (reset) {
        // Without angles complete() fails, which blanks the columns and disables Store. The
        // instrument heights can stay, because Refresh hides them for an incomplete slot.
        for (Shot& kept : m_shots)
            kept.horizontal = kept.zenith = kept.slope = kUndefined;
        m_text.clear();
        m_index = 0;
        return;
    }
    if (!shot)
        return;
    // The slot is the one chosen last by measure(), or the point's after a reset. A second shot
    // into the same slot replaces the first.
    m_shots[m_index] = *shot;
    m_instrumentHeights[m_index] = instrumentHeightNow();
}

void CAngleOffsetDlg::OnInitDialog()
{
    // One dialog object serves both modes, so title, help page and column captions are set again
    // at each opening.
    const bool vertical = m_kind == AngleOffsetKind::Vertical;
    SetTitle(vertical ? Text::RemoteHeightTitle : Text::AngleOffsetTitle);
    SetHelpPage(vertical ? u"Measurement_Mode_Remote_Height.htm"_s : u"Measurement_Mode_Angle_Offset.htm"_s);
    m_grid->setColumns({Caption{}, vertical ? Text::RemoteHeightPointColumn : Text::AngleOffsetPointColumn,
                        Text::AngleOffsetPrismColumn});
    m_grid->alignRight({1, 2});
    setMapPrompt({});
    Refresh();
}

void CAngleOffsetDlg::OnMeasureFirst()
{
    measure(0);
}

void CAngleOffsetDlg::OnMeasureSecond()
{
    measure(1);
}

void CAngleOffsetDlg::measure(int index)
{
    // Set before the dialog closes, because nextShotKind() and SetShot() read it while the shot is
    // under way.
    m_index = index;
    const TextId prompt = index == 1                            ? Text::AngleOffsetPromptPrism
                          : m_kind == AngleOffsetKind::Vertical ? Text::RemoteHeightPromptPoint
                                                                : Text::AngleOffsetPromptPoint;
    setMapPrompt(CLoadStr(prompt));
    EndDialog(DialogResult::Ok);
}

void CAngleOffsetDlg::Refresh()
{
    const CSurveyUtility& units = GetUtility();
    for (int column = 0; column < 2; ++column) {
        const Shot& shot = m_shots[column];
        const bool shown = complete(column);
        // Blanks the text of a slot that has no angles yet; the value is formatted either way and
        // then dropped.
        const auto text = [shown](const QString& value) { return shown ? value : QString(); };
        // The point's own distance plays no part, whatever the instrument measured.
        const auto length = [&](double value) {
            return text(column == 0 ? u"--"_s : units.FormatLength(value));
        };
        m_grid->SetItemText(Circle, column + 1, text(units.FormatAngle(shot.horizontal)));
        m_grid->SetItemText(Zenith, column + 1, text(units.FormatAngle(shot.zenith)));
        m_grid->SetItemText(Slope, column + 1, length(shot.slope));
        m_grid->SetItemText(Target, column + 1, length(shot.targetHeight));
        m_grid->SetItemText(Instrument, column + 1, text(units.FormatLength(m_instrumentHeights[column])));
    }
    m_grid->Refresh();
    m_store->setEnabled(complete(0) && complete(1));
    m_result->setText(resultText());
}

QString CAngleOffsetDlg::resultText() const
{
    if (!complete(0) || !complete(1))
        return CLoadStr(Text::AngleOffsetIncomplete);
    // A vertical offset with prism slope 20 at zenith 90 and the point at zenith 30 gives slope 20
    // * 1 / 0.5 = 40, which keeps the horizontal distance of 20.
    const CombinedShot combined = combineAngleOffset(m_kind, m_shots[0], m_shots[1]);
    if (!combined.ok())
        return CLoadStr(refusalText(combined.refusal));
    const std::optional<Pnt> point = reduceWithSetup(combined.shot);
    const std::optional<Pnt> prism = reduceWithSetup(m_shots[1]);
    if (!point || !prism)
        return CLoadStr(Text::AngleOffsetIncomplete);
    const CSurveyUtility& units = GetUtility();
    if (m_kind == AngleOffsetKind::Horizontal)
        return CLoadStr(Text::AngleOffsetDistance).arg(units.FormatLength(dist(*point, *prism)));
    // Signed, so a point below the prism gives a negative height.
    return CLoadStr(Text::RemoteHeightDifference).arg(units.FormatLength(point->elev - prism->elev));
}

bool CAngleOffsetDlg::OnStore()
{
    if (!complete(0) || !complete(1))
        return false;
    const CombinedShot combined = combineAngleOffset(m_kind, m_shots[0], m_shots[1]);
    if (!combined.ok()) {
        CPrompt(title()).ShowMessage(refusalText(combined.refusal));
        return false;
    }
    TraverseCtrl& traverse = TraverseCtrl::instance();
    ShotOffsets& offsets = traverse.GetTscStat().offsets;
    // The prism shot goes in as measured, beside the one point angle that the mode uses; the
    // combined shot goes to StoreShot separately.
    offsets.shot = m_shots[1];
    if (m_kind == AngleOffsetKind::Horizontal)
        offsets.direction = m_shots[0].horizontal;
    else
        offsets.zenith = m_shots[0].zenith;
    const MeasureCode code = m_kind == AngleOffsetKind::Horizontal ? MeasureCode::HorizontalAngleOffset
                                                                   : MeasureCode::VerticalAngleOffset;
    // When storing fails both shots stay, so Store can be pressed again without measuring.
    if (!traverse.StoreShot(combined.shot, code))
        return false;
    SetShot(nullptr, m_kind, true);
    Refresh();
    return true;
}
