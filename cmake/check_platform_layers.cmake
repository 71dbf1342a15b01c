# cmake -DSOURCE_DIR=<repository> -DSUITE_FOLDERS=<a|b|...> -P check_platform_layers.cmake
# Fails when a file under platform/ includes a header of a folder above it (the suite's
# deliverables, schema/, outside/): the platform must build and be understood without the suite,
# and a correction made for one screen must not reach into the layer every screen stands on.
if(NOT SOURCE_DIR OR NOT SUITE_FOLDERS)
  message(FATAL_ERROR "SOURCE_DIR and SUITE_FOLDERS are required")
endif()
string(REPLACE "|" ";" folders "${SUITE_FOLDERS}")
list(JOIN folders "|" alternatives)
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp")
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND found "  ${file}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "platform/ includes headers of folders above it:\n${found}")
endif()
list(LENGTH files count)
message(STATUS "${count} files under platform/ include nothing above it")
