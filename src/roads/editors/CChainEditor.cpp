/*
 * Edits a chain's list of point names in place and shows each name with the coordinates found for
 * it. Names come in through appendPoint, from a picked point or the vertices of a picked line, and
 * go out through deletePoint and clearAll. Each change ends in FillGrid, which rebuilds the rows,
 * restores the selection, resolves the chain's points and redraws the chain on the map. m_row
 * holds the selection for the grid, the delete button and deletePoint. OK is held back while a
 * point is missing, and can turn the points' elevations into a profile before the dialog closes.
 */
#include "roads/editors/CChainEditor.h"

#include "platform/landxml/CgPoint.h"
#include "roads/editors/EditorMap.h"
#include "roads/editors/icons.h"
#include "roads/editors/texts.h"
#include "services/PointStoreBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QPointer>
#include <QSignalBlocker>

namespace {

// The fallback lookup for a chain that brings none of its own. Null means either that there is no
// point store or that the store gave no point for the name.
const CgPoint* projectPoint(const QString& name)
{
    const PointStoreBase* store = PointStoreBase::find();
    return store ? store->GetPoint(name) : nullptr;
}

/// A point the project lacks stands out: the chain cannot be kept until it is stored or taken out.
IconId chainPointIcon(const CgPoint* point)
{
    if (!point)
        return Icon::ChainPointMissing;
    return point->pointGeometry == PointGeometry::Curve ? Icon::ChainArcPoint : Icon::ChainPoint;
}

} // namespace

CChainEditor::CChainEditor(ChainTY& chain, AlignmentTY& alignment)
    : CZVDialog(Text::ChainEditorTitle), m_chain(chain), m_backup(chain),
      m_findPoint(chain.pointLookup() ? chain.pointLookup() : PointLookup(projectPoint)),
      m_alignment(alignment)
{
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::ChainPointHeading, Text::ChainNorthHeading, Text::ChainEastHeading});
    m_grid->alignRight({1, 2});
    m_grid->setPlaceholder(Text::NoChainPoints);
    ButtonRow* buttons = addContent<ButtonRow>();
    buttons->add(Text::PickChainPointButton, Icon::PickOnMap, [this] { pickPoint(); });
    m_delete = buttons->add(Text::DeleteChainPoint, Icon::Delete, [this] { deletePoint(); });
    buttons->add(Text::TakeLinePoints, Icon::PickOnMap, [this] { takeLine(); });
    buttons->add(Text::ClearChain, Icon::Delete, [this] { clearAll(); });
    // A negative row means no selection and leaves m_row empty, so deletePoint has to check only
    // the upper bound before using it as an index.
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        m_row = row >= 0 ? std::optional(row) : std::nullopt;
        UpdateButtons();
    });
    // FillGrid uses m_grid and, through UpdateButtons, m_delete, so it can run only once both have
    // been made.
    FillGrid();
}

void CChainEditor::FillGrid()
{
    // Emptying the grid could otherwise report a changed selection, and the handler would
    // overwrite m_row before it is put back below.
    const QSignalBlocker quiet(m_grid);
    m_grid->SetRowCount(0);
    for (const QString& name : m_chain.pointNames) {
        const CgPoint* point = m_findPoint(name);
        const int row = m_grid->InsertRow({name, point ? GetUtility().FormatLength(point->north) : QString(),
                                           point ? GetUtility().FormatLength(point->east) : QString()});
        m_grid->SetItemImage(row, 0, chainPointIcon(point));
    }
    // The list may have become shorter: with three rows left, an m_row of 3 is dropped, while 2
    // still selects the last row.
    if (m_row && *m_row >= m_grid->GetRowCount())
        m_row.reset();
    m_grid->setSelectedRow(m_row.value_or(CGridCtrl::kNoRow));
    UpdateButtons();
    m_chain.resolvePoints(m_findPoint);
    EditorMap::drawSelected(&m_chain);
}

CChainEditor::~CChainEditor()
{
    EditorMap::drawSelected(nullptr);
}

void CChainEditor::UpdateButtons()
{
    m_delete->setEnabled(m_row.has_value());
    okButton().setEnabled(m_chain.AllPointsExist());
}

bool CChainEditor::appendPoint(const QString& name)
{
    // A chain cannot pass a point twice.
    if (name.isEmpty() || m_chain.pointNames.contains(name))
        return false;
    m_chain.pointNames << name;
    return true;
}

void CChainEditor::pickPoint()
{
    // The answer may come after the editor has gone, so the callback holds a QPointer and tests it
    // first. A cancelled pick or a name that appendPoint refuses leaves the grid as it is.
    EditorMap::pickPoint(CLoadStr(Text::PickChainPoint),
                         [self = QPointer(this)](const std::optional<QString>& name) {
                             if (self && name && self->appendPoint(*name))
                                 self->FillGrid();
                         });
}

void CChainEditor::takeLine()
{
    EditorMap::pickLine([self = QPointer(this)](const std::optional<MapPick>& line) {
        if (!self || !line)
            return;
        // The message also appears when the line's points are all in the chain already, as
        // takePoints counts only new ones.
        if (!self->takePoints(line->nodes))
            self->showMessage(Text::LineHasNoPoints);
        self->FillGrid();
    });
}

bool CChainEditor::takePoints(std::span<const FigureNode> nodes)
{
    // appendPoint stands to the left of || below so that it runs for each point found. The other
    // way round, once A had been added, B and C would be skipped.
    bool taken = false;
    // Only points the chain can find can be referenced; the vertices keep their order.
    for (const FigureNode& node : nodes)
        if (m_findPoint(node.point.name))
            taken = appendPoint(node.point.name) || taken;
    return taken;
}

void CChainEditor::deletePoint()
{
    if (!m_row || *m_row >= m_chain.pointNames.size())
        return;
    if (!askYesNo(CLoadStr(Text::DeleteChainPointQuestion).arg(m_chain.pointNames[*m_row])))
        return;
    m_chain.pointNames.removeAt(*m_row);
    // Without this, the point that moves up into the row would be selected, and a second delete
    // would take it.
    m_row.reset();
    FillGrid();
}

void CChainEditor::clearAll()
{
    if (!askYesNo(Text::ClearChainQuestion))
        return;
    m_chain.pointNames.clear();
    m_row.reset();
    FillGrid();
}

double CChainEditor::directionChange() const
{
    const double before = m_backup.getDirStart();
    const double after = m_chain.getDirStart();
    return defined(before, after) ? difazm(before, after) : 0.0;
}

ProfAlignTY CChainEditor::profileFromChain(const ChainTY& chain, const AlignmentTY& alignment,
                                           const PointLookup& findPoint)
{
    ProfAlignTY profile;
    for (const QString& name : chain.pointNames) {
        const CgPoint* point = findPoint(name);
        if (!point || !defined(point->elev))
            continue;
        // The station along the road, through the chain's arcs, not the straight distance between points.
        const std::optional<StationOffset> along = alignment.getStationOffsetAtPnt(point->plan());
        if (!along)
            continue;
        profile.PVIElements.push_back({.station = along->station, .elevation = point->elev});
    }
    return profile;
}

void CChainEditor::deriveProfile()
{
    // Looks through each group's profiles, not just the group with this key, since a profile may
    // sit in a group of another name.
    const auto taken = [this](const QString& name) {
        return std::ranges::any_of(m_alignment.profiles,
                                   [&](const auto& entry) { return entry.second.profAligns.contains(name); });
    };
    QString name;
    // Proposes the lowest free number: with 1 and 2 in use, the prompt opens with 3.
    for (int number = 1;; ++number)
        if (name = CLoadStr(Text::ChainProfileName).arg(number); !taken(name))
            break;
    CPrompt prompt(Text::ChainEditorTitle);
    if (!prompt.ShowInput(Text::ChainProfileCaption, name) || prompt.inputText().trimmed().isEmpty())
        return;
    name = prompt.inputText().trimmed();
    // Another vertical alignment of that name would be lost without a word.
    if (taken(name))
        return CPrompt().ShowMessage(CLoadStr(Text::ChainProfileExists) + name + u'.');
    ProfAlignTY profile = profileFromChain(m_chain, m_alignment, m_findPoint);
    profile.name = name;
    // Reuses a group that already has this key, or makes one. The test above has shown that no
    // profile has the name, so emplace below inserts the new one instead of keeping an old one.
    Profile& group = m_alignment.profiles[name];
    group.name = name;
    group.profAligns.emplace(name, std::move(profile));
    m_alignment.SelectProfAlign(name, name);
}

void CChainEditor::OnOK()
{
    // The button's state dates from the last UpdateButtons, so the points are tested again before
    // the chain is kept.
    if (!m_chain.AllPointsExist())
        return showMessage(Text::ChainPointsMissing);
    m_chain.resolvePoints(m_findPoint);
    // Answering no, or cancelling the name prompt in deriveProfile, gives up only the profile; the
    // chain is kept and the dialog goes on to close.
    if (askYesNo(Text::ChainProfileQuestion))
        deriveProfile();
    CZVDialog::OnOK();
}

void CChainEditor::OnCancel()
{
    // m_chain refers to the caller's object, so this undoes the edits there and not just in the
    // dialog.
    m_chain = m_backup;
    CZVDialog::OnCancel();
}
