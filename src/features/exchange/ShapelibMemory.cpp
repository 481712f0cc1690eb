/*
 * Gives shapelib a hook table whose file calls work on byte views in memory. Constructing an
 * instance fills the table and makes the instance current for its thread; open looks there for
 * bytes by name ending and returns a new OpenFile as the handle, which read, seek and tell use
 * without the instance until close deletes it. Instances on one thread nest like a stack, so they
 * must be destroyed in the reverse order of their construction, on the thread that built them.
 */
#include "features/exchange/ShapelibMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Separate for each thread, so sets read at the same time on two threads do not find each other's
// files.
thread_local ShapelibMemory* t_current = nullptr;

struct OpenFile {
    QByteArrayView bytes;
    SAOffset at = 0;
};

OpenFile* fileOf(SAFile file)
{
    return reinterpret_cast<OpenFile*>(file);
}

} // namespace

/// The C hooks: shapelib hands no context to its open call, so it finds the set of the innermost instance.
struct ShapelibMemoryHooks {
    static SAFile open(const char* name, const char* access)
    {
        // A mode that could write is refused: "rb" passes, "rb+" and "wb" do not.
        if (!t_current || std::strchr(access, 'w') || std::strchr(access, 'a') || std::strchr(access, '+'))
            return nullptr;
        const std::size_t length = std::strlen(name);
        for (const ShapelibMemory::File& file : t_current->m_files) {
            const std::size_t ending = std::strlen(file.ending);
            // Letter case counts, and the first match wins. For "set.shp" the comparison starts at
            // 7 - 4 = 3.
            if (length >= ending && std::strcmp(name + length - ending, file.ending) == 0)
                return reinterpret_cast<SAFile>(new OpenFile{file.bytes});
        }
        return nullptr;
    }

    static SAOffset read(void* target, SAOffset size, SAOffset count, SAFile handle)
    {
        // As fread: whole items are counted, and a short item's bytes are still copied.
        OpenFile* file = fileOf(handle);
        const auto length = static_cast<SAOffset>(file->bytes.size());
        if (size == 0 || file->at >= length)
            return 0;
        const SAOffset wanted = size * count;
        // With size 4, count 3 and 10 bytes left, 12 are wanted, 10 are copied and the result is
        // 2.
        const SAOffset copied = std::min(wanted, length - file->at);
        std::memcpy(target, file->bytes.data() + file->at, copied);
        file->at += copied;
        return copied / size;
    }

    // Zero items written tells the caller that the write failed.
    static SAOffset write(void*, SAOffset, SAOffset, SAFile) { return 0; }

    static SAOffset seek(SAFile handle, SAOffset offset, int whence)
    {
        OpenFile* file = fileOf(handle);
        const auto signedOffset = static_cast<long long>(offset);
        long long target = 0;
        switch (whence) {
        case SEEK_SET: target = signedOffset; break;
        case SEEK_CUR: target = static_cast<long long>(file->at) + signedOffset; break;
        case SEEK_END: target = file->bytes.size() + signedOffset; break;
        default: return static_cast<SAOffset>(-1);
        }
        // A target before the start leaves the position as it was. One past the end is accepted,
        // and a read there returns 0.
        if (target < 0)
            return static_cast<SAOffset>(-1);
        file->at = static_cast<SAOffset>(target);
        return 0;
    }

    static SAOffset tell(SAFile handle) { return fileOf(handle)->at; }
    static int flush(SAFile) { return 0; }
    static int close(SAFile handle)
    {
        delete fileOf(handle);
        return 0;
    }
    static int remove(const char*) { return -1; }

    static void complain(const char*) {}
};

ShapelibMemory::ShapelibMemory(std::initializer_list<File> files) : m_files(files), m_outer(t_current)
{
    // The defaults go in first, because they would overwrite the hooks set below.
    SASetupDefaultHooks(&m_hooks);
    m_hooks.FOpen = &ShapelibMemoryHooks::open;
    m_hooks.FRead = &ShapelibMemoryHooks::read;
    m_hooks.FWrite = &ShapelibMemoryHooks::write;
    m_hooks.FSeek = &ShapelibMemoryHooks::seek;
    m_hooks.FTell = &ShapelibMemoryHooks::tell;
    m_hooks.FFlush = &ShapelibMemoryHooks::flush;
    m_hooks.FClose = &ShapelibMemoryHooks::close;
    m_hooks.Remove = &ShapelibMemoryHooks::remove;
    m_hooks.Error = &ShapelibMemoryHooks::complain;
    t_current = this;
}

ShapelibMemory::~ShapelibMemory()
{
    t_current = m_outer;
}
