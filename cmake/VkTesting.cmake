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

# vk_add_test_suite(name SOURCES...): one GoogleTest executable per layer, its
# tests discovered when ctest runs (under Wine when cross-compiling).
function(vk_add_test_suite name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE vk_options GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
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
