/*
 * Lists the EPSG systems from PROJ's database and keeps the user's own systems in an ini file in
 * the mapping folder. That file and the ones exchanged with others go through the same readSystems
 * and writeSystems, so they share one form and one set of checks. The user's group is read anew at
 * each call, while the catalogue is built once, at first use, and stays in memory.
 */
#include "coord/engine/CGeocsCollection.h"

#include "coord/engine/CGeoCoordSys.h"
#include "coord/texts.h"
#include "platform/base/CPntNames.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/base/Strings.h"

#include <proj.h>

#include <algorithm>
#include <span>

namespace {

const QString kHeader = u"CSMAP"_s;
const QString kVersionKey = u"Version"_s;
const QString kNameKey = u"Name"_s;
const QString kDescriptionKey = u"Description"_s;
const QString kDefinitionKey = u"Definition"_s;
constexpr int kVersion = 1;

QString userGroupPath()
{
    return joinPath(mappingFolder(), u"UserCoordSys.csmap"_s);
}

// The predicate holds a reference, so the string must outlive it; in ImportUserFile it belongs to
// the imported list, not to the one being edited.
auto named(const QString& name)
{
    return
        [&name](const UserCoordSys& system) { return system.name.compare(name, Qt::CaseInsensitive) == 0; };
}

/// The name goes into journal records, whose fields are separated by commas.
bool isUsable(const UserCoordSys& system)
{
    // A name that stands for an EPSG code is refused, so a user system cannot take the name of a
    // catalogue system. The last test builds the system from its definition and turns down one
    // that is not projected.
    return !system.name.isEmpty() && !system.name.contains(u',') &&
           CGeoCoordSys::codeOfName(system.name) == 0 &&
           CGeoCoordSys(system.name, system.description, system.definition).isProjected();
}

Result<QList<UserCoordSys>> readSystems(const QString& path)
{
    const Result<QString> text = readTextFile(path);
    if (!text)
        return text.status();
    IniFile file = IniFile::parse(*text);
    if (file.integer(kHeader, kVersionKey) != kVersion)
        return Status::failure(CLoadStr(Text::NotACoordSysFile).arg(path));
    // The header is no system; left in, it would be read as one without a name and fail the file.
    file.removeGroup(kHeader);

    QList<UserCoordSys> systems;
    for (const QString& group : file.groups()) {
        const auto field = [&](const QString& key) { return file.text(group, key).trimmed(); };
        systems.append({field(kNameKey), field(kDescriptionKey), field(kDefinitionKey)});
        // One bad system fails the whole file, so callers never get part of a list.
        if (!isUsable(systems.back()))
            return Status::failure(CLoadStr(Text::BadUserCoordSys).arg(path, group));
    }
    return systems;
}

Status writeSystems(const QString& path, const QList<UserCoordSys>& systems)
{
    IniFile file;
    file.setInteger(kHeader, kVersionKey, kVersion);
    int number = 0;
    for (const UserCoordSys& system : systems) {
        const QString group = u"SYSTEM%1"_s.arg(++number);
        file.setText(group, kNameKey, system.name);
        file.setText(group, kDescriptionKey, system.description);
        file.setText(group, kDefinitionKey, system.definition);
    }
    return file.save(path);
}

QList<CoordSysEntry> readCatalogue()
{
    int count = 0;
    // Null parameters mean the library's defaults, which leave deprecated systems out but return
    // all types, hence the filter below. The list must be destroyed here; its strings are copied
    // into the entries first.
    PROJ_CRS_INFO** list = proj_get_crs_info_list_from_database(Proj::context(), "EPSG", nullptr, &count);
    QList<CoordSysEntry> entries;
    for (const PROJ_CRS_INFO* info : std::span(list, count)) {
        const bool projected = info->type == PJ_TYPE_PROJECTED_CRS;
        if (!projected && info->type != PJ_TYPE_GEOGRAPHIC_2D_CRS)
            continue;
        const int code = QByteArray(info->code).toInt();
        entries.append({CGeoCoordSys::nameOfCode(code), QString::fromUtf8(info->name),
                        QString::fromUtf8(info->area_name), code, projected});
    }
    proj_crs_info_list_destroy(list);
    std::ranges::sort(entries, [](const CoordSysEntry& a, const CoordSysEntry& b) {
        return CPntNames::CompareNames(a.description, b.description) < 0;
    });
    return entries;
}

} // namespace

bool CoordSysEntry::matches(const QString& search) const
{
    // Words may come in any order and be parts of longer ones: "258 epsg" finds code 25832. A
    // search without words matches every entry.
    const QString text = u"%1 EPSG:%2 %3 %4"_s.arg(name, QString::number(code), description, area);
    return std::ranges::all_of(search.split(u' ', Qt::SkipEmptyParts),
                               [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
}

const QList<CoordSysEntry>& CGeocsCollection::catalogue()
{
    static const QList<CoordSysEntry> entries = readCatalogue();
    return entries;
}

QStringList CGeocsCollection::checkNames(QStringList& names)
{
    names.removeDuplicates();
    QStringList unknown = names;
    // The caller's list keeps the unknown names; only the copy is thinned out.
    unknown.removeIf([](const QString& name) { return CGeoCoordSys(name).Exists(); });
    return unknown;
}

Result<QList<UserCoordSys>> CGeocsCollection::LoadUserGroup()
{
    // No file yet means an empty group, not a failure.
    return fileExists(userGroupPath()) ? readSystems(userGroupPath()) : QList<UserCoordSys>();
}

std::optional<UserCoordSys> CGeocsCollection::findUserSystem(const QString& name)
{
    const Result<QList<UserCoordSys>> systems = LoadUserGroup();
    // A group that cannot be read looks the same here as a name that is not in it.
    if (!systems)
        return std::nullopt;
    const auto found = std::ranges::find_if(*systems, named(name));
    return found != systems->end() ? std::optional(*found) : std::nullopt;
}

Result<int> CGeocsCollection::ImportUserFile(const QString& path)
{
    const Result<QList<UserCoordSys>> imported = readSystems(path);
    if (!imported)
        return imported.status();

    Result<QList<UserCoordSys>> systems = LoadUserGroup();
    if (!systems) {
        // Importing the backup is how a damaged group is restored, so the damage must not stand in its way.
        if (const Result<QString> aside = setAside(userGroupPath()); !aside)
            return aside.status();
        systems = QList<UserCoordSys>();
    }
    // Replaced systems move to the end: A, B with b, C imported becomes A, b, C. Of two with one
    // name in the file, the later stays.
    for (const UserCoordSys& system : *imported) {
        systems->removeIf(named(system.name));
        systems->append(system);
    }
    const Status written = writeSystems(userGroupPath(), *systems);
    return written ? Result<int>(int(imported->size())) : written;
}

Result<int> CGeocsCollection::ExportUserFile(const QString& path)
{
    const Result<QList<UserCoordSys>> systems = LoadUserGroup();
    if (!systems)
        return systems.status();
    const Status written = systems->isEmpty() ? Status::ok() : writeSystems(path, *systems);
    return written ? Result<int>(int(systems->size())) : written;
}
