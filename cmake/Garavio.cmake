# Helpers shared by every folder's CMakeLists.txt.

# garavio_add_test(<name> [MAIN <main library>] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per folder; each test case becomes a CTest test, run offscreen.
# MAIN names another test main (gv_ui_test_main: under the suite's application object).
function(garavio_add_test name)
  cmake_parse_arguments(ARG "" "MAIN" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN garavio_test_main)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_MAIN} ${ARG_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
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
# Links libraries whose entry classes the target only creates by name (platform/outside): the
# linker keeps every library named on the line although no symbol of theirs is used, so they
# load and register their classes.
function(garavio_link_entry_libraries target)
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
