# tarvin_core_library(name SOURCES ... DEPS ...): one static library of the core.
# The core is plain C++20: none of these libraries may link Qt.
function(tarvin_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tarvin_warnings)
endfunction()

# tarvin_gzip(file target): makes file.gz beside file as Debian ships documents and manual pages
# (gzip -9n: the best compression, with neither the file's name nor its time, so that two builds
# give the same bytes), built by the target `target` as part of every build.
find_program(TARVIN_GZIP gzip REQUIRED)
function(tarvin_gzip file target)
  add_custom_command(OUTPUT ${file}.gz COMMAND ${TARVIN_GZIP} -9nkf ${file} DEPENDS ${file} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()
