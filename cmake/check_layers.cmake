# cmake -DSOURCE_DIR=<tree> "-DRULES=<folder>=<a|b|...>,..." -P check_layers.cmake
# The tree's layers as a table of rules: no header or source under <folder> includes a header of
# a folder named on its right ("prints", or a sub-folder such as "platform/ui"). A layer that
# reaches into one above it cannot be built, tested or understood without it, and a correction
# made for one screen must not reach into a layer other screens stand on.
if(NOT SOURCE_DIR OR NOT RULES)
  message(FATAL_ERROR "SOURCE_DIR and RULES are required")
endif()
string(REPLACE "," ";" rules "${RULES}")
set(found "")
set(checked 0)
foreach(rule IN LISTS rules)
  if(NOT rule MATCHES "^([^=]+)=(.+)$")
    message(FATAL_ERROR "a rule reads <folder>=<a|b|...>, not: ${rule}")
  endif()
  set(folder "${CMAKE_MATCH_1}")
  set(alternatives "${CMAKE_MATCH_2}")
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      string(APPEND found "  ${file}: ${line} (${folder}/ includes nothing of ${alternatives})\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes that reach a layer they stand under:\n${found}")
endif()
list(LENGTH rules count)
message(STATUS "${checked} files keep the ${count} layer rules")
