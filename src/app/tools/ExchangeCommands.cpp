/*
 * Runs the file imports and exports from one table. findExchangeCommand looks up a tool's entry,
 * and runExchangeCommand takes that entry through its optional preparation, the file browser and
 * its transfer function. A transfer returns a failure, a summary to show, or an empty text when
 * there is nothing to add; the runner turns these into what the user sees. A new format therefore
 * needs a table entry and a transfer, with no change to the runner.
 */
#include "app/tools/ExchangeCommands.h"

#include "app/menu/texts.h"
#include "exchange/dialogs/CAsciiOutDialogs.h"
#include "exchange/files/CExportCR5.h"
#include "exchange/files/Fieldbook.h"
#include "exchange/files/SimaFile.h"
#include "exchange/files/texts.h"
#include "exchange/reports/CExportGnssReport.h"
#include "exchange/reports/CPntAverageReport.h"
#include "exchange/reports/texts.h"
#include "exchange/texts.h"
#include "features/exchange/KmlFile.h"
#include "features/exchange/ShapefileImport.h"
#include "model/project/ProjectModel.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseDoc.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"

#include <algorithm>

namespace {

// Adapts functions that report only a Status to the table's transfer type. The empty text on
// success makes runExchangeCommand show the path of an export instead of a summary.
Result<QString> noSummary(const Status& status)
{
    if (!status)
        return status;
    return QString();
}

Result<QString> importSima(const QString& path)
{
    // The callback runs while the import is under way, once for a refused line, and hands the
    // user's yes or no back to SimaFile::Import.
    const Result<int> stored = SimaFile::Import(path, [](const SimaFile::Refused& refused) {
        using enum SimaFile::Refused::Reason;
        // A line that is not a point has no name to show, so its question takes the line number
        // alone; the other two also take the point's name.
        const QString question =
            refused.reason == NotAPoint
                ? CLoadStr(Text::ImportLineInvalid).arg(refused.line)
                : CLoadStr(refused.reason == Exists ? Text::ImportLineNotStored : Text::ImportLineStoreFailed)
                      .arg(refused.line)
                      .arg(refused.name);
        return Prompt::yesNo(Text::SimaNotStoredTitle, question);
    });
    if (!stored)
        return stored.status();
    // The count makes a summary that is never empty, so the user gets a message even when 0 points
    // were stored.
    return CLoadStr(Text::SimaImported).arg(*stored);
}

// The table is built at program start, before LoadResourceDlls can have run. Titles are therefore
// kept as TextIds, and CLoadStr is called only inside functions that run later; a text loaded
// while building the table would miss the chosen language.
const std::vector<ExchangeCommand> kCommands = {
    {.tool = Tool::ExportLandXml,
     .title = Text::LandXmlExportTitle,
     .help = "LandXML_Export.htm",
     .patterns = "*.xml",
     .transfer = [](const QString& path) -> Result<QString> {
         // The journal's setups and scans make the document's survey section current first.
         if (!CTDSRaw::instance().ProcessForExport())
             return Status::failure(CLoadStr(Text::ExportJournalUnread));
         if (Status written = ProjectModel::instance().document.Save(path, LandXmlContent::survey());
             !written)
             return written;
         return QString();
     }},

    {.tool = Tool::ExportQxf,
     .title = Text::QxfExportTitle,
     .help = "Export_QXF.htm",
     .patterns = "*.qxf",
     .transfer = [](const QString& path) -> Result<QString> {
         const CTYBaseDoc& doc = CTYBaseDoc::instance();
         // The project's folder and name go along with the target path, since the user may save
         // the export elsewhere or under another name.
         if (Status written = CTDSRaw::instance().ExportQxf(path, doc.GetProjectFolder() + doc.projectName());
             !written)
             return written;
         return QString();
     }},

    {.tool = Tool::ExportAscii,
     .title = Text::AsciiExportTitle,
     .help = "ascii_export.htm",
     .patterns = "*.txt,*.csv,*.cst",
     .prepare = chooseAsciiExportOptions,
     .choosePatterns = asciiExportPatterns,
     .transfer = exportAsciiPoints},

    {.tool = Tool::ImportSima,
     .direction = ExchangeCommand::Direction::Import,
     .title = Text::MenuImportSima,
     .help = "sima_import.htm",
     .patterns = "*.sim",
     .transfer = importSima},

    {.tool = Tool::ExportSima,
     .title = Text::MenuExportSima,
     .help = "sima_export.htm",
     .patterns = "*.sim",
     .transfer = [](const QString& path) -> Result<QString> { return noSummary(SimaFile::Export(path)); }},

    {.tool = Tool::ExportFieldbook,
     .title = Text::FieldbookTitle,
     .help = "FBK_Export.htm",
     .patterns = "*.fbk",
     .transfer = [](const QString& path) -> Result<QString> { return noSummary(Fieldbook::Export(path)); }},

    {.tool = Tool::ExportCr5,
     .title = Text::Cr5Title,
     .help = "CR5_File_Export.htm",
     .patterns = "*.cr5",
     .newFileOnly = true,
     .transfer = [](const QString& path) -> Result<QString> {
         return noSummary(CExportCR5::Export(path, CExportCR5::Layout::List));
     }},

    {.tool = Tool::ExportCr5Variant,
     .title = Text::Cr5Title,
     .help = "CR5_File_Export.htm",
     .patterns = "*.cr5",
     .newFileOnly = true,
     .transfer = [](const QString& path) -> Result<QString> {
         // Differs from the entry before it only in its tool and in this layout; title, help page
         // and file pattern are the same.
         return noSummary(CExportCR5::Export(path, CExportCR5::Layout::Numbered));
     }},

    {.tool = Tool::ExportSurveyReport,
     .title = Text::SurveyReportBrowse,
     .help = "survey_report.htm",
     .patterns = "*.html",
     .transfer = [](const QString& path) -> Result<QString> {
         return noSummary(CExportGnssReport().Export(path, CLoadStr(Text::SurveyReportTitle)));
     }},

    {.tool = Tool::ExportAverageReport,
     .title = Text::AverageReportBrowse,
     .help = "average_report.htm",
     .patterns = "*.html",
     .transfer = [](const QString& path) -> Result<QString> {
         return noSummary(CPntAverageReport().Export(path, CLoadStr(Text::MenuAverageReport)));
     }},

    {.tool = Tool::ExportKml,
     .title = Text::MenuExportKml,
     .help = "kml_export.htm",
     .patterns = "*.kml",
     .transfer = [](const QString& path) -> Result<QString> {
         if (Status written = KmlFile::Export(path); !written)
             return written;
         return QString();
     }},

    {.tool = Tool::ImportShapefile,
     .direction = ExchangeCommand::Direction::Import,
     .title = Text::MenuImportShapefile,
     .help = "shape_file_import.htm",
     .patterns = "*.shp",
     .transfer = ShapefileImport::Run},
};

} // namespace

// The pointer leads into the constant table and stays valid while the program runs; the caller
// does not own it. A tool without an entry gives null, which must be checked before the result is
// passed to runExchangeCommand.
const ExchangeCommand* findExchangeCommand(Tool tool)
{
    const auto found = std::ranges::find(kCommands, tool, &ExchangeCommand::tool);
    return found == kCommands.end() ? nullptr : &*found;
}

// True only after a successful transfer. False covers a declined preparation, a cancelled browser
// and a failed transfer alike, so a caller cannot tell them apart.
bool runExchangeCommand(const ExchangeCommand& command)
{
    // Preparation comes before the browser is built because choosePatterns is asked afterwards:
    // the ASCII export first settles its options and then its file patterns.
    if (command.prepare && !command.prepare())
        return false;
    const bool isExport = command.direction == ExchangeCommand::Direction::Export;
    // An import opens a file whatever newFileOnly says; that flag matters only to exports, where
    // it selects SaveNew.
    const CFileBrowse::Mode mode = !isExport             ? CFileBrowse::Mode::Open
                                   : command.newFileOnly ? CFileBrowse::Mode::SaveNew
                                                         : CFileBrowse::Mode::Save;
    // A choosePatterns function takes precedence over the fixed patterns. Exports start in the
    // project's folder, imports in the data path of the program settings.
    CFileBrowse browser(
        mode, command.title,
        command.choosePatterns ? command.choosePatterns() : QString::fromLatin1(command.patterns),
        isExport ? CTYBaseDoc::instance().GetProjectFolder() : ProgramSettings::instance().dataPath);
    browser.SetHelpPage(QString::fromLatin1(command.help));
    if (!browser.confirmed())
        return false;

    const Result<QString> outcome = command.transfer(browser.GetPathName());
    const QString report = outcome ? *outcome : outcome.message();
    // A failure message or a summary is shown under the command's title. With an empty text, a
    // successful export shows its path, while a successful import ends silently. A SIMA import
    // thus reports its count, and a KML export its path.
    if (!report.isEmpty())
        Prompt::message(command.title, report);
    else if (outcome && isExport)
        browser.ShowPathMessage();
    return bool(outcome);
}
