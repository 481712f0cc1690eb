/*
 * Looks up pages in the help folder and shows them in a dialog, or a prompt when the lookup comes
 * back empty.
 */
#include "ui/dialogs/HelpPages.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "ui/dialogs/CHelpDlg.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/texts.h"

QString findHelpPage(const QString& page)
{
    if (page.isEmpty())
        return {};
    // Just the file name counts; a folder given in `page` is dropped.
    const QString path = joinPath(Paths::resource(QStringLiteral("help")), fileNameOf(page));
    return fileExists(path) ? resolvePath(path) : QString();
}

void openHelpPage(const QString& page)
{
    const QString path = findHelpPage(page);
    if (path.isEmpty())
        return Prompt::message({}, Text::HelpPageMissing);
    CHelpDlg(path).DoModal();
}
