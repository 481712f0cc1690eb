/*
 * Works out where a point's photo and voice note lie in the open project's folder and removes both
 * on request. Each path is built afresh from the project open at the time of the call.
 */
#include "model/points/PointAttachments.h"

#include "model/points/texts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CPrompt.h"

#include <QFile>

namespace {

/// Only the extension may differ in letter case: "a1" and "A1" can be two points.
QString projectFile(const QString& stem, const QString& extension)
{
    const CTYBaseDoc* project = CTYBaseDoc::find();
    if (!project)
        return {};
    const QString path = joinPath(project->GetProjectFolder(), escapeFileName(stem));
    // The upper-case spelling wins if such a file exists. Otherwise the lower-case path is
    // returned unchecked, so a returned path does not prove that there is a file.
    return QFile::exists(path + extension.toUpper()) ? path + extension.toUpper() : path + extension;
}

} // namespace

QString pointPhotoPath(const QString& pointName)
{
    return projectFile(pointName, u".jpg"_s);
}

QString pointVoiceNotePath(const QString& pointName)
{
    return projectFile(u"Voice_"_s + pointName, u".wav"_s);
}

void deleteAttachment(const QString& path)
{
    // A missing file, or the empty path, is passed over silently.
    if (QFile::exists(path) && !QFile::remove(path))
        Prompt::message({}, CLoadStr(Text::PointAttachmentKept).arg(path));
}

void DeletePointAttachments(const QString& pointName)
{
    deleteAttachment(pointVoiceNotePath(pointName));
    deleteAttachment(pointPhotoPath(pointName));
}
