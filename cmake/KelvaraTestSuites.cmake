# Registers a GoogleTest binary with CTest as one test per test suite, named
# "Suite.*" and run as `binary --gtest_filter=Suite.*`.
#
# A test process costs 40 to 60 ms before its first test runs (loading Qt and
# our libraries, making the application object, fontconfig's configuration),
# more than most tests themselves: the kingdom's 846 tests took 87 s one
# process each and 27 s in one process. The tests of a suite share their
# process, and none may rely on one of its own; suites stay apart, and
# `ctest -R '^Suite\.'` still picks one.
#
# The list is read when CTest starts (as gtest_discover_tests' PRE_TEST mode
# does), again only once the binary changed. A suite whose every test was
# skipped ends with 77 (see cmake/test_main), which CTest reports as skipped.
#
#   kelvara_add_test_suites(target [ENVIRONMENT "A=1;B=2"])
function(kelvara_add_test_suites target)
  cmake_parse_arguments(KS "" "" "ENVIRONMENT" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(list_file "${base}_suites.cmake")
  set(helper "${CMAKE_SOURCE_DIR}/cmake/KelvaraTestSuites.cmake")
  string(CONCAT content
    "if(EXISTS [==[$<TARGET_FILE:${target}>]==])\n"
    "  if(NOT EXISTS [==[${list_file}]==] OR\n"
    "     NOT [==[${list_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR\n"
    "     NOT [==[${list_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    include([==[${helper}]==])\n"
    "    kelvara_write_test_suites([==[$<TARGET_FILE:${target}>]==] [==[${list_file}]==]\n"
    "      [==[${CMAKE_CURRENT_BINARY_DIR}]==] [==[${KS_ENVIRONMENT}]==])\n"
    "  endif()\n"
    "  include([==[${list_file}]==])\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT "${base}_suites_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_suites_include.cmake")
endfunction()

# Run by CTest: lists the binary's suites and writes their tests into
# list_file (written whole, then renamed, so that a CTest stopped midway
# never leaves half a list newer than the binary).
function(kelvara_write_test_suites binary list_file working_dir environment)
  # The GUI binaries make their QApplication before listing: offscreen, as
  # their tests run. CTest's own environment is given back afterwards.
  unset(saved_platform)
  if(DEFINED ENV{QT_QPA_PLATFORM})
    set(saved_platform "$ENV{QT_QPA_PLATFORM}")
  endif()
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(
    COMMAND "${binary}" --gtest_list_tests
    WORKING_DIRECTORY "${working_dir}"
    TIMEOUT 60
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  if(DEFINED saved_platform)
    set(ENV{QT_QPA_PLATFORM} "${saved_platform}")
  else()
    unset(ENV{QT_QPA_PLATFORM})
  endif()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${binary} --gtest_list_tests failed (${result}):\n${output}\n${errors}")
  endif()
  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(text "")
  set(count 0)
  foreach(line IN LISTS lines)
    # A suite's line ends with its dot (and may go on with "  # TypeParam =
    # ..."); its tests follow, indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(name "${CMAKE_MATCH_1}.*")
      string(APPEND text
        "add_test([==[${name}]==] [==[${binary}]==] [==[--gtest_filter=${name}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${working_dir}]==]"
        " SKIP_RETURN_CODE 77 ENVIRONMENT [==[${environment}]==])\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${binary} --gtest_list_tests named no test suite:\n${output}")
  endif()
  file(WRITE "${list_file}.new" "${text}")
  file(RENAME "${list_file}.new" "${list_file}")
endfunction()
