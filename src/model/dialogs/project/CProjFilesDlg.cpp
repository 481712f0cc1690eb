/*
 * Edits the names and sources of a project's files: its journal, a journal to copy, the automap,
 * the code library and the feature file. LoadFrom copies the record into members, the handlers
 * change those and RefreshControls shows them, and ApplyTo writes them back once the caller sees
 * the page confirmed. ValidateFiles runs on OK and may itself correct names or clear choices. Much
 * of the code keeps the encipherment tick, the ending of the journal's name and the kind of
 * journal copied in step.
 */
#include "model/dialogs/project/CProjFilesDlg.h"

#include "model/dialogs/project/icons.h"
#include "model/dialogs/project/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/form/Form.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

const QString kPlainEnding = u".raw"_s;
const QString kCipherEnding = u".rae"_s;

QString nameOf(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

} // namespace

CProjFilesDlg::CProjFilesDlg() : CZVDialog({}, "review_project_files.htm")
{
    SetOkButton(Text::FilesOk);
    SetCancelButton(Text::FilesCancel);
    Form& page = form();
    m_rawEdit = page.addText(Text::FilesRawName, m_rawName);
    m_encryptBox = page.addCheck(Text::FilesEncrypt, m_encrypted);
    // QCheckBox emits clicked for the user's clicks but not for setChecked, so setting a box from
    // code does not run its handler.
    connect(m_encryptBox, &QCheckBox::clicked, this, [this] { OnEncryptClicked(); });
    m_copyBox = page.addCheck(Text::FilesCopy, m_copyRaw);
    connect(m_copyBox, &QCheckBox::clicked, this, [this] { OnCopyClicked(); });
    m_copyName = page.addReadout({});
    m_automapEdit = page.addText(Text::FilesAutomap, m_automapName);
    m_templateBox = page.addCheck(Text::FilesUseTemplate, m_useTemplate);
    connect(m_templateBox, &QCheckBox::clicked, this, [this] { RefreshControls(); });
    m_templateName = page.addReadout({});
    m_featureEdit = page.addText(Text::FilesFeatures, m_featureFile);
    ButtonRow* buttons = page.addButtons();
    buttons->add(Text::FilesDatedRaw, Icon::FilesDated, [this] { OnDatedRawName(); });
    buttons->add(Text::FilesChooseRaw, Icon::FilesChoose, [this] {
        BrowseRawToCopy();
        RefreshControls();
    });
    buttons->add(Text::FilesChooseTemplate, Icon::FilesChoose, [this] {
        BrowseAutomapTemplate();
        RefreshControls();
    });
    buttons->add(Text::FilesChooseFeatures, Icon::FilesChoose, [this] {
        BrowseFeatureFile();
        RefreshControls();
    });
}

void CProjFilesDlg::LoadFrom(const CProjectFiles& files, bool newProject)
{
    using enum CProjectFiles::Form;
    m_newProject = newProject;
    m_dataPath = files.GetDataPath();
    m_projectPath = files.GetProjectFile(Full);
    m_projectName = files.GetProjectFile(Name);
    m_rawName = files.GetRawFile(Name);
    // A copy chosen on an earlier visit stays chosen, with what was answered about it.
    m_copySource = files.GetCopyRawFile();
    m_copyRaw = files.IsCopyRawFile();
    // The two answers count only together with a copy; without one they start as no.
    m_recompute = m_copyRaw && files.GetRawCalculate();
    m_overwrite = m_copyRaw && files.GetRawOverwrite();
    // A journal that does not exist yet counts as plain; for Unknown the tick keeps its former
    // state.
    if (files.GetRawEncrypt() == RawEncrypt::Enciphered)
        m_encrypted = true;
    else if (files.GetRawEncrypt() != RawEncrypt::Unknown)
        m_encrypted = false;
    m_automapName = files.GetAutomapFile(Name);
    m_templateFile = files.GetAutomapTemplateFile(Full);
    m_useTemplate = newProject;
    // Kept with its full path, while the journal and automap are kept as bare names that ApplyTo
    // joins to the project's path.
    m_featureFile = files.GetFeatureFile(Full);
}

void CProjFilesDlg::OnInitDialog()
{
    const TextId title = m_newProject ? Text::FilesNewTitle : Text::FilesTitle;
    SetTitle(CLoadStr(title) + (m_projectName.isEmpty() ? CLoadStr(Text::FilesNoName) : m_projectName));
    m_encryptBox->setEnabled(m_newProject);
    RefreshControls();
}

void CProjFilesDlg::RefreshControls()
{
    // Set before the rows below are shown or hidden, which goes by these texts.
    m_copyName->setText(nameOf(m_copySource));
    m_templateName->setText(nameOf(m_templateFile));
    // A readout without a file would only leave a gap under its box.
    form().setRowVisible(m_copyName, !m_copyName->text().isEmpty());
    form().setRowVisible(m_templateName, !m_templateName->text().isEmpty());
    m_rawEdit->setEnabled(!m_copyRaw);
    m_automapEdit->setEnabled(!m_useTemplate);
    form().refresh();
    // The journal copied keeps its own name, and the project goes on in it.
    if (m_copyRaw && !m_copySource.isEmpty())
        m_rawEdit->setText(nameOf(m_copySource));
}

void CProjFilesDlg::OnEncryptClicked()
{
    // The click has already changed m_encrypted by now, so a tick that disagrees with the chosen
    // copy is undone by flipping it back. With "Old.raw" chosen, ticking the box brings the
    // message and leaves it unticked.
    if (!copyAgreesWithEncipherment()) {
        m_encrypted = !m_encrypted;
        return RefreshControls();
    }
    // The name follows the tick: "Site4.raw" becomes "Site4.rae", and back again.
    if (m_encrypted)
        m_rawName.replace(kPlainEnding, kCipherEnding, Qt::CaseInsensitive);
    else
        m_rawName.replace(kCipherEnding, kPlainEnding, Qt::CaseInsensitive);
    RefreshControls();
}

void CProjFilesDlg::OnCopyClicked()
{
    // Unticking forgets the journal. Ticking asks for one at once, and cancelling that choice
    // unticks the box, so that no tick is left without a source.
    if (!m_copyRaw)
        m_copySource.clear();
    else if (!BrowseRawToCopy()) {
        m_copyRaw = false;
        m_copySource.clear();
    }
    RefreshControls();
}

void CProjFilesDlg::OnDatedRawName()
{
    const QDateTime now = Clock::instance().now();
    // For the project "Site4" at 14:07:09 the name ends in "_140709.raw", or in "_140709.rae" when
    // enciphered; the seconds keep names made within one minute apart.
    m_rawName =
        m_projectName + now.toString(u"_yyyy-MM-dd_HHmmss"_s) + (m_encrypted ? kCipherEnding : kPlainEnding);
    RefreshControls();
    m_rawEdit->setCursorPosition(static_cast<int>(m_rawName.size()));
}

bool CProjFilesDlg::BrowseRawToCopy()
{
    const std::optional<QString> path =
        CFileBrowse::openFile(Text::FilesRawTitle, m_encrypted ? u"*.rae"_s : u"*.raw"_s, m_dataPath);
    if (!path)
        return false;
    m_copySource = *path;
    // Needed for the button, which can be pressed while the box is unticked.
    m_copyRaw = true;
    return true;
}

bool CProjFilesDlg::BrowseAutomapTemplate()
{
    const std::optional<QString> path = CFileBrowse::openFile(Text::FilesTemplateTitle, u"*.csv"_s);
    if (!path)
        return false;
    m_templateFile = *path;
    // The library chosen becomes the program's default at once, without waiting for OK.
    ProgramSettings::instance().defaultAutomap = *path;
    m_automapName = nameOf(*path);
    m_useTemplate = true;
    return true;
}

bool CProjFilesDlg::BrowseFeatureFile()
{
    const std::optional<QString> path =
        CFileBrowse::openFile(Text::FilesFeatureTitle, u"*.fea"_s, m_dataPath);
    if (!path)
        return false;
    m_featureFile = *path;
    return true;
}

void CProjFilesDlg::OnOK()
{
    if (ValidateFiles())
        CZVDialog::OnOK();
    // Validation may have changed names or ticks, so the controls are brought up to date whichever
    // way it ended.
    RefreshControls();
}

bool CProjFilesDlg::ValidateFiles()
{
    // A no takes the tick back, gives the journal its plain ending and returns to the page, so OK
    // has to be pressed again.
    if (m_newProject && m_encrypted && !askYesNo(Text::FilesEncryptQuestion)) {
        m_encrypted = false;
        m_rawName.replace(kCipherEnding, kPlainEnding, Qt::CaseInsensitive);
        return false;
    }
    if (m_copyRaw) {
        if (!fileExists(m_copySource)) {
            Prompt::message(Text::FilesCopyTitle, Text::FilesCopyMissing);
            return false;
        }
        if (!copyAgreesWithEncipherment())
            return false;
        m_recompute = Prompt::yesNo(Text::FilesCopyTitle, Text::FilesRecompute, CPrompt::Focus::Second);
        // Overwriting is asked about only after a yes to recomputing, and is false without it.
        m_overwrite = m_recompute && Prompt::yesNo(Text::FilesCopyTitle, Text::FilesOverwrite);
    }
    // Without a project name the names of the journal and the automap are left as typed.
    if (!m_projectName.isEmpty()) {
        const Result<QString> raw = CProjectFiles::MakeValidRawfileName(m_rawName, m_encrypted);
        if (!raw) {
            showMessage(raw.message());
            return false;
        }
        m_rawName = *raw;
    }
    // Asked only for an open project whose folder already holds a file of that name; a no returns
    // to the page.
    if (!m_newProject && m_useTemplate && fileExists(joinPath(m_projectPath, m_automapName)) &&
        !askYesNo(Text::FilesAutomapExists))
        return false;
    if (!m_projectName.isEmpty()) {
        const Result<QString> automap = CProjectFiles::MakeValidAutomapName(m_automapName);
        if (!automap) {
            showMessage(automap.message());
            return false;
        }
        m_automapName = *automap;
    }
    if (!m_featureFile.isEmpty() && !fileExists(m_featureFile)) {
        // A yes goes on without a feature file; a no keeps the entry and returns to the page.
        if (!askYesNo(CLoadStr(Text::FilesFeatureMissing).arg(m_featureFile)))
            return false;
        m_featureFile.clear();
    }
    return true;
}

bool CProjFilesDlg::copyAgreesWithEncipherment() const
{
    if (!m_copyRaw || m_copySource.isEmpty())
        return true;
    // The kind is judged by the ending alone, in any letter case: "Old.RAE" counts as enciphered.
    const bool copyEnciphered = m_copySource.endsWith(kCipherEnding, Qt::CaseInsensitive);
    if (copyEnciphered == m_encrypted)
        return true;
    Prompt::message(Text::FilesCopyTitle,
                    CLoadStr(copyEnciphered ? Text::FilesCopyIsEnciphered : Text::FilesCopyIsPlain)
                        .arg(nameOf(m_copySource)));
    return false;
}

void CProjFilesDlg::ApplyTo(CProjectFiles& files) const
{
    files.SetRawCalculate(m_recompute);
    files.SetRawOverwrite(m_overwrite);
    const RawEncrypt encrypt = m_encrypted ? RawEncrypt::Enciphered : RawEncrypt::Plain;
    files.SetRawEncrypt(encrypt);
    // CNewProjEngine::Prepare reads this setting, so the next new project starts with the same
    // choice.
    ProgramSettings::instance().defaultRawEncrypt = encrypt;
    files.SetRawFile(joinPath(m_projectPath, m_rawName));
    // A copy that was unticked must not stay in the record.
    files.SetCopyRawFile(m_copyRaw ? m_copySource : QString());
    files.SetAutomapFile(joinPath(m_projectPath, m_automapName));
    files.SetUseTemplateFlag(m_useTemplate);
    files.SetAutomapTemplateFile(m_templateFile);
    files.SetFeatureFile(m_featureFile);
}
