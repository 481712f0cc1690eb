/*
 * Swaps the program's texts for those of the library named in the settings, and returns to English
 * when it cannot be loaded or its version does not match.
 */
#include "app/startup/LanguageLibrary.h"

#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/base/TextCatalogue.h"
#include "services/Product.h"

namespace {

// The settings folder is searched first, so a copy there wins over one beside the program. A name
// with a folder in it, or one found in neither place, is resolved as it stands.
QString locate(const QString& library)
{
    if (isPlainFileName(library)) {
        for (const QString& folder : {Paths::settingsFolder(), Paths::programFolder()}) {
            if (fileExists(joinPath(folder, library)))
                return resolvePath(joinPath(folder, library));
        }
    }
    return resolvePath(library);
}

} // namespace

Status LoadResourceDlls(const IniFile& programIni)
{
    // Unloading first lets an empty setting end in English too.
    TextCatalogue::unload();
    const QString library = programIni.text(u"SETTINGS"_s, u"Language"_s);
    if (library.isEmpty())
        return Status::ok();

    const Result<QString> loaded = TextCatalogue::load(locate(library));
    if (!loaded)
        return Status::failure(
            u"Failed to load the language resource. The language will default to English."_s);

    const QString version = loaded->trimmed();
    const QString ownVersion = GetVersionText().trimmed();
    // The check is on unless the setting turns it off; a library without a version passes either
    // way.
    const bool checked = programIni.flag(u"SETTINGS"_s, u"CheckLanguageVersion"_s).value_or(true);
    if (!checked || version.isEmpty() || version == ownVersion)
        return Status::ok();

    TextCatalogue::unload();
    const QString mismatch = u"The language resource file \"%1\" version number \"%2\" does not match the "
                             "application version number \"%3\".\n\nThe language will default to English."_s;
    return Status::failure(mismatch.arg(library, version, ownVersion));
}
