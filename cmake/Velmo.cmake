# Shared build helpers of the tree.

# Runs a command with private, empty /opt and home folders (see the script). Tests
# of code that writes the system tree, the log or the preferences run through it.
set(VELMO_ISOLATE ${PROJECT_SOURCE_DIR}/testing/isolate.sh)

# Test programs list their cases when ctest runs, never while building: listing
# runs the program, and some only run inside isolate.sh or under an X server.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# All fuzzers, built by "cmake --build <dir> --target fuzzers" in a VELMO_FUZZ build.
if(VELMO_FUZZ AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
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
