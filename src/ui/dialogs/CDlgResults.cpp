/*
 * Loads the file set with SetFile into the report view as the dialog opens, and closes with Cancel
 * if reading fails.
 */
#include "ui/dialogs/CDlgResults.h"

#include "platform/base/Files.h"
#include "ui/controls/ReportView.h"
#include "ui/dialogs/texts.h"

namespace {

constexpr qsizetype kMostCharacters = 64512;

} // namespace

CDlgResults::CDlgResults(const Caption& title, const QString& helpPage)
{
    SetTitle(title.isEmpty() ? Text::ResultsTitle : title);
    SetHelpPage(helpPage);
    useCloseButtonOnly();
}

void CDlgResults::OnInitDialog()
{
    const Result<QString> text = fileExists(m_path) ? readTextFile(resolvePath(m_path)) : QString();
    if (!text) {
        showMessage(text.message());
        return EndDialog(DialogResult::Cancel);
    }
    // Keeps the end and drops the start: of 70000 characters the first 5488 go, and a notice takes
    // their place.
    view().setReport(text->size() > kMostCharacters
                         ? CLoadStr(Text::ResultsShortened) + text->right(kMostCharacters)
                         : *text);
}
