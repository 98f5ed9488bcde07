# Shared build helpers.

# lld links the hundred-odd executables (game, servers, tests, benchmarks) several times faster
# than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld DRAV_HAS_LLD)
if(DRAV_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

set(DRAV_WARNINGS -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor)
if(DRAV_WERROR)
  list(APPEND DRAV_WARNINGS -Werror)
endif()

# Adds every immediate subfolder of DIR that holds a CMakeLists.txt, in name order.
function(drav_add_subdirs dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# drav_library(NAME SOURCES ... [LIBS ...]): a static library of project code.
function(drav_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${DRAV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# drav_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [OWN_UNIT ...]): a GoogleTest executable
# registered with ctest. Its sources are compiled together, a few to a unit: each file of a test
# pulls in the same heavy headers, and most of a test's build time went into generating their
# inline code once per file. A source whose file-scope names clash with another file's is
# listed under OWN_UNIT and compiled on its own.
option(DRAV_UNITY_TESTS "Compile each test executable's sources in a few combined units" ON)
find_package(GTest QUIET)
function(drav_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;OWN_UNIT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_UNIT)
    set_source_files_properties(${ARG_OWN_UNIT} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${DRAV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${DRAV_UNITY_TESTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Tests never touch the player's own data directory.
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}"
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${name}")
endfunction()

# drav_bench(NAME SOURCES ... [LIBS ...]): a Google Benchmark executable in build/bench.
find_package(benchmark QUIET)
function(drav_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${DRAV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
