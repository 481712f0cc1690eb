/*
 * Binds the form's controls to a private copy of the export settings, so what the user ticks is
 * what the exporter reads. OnOK asks for a path, has write() make the drawing, reports the result
 * and then puts the copy back into the program settings. write() either exports straight to the
 * path or exports a temporary DXF and converts that. One progress window serves both stages.
 */
#include "exchange/dialogs/CDlgExportDXF.h"

#include "exchange/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/files/texts.h"
#include "ui/form/Form.h"
#include "view/background/DrawingConverter.h"
#include "view/dxf/DxfExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

/// A drawing is named for its kind, whatever else the typed name ends with: a DXF file under a ".dwg" name
/// is refused by the programs that open it.
QString withEnding(const QString& path, const QString& suffix)
{
    // The test ignores case, so "Site.DXF" stays as typed. Any other ending is kept and added to:
    // "plan.v2" becomes "plan.v2.dxf", and "job.dxf" saved as a DWG becomes "job.dxf.dwg".
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0 ? path : path + u'.' + suffix;
}

} // namespace

CDlgExportDXF::CDlgExportDXF(QString folder)
    : CZVDialog(Text::DxfExportTitle, "dxf_export.htm"), m_folder(std::move(folder)),
      m_settings(ProgramSettings::instance().dxfExport)
{
    SetOkButton(Text::DxfExportButton);
    Form& f = form();
    f.setTwoColumns();
    f.addCheck(Text::DxfExportPoints, m_settings.points);
    f.addCheck(Text::DxfExportLines, m_settings.lines);
    f.addCheck(Text::DxfExportContours, m_settings.contours);
    struct LabelRow {
        TextId caption;
        bool& on;
        TextId layerCaption;
        QString& layer;
    };
    // The order here matters: the change handler below matches its own list of switches to these
    // rows by index.
    const LabelRow labels[] = {
        {Text::DxfExportIds, m_settings.id, Text::DxfExportIdLayer, m_settings.idLayer},
        {Text::DxfExportDescs, m_settings.desc, Text::DxfExportDescLayer, m_settings.descLayer},
        {Text::DxfExportNotes, m_settings.note, Text::DxfExportNoteLayer, m_settings.noteLayer},
        {Text::DxfExportElevs, m_settings.elev, Text::DxfExportElevLayer, m_settings.elevLayer},
    };
    // The label boxes and their layers each fill lines of their own, so that a layer sits where its box does.
    std::vector<std::pair<QWidget*, QWidget*>> rows;
    f.startLine();
    for (const LabelRow& label : labels)
        rows.emplace_back(f.addCheck(label.caption, label.on), nullptr);
    f.startLine();
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].second = f.addText(labels[i].layerCaption, labels[i].layer);
    QWidget* height = f.addLength(Text::DxfExportTextHeight, m_settings.textHeight);
    f.addCheck(Text::DxfExportAsDwg, m_dwg);
    // The handler outlives the constructor, so it holds rows and height by value; a reference to
    // either local would dangle.
    f.onChange([this, rows, height] {
        const DxfExportSettings& s = m_settings;
        // Same order as the rows: id, description, note, elevation. A layer can be edited only
        // while points are exported and its own label is on.
        const bool labelled[] = {s.id, s.desc, s.note, s.elev};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            form().setRowEnabled(rows[i].first, s.points);
            form().setRowEnabled(rows[i].second, s.points && labelled[i]);
        }
        // One text height serves the four labels, so a single label that is on is enough to enable
        // it.
        form().setRowEnabled(height, s.points && (s.id || s.desc || s.note || s.elev));
    });
}

Status CDlgExportDXF::write(const QString& path)
{
    CProgressWnd progress(Text::DxfExportProgressTitle);
    // The exporter calls this with its stage and counts. A count of zero marks the start of a
    // stage, which is when the caption changes. The result of step() goes back to the exporter as
    // its answer.
    const DxfExport::Progress step = [&progress](DxfExport::Stage stage, int done, int total) {
        if (done == 0) {
            using enum DxfExport::Stage;
            progress.SetText(stage == Points    ? Text::DxfExportingPoints
                             : stage == Figures ? Text::DxfExportingLines
                                                : Text::DxfExportingContours);
        }
        progress.SetRange(0, total);
        progress.SetPos(done);
        return progress.step();
    };
    if (!m_dwg)
        return DxfExport::ExportPointsToDxf(path, m_settings, step);
    // The DXF goes to a folder of its own; the DWG replaces an earlier one only when the converter succeeds.
    const QTemporaryDir scratch;
    // The temporary folder is deleted when scratch leaves scope, which is after the conversion
    // below has returned. "site.v2.dwg" gives "site.v2.dxf", as just the last ending is dropped.
    const QString dxf = joinPath(scratch.path(), QFileInfo(path).completeBaseName() + u".dxf"_s);
    // A failed export returns before the converter runs, so the file at the chosen path is not
    // touched.
    if (const Status written = DxfExport::ExportPointsToDxf(dxf, m_settings, step); !written)
        return written;
    return DrawingConverter::convert(dxf, path, [&progress] { return progress.PeekAndPump(); });
}

void CDlgExportDXF::OnOK()
{
    CFileBrowse browser(CFileBrowse::Mode::Save, Text::DxfExportTitle, m_dwg ? u"*.dwg"_s : u"*.dxf"_s,
                        m_folder);
    browser.SetHelpPage(u"dxf_export.htm"_s);
    // Leaving the browser without a file returns to the open dialog with the choices intact.
    if (!browser.confirmed())
        return;
    const QString path = withEnding(browser.GetPathName(), m_dwg ? u"dwg"_s : u"dxf"_s);
    const Status written = write(path);
    if (written)
        Prompt::message(Text::DxfExportTitle, CLoadStr(Text::BrowseSavedAs).arg(path));
    else
        showMessage(written.message().isEmpty()
                        ? CLoadStr(Text::DxfExportFailed)
                        : CLoadStr(Text::DxfExportFailed) + u"\n\n"_s + written.message());
    // Reached after a failed write too, so the choices are kept and the dialog closes either way.
    // The DWG tick is not among these settings and starts off in each new dialog.
    ProgramSettings::instance().dxfExport = m_settings;
    CTYBaseApp::instance().SaveIniSettings();
    CZVDialog::OnOK();
}

// Returns false when no project is open. Otherwise the result tells whether the dialog was
// confirmed; a failed write has already been reported by the dialog and does not change it.
bool exportDxf()
{
    const CTYBaseDoc* document = CTYBaseDoc::find();
    if (!document)
        return false;
    return CDlgExportDXF(document->GetProjectFolder()).confirmed();
}
