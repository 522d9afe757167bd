# Common settings for the project's own targets: flags stay PRIVATE so that they never leak into
# consumers, and warnings are errors for our code only.
function(oxa_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(OXA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A host library: one shared library per folder under host-interfaces/, its headers included as
# <Folder/Header.h>.
function(oxa_host_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/host-interfaces)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  oxa_target_defaults(${name})
endfunction()

# A GoogleTest program registered with CTest. Each program runs all its cases in shuffled order
# (the seed is printed), so hidden order dependencies between cases show up.
function(oxa_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  oxa_target_defaults(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "OXA_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp/${name}")
endfunction()
