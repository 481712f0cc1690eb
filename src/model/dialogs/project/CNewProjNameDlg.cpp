/*
 * Lets the user name a new project while a read-only summary shows what the engine would make of
 * it. The name reaches the engine through Commit, unchecked when the field or Settings hands it
 * over and validated when OK does. Settings works on a copy of the engine, and the summary is
 * rebuilt from the engine once its menu closes.
 */
#include "model/dialogs/project/CNewProjNameDlg.h"

#include "model/dialogs/project/CNewProjEngine.h"
#include "model/dialogs/project/icons.h"
#include "model/dialogs/project/texts.h"
#include "ui/controls/CEditEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/theme/Theme.h"

#include <QPlainTextEdit>

namespace {

enum Page { Units, CoordSys, Files, Job };

} // namespace

CNewProjNameDlg::CNewProjNameDlg(CNewProjEngine& engine)
    : CZVDialog(Text::ProjectNotCreated, "new_project.htm"), m_engine(engine)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetExtraButton(Text::ProjectSettingsTitle, Icon::ProjectSettings);
    m_nameEdit = form().addText(Text::NewProjectName, m_name);
    connect(m_nameEdit, &CEditEx::editingFinished, this, [this] {
        // Even a name that OK would refuse goes to the engine here, so that the summary follows
        // what was typed.
        Commit(false);
        UpdateSummary();
    });
    m_summary = addContent<QPlainTextEdit>();
    m_summary->setReadOnly(true);
    m_summary->setFont(Theme::font(Theme::FontRole::Fixed));
    m_summary->setFocusPolicy(Qt::NoFocus);
}

void CNewProjNameDlg::OnInitDialog()
{
    // Set before the summary is built, which names the code library only when this flag is on.
    m_engine.files.SetUseTemplateFlag(true);
    UpdateSummary();
    m_nameEdit->setFocus();
}

void CNewProjNameDlg::UpdateSummary()
{
    m_summary->setPlainText(m_engine.BuildSummary());
}

bool CNewProjNameDlg::Commit(bool final)
{
    m_name = m_nameEdit->text();
    if (final) {
        if (const std::optional<QString> refused = m_engine.ValidateProjectName(m_name)) {
            // The engine refuses without a text when it has no data folder; the dialog then stays
            // open without a message.
            if (!refused->isEmpty())
                Prompt::message(Text::NewProjectName, *refused);
            m_nameEdit->setFocus();
            m_nameEdit->selectAll();
            return false;
        }
        m_engine.CheckAutomapTemplate();
    }
    m_engine.SetProjectName(m_name);
    return true;
}

void CNewProjNameDlg::OnOK()
{
    if (Commit(true))
        CZVDialog::OnOK();
}

void CNewProjNameDlg::OnExtra()
{
    if (!Commit(false))
        return;
    // Confirmed pages write to this copy. Only OK on the menu puts it back; Cancel drops the copy
    // with the changes of several pages together.
    CNewProjEngine working = m_engine;
    CMenu1Dlg chooser(Text::ProjectSettingsTitle);
    chooser.SetButtonLayout(ButtonLayout::OkCancel);
    chooser.AddItem(Text::MenuUnitsAndScale, Units, Icon::ProjectUnits);
    chooser.AddItem(Text::MenuCoordinateSystem, CoordSys, Icon::ProjectCoordSys);
    chooser.AddItem(Text::NewProjectFiles, Files, Icon::ProjectFiles);
    chooser.AddItem(Text::JobTitle, Job, Icon::ProjectJob);
    for (;;) {
        const DialogResult result = chooser.ShowMenu();
        if (result == DialogResult::Other) {
            switch (chooser.GetSelectedId()) {
            case Units: working.RunUnitsPage(); break;
            case CoordSys: working.RunCoordSysPage(); break;
            case Files: working.RunFilesPage(); break;
            case Job: working.RunJobPage(); break;
            default: break;
            }
            // After a page the menu comes up again, so several can be visited before OK.
            continue;
        }
        if (result == DialogResult::Ok)
            m_engine = working;
        break;
    }
    UpdateSummary();
}
