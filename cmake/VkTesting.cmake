# GoogleTest comes from the distribution's source package so that the native
# and the Windows builds use the same version, compiled with our flags.
set(VK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${VK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(VK_SANITIZE)
  foreach(t gtest gtest_main gmock)
    target_compile_options(${t} PRIVATE -fsanitize=address,undefined)
  endforeach()
endif()
include(GoogleTest)

# Per-test timeout: a hung test fails, it never hangs the run.
set(VK_TEST_TIMEOUT 60 CACHE STRING "Seconds before a single test is killed")

# Long loops (thousands of skin switches over a form of windows) take longer
# under Wine; their names end in "Soak" and they get this much time instead.
set(VK_SOAK_TEST_TIMEOUT 240 CACHE STRING "Seconds before a soak test is killed")

# vk_add_test_suite(name [PORTABLE] SOURCES...): one GoogleTest executable per layer, its
# tests discovered when ctest runs (under Wine when cross-compiling).
# PORTABLE: the suite's code is the portable core's and never sees the
# platform's headers unasked.
function(vk_add_test_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PORTABLE" "" "")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE vk_options GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  if(NOT VK_SANITIZE)
    # Test code is parsed far more than it runs: no optimiser and no debug
    # information make its build much faster (the library keeps its flags).
    target_compile_options(${name} PRIVATE -O0 -g0)
  endif()
  # GoogleTest and the platform's headers are in every test file.
  set(pch <gtest/gtest.h> <algorithm> <functional> <memory> <string> <vector>)
  if(WIN32 AND NOT arg_PORTABLE)
    list(APPEND pch <windows.h>)
  endif()
  target_precompile_headers(${name} PRIVATE ${pch})
  if(CMAKE_CROSSCOMPILING)
    # Under Wine: one process per suite (see VkSuiteDiscovery.cmake).
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(VK_SUITE_EXE \"$<TARGET_FILE:${name}>\")
set(VK_SUITE_EMULATOR \"${CMAKE_CROSSCOMPILING_EMULATOR}\")
set(VK_SUITE_LABEL ${name})
set(VK_SUITE_RESULTS \"${CMAKE_BINARY_DIR}/gtest-results\")
set(VK_TEST_TIMEOUT ${VK_TEST_TIMEOUT})
set(VK_SOAK_TEST_TIMEOUT ${VK_SOAK_TEST_TIMEOUT})
include(\"${PROJECT_SOURCE_DIR}/cmake/VkSuiteDiscovery.cmake\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
    return()
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "-*Soak.*"
    PROPERTIES TIMEOUT ${VK_TEST_TIMEOUT} LABELS ${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "*Soak.*"
    PROPERTIES TIMEOUT ${VK_SOAK_TEST_TIMEOUT} LABELS ${name})
endfunction()
