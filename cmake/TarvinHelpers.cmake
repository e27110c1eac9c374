# tarvin_core_library(name SOURCES ... DEPS ...): one static library of the core.
# The core is plain C++20: none of these libraries may link Qt.
function(tarvin_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tarvin_warnings)
endfunction()
