/*
 * Shows the receiver's files in a grid and deletes one or all of them through the driver.
 * FillFileList has the driver list the files, then builds columns and rows from the answer; it
 * runs at the start and again after each attempt to delete. The rows keep the order of the
 * driver's list, and OnOK relies on that to turn the chosen row into a file.
 */
#include "gnssui/logging/CGPSDlgLogView.h"

#include "gnss/G2.h"
#include "gnssui/logging/texts.h"
#include "gnssui/profiles/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"
#include "ui/texts.h"

namespace {

/// The receivers' null date: a file of that year or before has no date.
constexpr int kNullYear = 1980;

} // namespace

CGPSDlgLogView::CGPSDlgLogView(G2& manager, const G2ModelRow& model)
    : CZVDialog(Text::ReceiverFilesTitle, "GPS_Raw_Data_Logging.htm"), m_manager(manager), m_model(model),
      m_grid(addContent<CGridCtrl>())
{
}

void CGPSDlgLogView::OnInitDialog()
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::ReceiverFilesDelete, Icon::Delete);
    SetExtraButton(Text::ReceiverFilesDeleteAll);
    SetCancelButton(Text::Close);
    okButton().setEnabled(m_model.deleteOne != 0);
    extraButton().setEnabled(m_model.deleteAll != 0);
    // Comes last, as it ends the dialog when the files cannot be listed.
    FillFileList();
}

bool CGPSDlgLogView::FillFileList()
{
    G2Base* driver = m_manager.driver();
    if (!driver || !driver->ListFiles()) {
        showMessage(Text::ReceiverFilesUnreadable);
        EndDialog(DialogResult::Cancel);
        return false;
    }
    const G2DataFileList& list = driver->fileList();
    // `columns` is a set of flags. Headings and cells test them in the same order, or values would
    // stand under the wrong heading.
    QList<Caption> headings;
    if (list.columns & G2DataFileList::Name)
        headings << Caption(Text::RawFileName);
    if (list.columns & G2DataFileList::Size)
        headings << Caption(Text::ReceiverFilesSize);
    if (list.columns & G2DataFileList::Date)
        headings << Caption(Text::ReceiverFilesDate);
    if (list.columns & G2DataFileList::Time)
        headings << Caption(Text::ReceiverFilesTime);
    m_grid->setColumns(headings);
    m_grid->DeleteNonFixedRows();
    for (const G2DataFile& file : list.files) {
        // A file dated 1980 gets empty date and time cells; one dated 1981 shows both.
        const bool dated = file.time.isValid() && file.time.date().year() > kNullYear;
        QStringList cells;
        if (list.columns & G2DataFileList::Name)
            cells << file.name;
        if (list.columns & G2DataFileList::Size)
            cells << (file.size ? CLoadStr(Text::ReceiverFilesSizeValue).arg(*file.size) : QString());
        if (list.columns & G2DataFileList::Date)
            cells << (dated ? file.time.date().toString(Qt::ISODate) : QString());
        if (list.columns & G2DataFileList::Time)
            cells << (dated ? file.time.time().toString(u"HH:mm:ss"_s) : QString());
        m_grid->InsertRow(cells);
    }
    return true;
}

void CGPSDlgLogView::OnOK()
{
    G2Base* driver = m_manager.driver();
    const QList<int> rows = m_grid->selectedRows();
    if (!driver || rows.size() != 1)
        return showMessage(Text::ReceiverFilesChooseOne);
    const int row = rows.front();
    const std::vector<G2DataFile>& files = driver->fileList().files;
    if (row < 0 || row >= int(files.size()))
        return showMessage(Text::ReceiverFilesChooseOne);
    const QString name = files[size_t(row)].name;
    if (!askYesNo(CLoadStr(Text::ReceiverFilesDeleteQuestion).arg(name)))
        return;
    // The driver gets the name and the index in its list; OnExtra passes "*" and -1 instead, for
    // all files.
    if (!driver->DeleteFiles(name.toLatin1(), row))
        showMessage(Text::ReceiverFilesDeleteFailed);
    // Listed again after a failure too, so that the grid shows what the receiver now reports.
    FillFileList();
}

void CGPSDlgLogView::OnExtra()
{
    G2Base* driver = m_manager.driver();
    if (!driver)
        return;
    // Where the model's row has no loggingState, the current profile's Active flag decides whether
    // logging still runs. The test precedes the question, so nobody confirms a deletion that is
    // then refused.
    if (!m_model.loggingState && m_manager.config().current.RawLogging.Active)
        return showMessage(Text::ReceiverFilesStillLogging);
    if (!Prompt::yesNo(title(), Text::ReceiverFilesDeleteAllQuestion, CPrompt::Focus::Second))
        return;
    if (!driver->DeleteFiles("*", -1))
        showMessage(Text::ReceiverFilesDeleteFailed);
    FillFileList();
}
