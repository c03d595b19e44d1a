# SPDX-License-Identifier: MIT
# How a test is added, wherever it lives: one Qt Test executable per area, run offscreen on a
# screen as large as a common desktop's (the offscreen platform's own is 800x600), with a
# configuration folder of its own, and under the sanitizers with leak checks.
set(KROMALO_OFFSCREEN
    "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/offscreen.json")
set(KROMALO_LEAK_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/leak_suppressions.txt)

# Gives tests added by hand what kromalo_add_test gives its own. No test reads or writes the
# user's own configuration. Under the sanitizers every test, and every program a test
# starts, reports leaks and stops at the first undefined behaviour; the suppressions name
# only other projects' libraries.
function(kromalo_test_environment)
  foreach(test IN LISTS ARGN)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                 "XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/tests/configuration")
    if(KROMALO_SANITIZE)
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1"
        "LSAN_OPTIONS=suppressions=${KROMALO_LEAK_SUPPRESSIONS}:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
  endforeach()
endfunction()

# The graphics driver that Qt's Wayland client loads has no frame pointers; the full
# unwinder walks through it to the library that the suppressions name.
function(kromalo_full_unwind)
  if(KROMALO_SANITIZE)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0")
  endif()
endfunction()

# kromalo_add_test(name LABELS ... [LIBRARIES ...] [ENVIRONMENT ...]): name.cpp, beside the
# call, run offscreen.
function(kromalo_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;LIBRARIES;ENVIRONMENT")
  add_executable(${name} ${name}.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} kromalo_test_support Qt6::Test kromalo_warnings)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KROMALO_OFFSCREEN};${arg_ENVIRONMENT}" LABELS "${arg_LABELS}")
  kromalo_test_environment(${name})
endfunction()

# Every test says what it needs and how long it takes, so that `ctest -L unit` is the quick
# loop while coding:
#   unit     offscreen or no display, a few seconds at most
#   volume   thousands to millions of cases, tens of seconds
#   x11      a private Xvfb        wayland  a private Weston
#   bus      a private session bus (a portal, the accessibility bus)
#   package  installs the build and makes the package
#   soak     the random soak, run once, under the sanitizers
# scripts/run-tests refuses a test that has none of them.
