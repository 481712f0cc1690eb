/*
 * Drops a perpendicular from a third point onto a line of two measured points. The third row is
 * filled by a shot or by a project point's name, and whichever comes last replaces the other.
 * Unlike the base, this dialog moves its current row in OnShot and not on a refresh, because
 * setProjectPoint refreshes the table too and must not skip a row.
 */
#include "measure/lines/CLinePerpPntDlg.h"

#include "measure/lines/LineGeometry.h"
#include "measure/lines/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/form/Form.h"

CLinePerpPntDlg::CLinePerpPntDlg()
    : CLineToolDlg({.title = Text::LinePerpTitle,
                    .helpPage = "Line_-_Perpendicular_Point.htm",
                    .measure = Text::LinePerpMeasure,
                    .store = Text::LinePerpStore,
                    .heading = Text::LinePerpHeading,
                    .prompt = Text::LinePerpPrompt,
                    .rowLabels = {Text::LinePerpRow1, Text::LinePerpRow2, Text::LinePerpRow3},
                    .rowPrompts = {Text::LinePerpPrompt1, Text::LinePerpPrompt2, Text::LinePerpPrompt3},
                    .failure = Text::LinePerpNoFoot,
                    .linePairs = {0}})
{
    auto* form = new Form;
    addAboveTable(form);
    m_pointField = form->addPointName(Text::LinePerpPointId, m_pointName);
    auto* pick = new CBtn(Text::LinePerpPick);
    pick->onTap([this] {
        drawConstruction();
        EndDialog(DialogResult::Other);
    });
    form->addTrailer(m_pointField, pick);
    // The comparison keeps a mere loss of focus from clearing a measured third point: its name and
    // the field are both empty then, so nothing is looked up.
    connect(m_pointField, &QLineEdit::editingFinished, this, [this] {
        if (m_pointField->text() != m_rows[kPointRow].pnt.name)
            setProjectPoint(m_pointField->text().trimmed());
    });
    // The base starts at -1 and counts on the first refresh to reach row 0; here no refresh moves
    // the row.
    m_current = 0;
}

void CLinePerpPntDlg::OnShot(const Shot* shot, bool reset)
{
    // The base reset leaves the current row at -1, so it is put back to 0 here.
    if (reset) {
        CLineToolDlg::OnShot(nullptr, true);
        m_current = 0;
        return;
    }
    // The current row moves only with a shot, so nothing needs undoing without one.
    if (!shot)
        return;
    // The row is remembered because m_current may move on before the check for the third row.
    // After row 2 it wraps to (2 + 1) % 3 = 0; an undefined shot empties its row and stays there.
    const int row = m_current;
    if (shot->IsDefined()) {
        takeShot(row, *shot);
        m_current = (m_current + 1) % static_cast<int>(m_rows.size());
    } else {
        m_rows[row].clear();
    }
    // A measured third point takes the place of a named one, name and all: the field, left holding the old
    // name, would bring it back as soon as it lost the focus.
    if (row == kPointRow)
        showPointName();
}

void CLinePerpPntDlg::showPointName()
{
    m_pointName = m_rows[kPointRow].pnt.name;
    if (m_pointField)
        m_pointField->setText(m_pointName);
}

void CLinePerpPntDlg::resetOwnValues()
{
    m_pointName.clear();
    if (m_pointField)
        m_pointField->setText({});
}

void CLinePerpPntDlg::setProjectPoint(const QString& name)
{
    // Clearing first drops an earlier shot or name, so a name that is not found leaves the row
    // incomplete and the field empty.
    LineToolRow& row = m_rows[kPointRow];
    row.clear();
    const PointStoreBase* points = PointStoreBase::find();
    if (std::optional<Pnt> point = points && !name.isEmpty() ? points->GetPointCoords(name) : std::nullopt)
        row.pnt = *point;
    showPointName();
    RefreshGrid();
}

bool CLinePerpPntDlg::isComplete(int row) const
{
    // A named point counts once, as the measured one would.
    return m_rows[row].shot.IsDefined() || (row == kPointRow && !m_rows[row].pnt.name.isEmpty());
}

std::optional<Pnt> CLinePerpPntDlg::computePoint() const
{
    // For a line from N 0 E 0 to N 0 E 10 with elevations 100 and 101, a point at N 4 E 6 gives
    // the foot N 0 E 6 at 100.6.
    return perpendicularFoot(m_rows[0].pnt, m_rows[1].pnt, m_rows[kPointRow].pnt);
}

QStringList CLinePerpPntDlg::rowNotes() const
{
    QStringList notes;
    for (int row = 0; row < kPointRow; ++row)
        notes << measuredRowNote(row, CLoadStr(Text::LinePerpRowNote).arg(row + 1));
    // A named point has no shot to describe, so its coordinates are written in place of the angles
    // and distance.
    const LineToolRow& point = m_rows[kPointRow];
    if (point.hasDistance()) {
        notes << measuredRowNote(kPointRow, CLoadStr(Text::LinePerpPointNote));
    } else {
        constexpr int kDecimals = 4;
        notes << u"SP,PN"_s + point.pnt.name + u",N "_s + formatFixed(point.pnt.north, kDecimals) + u",E "_s +
                     formatFixed(point.pnt.east, kDecimals) + u",EL"_s +
                     formatFixed(point.pnt.elev, kDecimals) + u",--"_s + CLoadStr(Text::LinePerpPointNote);
    }
    return notes;
}
