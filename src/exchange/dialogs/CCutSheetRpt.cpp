/*
 * Writes a cut sheet of the chosen kind to a CSV file and shows it, or shows a file made earlier.
 * OK asks for a path and passes it to CreateAt, which lets the journal write the report and then
 * opens the viewer; the extra button goes to the viewer directly. Both file prompts start in the
 * project folder, or get an empty folder when there is no document.
 */
#include "exchange/dialogs/CCutSheetRpt.h"

#include "exchange/dialogs/CCSVViewerDlg.h"
#include "exchange/dialogs/texts.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/form/Form.h"

namespace {

void view(const QString& path)
{
    CCSVViewerDlg viewer;
    // One heading row, and -1 so that numbers appear as the file has them.
    viewer.LoadCSV(path, u',', 1, -1);
    viewer.DoModal();
}

} // namespace

CCutSheetRpt::CCutSheetRpt() : CZVDialog(Text::CutSheetTitle, "cut_sheet_reports.htm")
{
    using Kind = StakeReport::Kind;
    form().addRadios(m_kind, {{Text::CutSheetPoints, Kind::Points},
                              {Text::CutSheetDeltas, Kind::Deltas},
                              {Text::CutSheetStationOffset, Kind::StationOffset},
                              {Text::CutSheetAlignment, Kind::Alignment},
                              {Text::CutSheetSlopes, Kind::Slopes},
                              {Text::CutSheetPerDay, Kind::PerDay},
                              {Text::CutSheetSurface, Kind::Surface},
                              {Text::CutSheetReferenceLine, Kind::ReferenceLine}});
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::CutSheetCreate);
    SetExtraButton(Text::CutSheetView);
}

// The viewer is opened after a successful write and is modal, so true is returned once the user
// has closed it. Without a journal nothing is written and the result is false.
bool CCutSheetRpt::CreateAt(const QString& path)
{
    CTDSRaw* journal = CTDSRaw::find();
    const Status written = journal ? journal->WriteStakeReport(path, m_kind)
                                   : Status::failure(CLoadStr(Text::CutSheetNotWritten));
    if (!written) {
        Prompt::info(Text::CutSheetTitle, CLoadStr(Text::CutSheetNotWritten) + u"\n"_s + written.message());
        return false;
    }
    view(path);
    return true;
}

void CCutSheetRpt::OnOK()
{
    // The dialog stays, so that several cut sheets can be made in one visit.
    const CTYBaseDoc* doc = CTYBaseDoc::find();
    const std::optional<QString> path =
        CFileBrowse::saveFile(Text::CutSheetSaveTitle, u"*.csv"_s, doc ? doc->GetProjectFolder() : QString());
    // No path means the user cancelled the prompt, and nothing is written.
    if (path)
        CreateAt(*path);
}

void CCutSheetRpt::OnExtra()
{
    const CTYBaseDoc* doc = CTYBaseDoc::find();
    // Any file can be picked, but it is split at commas like a cut sheet.
    if (const std::optional<QString> path =
            CFileBrowse::openFile(Text::CutSheetOpenTitle, u"*"_s, doc ? doc->GetProjectFolder() : QString()))
        view(*path);
}
