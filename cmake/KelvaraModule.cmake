# One folder = one library target. Sources are globbed so that adding a file
# never means touching a CMakeLists; *_test.cpp files form the folder's test
# executable, registered with CTest.
set(KELVARA_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

function(kelvara_module target)
  cmake_parse_arguments(KM "GUI" "DIR" "LINK;TEST_LINK" ${ARGN})
  if(NOT KM_DIR)
    set(KM_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       ${KM_DIR}/*.cpp ${KM_DIR}/*.h)
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$" OR src MATCHES "/testing/")
      list(APPEND test_sources ${src})
    elseif(src MATCHES "/main\\.cpp$")
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  if(NOT lib_sources)
    set(lib_sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${lib_sources})
  # With Ninja, automoc (CMake 3.25) misses a header added after its first run:
  # when the glob finds other files than last time, make it run again.
  string(SHA1 sources_digest "${all_sources}")
  if(DEFINED KELVARA_SOURCES_${target} AND NOT KELVARA_SOURCES_${target} STREQUAL sources_digest)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp
                ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests_autogen/timestamp)
  endif()
  set(KELVARA_SOURCES_${target} "${sources_digest}" CACHE INTERNAL "")
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${KELVARA_WARNINGS})
  target_link_libraries(${target} PUBLIC ${KM_LINK})

  if(KELVARA_BUILD_TESTS AND test_sources)
    set(test_target ${target}_tests)
    add_executable(${test_target} ${test_sources})
    target_compile_options(${test_target} PRIVATE ${KELVARA_WARNINGS})
    target_link_libraries(${test_target} PRIVATE ${target} ${KM_TEST_LINK}
                          GTest::gtest GTest::gmock Qt6::Test)
    if(KM_GUI)
      target_link_libraries(${test_target} PRIVATE kelvara_test_main_gui)
    else()
      target_link_libraries(${test_target} PRIVATE kelvara_test_main)
    endif()
    gtest_discover_tests(${test_target}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Paris;LC_ALL=C.UTF-8"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

if(KELVARA_BUILD_TESTS)
  add_library(kelvara_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/test_main/test_main.cpp)
  target_link_libraries(kelvara_test_main PUBLIC Qt6::Core GTest::gtest)
  add_library(kelvara_test_main_gui STATIC ${CMAKE_SOURCE_DIR}/cmake/test_main/test_main.cpp)
  target_compile_definitions(kelvara_test_main_gui PRIVATE KELVARA_TEST_WITH_GUI)
  target_link_libraries(kelvara_test_main_gui PUBLIC Qt6::Widgets GTest::gtest)
endif()
