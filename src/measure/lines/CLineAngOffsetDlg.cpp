/*
 * Finds the point where a line through two measured points meets a direction sighted from the
 * station. The base dialog is configured with three rows, and the overrides tell it which kind of
 * shot a row needs, when the row is complete and how the point follows from them. The first two
 * rows need distances to fix the line, while the direction row needs angles alone.
 */
#include "measure/lines/CLineAngOffsetDlg.h"

#include "instrument/ts/COrientate.h"
#include "measure/lines/LineGeometry.h"
#include "measure/lines/texts.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Angles.h"
#include "services/TraverseCtrlBase.h"

CLineAngOffsetDlg::CLineAngOffsetDlg()
    : CLineToolDlg({.title = Text::LineAngleTitle,
                    .helpPage = "Line_-_Angle_Offset.htm",
                    .measure = Text::LineAngleMeasure,
                    .store = Text::LineAngleStore,
                    .heading = Text::LineAngleHeading,
                    .prompt = Text::LineAnglePrompt,
                    .rowLabels = {Text::LineAnglePoint1, Text::LineAnglePoint2, Text::LineAngleDirection},
                    .rowPrompts = {Text::LineAnglePrompt1, Text::LineAnglePrompt2, Text::LineAnglePrompt3},
                    .failure = Text::LineAngleParallel,
                    .linePairs = {0}})
{
}

ShotKind CLineAngOffsetDlg::nextShotKind() const
{
    // The direction row asks for no distance, so the user can sight where there is nothing to
    // measure to.
    return m_current == kDirectionRow ? ShotKind::Angles : ShotKind::Distance;
}

bool CLineAngOffsetDlg::isComplete(int row) const
{
    // Uses the same split as nextShotKind(): demanding a distance of the direction row would leave
    // it incomplete after an angles-only shot.
    return row == kDirectionRow ? defined(m_rows[row].shot.horizontal) : m_rows[row].hasDistance();
}

std::optional<Pnt> CLineAngOffsetDlg::computePoint() const
{
    const COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    const std::optional<Pnt> station = setup.GetOccupiedPnt();
    // The sight starts at the station, so without an occupied point there is no ray to meet the
    // line.
    if (!station)
        return std::nullopt;
    // A face-two reading turns by half a circle before it is a direction.
    const double circle = toFaceOne(m_rows[kDirectionRow].shot).horizontal;
    // Adding the north correction turns the circle reading into an azimuth. A reading of 350
    // degrees with a correction of 20 gives 370, which is brought back to 10.
    const double sight = normang(circle + setup.GetNorthCorrection());
    // The result may be empty, as when the sight runs parallel to the line, and is passed on as it
    // is.
    return sightOnLine(m_rows[0].pnt, m_rows[1].pnt, *station, sight);
}

QStringList CLineAngOffsetDlg::rowNotes() const
{
    QStringList notes;
    // Rows with a distance are noted as points of the line, counted from one, so row 0 becomes
    // "Pnt 1 of Line"; a row without one is noted as the angle offset.
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        notes << measuredRowNote(row, m_rows[row].hasDistance() ? u"Pnt %1 of Line"_s.arg(row + 1)
                                                                : u"Angle Offset"_s);
    return notes;
}
