/*
 * Lets the user pair source points with local points, fits a similarity to the pairs and moves
 * project points by it. The dialog works on its own copies of the job's pairs and fit, held in
 * metres, and switches between a list and an editor for one pair. SetMode is the hinge: each
 * return to the list runs the fit again and refills the rows with residuals. OK in the list writes
 * the copies back to the localisation, while Apply passes the fit to PointTransform::ApplyEach and
 * closes without writing them.
 */
#include "cogo/transform/CTransformControlRTSDlg.h"

#include "cogo/CogoPoints.h"
#include "cogo/texts.h"
#include "cogo/transform/PointTransform.h"
#include "cogo/transform/texts.h"
#include "coord/dialogs/CTransformSelectDlg.h"
#include "coord/dialogs/CTransformSettingsRTSDlg.h"
#include "coord/dialogs/texts.h"
#include "coord/localisation/CTransform.h"
#include "features/linework/CFigures.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Both the heading row and each list row add this many cells after the four fixed ones, so the two
// loops must stay in step.
constexpr int kAxes = 3;
/// A control point that has moved farther than this since it was matched is named when the dialog opens.
constexpr double kMovedMetres = 0.01;
constexpr int kRotationDecimals = 5;
constexpr int kScaleDecimals = 10;

// Points are stored in project units, but pairs and fit are in metres. An undefined elevation is
// handed on as kUndefined instead of being converted like a measured height.
Coord3 inMetres(const Pnt& point)
{
    const CSurveyUtility& u = GetUtility();
    return {u.toMetres(point.north), u.toMetres(point.east),
            defined(point.elev) ? u.toMetres(point.elev) : kUndefined};
}

// The way back from the fit to the point store, with the same care for an undefined elevation as
// inMetres.
Coord3 inProjectUnits(Coord3 metres)
{
    const CSurveyUtility& u = GetUtility();
    return {u.fromMetres(metres.north), u.fromMetres(metres.east),
            defined(metres.elev) ? u.fromMetres(metres.elev) : kUndefined};
}

QString coordinates(const Coord3& metres)
{
    const CSurveyUtility& u = GetUtility();
    QStringList parts;
    for (int i = 0; i < kAxes; ++i)
        parts << u.GetCoordLabel(i, CSurveyUtility::Label::Short) + u' ' +
                     u.GetCoordValue(i, metres, {.from = UnitLength::Metre});
    return parts.join(u"  "_s);
}

// Falls back to the plan distance when either elevation is undefined. Offsets of 3 north and 4
// east give 5; with a height difference of 12 on top the result is 13.
double distance3d(Coord3 a, Coord3 b)
{
    const double plan = dist(a.plan(), b.plan());
    return defined(a.elev) && defined(b.elev) ? std::hypot(plan, a.elev - b.elev) : plan;
}

} // namespace

// Builds the list and the editor into the same window; SetMode later shows one and hides the
// other. The form fields work on m_pair and the two name strings, so a pair is edited by assigning
// it to m_pair and then calling SetMode, which refreshes the form.
CTransformControlRTSDlg::CTransformControlRTSDlg(PointTransform& transform, QStringList selected)
    : CZVDialog(Text::MatchTitle, "RTS_Match_Points.htm"), m_transform(transform),
      m_selected(std::move(selected))
{
    m_buttons = addContent<ButtonRow>();
    m_buttons->add(Text::Add, Icon::Add, [this] {
        // The source is present but has an empty id, so acceptPair refuses the pair until
        // takePoint has filled it.
        m_pair = {.source = CCtrlPnt::GridSource{}};
        SetMode(Mode::NewPair);
    });
    m_buttons->add(Text::Edit, Icon::Edit, [this] {
        // A grid row number is also the index into m_control, because fillList inserts one row per
        // pair in order. The row is remembered here because acceptPair writes the edited pair back
        // to it.
        m_editedRow = m_list->selectedRow();
        if (m_editedRow < 0)
            return;
        m_pair = m_control.at(std::size_t(m_editedRow));
        SetMode(Mode::EditPair);
    });
    m_buttons->add(Text::Delete, Icon::Delete, [this] { deletePair(); });
    m_moreButtons = addContent<ButtonRow>();
    m_moreButtons->add(Text::MatchDeleteAll, Icon::Delete, [this] { deleteAll(); });
    // Refills the list directly and not through SetMode, so this handler does not call
    // CalculateSimilarity after the parameters were edited.
    m_moreButtons->add(Text::MatchParameters, Icon::Edit, [this] {
        CTransformSettingsRTSDlg(m_similarity, m_control).DoModal();
        fillList();
    });
    m_moreButtons->add(Text::MatchApply, Icon::Ok, [this] { (void)Apply(); });
    m_list = addContent<CGridCtrl>();
    QList<Caption> headings{Text::MatchSourceId, Text::MatchLocalId, Text::ControlHorizontal,
                            Text::ControlVertical};
    for (int i = 0; i < kAxes; ++i)
        headings << u"Δ"_s + GetUtility().GetCoordLabel(i, CSurveyUtility::Label::Short);
    m_list->setColumns(headings);
    m_list->setPlaceholder(Text::MatchNoneYet);
    connect(m_list, &CGridCtrl::cellDoubleTapped, this, [this](int row, int) {
        m_editedRow = row;
        m_pair = m_control.at(std::size_t(row));
        SetMode(Mode::EditPair);
    });

    m_editor = addContent<Form>();
    m_editor->addGroup(Text::ControlCalculation);
    m_editor->addCheck(Text::ControlApplyHorizontal, m_pair.useHorizontal);
    m_editor->addCheck(Text::ControlApplyVertical, m_pair.useVertical);
    m_sourceField = m_editor->addPointName(Text::MatchSource, m_sourceName);
    m_sourceAt = m_editor->addReadout(Text::ControlDesc);
    m_localField = m_editor->addPointName(Text::MatchLocal, m_localName);
    m_localAt = m_editor->addReadout(Text::ControlDesc);
    // A change to any field, check boxes included, makes Cancel ask first. The two name fields
    // also need a lookup, since a pair stores the point's description and position and not just
    // its name.
    connect(m_editor, &Form::changed, this, [this](QWidget* field) {
        m_editorChanged = true;
        if (field == m_sourceField || field == m_localField)
            takePoint(field == m_localField, field == m_localField ? m_localName : m_sourceName);
    });
}

// Takes fresh copies of the job's pairs and fit, so cancelling leaves the job as it was. They must
// be in place before SetMode, which calculates from them.
void CTransformControlRTSDlg::OnInitDialog()
{
    const Localisation& job = CTransform::instance().current();
    m_control = job.gridControl;
    m_similarity = job.gridSimilarity;
    m_modified = false;
    SetMode(Mode::List);
    // Name the control points that have moved since they were matched.
    QStringList moved;
    // Compares the position saved in each pair with where the point is now. A shift of 0.006 north
    // and 0.009 east is about 0.0108 m, above the limit, so the point is named. Points no longer
    // in the project are passed over. The saved positions are not updated here; entering the name
    // again in the editor does that.
    for (const CCtrlPnt& pair : m_control) {
        if (const std::optional<Pnt> local = projectPoint(pair.id);
            local && distance3d(inMetres(*local), pair.local) > kMovedMetres)
            moved << pair.id;
        if (const std::optional<Pnt> source = pair.source ? projectPoint(pair.source->id) : std::nullopt;
            source && distance3d(inMetres(*source), pair.source->position) > kMovedMetres)
            moved << pair.source->id;
    }
    if (!moved.isEmpty())
        Prompt::info(Text::MatchTitle, CLoadStr(Text::MatchMoved) + moved.join(u", "_s));
}

// For the editor modes m_pair must already hold the pair to show, and for EditPair m_editedRow its
// row. Going to the list discards nothing from m_control, so it also serves to leave the editor
// without accepting.
void CTransformControlRTSDlg::SetMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::List) {
        // The result is not needed: fillList checks each transformed position and shows "not
        // available" where it is undefined.
        std::ignore = m_similarity.CalculateSimilarity(m_control);
        fillList();
    } else {
        m_editorChanged = false;
        showPair();
    }
    m_buttons->setVisible(mode == Mode::List);
    m_moreButtons->setVisible(mode == Mode::List);
    m_list->setVisible(mode == Mode::List);
    m_editor->setVisible(mode != Mode::List);
}

void CTransformControlRTSDlg::fillList()
{
    const auto used = [](bool on) { return CLoadStr(on ? Text::Yes : Text::No); };
    // The selection is dropped first, because after a deletion the same row number would stand for
    // a different pair.
    m_list->setSelectedRow(CGridCtrl::kNoRow);
    m_list->DeleteNonFixedRows();
    for (const CCtrlPnt& pair : m_control) {
        QStringList row{pair.source ? pair.source->id : QString(), pair.id, used(pair.useHorizontal),
                        used(pair.useVertical)};
        const Coord3 moved = pair.source ? m_similarity.Apply(pair.source->position) : Coord3{};
        // Residuals are fitted source minus local point: a source carried to north 100.02 against
        // a local north of 100.00 shows 0.02.
        const Coord3 residual{moved.north - pair.local.north, moved.east - pair.local.east,
                              defined(moved.elev) ? moved.elev - pair.local.elev : kUndefined};
        for (int i = 0; i < kAxes; ++i)
            row << (moved.IsDefined() ? GetUtility().GetCoordValue(i, residual, {.from = UnitLength::Metre})
                                      : CLoadStr(Text::ControlNotAvailable));
        m_list->InsertRow(row);
    }
    m_list->EnsureVisible(m_list->GetRowCount() - 1);
}

// Copies m_pair into the form. It also overwrites whatever was typed in the name fields, which
// takePoint relies on to restore the last accepted name.
void CTransformControlRTSDlg::showPair()
{
    m_sourceName = m_pair.source ? m_pair.source->id : QString();
    m_localName = m_pair.id;
    m_editor->refresh();
    m_sourceAt->setText(m_pair.source && !m_pair.source->id.isEmpty()
                            ? m_pair.source->description + u"  "_s + coordinates(m_pair.source->position)
                            : QString());
    m_localAt->setText(m_pair.id.isEmpty() ? QString()
                                           : m_pair.description + u"  "_s + coordinates(m_pair.local));
}

// Replaces one side of the pair with a project point. An unknown name is reported and a blank one
// is not, but both leave m_pair alone and put the former name back, so an id never stands beside
// another point's coordinates.
void CTransformControlRTSDlg::takePoint(bool local, const QString& name)
{
    const std::optional<Pnt> point = projectPoint(name.trimmed());
    if (!point) {
        if (!name.trimmed().isEmpty())
            showMessage(CLoadStr(Text::CogoNoSuchPoint).arg(name));
        return showPair();
    }
    if (local) {
        m_pair.id = point->name;
        m_pair.description = point->desc;
        m_pair.local = inMetres(*point);
    } else {
        m_pair.source =
            CCtrlPnt::GridSource{.id = point->name, .description = point->desc, .position = inMetres(*point)};
    }
    showPair();
}

// Parameters that are not calculated from pairs (calculate is off) survive the deletion of the
// last pair; deleteAll clears them in either case.
void CTransformControlRTSDlg::deletePair()
{
    const int row = m_list->selectedRow();
    if (row < 0 || !askYesNo(Text::MatchDeleteQuestion))
        return;
    m_control.erase(m_control.begin() + row);
    // With the last pair gone nothing is matched any more: the fit it gave must not move points.
    if (m_control.empty() && m_similarity.calculate)
        m_similarity.ClearParams();
    m_modified = true;
    SetMode(Mode::List);
}

void CTransformControlRTSDlg::deleteAll()
{
    if (!askYesNo(Text::MatchDeleteAllQuestion))
        return;
    m_control.clear();
    m_similarity.ClearParams();
    m_modified = true;
    fillList();
}

// Either missing id leaves the editor open with the entries intact. On success the pair replaces
// its old row or is appended, and SetMode fits again with it.
void CTransformControlRTSDlg::acceptPair()
{
    if (m_pair.id.isEmpty())
        return showMessage(CLoadStr(Text::MatchMissingId).arg(CLoadStr(Text::MatchLocal)));
    if (!m_pair.source || m_pair.source->id.isEmpty())
        return showMessage(CLoadStr(Text::MatchMissingId).arg(CLoadStr(Text::MatchSource)));
    if (m_mode == Mode::EditPair)
        m_control.at(std::size_t(m_editedRow)) = m_pair;
    else
        m_control.push_back(m_pair);
    m_modified = true;
    SetMode(Mode::List);
}

// In the editor OK accepts just the pair and returns to the list; a second OK is needed to save.
void CTransformControlRTSDlg::OnOK()
{
    if (m_mode != Mode::List)
        return acceptPair();
    // Starts from the current localisation so that its other settings are kept, and replaces the
    // two grid members alone. If the change fails, the dialog stays open with the edits.
    Localisation changed = CTransform::instance().current();
    changed.gridControl = m_control;
    changed.gridSimilarity = m_similarity;
    if (succeeded(CTransform::instance().change(changed)))
        CZVDialog::OnOK();
}

// Works on the same two levels as OnOK: from the editor it drops m_pair and returns to the list,
// from the list it closes the dialog. The question is asked only when that level has changes to
// lose.
void CTransformControlRTSDlg::OnCancel()
{
    const bool losesChanges = m_mode == Mode::List ? m_modified : m_editorChanged;
    if (losesChanges && !askYesNo(Text::MatchDiscardQuestion))
        return;
    if (m_mode == Mode::List)
        CZVDialog::OnCancel();
    else
        SetMode(Mode::List);
}

// These lines go to ApplyEach as notes, so the journal shows the fit ahead of the moved points. X
// takes the east shift and Y the north one.
QStringList CTransformControlRTSDlg::reportLines() const
{
    const CSurveyUtility& u = GetUtility();
    return {CLoadStr(Text::MatchReportTitle),
            CLoadStr(Text::MatchReportX) + u.formatMetres(m_similarity.translation.east),
            CLoadStr(Text::MatchReportY) + u.formatMetres(m_similarity.translation.north),
            CLoadStr(Text::MatchReportZ) + u.formatMetres(m_similarity.translation.elev),
            CLoadStr(Text::MatchReportRotation) +
                u.FormatAngle(m_similarity.rotation,
                              {.to = UnitAngle::DegMinSec, .precision = kRotationDecimals}),
            CLoadStr(Text::MatchReportScale) + QString::number(m_similarity.scale, 'f', kScaleDecimals)};
}

bool CTransformControlRTSDlg::Apply()
{
    QStringList names = m_selected;
    if (names.isEmpty()) {
        CTransformSelectDlg select;
        if (!select.confirmed()) {
            // No points chosen: nothing moves, and the tool is left as after a run.
            CZVDialog::OnCancel();
            return false;
        }
        // Joins the typed range and the measured points into one list: "10,12" plus a measured 20
        // becomes "10,12,20". A point that is in both is still moved once, because namesInRange
        // goes through the store and tests each point once.
        QString range = select.choice().inRange ? select.choice().range : QString();
        if (select.choice().measured)
            for (const QString& name : JournalBase::instance().GetReferencedNames())
                range += (range.isEmpty() ? QString() : u","_s) + name;
        names = PointTransform::namesInRange(range);
    }
    CProgressWnd progress(Text::MatchTitle, names.size());
    int failed = 0;
    const CTransSimilarity similarity = m_similarity;
    const TransformOutcome outcome = m_transform.ApplyEach(
        names,
        [&similarity](Coord3 at) -> std::optional<Coord3> {
            // The fit works in metres while ApplyEach hands over and expects project units, hence
            // a conversion on each side. An undefined result is returned as nothing, which
            // ApplyEach counts as failed.
            const Coord3 moved = similarity.Apply(inMetres(Pnt::at(at)));
            return moved.IsDefined() ? std::optional(inProjectUnits(moved)) : std::nullopt;
        },
        reportLines(), &progress, &failed);
    progress.Hide();
    if (CFigures* figures = CFigures::find())
        figures->RedrawAll();
    redrawMap();
    // Adds the points that were computed but not stored to those the fit could not move. With 10
    // points, 1 that cannot be moved and a stop after 6 of the other 9, failed is 1 + 3 = 4.
    failed += outcome.total - outcome.moved;
    if (outcome.moved + failed > 0)
        showMessage(failed == 0 ? countOfPoints(outcome.moved, Text::MatchDoneOne, Text::MatchDone)
                                : CLoadStr(Text::MatchDoneWithFailures).arg(outcome.moved).arg(failed));
    if (outcome.setupMoved) {
        dropMovedSetup();
        showMessage(Text::RotTransSetupMoved);
    }
    // Calls the base class directly, so the discard question in this class's OnCancel is not
    // asked.
    CZVDialog::OnCancel();
    return outcome.moved > 0;
}
