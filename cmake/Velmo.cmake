# Shared build helpers of the tree, included once by the top-level CMakeLists.txt.
include_guard(GLOBAL)

# Runs a command with private, empty /opt and home folders (see the script). Tests
# of code that writes the system tree, the log or the preferences run through it.
set(VELMO_ISOLATE ${PROJECT_SOURCE_DIR}/testing/isolate.sh)

# Test programs list their cases when ctest runs, never while building: listing
# runs the program, and some only run inside isolate.sh or under an X server.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Every test has a timeout, so a test that hangs fails under its own name instead
# of holding the whole run; testing.timeouts names any test without one. This is
# the timeout of a test that names none, generous enough for the sanitizer builds
# on a loaded machine.
set(VELMO_TEST_TIMEOUT 120)

# Every GoogleTest case gets the default timeout unless its gtest_discover_tests
# call sets TIMEOUT itself (the module's own function stays _gtest_discover_tests).
if(COMMAND gtest_discover_tests)
  function(gtest_discover_tests target)
    if("TIMEOUT" IN_LIST ARGN)
      _gtest_discover_tests(${target} ${ARGN})
    else()
      _gtest_discover_tests(${target} ${ARGN} PROPERTIES TIMEOUT ${VELMO_TEST_TIMEOUT})
    endif()
  endfunction()
endif()

# All fuzzers, built by "cmake --build <dir> --target fuzzers" in a VELMO_FUZZ build.
# With them comes scripts/fuzz.sh's canary, a target with a known finding that the
# script runs first to see that a finding fails the run (it lands in fuzz-canary/).
if(VELMO_FUZZ AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
  add_executable(fuzz_canary ${PROJECT_SOURCE_DIR}/scripts/fuzz_canary.cpp)
  target_link_options(fuzz_canary PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_canary PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-canary)
  add_dependencies(fuzzers fuzz_canary)
endif()

# velmo_add_fuzzer(<name> SOURCES <files...> [LINK <targets...>])
# Adds a libFuzzer target in VELMO_FUZZ builds only; its binary lands in <build>/fuzzers/.
# scripts/fuzz.sh runs every binary found there for a bounded time.
function(velmo_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  if(NOT VELMO_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  add_dependencies(fuzzers ${name})
endfunction()

# velmo_add_x_test(<name> SCRIPT <script.sh> [ARGS <args...>] [TIMEOUT <seconds>])
# Runs a shell script under a private Xvfb (testing/xharness.sh). ARGS may hold
# generator expressions such as $<TARGET_FILE:xnotice>.
function(velmo_add_x_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "ARGS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_test(NAME ${name}
           COMMAND bash ${PROJECT_SOURCE_DIR}/testing/xharness.sh ${ARG_SCRIPT} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS x11 TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "XHARNESS_BIN=${CMAKE_BINARY_DIR}/testing")
endfunction()

# velmo_add_x_gtest(<target> TEST_PREFIX <prefix>)
# Adds each case of a GoogleTest program that needs an X server as its own test,
# <prefix><Suite>.<Case>, run (and listed) under a private Xvfb of its own.
function(velmo_add_x_gtest target)
  cmake_parse_arguments(ARG "" "TEST_PREFIX" "" ${ARGN})
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
    "bash;${PROJECT_SOURCE_DIR}/testing/xharness.sh;${PROJECT_SOURCE_DIR}/testing/run_under_x.sh")
  gtest_discover_tests(${target} TEST_PREFIX ${ARG_TEST_PREFIX} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS x11 TIMEOUT 120 ENVIRONMENT "XHARNESS_BIN=${CMAKE_BINARY_DIR}/testing")
endfunction()

# velmo_install_library(<target> EXPORT <set> PKG <name> DESCRIPTION <text>
#                       [COMPONENT <component>] [REQUIRES <modules>] [LIBS_PRIVATE <flags>])
# Installs a shared library into the export set <set> (the CMake package) and
# writes <name>.pc for pkg-config. Both are relocatable: they find the prefix from
# where they lie, and the library finds its siblings beside itself.
function(velmo_install_library target)
  cmake_parse_arguments(ARG "" "EXPORT;PKG;DESCRIPTION;COMPONENT;REQUIRES;LIBS_PRIVATE" "" ${ARGN})
  if(NOT ARG_COMPONENT)
    set(ARG_COMPONENT Unspecified)
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${ARG_PKG})
  # A library that links another of the tree's looks for it beside itself.
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(TARGET ${link})
      get_target_property(type ${link} TYPE)
      if(type STREQUAL "SHARED_LIBRARY")
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
      endif()
    endif()
  endforeach()
  install(TARGETS ${target} EXPORT ${ARG_EXPORT}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${ARG_COMPONENT}
          INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

  file(RELATIVE_PATH VELMO_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" VELMO_PC_TO_PREFIX "${VELMO_PC_TO_PREFIX}")
  set(VELMO_PC_NAME ${ARG_PKG})
  set(VELMO_PC_DESCRIPTION ${ARG_DESCRIPTION})
  set(VELMO_PC_REQUIRES ${ARG_REQUIRES})
  set(VELMO_PC_LIBS_PRIVATE ${ARG_LIBS_PRIVATE})
  get_target_property(VELMO_PC_LIBRARY ${target} OUTPUT_NAME)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/library.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${ARG_PKG}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ARG_PKG}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ${ARG_COMPONENT})
endfunction()
