# Helpers shared by every folder's CMakeLists.txt. Every target of the suite is made by one of
# them (garavio_add_library, garavio_add_executable, garavio_add_test, garavio_add_benchmark), so
# each gets the same include root, warnings and precompiled header.

# garavio_add_library(<name> STATIC|SHARED <sources...>)
# As add_library; sources include the suite's headers from the repository's root
# ("platform/db/connection.h"), and so do the targets that link the library.
function(garavio_add_library name)
  add_library(${name} ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  garavio_target_defaults(${name})
endfunction()

# garavio_add_executable(<name> <sources...>)
# As add_executable, with the suite's warnings and precompiled header.
function(garavio_add_executable name)
  add_executable(${name} ${ARGN})
  garavio_target_defaults(${name})
endfunction()

# The warnings (errors with GARAVIO_WERROR) of a target, its unity batches (GARAVIO_UNITY), and
# its place in the list of targets that get a precompiled header once every folder is read
# (garavio_share_precompiled_headers).
function(garavio_target_defaults target)
  # Eight sources a unit: the unit reads the suite's and Qt's headers once for eight files, and a
  # change recompiles seven neighbours at most. A file that must stand alone is marked
  # SKIP_UNITY_BUILD_INCLUSION where it is listed, with the reason.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${GARAVIO_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  # Clang's -Wshadow is GCC's -Wshadow=local with members shadowed by locals besides.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
                                           $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow,-Wshadow=local>
                                           $<$<BOOL:${GARAVIO_WERROR}>:-Werror>)
  # In a unity batch every source file is an included one, for which GCC warns of a class using
  # a type of the file's anonymous namespace as if the class were in a header seen by many.
  target_compile_options(${target} PRIVATE
      $<$<AND:$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>,$<CXX_COMPILER_ID:GNU>>:-Wno-subobject-linkage>)
  set_property(GLOBAL APPEND PROPERTY GARAVIO_TARGETS ${target})
endfunction()

# The sample files (suite database, reference files) a CTest run prepares once for its tests
# to copy (schema/testing/prepare_sample_files.cpp).
set(GARAVIO_SAMPLE_FILES "${CMAKE_BINARY_DIR}/sample_files")

# The most cases one CTest test runs in one process (1: a process per case, as a check that no
# case leans on one before it).
set(GARAVIO_TEST_BATCH_SIZE 25 CACHE STRING "The most test cases CTest runs in one process")

# The most test sources one unity unit of a test program holds. A test program's files share one
# fixture and GoogleTest's and the suite's templates, which each unit instantiates and compiles
# again: on two cores, sixty-four to a unit compiled the test programs in 173 s of wall time
# against 258 s at eight. A person changing one test file often may choose fewer
# (-DGARAVIO_TEST_UNITY_BATCH=8) for a quicker rebuild of that file's unit.
set(GARAVIO_TEST_UNITY_BATCH 64 CACHE STRING "The most sources in one unity unit of a test program")

# garavio_add_test(<name> [MAIN <main library>] SOURCES <files...> LIBS <targets...> [SERVER]
#                  [LABEL <label>] [TIMEOUT <seconds>] [ALONE <GoogleTest filter>]
#                  [LONG <GoogleTest filter>] [SERVER_WIDE <GoogleTest filter>])
# One GoogleTest executable per folder, run offscreen. Its cases run in batches: a CTest test per
# GoogleTest suite (split into parts of GARAVIO_TEST_BATCH_SIZE), each one process, so Qt and
# the fixture start once per batch and not once per case; each case still gets an installation
# root and a suite database of its own (platform/testsupport/test_main.cpp). A failing case is
# named in its batch's output. The cases ALONE names get a process each (say why where it is used).
# The cases LONG names run far longer than the rest: each gets a process of its own and CTest starts
# it before the others (a COST), so on a machine of two cores no long case is left to run alone at
# the end of the run while the other core idles.
# The cases SERVER_WIDE names set or read what the whole test server holds for every database on it
# (every role's defaults): the batches holding one of them take one CTest lock, so no two run at once.
# MAIN names another test main (gv_ui_test_main: under the suite's application object).
# SERVER: the tests use the throw-away database server (started once per run if need be).
# TIMEOUT: the bound of one case; a batch gets it once per case it runs (default 600 s).
function(garavio_add_test name)
  cmake_parse_arguments(ARG "SERVER" "MAIN;LABEL;TIMEOUT;ALONE;LONG;SERVER_WIDE" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN garavio_test_main)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  garavio_add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${GARAVIO_TEST_UNITY_BATCH})
  target_link_libraries(${name} PRIVATE ${ARG_MAIN} ${ARG_LIBS})
  # The program that prepares the sample files this test copies is built with it: a schema or
  # sample changed and only this test built, the run still prepares them from what was built.
  add_dependencies(${name} gv_prepare_sample_files)
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 ENVIRONMENT_MODIFICATION "GARAVIO_SAMPLE_FILES=set:${GARAVIO_SAMPLE_FILES}"
                 FIXTURES_REQUIRED garavio_sample_files)
  if(ARG_SERVER)
    # Tests that need the throw-away database server (scripts/test-server-fixture).
    garavio_add_test_server_fixture()
    # The server's start requires the sample files in turn, so these tests have both.
    list(POP_BACK properties)
    list(APPEND properties gv_test_server)
  endif()
  if(ARG_LABEL)
    list(APPEND properties LABELS ${ARG_LABEL})
  endif()
  # The batches are written when CTest runs, from the program's own list of its cases
  # (cmake/test_batches.cmake), and again whenever the program is newer than them.
  set(batches "${CMAKE_CURRENT_BINARY_DIR}/${name}_batches.cmake")
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_batches_include.cmake")
  file(GENERATE OUTPUT "${include}" CONTENT
"set(PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(TESTS_FILE [==[${batches}]==])
set(SETTINGS_FILE [==[${include}]==])
set(BATCH_SIZE ${GARAVIO_TEST_BATCH_SIZE})
set(ALONE [==[${ARG_ALONE}]==])
set(LONG [==[${ARG_LONG}]==])
set(SERVER_WIDE [==[${ARG_SERVER_WIDE}]==])
set(CASE_TIMEOUT ${ARG_TIMEOUT})
set(DISCOVERY_TIMEOUT 60)
set(PROPERTIES [==[${properties}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/test_batches.cmake]==])
include([==[${batches}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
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
  garavio_add_executable(${name} ${ARG_SOURCES})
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

# garavio_share_precompiled_headers()
# Three precompiled headers serve every target, each made once: the standard library and Qt Core
# (cmake/precompiled_core.h), that and Qt Widgets (precompiled_widgets.h), and that and
# GoogleTest (precompiled_tests.h). A target takes the largest its libraries allow: the test
# programs with windows the third, the libraries with windows the second, the rest the first.
# A header of one's own per target cost about 170 MB of disk each and as much time to make as
# it saved on a small target.
function(garavio_share_precompiled_headers)
  set(kinds core widgets tests)
  set(core_libs Qt6::Core)
  set(widgets_libs Qt6::Widgets)
  set(tests_libs Qt6::Widgets GTest::gtest GTest::gmock)
  foreach(kind IN LISTS kinds)
    add_library(gv_precompiled_${kind} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_link_libraries(gv_precompiled_${kind} PRIVATE ${${kind}_libs})
    garavio_target_defaults(gv_precompiled_${kind})
    target_precompile_headers(gv_precompiled_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled_${kind}.h)
  endforeach()
  get_property(targets GLOBAL PROPERTY GARAVIO_TARGETS)
  foreach(target IN LISTS targets)
    if(target MATCHES "^gv_precompiled_")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    # Clang refuses a precompiled header made with another default visibility; the few
    # libraries that hide their symbols compile without one there.
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(visibility STREQUAL "hidden" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      continue()
    endif()
    garavio_linked_targets(${target} linked)
    if(NOT "Qt6::Core" IN_LIST linked)
      continue()
    elseif("Qt6::Widgets" IN_LIST linked AND "GTest::gtest" IN_LIST linked AND "GTest::gmock" IN_LIST linked)
      set(kind tests)
    elseif("Qt6::Widgets" IN_LIST linked)
      set(kind widgets)
    else()
      set(kind core)
    endif()
    target_precompile_headers(${target} REUSE_FROM gv_precompiled_${kind})
  endforeach()
endfunction()

# garavio_linked_targets(<target> <result variable>)
# Every target <target> links, directly or through the libraries it links.
function(garavio_linked_targets target result)
  set(pending ${target})
  set(found)
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST found)
      continue()
    endif()
    list(APPEND found ${current})
    set(libs)
    get_target_property(imported ${current} IMPORTED)
    get_target_property(type ${current} TYPE)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND libs ${interface})
    endif()
    list(TRANSFORM libs REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
    list(APPEND pending ${libs})
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# garavio_moc_where_needed()
# Qt's meta-object compiler runs for a target only when one of its sources, or a header beside
# one (foo.h for foo.cpp, as the compiler's scan finds it), declares a Q_OBJECT, Q_GADGET or
# Q_NAMESPACE. With it on everywhere, a target without one still got a generated, empty
# mocs_compilation.cpp to compile with its precompiled header: about a hundred targets paid
# the header's cost for no code.
function(garavio_moc_where_needed)
  get_property(targets GLOBAL PROPERTY GARAVIO_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(scanned)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE source)
      cmake_path(REMOVE_EXTENSION source LAST_ONLY OUTPUT_VARIABLE stem)
      list(APPEND scanned "${source}" "${stem}.h" "${stem}_p.h")
    endforeach()
    foreach(file IN LISTS scanned)
      if(EXISTS "${file}")
        file(STRINGS "${file}" declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(declarations)
          set_target_properties(${target} PROPERTIES AUTOMOC ON)
          break()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
