/*
 * Runs one dialog for opening, saving and picking a folder; the mode decides which controls show
 * and when OK is enabled. Choosing a folder in the tree refills the file list and clears the
 * chosen file; choosing a row sets m_fileName and, when saving, also copies it into the name
 * field. The result is the tree's folder plus m_fileName, so a typed name counts only once
 * acceptSaveName has passed it on OK. The start folder is applied in OnInitDialog and must be set
 * before the dialog is shown.
 */
#include "ui/files/CFileBrowse.h"

#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "services/ProgramSettings.h"
#include "ui/controls/AdaptiveBox.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CDlgResults.h"
#include "ui/files/FolderTree.h"
#include "ui/files/icons.h"
#include "ui/files/texts.h"
#include "ui/form/Form.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

// The captions in setColumns and the cells in InsertRow follow this order; all three must stay in
// step.
enum Column { NameColumn, SizeColumn, DateColumn };

constexpr qint64 kLargestViewed = 500'000; // bytes
constexpr double kKilobyte = 1024;
constexpr QStringView kForbiddenInNames = u"*?\\/:\"'<>|";

// Tries the open project's folder, then the data path of the settings, then the general data
// folder. Either find() may give null.
QString defaultFolder()
{
    if (const CTYBaseDoc* project = CTYBaseDoc::find())
        return project->GetProjectFolder();
    const ProgramSettings* settings = ProgramSettings::find();
    return settings && !settings->dataPath.isEmpty() ? settings->dataPath : Paths::dataFolder();
}

QString dateText(const QDateTime& time)
{
    return QLocale().toString(time.date(), QLocale::ShortFormat) + time.toString(u" HH:mm");
}

bool isValidName(const QString& name)
{
    return std::ranges::none_of(name,
                                [](QChar character) { return kForbiddenInNames.contains(character); }) &&
           isPlainFileName(name);
}

} // namespace

CFileBrowse::CFileBrowse(Mode mode, const Caption& title, const QString& patterns, const QString& folder)
    : CZVDialog(title), m_mode(mode), m_startFolder(folder)
{
    SetFilter(patterns);
    m_place = addContent<CStaticEx>(Caption{}, Theme::FontRole::Small);
    m_place->setElided(Qt::ElideLeft);
    m_place->SetTextColor(Theme::kMuted);
    auto* panes = addContent<AdaptiveBox>();
    m_folders = panes->add(new FolderTree, 2);
    m_files = panes->add(new CGridCtrl, 3);
    // With the panes' own size hints ignored, the 2 to 3 stretch decides how they share the room,
    // not the length of the names in them.
    m_folders->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_files->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_files->setColumns({Text::BrowseName, Text::BrowseSize, Text::BrowseDate});
    m_files->alignRight({SizeColumn});
    m_files->setPlaceholder(Text::BrowseNoFiles);
    m_files->setHidden(mode == Mode::Folder);
    // Created in every mode, because the constructor connects to it and setFileName writes to it;
    // outside saving the form around it is merely hidden.
    m_name = form().addRow(Text::BrowseFileName, new CEditEx);
    form().setHidden(!isSaving());

    SetOkButton(mode == Mode::Folder ? Text::BrowseSelectFolder
                : isSaving()         ? Text::BrowseSave
                                     : Text::BrowseOpen);
    SetExtraButton(Text::BrowseView, Icon::BrowseView);
    SetButtonLayout(mode == Mode::OpenWithView ? ButtonLayout::OkExtraCancel : ButtonLayout::OkCancel);

    connect(m_folders, &FolderTree::folderChanged, this, &CFileBrowse::FillFileList);
    connect(m_files, &CGridCtrl::selectedRowChanged, this, &CFileBrowse::takeRow);
    connect(m_files, &CGridCtrl::cellDoubleTapped, &okButton(), &CBtn::trigger);
    connect(m_name, &CEditEx::textChanged, this, &CFileBrowse::updateButtons);
    if (mode == Mode::Folder)
        connect(m_folders, &FolderTree::itemDoubleClicked, &okButton(), &CBtn::trigger);
}

std::optional<QString> CFileBrowse::chooseFolder(const Caption& title, const QString& folder)
{
    return CFileBrowse(Mode::Folder, title, {}, folder).chosenPath();
}

std::optional<QString> CFileBrowse::openFile(const Caption& title, const QString& patterns,
                                             const QString& folder)
{
    return CFileBrowse(Mode::Open, title, patterns, folder).chosenPath();
}

std::optional<QString> CFileBrowse::saveFile(const Caption& title, const QString& patterns,
                                             const QString& folder, const QString& name)
{
    CFileBrowse browser(Mode::Save, title, patterns, folder);
    browser.setFileName(name);
    return browser.chosenPath();
}

std::optional<QString> CFileBrowse::chosenPath()
{
    if (!confirmed())
        return std::nullopt;
    return m_mode == Mode::Folder ? GetFolderPath() : GetPathName();
}

void CFileBrowse::SetFilter(const QString& patterns)
{
    m_patterns.clear();
    // As a wildcard "*.*" demands a dot and would hide a file such as "README", so it becomes "*".
    // Thus "*.txt, *.*" gives "*.txt" and "*".
    for (const QString& pattern : patterns.split(u',', Qt::SkipEmptyParts))
        m_patterns << (pattern.trimmed() == u"*.*" ? u"*"_s : pattern.trimmed());
}

void CFileBrowse::setFileName(const QString& name)
{
    m_name->setText(name);
}

QString CFileBrowse::GetPathName() const
{
    return m_fileName.isEmpty() ? QString() : GetFolderPath() + m_fileName;
}

QString CFileBrowse::GetFileExt() const
{
    return QFileInfo(m_fileName).suffix().toLower();
}

QString CFileBrowse::GetFolderPath() const
{
    return m_folders->folder();
}

void CFileBrowse::ShowPathMessage() const
{
    showMessage(CLoadStr(Text::BrowseSavedAs).arg(GetPathName()));
}

QString CFileBrowse::sizeText(qint64 bytes)
{
    // 2048 bytes read "2 KB"; 1,048,576 bytes are 1024 KB, no longer below the limit, and read "1
    // MB". MB is the largest unit, so 5 GB read "5120 MB".
    const double kilobytes = static_cast<double>(bytes) / kKilobyte;
    if (kilobytes < 1)
        return u"%1 bytes"_s.arg(bytes);
    if (kilobytes < kKilobyte)
        return formatFixed(kilobytes, 0) + u" KB"_s;
    return formatFixed(kilobytes / kKilobyte, 0) + u" MB"_s;
}

void CFileBrowse::OnInitDialog()
{
    // Selecting the folder emits folderChanged, which fills the file list, so no separate call is
    // needed.
    m_folders->setFolder(m_startFolder.isEmpty() ? defaultFolder() : m_startFolder);
    if (isSaving()) {
        m_name->setFocus();
        m_name->selectAll();
    }
}

void CFileBrowse::FillFileList()
{
    m_files->DeleteNonFixedRows();
    m_fileName.clear();
    m_place->setText(GetFolderPath());
    // The path is empty while the tree has no current item, and a QDir made from an empty path
    // would list the program's working directory.
    if (m_mode != Mode::Folder && !GetFolderPath().isEmpty()) {
        const QDir folder(GetFolderPath());
        for (const QFileInfo& file :
             folder.entryInfoList(m_patterns, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            m_files->InsertRow({file.fileName(), sizeText(file.size()), dateText(file.lastModified())});
        }
    }
    updateButtons();
}

void CFileBrowse::takeRow(int row)
{
    m_fileName = m_files->GetItemText(row, NameColumn);
    // An empty cell text leaves a typed name alone.
    if (isSaving() && !m_fileName.isEmpty())
        m_name->setText(m_fileName);
    updateButtons();
}

void CFileBrowse::updateButtons()
{
    const bool chosen = isSaving() ? !m_name->text().trimmed().isEmpty() : !m_fileName.isEmpty();
    okButton().setEnabled(chosen || m_mode == Mode::Folder);
    extraButton().setEnabled(chosen);
}

QString CFileBrowse::withDefaultExtension(const QString& name) const
{
    // "*.txt" leaves ".txt", so "report" becomes "report.txt", while "report.v2" already has a dot
    // and stays. "*" leaves nothing, so no extension is added.
    const QString extension = m_patterns.value(0).remove(u'*');
    const bool hasDefault = extension.contains(u'.') && extension != u".";
    return name.contains(u'.') || !hasDefault ? name : name + extension;
}

bool CFileBrowse::acceptSaveName()
{
    const QString name = withDefaultExtension(m_name->text().trimmed());
    if (!isValidName(name)) {
        refuse(m_name, Text::BrowseInvalidName);
        return false;
    }

    // A name that differs only in letter case means the file that is there.
    const QFileInfo file(resolvePath(GetFolderPath() + name));
    // A folder of that name is refused in both saving modes. In SaveNew an existing file is
    // refused here, before the overwrite question.
    if (file.isDir() || (file.exists() && m_mode == Mode::SaveNew)) {
        refuse(m_name, file.isDir() ? Text::BrowseNameIsFolder : Text::BrowseFileExists);
        return false;
    }
    if (file.exists() && !askYesNo(Text::BrowseOverwrite))
        return false;
    // Taken from the resolved path, so typing "REPORT.txt" where "Report.txt" exists gives the
    // name on disk.
    m_fileName = file.fileName();
    return true;
}

void CFileBrowse::OnOK()
{
    // A refused name or a declined overwrite leaves the dialog open for another try.
    if (!isSaving() || acceptSaveName())
        CZVDialog::OnOK();
}

void CFileBrowse::OnExtra()
{
    const QFileInfo file(GetPathName());
    // Covers an empty path as well as a file that has gone since the list was filled.
    if (!file.isFile())
        return;
    if (file.size() > kLargestViewed)
        return showMessage(Text::BrowseTooLarge);
    CDlgResults viewer(Text::BrowseViewTitle);
    viewer.SetFile(file.filePath());
    viewer.DoModal();
}
