/*
 * Builds one PROJ context per thread on first use and wraps library objects in shared pointers.
 * create() passes through own(), whose deleter holds a share of the calling thread's context, so
 * the context outlives the objects made in it even when the thread ends first.
 */
#include "coord/engine/Proj.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"

#include <proj.h>

#include <vector>

namespace {

std::shared_ptr<PJ_CONTEXT> createContext()
{
    std::shared_ptr<PJ_CONTEXT> context(proj_context_create(), proj_context_destroy);
    proj_log_level(context.get(), PJ_LOG_NONE);
    proj_context_set_enable_network(context.get(), false);

    // The list given to the library replaces its former one, so its own folders are put in again,
    // ahead of the mapping folder.
    const QByteArrayList folders = QByteArray(proj_info().searchpath).split(':') << mappingFolder().toUtf8();
    // These pointers borrow from `folders`, which must stay alive and unchanged until the paths
    // are set.
    std::vector<const char*> paths;
    for (const QByteArray& folder : folders)
        paths.push_back(folder.constData());
    proj_context_set_search_paths(context.get(), int(paths.size()), paths.data());
    return context;
}

const std::shared_ptr<PJ_CONTEXT>& threadContext()
{
    thread_local const std::shared_ptr<PJ_CONTEXT> context = createContext();
    return context;
}

} // namespace

PJ_CONTEXT* Proj::context()
{
    return threadContext().get();
}

Proj::Object Proj::own(PJ* object)
{
    // An object needs its context to the last.
    return object ? Object(object, [context = threadContext()](PJ* owned) { proj_destroy(owned); }) : nullptr;
}

Proj::Object Proj::create(const QString& definition)
{
    return own(proj_create(context(), definition.toUtf8()));
}

QString Proj::nameOf(const Object& object)
{
    return object ? QString::fromUtf8(proj_get_name(object.get())) : QString();
}

QString mappingFolder()
{
    const QString folder = Paths::dataFile(u"mapping"_s);
    std::ignore = createFolder(folder); // a failure shows when something is written there
    return folder;
}
