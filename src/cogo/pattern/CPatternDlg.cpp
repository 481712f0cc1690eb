/*
 * Keeps the pattern's offsets in m_rows and rebuilds the grid and the plan from them after a load,
 * an edit or a deletion, so the grid is a view and not the store. Typed text reaches m_rows
 * through OnCellEdited, which parses it first. Rows with a value missing stay in the list but are
 * left out of the plan and of the saved file. m_unsaved decides whether closing asks first.
 */
#include "cogo/pattern/CPatternDlg.h"

#include "cogo/pattern/PatternPreview.h"
#include "cogo/pattern/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QBoxLayout>

namespace {

const QString kPatterns = u"*.pattern"_s;

} // namespace

CPatternDlg::CPatternDlg() : CZVDialog(Text::PatternEditorTitle, "Point_Patterns.htm")
{
    // Open takes the place of OK, so OnOK loads a file and leaves the window open; Save As arrives
    // in OnExtra.
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::PatternOpen, Icon::Folder);
    SetExtraButton(Text::PatternSaveAs, Icon::Ok);
    auto* deleteRow = addContent<ButtonRow>();
    deleteRow->add(Text::PatternDeleteRow, Icon::Delete, [this] { OnDeleteRow(); });
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({u"X"_s, u"Y"_s});
    m_preview = addContent<PatternPreview>();
    connect(m_grid, &CGridCtrl::cellEdited, this, &CPatternDlg::OnCellEdited);
    fillGrid();
}

// A file that cannot be read leaves an empty list under the new path.
void CPatternDlg::Load(const QString& path)
{
    m_path = path;
    m_rows.clear();
    if (const Result<QByteArray> file = readFile(path))
        for (const PatternOffset& offset : readPattern(*file))
            m_rows.push_back({offset.x, offset.y});
    m_unsaved = false;
    fillGrid();
}

std::vector<PatternOffset> CPatternDlg::complete() const
{
    std::vector<PatternOffset> offsets;
    for (const Row& row : m_rows)
        if (row.x && row.y)
            offsets.push_back({*row.x, *row.y});
    return offsets;
}

void CPatternDlg::fillGrid()
{
    const CSurveyUtility& u = GetUtility();
    m_grid->DeleteNonFixedRows();
    const auto text = [&](const std::optional<double>& v) { return v ? u.FormatLength(*v) : QString(); };
    for (const Row& row : m_rows)
        m_grid->InsertRow({text(row.x), text(row.y)});
    // The blank last row is where a new offset is typed. It has no entry in m_rows: three offsets
    // show as four rows, and the loop below runs to r = 3.
    m_grid->InsertRow({QString(), QString()});
    for (int r = 0; r <= int(m_rows.size()); ++r)
        for (int c = 0; c < 2; ++c)
            m_grid->setCellEditable(r, c);
    m_preview->setOffsets(complete());
}

void CPatternDlg::OnCellEdited(int row, int column, const QString& text)
{
    if (row < 0 || row > int(m_rows.size()))
        return;
    const Result<double> value = GetUtility().ParseDistance(text);
    // A refused text changes no row; filling the grid again puts the former value back.
    if (!value) {
        Prompt::message(Text::PatternEditorTitle, value.message());
        return fillGrid();
    }
    // With three rows, typing in row 3 first adds an entry with both values missing, then sets the
    // typed one in it.
    if (row == int(m_rows.size()))
        m_rows.push_back({});
    (column == 0 ? m_rows[std::size_t(row)].x : m_rows[std::size_t(row)].y) = *value;
    m_unsaved = true;
    fillGrid();
}

void CPatternDlg::OnDeleteRow()
{
    const int row = m_grid->selectedRow();
    // The blank last row has nothing to erase, hence >= here but > in OnCellEdited.
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_rows.erase(m_rows.begin() + row);
    m_unsaved = true;
    fillGrid();
}

bool CPatternDlg::SavePatternFile()
{
    const Status saved = replaceFile(m_path, writePattern(complete()));
    if (!saved) {
        showMessage(CLoadStr(Text::PatternSaveFailed).arg(m_path, saved.message()));
        return false;
    }
    m_unsaved = false;
    return true;
}

void CPatternDlg::OnOK()
{
    if (const std::optional<QString> path = CFileBrowse::openFile(Text::PatternOpenTitle, kPatterns))
        Load(*path);
}

void CPatternDlg::OnExtra()
{
    if (const std::optional<QString> path =
            CFileBrowse::saveFile(Text::PatternSaveTitle, kPatterns, {}, m_path)) {
        m_path = *path;
        (void)SavePatternFile();
    }
}

void CPatternDlg::OnCancel()
{
    if (m_unsaved && !askYesNo(Text::PatternUnsaved))
        return;
    EndModeless();
}
