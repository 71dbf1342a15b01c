# Run by CTest before the tests of one test program (garavio_add_test): lists the program's
# cases and writes one CTest test per batch of them into TESTS_FILE (again when the program, its
# settings or this script changed). A batch is a GoogleTest suite, split into parts of at most
# BATCH_SIZE cases; its CTest test runs those cases in one process, and its output names each case
# that failed.
# The cases of ALONE (a GoogleTest filter) each get a process of their own; so do the cases of
# LONG, which CTest also starts before every other test (without the times of an earlier run,
# CTest starts the tests of the highest COST first).
#
# The batches holding a case of SERVER_WIDE (a GoogleTest filter) share one CTest resource lock.
#
# Variables: PROGRAM, WORKING_DIR, TESTS_FILE, SETTINGS_FILE (the file that sets these), BATCH_SIZE,
# ALONE, LONG, SERVER_WIDE, CASE_TIMEOUT (a batch may take as many times that as it has cases),
# PROPERTIES (the CTest properties of every test, as a list of name and value), DISCOVERY_TIMEOUT.

cmake_policy(VERSION 3.25)

if(NOT EXISTS "${PROGRAM}")
  # Not built: one test that fails naming the missing program.
  get_filename_component(name "${PROGRAM}" NAME)
  file(WRITE "${TESTS_FILE}" "add_test(\"${name}\" \"${PROGRAM}\")\n")
  return()
endif()
if(EXISTS "${TESTS_FILE}" AND NOT "${PROGRAM}" IS_NEWER_THAN "${TESTS_FILE}"
   AND NOT "${SETTINGS_FILE}" IS_NEWER_THAN "${TESTS_FILE}"
   AND NOT "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${TESTS_FILE}")
  return()
endif()

# The cases "Suite.Case" a listing of --gtest_list_tests names, in its order; disabled ones left out.
function(garavio_listed_cases listing result)
  # The comments (a parameter's printed value, a type) may hold any character: drop them first.
  string(REGEX REPLACE " *#[^\n]*" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(cases)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)$")
      set(case "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "(^|/)DISABLED_" AND NOT case MATCHES "^DISABLED_")
        list(APPEND cases "${suite}.${case}")
      endif()
    endif()
  endforeach()
  set(${result} ${cases} PARENT_SCOPE)
endfunction()

function(garavio_list_cases filter result)
  execute_process(
    COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=${filter}"
    WORKING_DIRECTORY "${WORKING_DIR}"
    TIMEOUT ${DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${PROGRAM} failed (${status}):\n${listing}")
  endif()
  garavio_listed_cases("${listing}" cases)
  set(${result} ${cases} PARENT_SCOPE)
endfunction()

# Quotes a value for the file CTest reads.
function(garavio_quote value result)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE ";" "\\;" value "${value}")
  set(${result} "\"${value}\"" PARENT_SCOPE)
endfunction()

set(properties)
foreach(item IN LISTS PROPERTIES)
  garavio_quote("${item}" quoted)
  string(APPEND properties " ${quoted}")
endforeach()
garavio_quote("${PROGRAM}" program)
garavio_quote("${WORKING_DIR}" working_dir)
set(script "")

# Adds the CTest test <name> running the cases <cases...> in one process; a test of one case is
# named after it. A long case is given a cost above every batch's.
function(garavio_add_batch name)
  list(LENGTH ARGN count)
  set(cost "")
  if(count EQUAL 1 AND ARGN IN_LIST long)
    set(cost " COST 1000")
  endif()
  if(count EQUAL 1)
    set(name "${ARGN}")
  endif()
  set(lock "")
  foreach(case IN LISTS ARGN)
    if(case IN_LIST server_wide)
      set(lock " RESOURCE_LOCK garavio_test_server_wide")
    endif()
  endforeach()
  list(JOIN ARGN ":" filter)
  garavio_quote("${name}" quoted_name)
  garavio_quote("--gtest_filter=${filter}" quoted_filter)
  math(EXPR timeout "${CASE_TIMEOUT} * ${count}")
  string(APPEND script "add_test(${quoted_name} ${program} ${quoted_filter})\n"
                       "set_tests_properties(${quoted_name} PROPERTIES WORKING_DIRECTORY ${working_dir}"
                       " TIMEOUT ${timeout}${cost}${lock}${properties})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

garavio_list_cases("*" cases)
set(alone)
if(ALONE)
  garavio_list_cases("${ALONE}" alone)
endif()
set(server_wide)
if(SERVER_WIDE)
  garavio_list_cases("${SERVER_WIDE}" server_wide)
endif()
set(long)
if(LONG)
  garavio_list_cases("${LONG}" long)
  list(APPEND alone ${long})
endif()

# The cases in the listing's order, each suite's own split into parts of BATCH_SIZE at most.
set(suite "")
set(batch)
set(part 0)
foreach(case IN LISTS cases ITEMS "<end>")
  string(REGEX REPLACE "\\.[^.]*$" "" case_suite "${case}")
  if(batch AND NOT case_suite STREQUAL suite)
    if(part GREATER 0)
      math(EXPR part "${part} + 1")
      garavio_add_batch("${suite}:${part}" ${batch})
    else()
      garavio_add_batch("${suite}" ${batch})
    endif()
    set(batch)
    set(part 0)
  endif()
  if(case STREQUAL "<end>")
    break()
  endif()
  set(suite "${case_suite}")
  if(case IN_LIST alone)
    garavio_add_batch("" "${case}")
    continue()
  endif()
  list(LENGTH batch count)
  if(count EQUAL BATCH_SIZE)
    math(EXPR part "${part} + 1")
    garavio_add_batch("${suite}:${part}" ${batch})
    set(batch)
  endif()
  list(APPEND batch "${case}")
endforeach()

file(WRITE "${TESTS_FILE}" "${script}")
