# One folder = one library target. Sources are globbed so that adding a file
# never means touching a CMakeLists; *_test.cpp files form the folder's test
# executable, registered with CTest.
set(KELVARA_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Precompiled headers (cmake/pch/): Qt and the standard library are parsed once
# per target instead of once per file. Named with <> so that the generated
# cmake_pch.hxx holds no absolute path and ccache hits across clones.
function(kelvara_precompile_headers target)
  cmake_parse_arguments(PCH "GUI;TEST" "" "" ${ARGN})
  if(NOT KELVARA_PCH)
    return()
  endif()
  set(headers <cmake/pch/core.h>)
  if(PCH_GUI)
    list(APPEND headers <cmake/pch/gui.h>)
  endif()
  if(PCH_TEST)
    list(APPEND headers <cmake/pch/test.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  # GLib's headers (libsecret) name members "signals", which Qt's keywords
  # turn into "public": a file that includes them first builds without the
  # precompiled Qt in front.
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.cpp$" AND EXISTS "${src}")
      file(STRINGS "${src}" glib_includes REGEX "^#include <(glib|gio|libsecret)")
      if(glib_includes)
        set_source_files_properties("${src}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endif()
  endforeach()
endfunction()

# Defines NAME as the string PATH (a folder of test data, say) in each source
# file of TARGET. A path inside the checkout differs from clone to clone, and
# ccache hashes the command line of a file built with a precompiled header
# whole: on the command line, such a path would make every file of the target
# miss in another clone. So it is defined in a generated header, forced into
# the target's own files only (never into its precompiled header), and only
# the files that use it miss.
function(kelvara_path_define target name path)
  set_property(TARGET ${target} APPEND PROPERTY KELVARA_PATH_DEFINES "#define ${name} \"${path}\"\n")
  get_target_property(defines ${target} KELVARA_PATH_DEFINES)
  string(JOIN "" content ${defines})
  set(header "${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.h")
  file(CONFIGURE OUTPUT "${header}" CONTENT "${content}")
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    get_source_file_property(options "${src}" COMPILE_OPTIONS)
    if(src MATCHES "\\.cpp$" AND NOT "${header}" IN_LIST options)
      set_property(SOURCE "${src}" APPEND PROPERTY COMPILE_OPTIONS -include "${header}")
    endif()
  endforeach()
endfunction()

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
  if(KM_GUI)
    kelvara_precompile_headers(${target} GUI)
  else()
    kelvara_precompile_headers(${target})
  endif()

  if(KELVARA_BUILD_TESTS AND test_sources)
    set(test_target ${target}_tests)
    add_executable(${test_target} ${test_sources})
    target_compile_options(${test_target} PRIVATE ${KELVARA_WARNINGS})
    target_link_libraries(${test_target} PRIVATE ${target} ${KM_TEST_LINK}
                          GTest::gtest Qt6::Test)
    if(KM_GUI)
      target_link_libraries(${test_target} PRIVATE kelvara_test_main_gui)
      kelvara_precompile_headers(${test_target} GUI TEST)
    else()
      target_link_libraries(${test_target} PRIVATE kelvara_test_main)
      kelvara_precompile_headers(${test_target} TEST)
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
