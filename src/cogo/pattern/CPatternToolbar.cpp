/*
 * Combines a base point, a rotation and the offsets read from a pattern file into map markers, and
 * on request into stored points. Typing, a map pick or a loaded file changes a member, and Refresh
 * carries the members back to the fields, the Create button and the preview. DrawPreview and
 * CreatePoints both place an offset through placeOffset with the same arguments, so the points
 * land where the green markers stand. OnCancel wipes the sketch before the strip closes.
 */
#include "cogo/pattern/CPatternToolbar.h"

#include "cogo/CogoPoints.h"
#include "cogo/pattern/CPatternDlg.h"
#include "cogo/pattern/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/CTYBaseMainFrame.h"
#include "services/KRVUpdateLock.h"
#include "services/MapModelBase.h"
#include "services/MapPick.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/form/ValueField.h"
#include "ui/icons.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

const QString kSketch = u"patterntoolbar"_s;
constexpr double kBaseMarker = 4.0;
constexpr double kOffsetMarker = 2.0;

} // namespace

CPatternToolbar::CPatternToolbar()
{
    QHBoxLayout& row = addRow();
    m_base = new CEditEx(EditKind::PointName);
    addField(row, Text::PatternBasePoint, m_base);
    m_rotationField = new ValueField(Quantity::Direction);
    addField(row, Text::PatternRotation, m_rotationField);
    m_base->installEventFilter(this);
    m_rotationField->installEventFilter(this);
    // Refresh writes the outcome back to the field, so the field is emptied when no point results.
    connect(m_base, &CEditEx::committed, this, [this] {
        m_basePoint = takePointField(*m_base, Text::PatternEditorTitle);
        Refresh();
    });
    connect(m_rotationField, &ValueField::valueEntered, this, [this](double azimuth) {
        m_rotation = defined(azimuth) ? azimuth : 0.0;
        Refresh();
    });
    // The preview turns with the rotation while it is typed.
    connect(m_rotationField, &ValueField::valueTyped, this, [this](double azimuth) {
        m_rotation = defined(azimuth) ? azimuth : 0.0;
        // Refresh is not needed while typing: the rotation affects neither the base field nor the
        // Create button.
        DrawPreview();
    });

    ButtonRow& buttons = addButtonRow();
    buttons.add(Text::PatternOpenFile, Icon::Folder, [this] { OnOpen(); });
    buttons.add(Text::PatternEdit, Icon::Edit, [this] { OnEdit(); });
    m_create = buttons.add(Text::PatternCreate, Icon::Add, [this] { (void)CreatePoints(); });
    buttons.add(Text::PatternClose, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
}

// Defined here because m_editor's deleter needs the complete CPatternDlg, which the header only
// declares.
CPatternToolbar::~CPatternToolbar() = default;

// Without a path, the pattern and rotation of the last opening are kept.
void CPatternToolbar::InitToolbar(const QString& path)
{
    if (!path.isEmpty())
        LoadPatternFile(path);
    // A base point deleted while the strip was closed is no longer known.
    if (m_basePoint)
        m_basePoint = projectPoint(m_basePoint->name);
    Refresh();
    // Focus comes last: the FocusIn event reaches eventFilter, which shows the prompt and starts
    // picking the base point.
    m_base->setFocus();
}

// The caller has to follow with Refresh; until then the Create button and the markers still show
// the former pattern.
void CPatternToolbar::LoadPatternFile(const QString& path)
{
    m_path = path;
    const Result<QByteArray> file = readFile(path);
    m_offsets = file ? readPattern(*file) : std::vector<PatternOffset>{};
}

bool CPatternToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on two fields: the base field starts picking, the rotation field takes the
    // prompt away. The event is passed on in both cases, so the field still handles its own focus.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_base) {
            setMapPrompt(CLoadStr(Text::PatternPickBase));
            CTYBaseMainFrame::instance().SetPickMode(PickMode::Points, [this](const MapPick& pick) {
                // Any other pick is ignored, and the prompt stays for another try.
                if (pick.kind != MapPick::Kind::Point || !pick.point.isLinked())
                    return;
                m_basePoint = projectPoint(pick.point.link);
                ResetMapPrompt();
                Refresh();
            });
        } else {
            ResetMapPrompt();
        }
    }
    return CZVToolbar::eventFilter(watched, event);
}

void CPatternToolbar::Refresh()
{
    m_base->setText(m_basePoint ? m_basePoint->name : QString());
    // Writing to the field while it has the focus would replace what is being typed.
    if (!m_rotationField->hasFocus())
        m_rotationField->setValue(m_rotation);
    m_create->setEnabled(m_basePoint && !m_offsets.empty());
    DrawPreview();
}

void CPatternToolbar::DrawPreview(bool clearOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // The old sketch goes first in every case, so without a base point, or in another toolbar
    // mode, no markers are left behind.
    model->DeleteSketch(kSketch);
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!clearOnly && m_basePoint && frame && frame->GetToolbarMode() == ToolbarMode::Patterns) {
        const SceneSegment sketch = model->ResetSketch(kSketch);
        model->InsertSketchMarker(sketch, *m_basePoint,
                                  {.colour = CadColour::Red, .size = kBaseMarker, .contrastWidth = 0});
        for (const PatternOffset& offset : m_offsets)
            model->InsertSketchMarker(
                sketch, placeOffset(*m_basePoint, offset, m_rotation),
                {.colour = CadColour::Green, .size = kOffsetMarker, .contrastWidth = 0});
    }
    redrawMap();
}

// A failed store does not stop the loop or undo earlier points. With five offsets and the third
// refused, created ends at 4, failed holds the third name, and the message reports 4 of 5.
bool CPatternToolbar::CreatePoints()
{
    ResetMapPrompt();
    PointStoreBase* store = PointStoreBase::find();
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    if (!m_basePoint || m_offsets.empty() || !store || !traverse)
        return false;
    int created = 0;
    QString first;
    QString last;
    QString failed;
    {
        // The inner block ends the lock before a message opens.
        const KRVUpdateLock redraw;
        for (const PatternOffset& offset : m_offsets) {
            Pnt point = Pnt::at(placeOffset(*m_basePoint, offset, m_rotation));
            point.desc = CLoadStr(Text::PatternPointCode);
            // Asked for afresh on each turn, since the name stored on the turn before is no longer
            // free.
            point.name = store->NextFreePointName(traverse->GetNextPointId());
            if (store->StorePoint(point, {.role = SurveyRole::Entered})) {
                // The first stored name goes to first; each later one overwrites last.
                ++created;
                (first.isEmpty() ? first : last) = point.name;
            } else if (failed.isEmpty()) {
                failed = point.name;
            }
            // The next id moves on from this one, stored or not.
            traverse->SetNextPointId(point.name);
        }
    }
    // A single stored point leaves last empty, so it is named as both ends of the range.
    if (last.isEmpty())
        last = first;
    if (!failed.isEmpty())
        Prompt::message(Text::PatternEditorTitle,
                        CLoadStr(Text::PatternStoreFailed).arg(failed).arg(created).arg(m_offsets.size()));
    else
        Prompt::message(Text::PatternEditorTitle,
                        CLoadStr(Text::PatternCreated).arg(created).arg(first, last));
    return failed.isEmpty();
}

void CPatternToolbar::OnOpen()
{
    ResetMapPrompt();
    const CTYBaseDoc* doc = CTYBaseDoc::find();
    if (const std::optional<QString> path = CFileBrowse::openFile(Text::PatternOpenTitle, u"*.pattern"_s,
                                                                  doc ? doc->GetProjectFolder() : QString()))
        LoadPatternFile(*path);
    Refresh();
}

void CPatternToolbar::OnEdit()
{
    ResetMapPrompt();
    // Made on first use and then kept. The editor reads the file into its own rows, apart from
    // m_offsets.
    if (!m_editor)
        m_editor = std::make_unique<CPatternDlg>();
    m_editor->ShowModeless(true);
    if (!m_path.isEmpty())
        m_editor->Load(m_path);
}

void CPatternToolbar::OnCancel()
{
    ResetMapPrompt();
    // The mode is still Patterns here, so a plain DrawPreview would draw the markers again.
    DrawPreview(true);
    CTYBaseMainFrame::instance().CloseStrip(ToolbarMode::Patterns, true);
}
