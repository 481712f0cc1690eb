#pragma once

#include <QByteArrayView>

#include <initializer_list>
#include <vector>

#include <shapefil.h>

/// Lets shapelib read the files of one shapefile set from memory. While it lives, shapelib's calls given its
/// hooks open the file whose name ends in ".shp", ".shx" or ".dbf" from the bytes handed in under that
/// ending, never write and keep their complaints to themselves: a failure is told by its result. The bytes
/// must outlive every handle opened.
class ShapelibMemory {
public:
    struct File {
        const char* ending; ///< ".shp", ".shx" or ".dbf"
        QByteArrayView bytes;
    };
    /// The name to open the set by.
    static constexpr const char* kName = "set";

    explicit ShapelibMemory(std::initializer_list<File> files);
    ~ShapelibMemory();
    ShapelibMemory(const ShapelibMemory&) = delete;
    ShapelibMemory& operator=(const ShapelibMemory&) = delete;

    [[nodiscard]] SAHooks* hooks() { return &m_hooks; }

private:
    friend struct ShapelibMemoryHooks;
    std::vector<File> m_files;
    SAHooks m_hooks{};
    ShapelibMemory* m_outer = nullptr;
};
