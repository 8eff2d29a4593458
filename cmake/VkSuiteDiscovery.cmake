# Run by ctest (included from a file vk_add_test_suite generates): lists the
# tests of one executable and adds one ctest test per GoogleTest suite, run
# as one process. Under Wine a process start costs more than most tests
# take, so a suite's tests share one start. Each run leaves a GoogleTest
# report in VK_SUITE_RESULTS, from which ./vk counts the single tests.
#
# In: VK_SUITE_EXE, VK_SUITE_EMULATOR, VK_SUITE_LABEL, VK_SUITE_RESULTS,
#     VK_TEST_TIMEOUT, VK_SOAK_TEST_TIMEOUT.

if(NOT EXISTS "${VK_SUITE_EXE}")
  add_test("${VK_SUITE_LABEL}:NOT_BUILT" "${VK_SUITE_EXE}")
  return()
endif()
execute_process(COMMAND ${VK_SUITE_EMULATOR} "${VK_SUITE_EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  # Listing failed: one test that lists again, shows what it says, and fails.
  add_test("${VK_SUITE_LABEL}:LIST_FAILED" ${VK_SUITE_EMULATOR} "${VK_SUITE_EXE}" --gtest_list_tests)
  set_tests_properties("${VK_SUITE_LABEL}:LIST_FAILED" PROPERTIES PASS_REGULAR_EXPRESSION "^VK_NEVER_PRINTED$")
  return()
endif()

string(REPLACE "\r" "" listing "${listing}")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(suite AND line MATCHES "^  ([^ #]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endif()
endforeach()

file(MAKE_DIRECTORY "${VK_SUITE_RESULTS}")
foreach(suite IN LISTS suites)
  if(count_${suite} EQUAL 0 OR suite MATCHES "^DISABLED_")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${VK_SUITE_LABEL}_${suite}" report)
  # A suite's time grows with its tests; a hung one still ends.
  if(suite MATCHES "Soak$")
    math(EXPR timeout "${VK_SOAK_TEST_TIMEOUT} * ${count_${suite}}")
  else()
    math(EXPR timeout "${VK_TEST_TIMEOUT} + 20 * ${count_${suite}}")
  endif()
  set(name "${VK_SUITE_LABEL}:${suite}")
  add_test("${name}" ${VK_SUITE_EMULATOR} "${VK_SUITE_EXE}" "--gtest_filter=${suite}.*"
    "--gtest_output=xml:Z:${VK_SUITE_RESULTS}/${report}.xml")
  set_tests_properties("${name}" PROPERTIES TIMEOUT ${timeout} LABELS "${VK_SUITE_LABEL}")
endforeach()
