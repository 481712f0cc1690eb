# The read-only data lies beside the programs, in the build tree as after installation.
set(BOOTSTRAP_ICONS /usr/share/bootstrap-icons/svg CACHE PATH "Folder of the bootstrap-icons SVG files")
set(staged ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/resources)

add_custom_target(resources ALL
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/stage_resources.py ${CMAKE_SOURCE_DIR} ${BOOTSTRAP_ICONS} ${staged}
    COMMENT "Staging resources")
install(DIRECTORY ${staged} DESTINATION lib/tessaly)
