# The three kinds of target. Each takes every source file below its folder.

# A target that only holds a precompiled header for others to reuse.
function(tessaly_precompiled_header name)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <chrono> <cmath> <functional> <map> <memory> <mutex> <optional> <ranges> <span>
        <unordered_map> <variant> <vector>
        <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDateTime> <QDir> <QFile> <QGridLayout> <QHash>
        <QKeyEvent> <QLabel> <QLineEdit> <QMap> <QPainter> <QPointer> <QPushButton> <QRegularExpression> <QSet>
        <QTableView> <QThread> <QTimer> <QToolButton> ${ARGN})
endfunction()

tessaly_precompiled_header(shared_header)

# tessaly_library(NAME USES <our libraries> EXTERNAL <other libraries>)
# scripts/check-sources holds the folder's includes to its USES. A main.cpp is not part of the library.
function(tessaly_library name)
    cmake_parse_arguments(arg "" "HEADER" "USES;EXTERNAL" ${ARGN})
    if(NOT arg_HEADER)
        set(arg_HEADER shared_header)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/shared_header.cpp)
    # Otherwise CMake 3.25 does not run moc on a header that is added later.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Widgets ${arg_USES} ${arg_EXTERNAL})
    target_precompile_headers(${name} REUSE_FROM ${arg_HEADER})
endfunction()

# An installed program: the folder's main.cpp on top of its library.
function(tessaly_program name library)
    file(GLOB main CONFIGURE_DEPENDS main.cpp)
    if(NOT main)
        return()
    endif()
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library})
    target_precompile_headers(${name} REUSE_FROM shared_header)
    add_dependencies(${name} resources)
    install(TARGETS ${name} RUNTIME DESTINATION lib/tessaly)
    file(CREATE_LINK ../lib/tessaly/${name} ${CMAKE_CURRENT_BINARY_DIR}/${name} SYMBOLIC)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name} DESTINATION bin)
endfunction()

# tessaly_tests(FOLDER <libraries>): the program <last part of FOLDER>_tests. Each test runs in its own process.
function(tessaly_tests folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    cmake_path(GET folder FILENAME name)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE test_main ${ARGN})
    target_precompile_headers(${name}_tests REUSE_FROM test_header)
    add_dependencies(${name}_tests resources)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 240 LABELS ${name}_tests)
endfunction()
