# Writes the page's service worker for the site in SITE from its template WORKER: the build's hash
# (SHA-256 over each file's name and SHA-256, in name order) and the list of the files it keeps.
# Run once the site is whole, as the last step of a build:
#   cmake -DSITE=build-web/site -DWORKER=web/service_worker.js -P web/stamp_offline.cmake
# The worker itself and the licence texts (no page asks for them) are left out of both.
if(NOT SITE OR NOT WORKER)
  message(FATAL_ERROR "usage: cmake -DSITE=DIR -DWORKER=TEMPLATE -P stamp_offline.cmake")
endif()
get_filename_component(SITE ${SITE} ABSOLUTE)
file(GLOB files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM files service_worker.js)
list(FILTER files EXCLUDE REGEX "\\.LICENSE$")
list(SORT files)
set(summary "")
set(listed "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} sum)
  string(APPEND summary "${file} ${sum}\n")
  string(APPEND listed "\"${file}\", ")
endforeach()
string(SHA256 build "${summary}")
string(SUBSTRING ${build} 0 16 TARVIN_BUILD)
string(REGEX REPLACE ", $" "" TARVIN_FILES "${listed}")
configure_file(${WORKER} ${SITE}/service_worker.js @ONLY)
message(STATUS "the page's build ${TARVIN_BUILD}: ${TARVIN_FILES}")
