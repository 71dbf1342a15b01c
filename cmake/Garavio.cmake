# Helpers shared by every folder's CMakeLists.txt.

# The sample files (suite database, reference files) a CTest run prepares once for its tests
# to copy (schema/testing/prepare_sample_files.cpp); each test case is a process of its own.
set(GARAVIO_SAMPLE_FILES "${CMAKE_BINARY_DIR}/sample_files")

# garavio_add_test(<name> [MAIN <main library>] SOURCES <files...> LIBS <targets...> [SERVER]
#                  [LABEL <label>] [TIMEOUT <seconds>])
# One GoogleTest executable per folder; each test case becomes a CTest test, run offscreen.
# MAIN names another test main (gv_ui_test_main: under the suite's application object).
# SERVER: the tests use the throw-away database server (started once per run if need be).
# A parameterised case keeps its GoogleTest name (gv::test::CaseName), not its printed value.
function(garavio_add_test name)
  cmake_parse_arguments(ARG "SERVER" "MAIN;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN garavio_test_main)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_MAIN} ${ARG_LIBS})
  set(fixtures FIXTURES_REQUIRED garavio_sample_files)
  if(ARG_SERVER)
    # Tests that need the throw-away database server (scripts/test-server-fixture).
    garavio_add_test_server_fixture()
    # The server's start requires the sample files in turn, so these tests have both.
    set(fixtures FIXTURES_REQUIRED gv_test_server)
  endif()
  set(extra)
  if(ARG_LABEL)
    list(APPEND extra LABELS ${ARG_LABEL})
  endif()
  if(ARG_TIMEOUT)
    list(APPEND extra TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "GARAVIO_SAMPLE_FILES=set:${GARAVIO_SAMPLE_FILES}"
      ${fixtures}
      ${extra}
    DISCOVERY_TIMEOUT 60)
endfunction()

# The set-up and clean-up tests that start and stop the test database server once per run.
function(garavio_add_test_server_fixture)
  get_property(made GLOBAL PROPERTY GARAVIO_TEST_SERVER_FIXTURE)
  if(made)
    return()
  endif()
  set_property(GLOBAL PROPERTY GARAVIO_TEST_SERVER_FIXTURE TRUE)
  set(state "${CMAKE_BINARY_DIR}/test-server")
  add_test(NAME gv_test_server_start COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-server-fixture start ${state})
  add_test(NAME gv_test_server_stop COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-server-fixture stop ${state})
  set_tests_properties(gv_test_server_start PROPERTIES FIXTURES_SETUP gv_test_server
                                                       FIXTURES_REQUIRED garavio_sample_files)
  set_tests_properties(gv_test_server_stop PROPERTIES FIXTURES_CLEANUP gv_test_server)
endfunction()

# garavio_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# Google Benchmark executables; built with the suite, run by hand (not part of CTest).
function(garavio_add_benchmark name)
  if(NOT GARAVIO_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
endfunction()

# garavio_link_entry_libraries(<target> <libraries...>)
# Links libraries whose entry classes the target only creates by name (outside): the
# linker keeps every library named on the line although no symbol of theirs is used, so they
# load and register their classes.
function(garavio_link_entry_libraries target)
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# garavio_precompile_headers(<folder>)
# Gives every target of the folder and its subfolders with ten or more source files the
# precompiled headers of cmake/precompiled.h (one list for all), so the Qt and standard headers
# are parsed once per target. Each precompiled header is about 170 MB in a Debug build; below
# ten files the time saved no longer pays for the precompiling and the disk it takes.
function(garavio_precompile_headers folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      list(LENGTH sources count)
      if(count GREATER_EQUAL 10)
        target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/precompiled.h")
      endif()
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    garavio_precompile_headers(${subfolder})
  endforeach()
endfunction()
