/*
 * Keeps a running text log of calculation results in the open project's folder and shows it in a
 * results dialog; writer and viewer take the path from the same helper.
 */
#include "app/project/CogoHistory.h"

#include "app/project/texts.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CDlgResults.h"

namespace {

QString historyPath()
{
    return resolvePath(CTYBaseDoc::instance().GetProjectFolder() + u"CogoCalcs.txt"_s);
}

} // namespace

Status CogoHistory::append(const QString& results)
{
    if (!CTYBaseDoc::find())
        return Status::ok();
    SyncedAppender file;
    if (const Status opened = file.open(historyPath()); !opened)
        return opened;
    const QString time = Clock::instance().now().toString(u"yyyy-MM-dd hh:mm:ss");
    // Trimming first fixes the spacing: "Area 25\n" becomes a time line, "Area 25" and one blank
    // line.
    return file.append(u"%1\n%2\n\n"_s.arg(time, results.trimmed()).toUtf8());
}

void CogoHistory::ShowCogoHistory()
{
    CDlgResults viewer(Text::CogoHistoryTitle, u"COGO_History.htm"_s);
    viewer.SetFile(historyPath());
    viewer.DoModal();
}
