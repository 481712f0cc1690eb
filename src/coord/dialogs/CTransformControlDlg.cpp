/*
 * Edits the control pairs in m_work and switches between a list of pairs and an editor for one of
 * them. SetMode decides which is visible, and OnOK and OnCancel act on the editor or on the whole
 * dialog accordingly. Returning to the list recalculates the fit, so the residuals match the pairs
 * shown. Points reach the editor from the map through pickPoint and takePoint, or from a
 * measurement through AddMeasured. The job's localisation is replaced only by OnOK in list mode.
 */
#include "coord/dialogs/CTransformControlDlg.h"

#include "coord/CGPSPosition.h"
#include "coord/dialogs/texts.h"
#include "coord/localisation/CTransform.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "services/CTYBaseMainFrame.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/icons.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <QPointer>

namespace {

constexpr int kAxes = 3;
// Search radius of nearestPoint; a point exactly this far away is no longer a match.
constexpr double kMatchMetres = 10;
constexpr double kSamePointMetres = 0.0001;

// The order must agree with rowOf: id and two flags in columns 0 to 2, residuals in 3 to 5, local
// coordinates in 6 to 8, latitude, longitude and height in 9 to 11, map coordinates in 12 to 14.
// The right-aligned columns set in the constructor count on the same positions.
QList<Caption> headings()
{
    QList<Caption> list{Text::ControlPointId, Text::ControlHorizontal, Text::ControlVertical};
    const auto addAxes = [&](const QString& pattern, CSurveyUtility::Label style) {
        for (int position = 0; position < kAxes; ++position)
            list << pattern.arg(GetUtility().GetCoordLabel(position, style));
    };
    addAxes(u"Δ%1"_s, CSurveyUtility::Label::Short);
    addAxes(CLoadStr(Text::ControlLocalAxis), CSurveyUtility::Label::Long);
    list << Text::GeoLatitude << Text::GeoLongitude << Text::GeoHeight;
    addAxes(CLoadStr(Text::ControlMapAxis), CSurveyUtility::Label::Long);
    return list;
}

// A failed result still yields three cells, so the columns after it do not shift to the left.
QStringList coordinateCells(const Result<Coord3>& metres)
{
    QStringList cells;
    for (int position = 0; position < kAxes; ++position)
        cells << (metres ? GetUtility().GetCoordValue(position, *metres, {.from = UnitLength::Metre})
                         : CLoadStr(Text::ControlNotAvailable));
    return cells;
}

QStringList rowOf(const CCtrlPnt& pair, const Localisation& localisation)
{
    const auto used = [](bool on) { return CLoadStr(on ? Text::Yes : Text::No); };
    const CSurveyUtility& units = GetUtility();
    return QStringList{pair.id, used(pair.useHorizontal), used(pair.useVertical)}
           << coordinateCells(localisation.residual(pair)) << coordinateCells(pair.local)
           << units.FormatAngle(pair.gnss.latitude, {.to = UnitAngle::Latitude})
           << units.FormatAngle(pair.gnss.longitude, {.to = UnitAngle::Longitude})
           << units.formatMetres(pair.gnss.height) << coordinateCells(pair.gridPosition());
}

} // namespace

CTransformControlDlg::CTransformControlDlg(Localisation start)
    : CZVDialog(Text::ControlTitle, "transformation_control.htm"), m_work(std::move(start))
{
    m_buttons = addContent<ButtonRow>();
    m_buttons->add(Text::Add, Icon::Add, [this] { addPair(); });
    CBtn* edit = m_buttons->add(Text::Edit, Icon::Edit, [this] { editPair(); });
    CBtn* remove = m_buttons->add(Text::Delete, Icon::Delete, [this] { deletePair(); });
    m_list = addContent<CGridCtrl>();
    m_list->setColumns(headings());
    m_list->alignRight({3, 4, 5, 6, 7, 8, 11, 12, 13, 14});
    m_list->setPlaceholder(Text::ControlNoneYet);
    m_editor = addContent<ControlPairEditor>();

    const auto enableButtons = [=](int row) {
        edit->setEnabled(row != CGridCtrl::kNoRow);
        remove->setEnabled(row != CGridCtrl::kNoRow);
    };
    // Called once by hand, since no selection change has been signalled yet and both buttons need
    // a row to act on.
    enableButtons(CGridCtrl::kNoRow);
    connect(m_list, &CGridCtrl::selectedRowChanged, this, enableButtons);
    connect(m_list, &CGridCtrl::cellDoubleTapped, this, &CTransformControlDlg::editPair);
    connect(m_editor, &ControlPairEditor::pickRequested, this, &CTransformControlDlg::pickPoint);
    // Comes last because it fills the list and shows or hides the button row, the list and the
    // editor, which must all exist.
    SetMode(Mode::List);
}

void CTransformControlDlg::AddMeasured(const GeoPos& position)
{
    if (m_mode == Mode::List)
        addPair();
    m_editor->setGnss(position);
    // A match is offered only for a new pair without an id, so a measurement does not replace the
    // local point of a pair that has been named or is being edited.
    if (m_mode == Mode::NewPair && m_editor->pair().id.isEmpty()) {
        const std::optional<Pnt> match = nearestPoint(position);
        if (match && askYesNo(CLoadStr(Text::ControlMatched).arg(match->name)))
            m_editor->setLocal(*match);
    }
}

void CTransformControlDlg::OnOK()
{
    // In the editor OK takes over the pair and goes back to the list. In the list it closes the
    // dialog, provided that the fit succeeds and the job accepts the change.
    if (m_mode != Mode::List)
        acceptPair();
    else if (succeeded(m_work.Calculate()) && succeeded(CTransform::instance().change(m_work)))
        CZVDialog::OnOK();
}

void CTransformControlDlg::OnCancel()
{
    // Leaving the editor can lose just the pair in hand, whereas leaving the list drops all
    // changes made to m_work.
    const bool losesChanges = m_mode == Mode::List ? m_modified : m_editor->isChanged();
    if (losesChanges && !askYesNo(Text::ControlDiscardQuestion))
        return;
    if (m_mode == Mode::List)
        CZVDialog::OnCancel();
    else
        SetMode(Mode::List);
}

void CTransformControlDlg::SetMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::List)
        fillList();
    m_buttons->setVisible(mode == Mode::List);
    m_list->setVisible(mode == Mode::List);
    m_editor->setVisible(mode != Mode::List);
}

void CTransformControlDlg::fillList()
{
    // A pair that cannot be converted shows so in its row, and OK says why.
    std::ignore = m_work.Calculate();
    // Clears the selection before the rows go, which also disables Edit and Delete. Rows are then
    // inserted in the order of m_work.control, and editPair and deletePair use the row number as
    // an index into it.
    m_list->setSelectedRow(CGridCtrl::kNoRow);
    m_list->DeleteNonFixedRows();
    for (const CCtrlPnt& pair : m_work.control)
        m_list->InsertRow(rowOf(pair, m_work));
    // A new pair is appended at the end, so this scrolls to it.
    m_list->EnsureVisible(m_list->GetRowCount() - 1);
}

void CTransformControlDlg::addPair()
{
    m_editor->edit({});
    SetMode(Mode::NewPair);
}

void CTransformControlDlg::editPair()
{
    // Double taps arrive here without passing the Edit button, hence the check for a row. The
    // index stays valid while the editor is open, because the button that deletes pairs is hidden
    // then.
    m_editedRow = m_list->selectedRow();
    if (m_editedRow == CGridCtrl::kNoRow)
        return;
    m_editor->edit(m_work.control.at(m_editedRow));
    SetMode(Mode::EditPair);
}

void CTransformControlDlg::deletePair()
{
    const int row = m_list->selectedRow();
    if (row == CGridCtrl::kNoRow || !askYesNo(Text::ControlDeleteQuestion))
        return;
    m_work.control.erase(m_work.control.begin() + row);
    // Without control nothing is fitted, and the last pair's shift must not outlive it.
    if (m_work.control.empty() && m_work.similarity.calculate)
        m_work.similarity.ClearParams();
    m_modified = true;
    fillList();
}

void CTransformControlDlg::acceptPair()
{
    const CCtrlPnt& pair = m_editor->pair();
    if (m_mode == Mode::EditPair) {
        m_work.control.at(m_editedRow) = pair;
    } else {
        // All-zero coordinates usually mean that a side was left unfilled, so they are confirmed
        // for a new pair. On the GNSS side both angles must be zero: latitude 0 with longitude 7
        // raises no question. Refusing either question leaves the editor open with its contents.
        const bool localAccepted = pair.local != Coord3{0, 0, 0} || askYesNo(Text::ControlLocalIsZero);
        const bool gnssAccepted =
            pair.gnss.latitude != 0 || pair.gnss.longitude != 0 || askYesNo(Text::ControlGnssIsZero);
        if (!localAccepted || !gnssAccepted)
            return;
        m_work.control.push_back(pair);
    }
    m_modified = true;
    SetMode(Mode::List);
}

void CTransformControlDlg::pickPoint(ControlPairEditor::Side side)
{
    // The dialog steps aside so that the map can be used; the callback below brings it back.
    EndModeless();
    const TextId prompt =
        side == ControlPairEditor::Side::Local ? Text::ControlPickLocal : Text::ControlPickGnss;
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(prompt),
         .forField = true,
         .done = [self = QPointer(this), side](const std::optional<QString>& name) {
             // The dialog may have been destroyed while the user was picking. QPointer turns null
             // in that case, where a plain this would dangle.
             if (!self)
                 return;
             // Shown again even if no point was picked; the editor then keeps what it had.
             self->ShowModeless();
             if (name)
                 self->takePoint(side, *name);
         }});
}

void CTransformControlDlg::takePoint(ControlPairEditor::Side side, const QString& name)
{
    const CgPoint* point = PointStoreBase::instance().GetPoint(name);
    if (!point)
        return;
    // Any stored point can serve as the local side, but the GNSS side needs one that has a
    // geodetic position.
    if (side == ControlPairEditor::Side::Local)
        m_editor->setLocal(point->getPnt());
    else if (point->geodetic)
        m_editor->setGnss(geoPosOf(*point->geodetic));
    else
        showMessage(Text::ControlNotGeodetic);
}

std::optional<Pnt> CTransformControlDlg::nearestPoint(const GeoPos& position) const
{
    const Result<Coord3> grid = CGPSPosition::instance().ConvertToGrid(position);
    if (!grid)
        return std::nullopt;
    // Uses the localisation being edited, with the parameters of its last calculation, to predict
    // where the measured position should lie among the local points.
    const Coord3 expected = m_work.apply(*grid);
    // The measured point itself has been stored by now, with the localisation in force.
    const Coord3 stored = CTransform::instance().current().apply(*grid);

    std::optional<Pnt> nearest;
    double least = kMatchMetres;
    for (const CgPoint* candidate : PointStoreBase::instance().points()) {
        const Pnt point = candidate->getPnt();
        const Coord3 at = inMetres(point);
        // The limit shrinks with each hit: candidates at 4 m and then 2.5 m lower it from 10 to 4
        // to 2.5, and one at 3 m after that is passed over. Points within 0.1 mm of the stored
        // position are taken for the measured point itself, which would otherwise be matched with
        // its own position.
        if (at.IsDefined() && dist(at, expected) < least && dist(at, stored) > kSamePointMetres) {
            least = dist(at, expected);
            nearest = point;
        }
    }
    return nearest;
}
