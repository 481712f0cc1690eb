/*
 * Computes the point where two lines meet, each line given by two measured points. Rows 0 and 1
 * hold the first line and rows 2 and 3 the second; the computation, the notes and the map lines
 * all rely on that order.
 */
#include "measure/lines/CLineIntersectDlg.h"

#include "measure/lines/LineGeometry.h"
#include "measure/lines/texts.h"
#include "platform/base/Strings.h"

CLineIntersectDlg::CLineIntersectDlg()
    : CLineToolDlg({.title = Text::LineIntersectTitle,
                    .helpPage = "Two_Line_Intersection.htm",
                    .measure = Text::LineIntersectMeasure,
                    .store = Text::LineIntersectStore,
                    .heading = Text::LineIntersectHeading,
                    .prompt = Text::LineIntersectPrompt,
                    .rowLabels = {Text::LineIntersectRow1, Text::LineIntersectRow2, Text::LineIntersectRow3,
                                  Text::LineIntersectRow4},
                    .rowPrompts = {Text::LineIntersectPrompt1, Text::LineIntersectPrompt2,
                                   Text::LineIntersectPrompt3, Text::LineIntersectPrompt4},
                    .failure = Text::LineIntersectParallel,
                    .linePairs = {0, 2}})
{
}

std::optional<Pnt> CLineIntersectDlg::computePoint() const
{
    return intersectMeasuredLines(m_rows[0].pnt, m_rows[1].pnt, m_rows[2].pnt, m_rows[3].pnt);
}

QStringList CLineIntersectDlg::rowNotes() const
{
    QStringList notes;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        notes << measuredRowNote(row, u"Pnt %1 of Line %2"_s.arg(row % 2 + 1).arg(row / 2 + 1));
    return notes;
}
