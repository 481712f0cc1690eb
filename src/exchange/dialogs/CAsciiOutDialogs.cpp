/*
 * Lets the user set up the text export and then runs it with the stored settings.
 * chooseAsciiExportOptions opens the options dialog on copies of the stored spec and formats; that
 * dialog opens the format editor, which in turn opens the sort options. Each level hands its
 * result up on OK, and the copies reach AsciiExportSettings when the options dialog is confirmed.
 * asciiExportPatterns and exportAsciiPoints read those stored settings, so the options have to be
 * chosen before them to take effect.
 */
#include "exchange/dialogs/CAsciiOutDialogs.h"

#include "exchange/ascii/AsciiFieldCaptions.h"
#include "exchange/ascii/CAsciiOutEngine.h"
#include "exchange/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace {

// The stored precision is the index into this table, not the number shown: index 7 shows "12". The
// table needs an entry for each index below CAsciiOutSpec::kPrecisions.
const char* const kPrecisionCaptions[] = {"0", "1", "2", "3", "4", "5", "6", "12"};

} // namespace

// The options

CAsciiOutSpecDlg::CAsciiOutSpecDlg(CAsciiOutSpec& spec, CAsciiOutFormatCollection& formats)
    : CZVDialog(Text::ExportAscii, "ascii_export.htm"), m_spec(spec), m_formats(formats),
      m_encoding(ProgramSettings::instance().encodingType == 0 ? 0 : 1)
{
    Form& f = form();
    f.setTwoColumns();
    f.addText(Text::ExportRange, m_spec.range);
    m_formatList = f.addRow(Text::ExportFormat, new CComboEx);
    auto* buttons = f.addButtons();
    buttons->add(Text::ExportNewFormat, Icon::Add, [this] { OnNew(); });
    m_edit = buttons->add(Text::ExportEditFormat, Icon::Edit, [this] { OnEdit(); });
    m_delete = buttons->add(Text::ExportDeleteFormat, Icon::Delete, [this] { OnDelete(); });
    Form::Choices<int> precisions;
    for (int i = 0; i < CAsciiOutSpec::kPrecisions; ++i)
        precisions.push_back({QString::fromLatin1(kPrecisionCaptions[i]), i});
    f.addChoice(Text::ExportDecimals, m_spec.precision, precisions);
    f.addChoice(Text::ImportDelimiterLabel, m_spec.delimiter,
                {{Text::DelimiterComma, 0}, {Text::DelimiterSpace, 1}});
    f.addChoice(Text::ExportAngles, m_spec.angleFormat,
                {{Text::ExportDecimalDegrees, 0}, {Text::ExportPackedDegrees, 1}});
    f.addChoice(Text::ExportEncoding, m_encoding, {{Text::ExportPlainText, 0}, {Text::ExportUnicode, 1}});
    f.addCheck(Text::ExportHeader, m_spec.includeHeader);
    f.addCheck(Text::ExportAveraged, m_spec.includeAveraged);
    f.onChange([this] {
        // The encoding holds for every document the program writes.
        ProgramSettings& settings = ProgramSettings::instance();
        // Compared as zero or non-zero, so that a stored non-zero value other than 2 is left as it
        // is while the user keeps Unicode.
        if ((settings.encodingType != 0) != (m_encoding != 0))
            settings.encodingType = m_encoding == 0 ? 0 : 2;
    });
    // The format list is filled by hand and not bound to a value, so the chosen name is stored
    // here; Refresh then adapts the buttons to it.
    connect(m_formatList, &CComboEx::chosen, this, [this] {
        m_spec.outputFormat = m_formatList->GetSelText();
        Refresh();
    });
}

void CAsciiOutSpecDlg::OnInitDialog()
{
    Refresh();
}

// Rebuilds the format list from the collection, so it has to follow any change to the formats or
// to the chosen name.
void CAsciiOutSpecDlg::Refresh()
{
    m_formatList->clear();
    for (int i = 0; const CAsciiOutFormat& format : m_formats.formats())
        m_formatList->AddItem(format.name, i++);
    // Stays -1 when no format has the stored name; the list then shows no selection and Edit and
    // Delete are off.
    qsizetype index = -1;
    const CAsciiOutFormat* chosen = m_formats.FindFormat(m_spec.outputFormat, &index);
    m_formatList->setCurrentIndex(static_cast<int>(index));
    const bool editable = chosen && !chosen->builtIn;
    m_edit->setEnabled(editable);
    m_delete->setEnabled(editable);
    form().refresh();
}

// The editor fills the local format on OK. Its name becomes the chosen one after AddFormat has
// accepted it; otherwise the former choice stays.
void CAsciiOutSpecDlg::OnNew()
{
    CAsciiOutFormat format;
    if (CAsciiOutFormatDlg(format, m_formats, true).DoModal() == DialogResult::Ok &&
        m_formats.AddFormat(format))
        m_spec.outputFormat = format.name;
    Refresh();
}

// The editor writes straight into the entry of the collection on OK. The name cannot change there,
// so outputFormat still finds the format afterwards.
void CAsciiOutSpecDlg::OnEdit()
{
    if (CAsciiOutFormat* format = m_formats.FindFormat(m_spec.outputFormat); format && !format->builtIn)
        CAsciiOutFormatDlg(*format, m_formats, false).DoModal();
    Refresh();
}

void CAsciiOutSpecDlg::OnDelete()
{
    qsizetype index = -1;
    const CAsciiOutFormat* format = m_formats.FindFormat(m_spec.outputFormat, &index);
    if (!format || format->builtIn)
        return;
    // The format pointer refers into the collection and must not be used after this. The choice
    // moves to the first format left, or to an empty name when there is none.
    m_formats.RemoveAt(index);
    m_spec.outputFormat = m_formats.formats().empty() ? QString() : m_formats.formats().front().name;
    Refresh();
}

// The format editor

CAsciiOutFormatDlg::CAsciiOutFormatDlg(CAsciiOutFormat& format, const CAsciiOutFormatCollection& formats,
                                       bool adding)
    : CZVDialog(adding ? Text::ExportNewFormatTitle : Text::ExportEditFormatTitle, "ascii_export.htm"),
      m_format(format), m_edited(format), m_formats(formats), m_adding(adding)
{
    SetOkButton(Text::Save);
    m_name = form().addText(Text::ExportFormatName, m_edited.name);
    // Formats are looked up by name, so the name of an existing one is fixed.
    m_name->setEnabled(adding);
    form().addButtons()->add(Text::ExportSortOptions, Icon::Edit, [this] { OnSortOptions(); });
    m_fields = form().addWide(new QWidget);
    (new QGridLayout(m_fields))->setContentsMargins(0, 0, 0, 0);
    FillGrid();
}

// Rebuilds all rows from m_edited: one list for each field and one extra at the end for adding a
// column. The fields 5, 0, 7 give four rows.
void CAsciiOutFormatDlg::FillGrid()
{
    auto* grid = static_cast<QGridLayout*>(m_fields->layout());
    // Taking an item out of the layout frees neither it nor its widget, so both are deleted here.
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (std::size_t row = 0; row <= m_edited.fieldIds.size(); ++row) {
        const bool extra = row == m_edited.fieldIds.size();
        grid->addWidget(new QLabel(CLoadStr(Text::ExportColumn).arg(row + 1)), static_cast<int>(row), 0);
        auto* list = new CComboEx;
        list->setAccessibleName(CLoadStr(Text::ExportColumn).arg(row + 1));
        // Blank before another field leaves an empty column; blank at the end is no column at all.
        const bool keepsColumn =
            !extra && (row + 1 < m_edited.fieldIds.size() || m_edited.fieldIds[row] == 0);
        // Both captions carry the value 0; the position alone decides whether a blank holds a
        // column open or ends the list.
        list->AddItem(keepsColumn ? Text::ExportEmptyColumn : Text::ExportNoColumn, 0);
        for (int id = 1; id <= kLastFieldId; ++id) {
            if (isChoosableField(id))
                list->AddItem(GetAsciiFieldCaption(id), id);
        }
        list->SelectItemDataOrFirst(extra ? 0 : m_edited.fieldIds[row]);
        // The row number is captured by value and fits this grid alone, which is why each choice
        // leads to a rebuild.
        connect(list, &CComboEx::chosen, this,
                [this, row, list] { OnFieldChosen(row, list->GetSelItemData()); });
        grid->addWidget(list, static_cast<int>(row), 1);
    }
    grid->setColumnStretch(1, 1);
}

// Blank in the extra row changes nothing, while a field there adds a column. With 5, 0, 7 and the
// last row set to blank, the fields become 5, 0, 0 and are cut back to 5.
void CAsciiOutFormatDlg::OnFieldChosen(std::size_t row, int id)
{
    if (row < m_edited.fieldIds.size())
        m_edited.fieldIds[row] = id;
    else if (id != 0)
        m_edited.fieldIds.push_back(id);
    // A blank last column is no column; a blank one before others is an empty column.
    while (!m_edited.fieldIds.empty() && m_edited.fieldIds.back() == 0)
        m_edited.fieldIds.pop_back();
    // Queued because FillGrid deletes the very list whose signal is being handled; a direct call
    // would destroy it in the middle of its own signal.
    QMetaObject::invokeMethod(this, &CAsciiOutFormatDlg::FillGrid, Qt::QueuedConnection);
}

// The result goes to m_edited, so cancelling the format editor afterwards drops the sort options
// too.
void CAsciiOutFormatDlg::OnSortOptions()
{
    CAsciiOutSortDlg options(m_edited.sort, m_edited.gnssTime);
    // Cancel keeps the values the dialog was given.
    if (options.DoModal() != DialogResult::Ok)
        return;
    m_edited.sort = options.sort;
    m_edited.gnssTime = options.time;
}

void CAsciiOutFormatDlg::OnOK()
{
    // The collection is passed for a new format alone, since the name of an edited one is already
    // in it.
    if (const Status valid = ValidateAsciiFormatName(m_edited.name, m_adding ? &m_formats : nullptr); !valid)
        return refuse(m_name, valid.message());
    m_edited.builtIn = false;
    // The single place where the caller's format is written; until here all changes are in
    // m_edited.
    m_format = m_edited;
    CZVDialog::OnOK();
}

// The sort options

CAsciiOutSortDlg::CAsciiOutSortDlg(CAsciiOutFormat::Sort sortBy, CAsciiOutFormat::Time timeAs)
    : CZVDialog(Text::ExportOptions, "AsciiExportSorting.htm"), sort(sortBy), time(timeAs)
{
    using enum CAsciiOutFormat::Sort;
    // The parameters are named differently from the members, so that the form is bound to the
    // members, which live as long as the dialog and are read by the caller after OK.
    form().addChoice(Text::ExportSortBy, sort,
                     {{Text::SortDefault, Journal},
                      {Text::SortPointId, PointId},
                      {Text::SortMeasurementType, MeasurementType}});
    form().addChoice(
        Text::ExportTimes, time,
        {{Text::TimeGps, CAsciiOutFormat::Time::Gps}, {Text::TimeUtc, CAsciiOutFormat::Time::Utc}});
}

bool chooseAsciiExportOptions()
{
    AsciiExportSettings& settings = AsciiExportSettings::instance();
    CAsciiOutFormatCollection formats = settings.formats;
    CAsciiOutSpec spec = settings.spec;
    // The copied spec still points to the stored formats; it must use the working copy while the
    // dialog runs.
    spec.formats = &formats;
    if (!CAsciiOutSpecDlg(spec, formats).confirmed())
        return false;
    settings.formats = formats;
    // Pointed back before the spec is stored, because the local collection ends with this function
    // and the stored pointer would dangle.
    spec.formats = &settings.formats;
    settings.spec = spec;
    CSettingsXML::instance().Save();
    // The text encoding lives in the program settings.
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->SaveIniSettings();
    return true;
}

QString asciiExportPatterns()
{
    // The name offered first ends as the file is written: comma-separated values as ".csv", a file of
    // fields between blanks as ".txt".
    const CAsciiOutSpec& spec = AsciiExportSettings::instance().spec;
    // Checked before the delimiter, because the rows of this format are joined with commas
    // whatever delimiter is set.
    if (spec.outputFormat == QLatin1StringView("CST"))
        return QStringLiteral("*.cst,*.txt,*.csv");
    return spec.delimiterText() == u","_s ? QStringLiteral("*.csv,*.txt,*.cst")
                                          : QStringLiteral("*.txt,*.csv,*.cst");
}

Result<QString> exportAsciiPoints(const QString& path)
{
    const AsciiExportSettings& settings = AsciiExportSettings::instance();
    CProgressWnd progress(Text::ExportAscii);
    const Result<int> rows = CAsciiOutEngine::ExportRawToAscii(
        path, settings.spec, settings.formats, [&progress] { return progress.PeekAndPump(); });
    progress.Hide();
    if (!rows)
        return rows.status();
    // The file name is inserted last: arg() also replaces markers in text inserted earlier, so a
    // name containing "%1" would otherwise take the number.
    return CLoadStr(Text::ExportAsciiRows).arg(*rows).arg(QFileInfo(path).fileName());
}
