# The fuzz build (-DTARVIN_FUZZ=ON, clang only): every library of ours is instrumented for
# libFuzzer and checked by AddressSanitizer and UndefinedBehaviorSanitizer, and tests/fuzz adds
# one program per fuzz target. The window, the GoogleTest programs and the benchmarks are left
# out; the normal build runs those.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TARVIN_FUZZ needs clang with libFuzzer (clang, libclang-rt-14-dev): "
                      "configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

message(STATUS "Fuzz build: the window, the GoogleTest programs and the benchmarks are left out")
set(TARVIN_BUILD_APP OFF)
set(TARVIN_BUILD_TESTS OFF)
set(TARVIN_BUILD_BENCH OFF)

# Any sanitizer report is fatal, so the fuzzer stops at the first one and keeps the input.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# add_tarvin_fuzzer(name SOURCES a.cpp ... LIBS lib...): one libFuzzer program; its seed corpus
# is the folder `corpus` beside its first source. Each is also written down, as a line
# "name<TAB>program<TAB>corpus", in the build folder's fuzz_targets.txt: the list the fuzz stage
# of tools/test.sh runs (tools/stages/fuzz.sh).
function(add_tarvin_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tarvin_warnings)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  list(GET ARG_SOURCES 0 first)
  get_filename_component(corpus ${first} DIRECTORY)
  set_property(GLOBAL APPEND_STRING PROPERTY TARVIN_FUZZ_TARGETS
    "${name}\t$<TARGET_FILE:${name}>\t${CMAKE_CURRENT_SOURCE_DIR}/${corpus}/corpus\n")
endfunction()

# Writes fuzz_targets.txt once every target is known.
function(write_tarvin_fuzz_targets)
  get_property(lines GLOBAL PROPERTY TARVIN_FUZZ_TARGETS)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz_targets.txt CONTENT "${lines}")
endfunction()
