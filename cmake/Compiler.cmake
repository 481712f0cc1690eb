set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# A library compiles without waiting for the ones below it.
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

add_compile_options(-fPIC -Wall -Wextra -Werror -Wno-missing-field-initializers)
# The fuzzing build uses clang, whose warnings differ from the compiler that the checks use.
if(TESSALY_FUZZ)
    add_compile_options(-Wno-error)
endif()
# GCC 12's optimiser raises these falsely inside std::optional and the Qt containers.
# (A sanitizer list holds commas, which a generator expression would split: test it here.)
if(TESSALY_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(optimiser_warnings_off TRUE)
else()
    set(optimiser_warnings_off FALSE)
endif()
add_compile_options("$<$<OR:$<CONFIG:Release>,$<BOOL:${optimiser_warnings_off}>>:-Wno-maybe-uninitialized;-Wno-array-bounds;-Wno-stringop-overflow;-Wno-restrict>")
add_compile_definitions($<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)

if(TESSALY_SANITIZE)
    add_compile_options(-fsanitize=${TESSALY_SANITIZE} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TESSALY_SANITIZE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Paths are hashed relative to the checkout, so all checkouts share their cache entries.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
