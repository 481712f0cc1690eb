# All of these come from the Debian packages in scripts/packages.txt.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Svg Network SerialPort Bluetooth Multimedia DBus Test)
find_package(Eigen3 REQUIRED NO_MODULE)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(PkgConfig REQUIRED)

foreach(library expat geographiclib gmp mpfr nettle proj shapelib tinyxml)
    pkg_check_modules(${library} REQUIRED QUIET IMPORTED_TARGET ${library})
endforeach()

if(TESSALY_TESTS OR TESSALY_BENCHMARKS)
    find_package(GTest REQUIRED CONFIG)
    include(GoogleTest)
endif()
if(TESSALY_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()

# Qt Test would define the build folder in every test, which keeps checkouts from sharing the compiler cache.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
