# check_timeouts.cmake against two small builds: one whose tests all have a
# timeout it accepts, one with each kind of test it must name.
#
#   cmake -D CTEST=<ctest> -D WORK=<scratch folder> -P check_timeouts_test.cmake
cmake_minimum_required(VERSION 3.25)
set(checker ${CMAKE_CURRENT_LIST_DIR}/check_timeouts.cmake)
file(REMOVE_RECURSE ${WORK})
set(failures "")

# build_fixture(<name> <CMakeLists.txt lines> <sub/CMakeLists.txt lines>)
function(build_fixture name top sub)
  file(WRITE ${WORK}/${name}/src/CMakeLists.txt
       "cmake_minimum_required(VERSION 3.25)\nproject(${name} NONE)\nenable_testing()\n${top}\nadd_subdirectory(sub)\n")
  file(WRITE ${WORK}/${name}/src/sub/CMakeLists.txt "${sub}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/${name}/src -B ${WORK}/${name}/build
                  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${name} fixture did not configure: ${errors}")
  endif()
endfunction()

# check(<name> <expected status: 0 or failed> <texts the output must hold...>
#       [ABSENT <texts it must not hold...>])
function(check name expected)
  cmake_parse_arguments(ARG "" "" "ABSENT" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -D CTEST=${CTEST} -D BUILD=${WORK}/${name}/build -P ${checker}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(output "${out}${err}")
  set(problems "")
  if(expected STREQUAL "0" AND NOT status EQUAL 0)
    string(APPEND problems " failed (${status})")
  elseif(expected STREQUAL "failed" AND status EQUAL 0)
    string(APPEND problems " passed")
  endif()
  foreach(text IN LISTS ARG_UNPARSED_ARGUMENTS)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      string(APPEND problems " without [${text}]")
    endif()
  endforeach()
  foreach(text IN LISTS ARG_ABSENT)
    string(FIND "${output}" "${text}" at)
    if(NOT at EQUAL -1)
      string(APPEND problems " with [${text}]")
    endif()
  endforeach()
  if(problems)
    set(failures "${failures}\n${name}:${problems}\n${output}" PARENT_SCOPE)
  else()
    message(STATUS "ok: ${name}")
  endif()
endfunction()

build_fixture(timed
  "add_test(NAME top.timed COMMAND true)\nset_tests_properties(top.timed PROPERTIES TIMEOUT 30)\nadd_test(NAME top.longest COMMAND true)\nset_tests_properties(top.longest PROPERTIES TIMEOUT 1800)"
  "add_test(NAME sub.timed COMMAND true)\nset_tests_properties(sub.timed PROPERTIES TIMEOUT 0.5)")
check(timed 0 "all 3 tests have a timeout")

build_fixture(untimed
  "add_test(NAME top.timed COMMAND true)\nset_tests_properties(top.timed PROPERTIES TIMEOUT 30)\nadd_test(NAME top.untimed COMMAND true)\nadd_test(NAME top.zero COMMAND true)\nset_tests_properties(top.zero PROPERTIES TIMEOUT 0)"
  "add_test(NAME sub.untimed COMMAND true)\nadd_test(NAME sub.too_long COMMAND true)\nset_tests_properties(sub.too_long PROPERTIES TIMEOUT 1801)")
check(untimed failed "without a TIMEOUT" "top.untimed" "top.zero" "sub.untimed"
      "exceeds 1800 s" "sub.too_long (1801" ABSENT "top.timed")

if(failures)
  message(FATAL_ERROR "check_timeouts.cmake:${failures}")
endif()
