/*
 * Lets the user choose a code from the project's library by typing, tapping or the arrow keys, and
 * add, edit or delete codes. The grid is a view of AutomapCollectionTY, filtered on request, and
 * FillGrid rebuilds it after a change to the library or the filter. m_chosen holds the answer and
 * the edit box shows it, so the two are set together; at OK the box is read once more and has the
 * last word. Row numbers go stale with a rebuild, so a selection is carried over by its code.
 */
#include "features/automap/CDlgAutomapList.h"

#include "features/automap/CDlgAutomapAttr.h"
#include "features/automap/texts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/automap/texts.h"
#include "model/points/CSvPnts.h"
#include "platform/base/CProjectFiles.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseDoc.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

#include <QKeyEvent>

namespace {

// The order has to match both setColumns and the cells given to InsertRow, since CodeColumn is
// used to read a code back out of a row.
enum Column { CodeColumn, DescriptionColumn, LayerColumn };

/// Whether the list shows only the codes in use; it holds until the program ends.
bool& usedOnly()
{
    static bool filter = false;
    return filter;
}

// A point without a code counts under its description, so a code entered as a description still
// shows as used.
QSet<QString> codesInUse()
{
    QSet<QString> used;
    if (const CSvPnts* store = CSvPnts::find()) {
        for (const CgPoint* point : store->points())
            used.insert(point->code.isEmpty() ? point->desc : point->code);
    }
    return used;
}

QString libraryFileName()
{
    const CTYBaseDoc* document = CTYBaseDoc::find();
    const QString name =
        document ? const_cast<CTYBaseDoc*>(document)->projectFiles().GetAutomapFile(CProjectFiles::Form::Name)
                 : QString();
    return name.isEmpty() ? CLoadStr(Text::CodeListNoFile) : name;
}

} // namespace

CDlgAutomapList::CDlgAutomapList() : CZVDialog(Text::CodeListTitle, "automap_library.htm")
{
    m_code = form().addText(Text::CodeListTyped, m_chosen);
    m_filter = form().addWide(new CheckBox(Text::CodeListUsedOnly));
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::CodeColumnCode, Text::CodeColumnDescription, Text::CodeColumnLayer});
    m_grid->setPlaceholder(Text::CodeListEmpty);
    auto* buttons = addContent<ButtonRow>();
    buttons->add(Text::CodeListNew, Icon::Add, [this] { OnNew(); });
    m_edit = buttons->add(Text::CodeListEdit, Icon::Edit, [this] { OnEdit(); });
    m_delete = buttons->add(Text::CodeListDelete, Icon::Delete, [this] { OnDelete(); });

    // textEdited fires for the user's typing only, not for setText, so the text SelectMatching
    // writes back does not call it again.
    connect(m_code, &QLineEdit::textEdited, this, &CDlgAutomapList::OnCodeChanged);
    connect(m_grid, &CGridCtrl::cellTapped, this, [this](int row) { takeRow(row); });
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row) {
        takeRow(row);
        OnOK();
    });
    // A selection moved by SelectMatching during typing can lead here too. The focus test keeps
    // takeRow out then; it would set the text anew and lose the selected tail that the next key is
    // meant to replace.
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        m_edit->setEnabled(row != CGridCtrl::kNoRow);
        m_delete->setEnabled(row != CGridCtrl::kNoRow);
        // A row reached by the arrow keys in the list is chosen, so the code shown is the code taken.
        if (m_grid->hasFocus())
            takeRow(row);
    });
    connect(m_filter, &QCheckBox::toggled, this, [this](bool on) {
        usedOnly() = on;
        FillGrid();
    });
}

std::optional<QString> CDlgAutomapList::chooseCode(const QString& code)
{
    CDlgAutomapList dialog;
    if (!dialog.ChooseCode(code))
        return std::nullopt;
    return dialog.chosenCode();
}

bool CDlgAutomapList::ChooseCode(const QString& code)
{
    m_initial = AutomapCollectionTY::isNoCodeText(code) ? QString() : code;
    return confirmed();
}

void CDlgAutomapList::OnInitDialog()
{
    SetTitle(CLoadStr(Text::CodeListTitle).arg(libraryFileName()));
    {
        // Restoring the box would otherwise fire toggled and fill the grid a first time before the
        // chosen code is set up.
        const QSignalBlocker quiet(m_filter);
        m_filter->setChecked(usedOnly());
    }
    // The previous run may have ended on Backspace, which leaves completion off.
    m_completion = true;
    m_chosen = m_initial;
    // The grid has to be filled before SelectMatching, which searches its rows and not the
    // library.
    FillGrid();
    if (!m_initial.isEmpty())
        SelectMatching(m_initial);
    m_code->setText(m_chosen);
    m_code->setFocus();
    m_code->selectAll();
}

void CDlgAutomapList::FillGrid()
{
    const int kept = m_grid->selectedRow();
    // Kept as text, because refilling and sorting can give the code another row number.
    const QString keptCode = kept == CGridCtrl::kNoRow ? QString() : m_grid->GetItemText(kept, CodeColumn);
    m_grid->DeleteNonFixedRows();
    const AutomapCollectionTY* library = AutomapCollectionTY::find();
    if (!library)
        return;
    const QSet<QString> used = usedOnly() ? codesInUse() : QSet<QString>();
    for (const QString& code : library->codes()) {
        if (usedOnly() && !used.contains(code))
            continue;
        const FeatureControl& feature = library->findRow(code)->feature();
        m_grid->InsertRow({code, feature.description, feature.lineLayer}, code);
    }
    // Sorted before the selection is put back, since selectCode works with a row number. The order
    // also decides which code SelectMatching finds first.
    m_grid->SortItems(CodeColumn);
    selectCode(keptCode);
    m_edit->setEnabled(m_grid->selectedRow() != CGridCtrl::kNoRow);
    m_delete->setEnabled(m_grid->selectedRow() != CGridCtrl::kNoRow);
}

void CDlgAutomapList::selectCode(const QString& code)
{
    m_grid->setSelectedRow(code.isEmpty() ? CGridCtrl::kNoRow : m_grid->findRow(code));
}

void CDlgAutomapList::OnCodeChanged(const QString& text)
{
    SelectMatching(text.toUpper());
}

// Writes the typed part plus the rest of the first listed code that starts with it, and selects
// that rest so the next key replaces it. With TREE and TRENCH listed, TR gives TREE with EE
// selected; typing E and N then gives TREN, completed to TRENCH with CH selected. Codes hidden by
// the filter are not found.
void CDlgAutomapList::SelectMatching(const QString& typed)
{
    const QString text = typed.left(kLongestTyped);
    int match = CGridCtrl::kNoRow;
    if (m_completion && !text.isEmpty()) {
        for (int row = 0; row < m_grid->GetRowCount() && match == CGridCtrl::kNoRow; ++row) {
            if (m_grid->GetItemText(row, CodeColumn).startsWith(text))
                match = row;
        }
    }
    // Without a match the typed text is itself the choice, so a code outside the library can be
    // taken.
    if (match == CGridCtrl::kNoRow) {
        m_chosen = text;
        m_grid->setSelectedRow(CGridCtrl::kNoRow);
        m_code->setText(text);
        m_code->setCursorPosition(int(text.size()));
        return;
    }
    m_grid->setSelectedRow(match);
    m_chosen = m_grid->GetItemText(match, CodeColumn);
    m_code->setText(m_chosen);
    m_code->setSelection(int(text.size()), int(m_chosen.size() - text.size()));
}

bool CDlgAutomapList::PreTranslateMessage(QKeyEvent& key)
{
    // Runs before the box handles the key, so m_completion is already set when textEdited calls
    // OnCodeChanged. Without it, Backspace on TREE with EE selected would leave TR, which would be
    // completed to TREE again.
    if (key.type() == QEvent::KeyPress && m_code->hasFocus()) {
        // Deleting must not complete the text again.
        m_completion = key.key() != Qt::Key_Backspace && key.key() != Qt::Key_Delete;
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            OnOK();
            return true;
        }
    }
    return CZVDialog::PreTranslateMessage(key);
}

void CDlgAutomapList::takeRow(int row)
{
    if (row == CGridCtrl::kNoRow)
        return;
    m_chosen = m_grid->GetItemText(row, CodeColumn);
    m_code->setText(m_chosen);
}

// Asks whether to add a typed code that the library lacks, if the settings want the question.
// Answering No does not stop OnOK, so the code is chosen either way.
void CDlgAutomapList::AcceptTypedCode()
{
    m_chosen = m_code->text().trimmed();
    AutomapCollectionTY* library = AutomapCollectionTY::find();
    if (m_chosen.isEmpty() || !library || library->FindFeatNotDefault(m_chosen) ||
        !ProgramSettings::instance().promptNewDesc)
        return;
    if (!Prompt::yesNo(Text::FeatureCodeAddTitle, m_chosen + CLoadStr(Text::FeatureCodeAddQuestion)))
        return;
    if (AutomapObjectTY* row = library->AddFeatureCode(m_chosen)) {
        row->SetFromFeature();
        library->Save();
        FillGrid();
        selectCode(m_chosen);
    } else {
        showMessage(Text::FeatureCodeRefused);
    }
}

void CDlgAutomapList::OnOK()
{
    AcceptTypedCode();
    // Wherever the chooser was opened from, the topography strip takes the chosen code.
    CTYBaseApp::instance().SetTopoCode(m_chosen);
    CZVDialog::OnOK();
}

void CDlgAutomapList::OnNew()
{
    AutomapCollectionTY* library = AutomapCollectionTY::find();
    if (!library)
        return;
    const std::optional<QString> typed =
        Prompt::input(title(), Text::FeatureCodeEnterNew, {}, kLongestNewCode);
    if (!typed)
        return;
    const QString code = typed->trimmed();
    if (library->findRow(code))
        return showMessage(Text::FeatureCodeExists);
    // The row is added before its style is edited, because CDlgAutomapAttr works on an existing
    // row.
    AutomapObjectTY* row = library->AddFeatureCode(code);
    if (!row)
        return showMessage(Text::FeatureCodeRefused);
    row->SetFromFeature();
    CDlgAutomapAttr style;
    if (!style.RunForRow(*row)) {
        // A code that was not confirmed leaves no trace, so it can be added again.
        library->removeCode(code);
        return;
    }
    style.ApplyToRow(*row);
    library->Save();
    relinkPoints();
    FillGrid();
    selectCode(code);
    takeRow(m_grid->selectedRow());
}

void CDlgAutomapList::OnEdit()
{
    const int selected = m_grid->selectedRow();
    AutomapCollectionTY* library = AutomapCollectionTY::find();
    AutomapObjectTY* row = selected == CGridCtrl::kNoRow || !library
                               ? nullptr
                               : library->findRow(m_grid->GetItemText(selected, CodeColumn));
    // Null stands for no selection, no library or a code that the library does not have.
    if (!row)
        return;
    CDlgAutomapAttr style;
    if (style.RunForRow(*row)) {
        style.ApplyToRow(*row);
        relinkPoints();
    }
    FillGrid();
}

// Removes the library entry only; points that carry the code are not changed, just redrawn.
void CDlgAutomapList::OnDelete()
{
    const int selected = m_grid->selectedRow();
    AutomapCollectionTY* library = AutomapCollectionTY::find();
    if (selected == CGridCtrl::kNoRow || !library)
        return;
    const QString code = m_grid->GetItemText(selected, CodeColumn);
    if (!askYesNo(CLoadStr(Text::FeatureCodeDeleteQuestion).arg(code)))
        return;
    library->removeCode(code);
    library->Save();
    relinkPoints();
    // A code gone from the library is no longer offered, nor offered back as a new one at OK.
    if (m_chosen == code || m_code->text().trimmed() == code) {
        m_chosen.clear();
        m_code->clear();
    }
    FillGrid();
}

void CDlgAutomapList::relinkPoints() const
{
    // Points find their style by code whenever they are drawn.
    redrawMap();
}
