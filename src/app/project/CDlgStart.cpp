#include "app/project/CDlgStart.h"

#include "app/project/CAdminDlg.h"
#include "app/project/texts.h"
#include "model/dialogs/project/CNewProjEngine.h"
#include "model/dialogs/project/CNewProjNameDlg.h"
#include "platform/base/CPntNames.h"
#include "platform/base/CProjectFiles.h"
#include "platform/base/Files.h"
#include "services/CTYBaseDoc.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/icons.h"
#include "ui/texts.h"
#include "ui/theme/IconLoader.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

namespace {

enum Column { kDeleteColumn, kNameColumn, kDateColumn };
// In design units.
constexpr int kDeleteColumnWidth = 24;
constexpr int kFolderButtonMargins = 50; ///< its icon included

QString dateText(const QDateTime& time)
{
    return time.isValid() ? QLocale::system().toString(time.date(), QLocale::ShortFormat)
                          : CLoadStr(Text::ProjectDateUnknown);
}

QString withClosingSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

CDlgStart::CDlgStart(CNewProjEngine& engine, const QString& projectsFolder, const QString& recentProject)
    : CZVDialog(Text::ProjectManagerTitle, "project_manager.htm"), m_engine(engine),
      m_folder(withClosingSeparator(projectsFolder)), m_name(recentProject), m_sortColumn(kDateColumn),
      m_folderButton(addContent<CBtn>(Caption(), Icon::Folder)), m_list(addContent<CGridCtrl>())
{
    m_folderButton->SetAlign(CBtn::Align::Left);
    m_folderButton->SetTooltipText(Text::ProjectFolderButton);
    m_folderButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_folderButton->onTap([this] { chooseFolder(); });

    m_list->setColumns({Caption(), Text::ProjectNameColumn, Text::ProjectDateColumn});
    m_list->SetColumnWidth(kDeleteColumn, kDeleteColumnWidth);
    m_list->setPlaceholder(Text::ProjectListEmpty);
    m_list->setHeaderSort(true);
    connect(m_list, &CGridCtrl::sortRequested, this, [this](int column) {
        const bool reverse = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
        m_sortOrder = reverse ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_sortColumn = column;
        sortList();
    });
    connect(m_list, &CGridCtrl::cellTapped, this, [this](int row, int column) {
        if (column == kDeleteColumn)
            deleteProject(row);
    });
    connect(m_list, &CGridCtrl::cellDoubleTapped, this, [this](int, int column) {
        if (column != kDeleteColumn)
            OnOK();
    });
    buildButtons();
}

void CDlgStart::buildButtons()
{
    SetButtonLayout(ButtonLayout::None);
    auto* row = new QHBoxLayout;
    row->setSpacing(Theme::gap());
    const auto add = [&](TextId caption, IconId icon, std::function<void()> action) {
        CBtn* button = (new CBtn(caption, icon))->onTap(std::move(action));
        row->addWidget(button, 1);
        return button;
    };
    m_open = add(Text::ProjectOpenButton, Icon::Ok, [this] { OnOK(); });
    m_open->setLook(CBtn::Look::Primary);
    m_review = add(Text::ProjectReviewButton, Icon::Edit, [this] { openSelected(Choice::OpenWithReview); });
    m_new = add(Text::ProjectNewButton, Icon::Add, [this] { newProject(); });
    add(CTYBaseDoc::find() ? Text::Cancel : Text::ProjectExitButton, Icon::Cancel, [this] { OnCancel(); });
    // Administrator mode cannot be switched off, so its button is not offered.
    add(Text::AdminTitle, {}, [] { CAdminDlg().DoModal(); })->hide();
    content().addLayout(row);
}

CDlgStart::Choice CDlgStart::ShowStart()
{
    return confirmed() ? m_choice : Choice::Nothing;
}

bool CDlgStart::PreTranslateMessage(QKeyEvent& key)
{
    if (key.key() == Qt::Key_F2)
        newProject();
    return key.key() == Qt::Key_F2 || key.key() == Qt::Key_F3 || CZVDialog::PreTranslateMessage(key);
}

void CDlgStart::OnInitDialog()
{
    fillList();
}

void CDlgStart::OnOK()
{
    openSelected(Choice::Open);
}

void CDlgStart::focusFirstControl()
{
    // Enter opens the last project only when it is there: otherwise it starts a new one.
    const bool recentListed = std::ranges::find(m_projects, m_name, &ProjectEntry::name) != m_projects.end();
    (recentListed ? m_open : m_new)->setFocus();
}

void CDlgStart::resizeEvent(QResizeEvent* event)
{
    CZVDialog::resizeEvent(event);
    showFolder();
}

void CDlgStart::showFolder()
{
    const int room = width() - CHiDpi::ScaleX(kFolderButtonMargins);
    m_folderButton->setCaption(m_folderButton->fontMetrics().elidedText(m_folder, Qt::ElideLeft, room));
}

void CDlgStart::fillList()
{
    showFolder();
    m_projects = listProjects(m_folder);
    sortList();
    m_open->setEnabled(!m_projects.empty());
    m_review->setEnabled(!m_projects.empty());
    if (!folderExists(m_folder) &&
        Prompt::yesNo(Text::ProjectsFolderMissingTitle, CLoadStr(Text::ProjectsFolderMissing).arg(m_folder)))
        chooseFolder();
}

void CDlgStart::sortList()
{
    const auto before = [this](const ProjectEntry& a, const ProjectEntry& b) {
        return m_sortColumn == kDateColumn ? a.changed < b.changed
                                           : CPntNames::CompareNames(a.name, b.name) < 0;
    };
    std::ranges::stable_sort(m_projects, before);
    if (m_sortOrder == Qt::DescendingOrder)
        std::ranges::reverse(m_projects);

    m_list->setVirtualRows(static_cast<int>(m_projects.size()), [this](int row, int column) -> GridCell {
        if (column == kDeleteColumn)
            return {.icon = loadIcon(Icon::Delete, Theme::kBad)};
        const ProjectEntry& project = m_projects[row];
        return {.text = column == kNameColumn ? project.name : dateText(project.changed)};
    });
    const auto recent = std::ranges::find(m_projects, m_name, &ProjectEntry::name);
    m_list->setSelectedRow(recent == m_projects.end() ? 0 : static_cast<int>(recent - m_projects.begin()));
}

void CDlgStart::chooseFolder()
{
    const std::optional<QString> folder = CFileBrowse::chooseFolder(title(), m_folder);
    if (!folder)
        return;
    if (!CProjectFiles::IsAsciiOnly(*folder))
        return showMessage(Text::ProjectsFolderNotAscii);
    m_folder = withClosingSeparator(*folder);
    fillList();
}

void CDlgStart::newProject()
{
    if (!succeeded(m_engine.Prepare(m_folder)) || !CNewProjNameDlg(m_engine).confirmed())
        return;
    m_name = m_engine.GetProjectName();
    m_choice = Choice::New;
    EndDialog(DialogResult::Ok);
}

void CDlgStart::openSelected(Choice choice)
{
    const int row = m_list->selectedRow();
    if (row == CGridCtrl::kNoRow)
        return;
    m_name = m_projects[row].name;
    m_choice = choice;
    EndDialog(DialogResult::Ok);
}

void CDlgStart::deleteProject(int row)
{
    const QString name = m_projects[row].name;
    const QString path = m_folder + name;
    if (isOpenProjectFolder(path))
        return showMessage(Text::ProjectInUse);
    if (!Prompt::yesNo(title(), CLoadStr(Text::ProjectDeleteQuestion).arg(name), CPrompt::Focus::Second))
        return;
    if (!deleteProjectFolder(path))
        showMessage(CLoadStr(Text::ProjectNotDeleted).arg(path));
    fillList();
}
