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

# tarvin_write_link_graph(file): every library and program of the build, one a line, with its
# folder and what it links (tab-separated), for tools/check-layers.py. Called at the end of the
# top folder (cmake_language(DEFER)), when every target is known.
function(tarvin_write_link_graph file)
  set(graph "")
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${folder})
    if(name STREQUAL "")
      set(name .)
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      set(linked "")
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libraries ${target} ${property})
        if(libraries)
          list(APPEND linked ${libraries})
        endif()
      endforeach()
      list(REMOVE_DUPLICATES linked)
      list(JOIN linked "\t" linked)
      string(APPEND graph "${target}\t${name}\t${linked}\n")
    endforeach()
  endwhile()
  file(WRITE ${file} "${graph}")
endfunction()
