/*
 * Collects a file, its layout and the import options in a form, then hands them to AsciiImport,
 * which reads and stores the points. The path comes from the browse button alone, and OK stays
 * disabled until there is one. While the import runs it calls back here to ask about refused lines
 * and to move the progress bar. importAsciiCoordinates() runs the dialog and afterwards reads the
 * stored count to decide whether to zoom the map.
 */
#include "exchange/dialogs/CDlgImportXYZ.h"

#include "exchange/texts.h"
#include "model/points/PointAttributeNames.h"
#include "raw/records/texts.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "services/UnitSettings.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"

#include <QFileInfo>

namespace {

const QString kPatterns = QStringLiteral("*.txt,*.asc,*.csv,*.xyz");

// The roles offered, in the order the surveyor expects them.
constexpr SurveyRole kRoles[] = {
    SurveyRole::Measured,   SurveyRole::ToStake,    SurveyRole::Staked,  SurveyRole::StoredWhileStaking,
    SurveyRole::Calculated, SurveyRole::Assistance, SurveyRole::Entered, SurveyRole::Control,
};

Form::Choices<SurveyRole> roleChoices()
{
    Form::Choices<SurveyRole> choices;
    for (SurveyRole role : kRoles)
        choices.push_back({attributeText(role), role});
    return choices;
}

// Gives the starting value of the order choice from the project's setting. The two north-first
// orders give true; any other gives false.
bool northFirst()
{
    const CoordinateOrder order = GetUtility().project.coordinateOrder;
    return order == CoordinateOrder::NorthEast || order == CoordinateOrder::YEastXNorth;
}

} // namespace

CDlgImportXYZ::CDlgImportXYZ(QString folder)
    : CZVDialog(Text::ImportCoordinates, "ascii_coordinate_file_import.htm"), m_folder(std::move(folder)),
      m_northFirst(northFirst())
{
    SetOkButton(Text::ImportButton);
    m_file = form().addRow(Text::ImportFileLabel, new CEditEx);
    // Typing is blocked so that the field and m_path cannot differ; showPath() fills it.
    m_file->setReadOnly(true);
    form().addTrailer(m_file, (new CBtn(Text::ImportBrowse, Icon::Folder))->onTap([this] { OnBrowse(); }));
    m_layouts = form().addChoice(Text::ImportLayoutLabel, m_layout,
                                 {{Text::LayoutExtendedHeader, ImportLayout::ExtendedWithHeader},
                                  {Text::LayoutExtended, ImportLayout::Extended},
                                  {Text::LayoutBasicHeader, ImportLayout::BasicWithHeader},
                                  {Text::FormatWithNote, ImportLayout::Basic}});
    form().addChoice(
        Text::ImportDelimiterLabel, m_delimiter,
        {{Text::DelimiterComma, ImportDelimiter::Comma}, {Text::DelimiterSpace, ImportDelimiter::Space}});
    // A client's file need not follow the project's order: the surveyor says which the file has.
    form().addChoice(Text::ImportOrderLabel, m_northFirst,
                     {{Text::ImportOrderNorthEast, true}, {Text::ImportOrderEastNorth, false}});
    // The extended layouts' latitude and longitude, in either form that the ASCII export writes.
    form().addChoice(Text::ExportAngles, m_packedAngles,
                     {{Text::ExportDecimalDegrees, false}, {Text::ExportPackedDegrees, true}});
    // The role and the format choices are bound to members of their own and copied into m_options
    // in OnOK, whereas the two ticks below write to m_options directly.
    form().addChoice(Text::ImportRoleLabel, m_role, roleChoices());
    form().addCheck(Text::ImportOverwrite, m_options.overwrite);
    form().addCheck(Text::ImportJournal, m_options.journal);
    // Runs on a change of the form, so picking another column order renames the layouts at once.
    form().onChange([this] { nameLayoutsByOrder(); });
}

// The two extended layouts keep their names whichever order is chosen.
void CDlgImportXYZ::nameLayoutsByOrder()
{
    // Each basic layout names its columns in the order it reads them.
    const auto setText = [this](ImportLayout layout, const TextId& text) {
        // The entry is looked up by its value, not its position, so the list can be reordered
        // freely. The cast matches the type in which the value is searched for, and a layout that
        // is not in the list is skipped.
        if (const int index = m_layouts->findData(static_cast<qlonglong>(layout)); index >= 0)
            m_layouts->setItemText(index, CLoadStr(text));
    };
    setText(ImportLayout::BasicWithHeader,
            m_northFirst ? Text::LayoutBasicHeader : Text::LayoutBasicHeaderEastFirst);
    setText(ImportLayout::Basic, m_northFirst ? Text::FormatWithNote : Text::LayoutBasicEastFirst);
}

void CDlgImportXYZ::OnInitDialog()
{
    // No path is chosen yet, so this is what disables the OK button at the start.
    showPath();
}

void CDlgImportXYZ::showPath()
{
    m_file->setText(QDir::toNativeSeparators(m_path));
    // With the cursor at the end, a path too long for the field shows its file name and not its
    // first folders.
    m_file->setCursorPosition(m_file->text().size());
    okButton().setEnabled(!m_path.isEmpty());
}

void CDlgImportXYZ::OnBrowse()
{
    const std::optional<QString> path = CFileBrowse::openFile(Text::ImportCoordinates, kPatterns, m_folder);
    // A cancelled browse keeps the file chosen before.
    if (!path)
        return;
    m_path = *path;
    // The next browse starts in the folder of this file.
    m_folder = QFileInfo(m_path).absolutePath();
    showPath();
}

void CDlgImportXYZ::OnOK()
{
    if (m_path.isEmpty())
        return;
    // The format is put together here, at the last moment, so it holds the choices as they stand
    // when the import starts.
    m_options.format = {.layout = m_layout,
                        .delimiter = m_delimiter,
                        .northFirst = m_northFirst,
                        .packedAngles = m_packedAngles};
    m_options.role = m_role;

    CProgressWnd progress(Text::ImportCoordinates);
    // These callbacks refer to locals or capture nothing, so they are valid just for the import
    // call below. The yes or no given to a question is returned to the importer, which acts on it.
    const AsciiImport::Questions questions{
        .invalidLine =
            [](const AsciiImport::Refused& refused) {
                return Prompt::yesNo(Text::ImportLineTitle,
                                     CLoadStr(Text::ImportLineInvalid).arg(refused.fileLine));
            },
        .notStored =
            [](const AsciiImport::Refused& refused) {
                // A name that is already taken gets a different question from a point that could
                // not be stored for another reason.
                const TextId& text = refused.exists ? Text::ImportLineNotStored : Text::ImportLineStoreFailed;
                return Prompt::yesNo(Text::ImportLineTitle,
                                     CLoadStr(text).arg(refused.fileLine).arg(refused.name));
            },
        .progress =
            [&progress](qint64 done, qint64 total) {
                progress.SetRange(0, total);
                progress.SetPos(done);
                return progress.step();
            },
    };
    const Result<AsciiImport::Outcome> outcome =
        AsciiImport(m_options).ImportAsciiCoordinates(m_path, questions);
    // Hidden first, so that the progress window does not stand over the messages that follow.
    progress.Hide();
    // A failed import leaves the dialog open, and the user can pick another file or format.
    if (!outcome) {
        showMessage(outcome.message());
        return;
    }
    // Set before the dialog closes, because importAsciiCoordinates() reads it afterwards. A count
    // of zero still closes the dialog, but that function then returns false.
    m_stored = outcome->stored;
    if (MapViewBase* view = MapViewBase::find())
        view->UpdateDisplay();
    if (outcome->renamedNonAscii)
        Prompt::message(Text::NamesReplacedTitle, Text::NamesReplaced);
    showMessage(CLoadStr(Text::PointsImported).arg(m_stored));
    CZVDialog::OnOK();
}

bool importAsciiCoordinates()
{
    ProgramSettings& settings = ProgramSettings::instance();
    CDlgImportXYZ dialog(settings.dataPath);
    if (!dialog.confirmed())
        return false;
    // The map has already been redrawn by the dialog; the zoom is changed only when there are new
    // points to bring into view.
    if (MapViewBase* view = MapViewBase::find(); view && dialog.storedCount() > 0)
        view->ZoomExtents();
    return dialog.storedCount() > 0;
}
