/*
 * Imports and exports the user's coordinate systems by file, and at start-up checks the list of
 * recently used systems against those installed. An import that brings at least one system is
 * followed by a backup in the mapping folder and by loading the job's system again. The start-up
 * check offers this same import and then looks at the names once more.
 */
#include "coord/dialogs/UserCoordSysCommands.h"

#include "coord/CGPSPosition.h"
#include "coord/dialogs/texts.h"
#include "coord/engine/CGeocsCollection.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"

namespace {

// Limits the prompt only: with 7 missing systems it shows 4 names, but all 7 are checked again
// afterwards.
constexpr qsizetype kMostNamesShown = 4;

QString backupPath()
{
    return joinPath(mappingFolder(), u"BackupUserCoordSys.csmap"_s);
}

Status BackupUserCoordSys()
{
    return CGeocsCollection::ExportUserFile(backupPath()).status();
}

bool report(const Result<int>& count, TextId title, TextId success)
{
    Prompt::message(title, count ? CLoadStr(success).arg(*count) : count.message());
    return bool(count);
}

} // namespace

bool OnImportUserCoordSys()
{
    const auto path = CFileBrowse::openFile(Text::UserSystemsImportFrom, u"*.csmap"_s, mappingFolder());
    if (!path)
        return false;
    const Result<int> count = CGeocsCollection::ImportUserFile(*path);
    // After an import of 0 systems there is nothing new to back up or load; it still counts as
    // carried out.
    if (count && *count > 0) {
        Prompt::succeeded(BackupUserCoordSys(), Text::UserSystemsImportResult);
        // The job's own system may have arrived or changed; if it is still missing, measuring says so.
        std::ignore = CGPSPosition::instance().LoadJobCoordSys();
    }
    return report(count, Text::UserSystemsImportResult, Text::UserSystemsImported);
}

bool OnExportUserCoordSys()
{
    const auto path = CFileBrowse::saveFile(Text::UserSystemsExportTo, u"*.csmap"_s,
                                            CTYBaseDoc::instance().GetProjectFolder());
    return path && report(CGeocsCollection::ExportUserFile(*path), Text::UserSystemsExportResult,
                          Text::UserSystemsExported);
}

void checkRecentCoordSystems()
{
    // Without the engine no name can be checked, so the list stays as it is.
    if (!Prompt::succeeded(CGPSPosition::InitCoordSysEngine(), Text::CoordSysTitle))
        return;
    QStringList& recent = ProgramSettings::instance().coordSysList;
    const QStringList missing = CGeocsCollection::checkNames(recent);
    if (missing.isEmpty())
        return;
    if (Prompt::yesNo(Text::CoordSysTitle,
                      QString(CLoadStr(Text::RecentSystemsMissing) +
                              missing.mid(0, kMostNamesShown).join(u'\n') + u'\n' +
                              CLoadStr(Text::UserSystemsImportOffer) + backupPath() + u'?')))
        OnImportUserCoordSys();
    // The names are checked again, so those that the import brought stay. The loop runs over the
    // returned list, since `recent` shrinks meanwhile.
    for (const QString& name : CGeocsCollection::checkNames(recent))
        recent.removeAll(name);
}
