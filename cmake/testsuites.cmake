# One ctest entry per GoogleTest suite of a test program: the program runs
# once for all the tests of a suite (--gtest_filter=Suite.*) instead of once
# a test. A test program takes a quarter of a second to start (most of it
# loading and relocating Qt): for some 1,450 tests, more than a third of the
# CPU time of the whole test run. The suites are read from the program itself
# (--gtest_list_tests) when ctest starts, each time the program is newer
# than the list (or the script that writes it), so that a new test needs no
# configure.
# A suite's entry fails when one of its tests fails; its output (printed on
# failure) names the tests that failed, and --repeat until-pass runs the
# whole suite again. Each test's own result and time are in ctest's log of
# the run (Testing/Temporary/LastTest.log).
# A test that hangs fails its suite after TIMEOUT seconds for each test the
# suite holds (what each test had while it ran alone), five tests' time at
# most.
# Each entry is named PREFIX and the suite's name ("domain.SaleTotalsTest"):
# two programs may each have a suite of the same name.
# The suites named FIRST (the slowest, slowest first) start before the
# others: a clean checkout has no record of earlier runs' times, by which
# ctest starts the slowest first, and on two cores a slow suite started
# last would run alone at the end. Once ctest has such a record, it decides.
# Each entry takes one slot of the run's processors (RESOURCE_GROUPS
# "cpus:1", which scripts/test's resource file counts), but for the suites
# named WAITING: those spend most of their time waiting (a notice's time on
# screen, a bound, the print scheduler), so they run beside the others
# instead of holding a processor idle. A ctest run without a resource file
# treats every entry alike.
#   pos_add_suite_tests(target PREFIX prefix TIMEOUT seconds [FIRST suite...]
#                       [WAITING suite...] [PROPERTIES name value...])
function(pos_add_suite_tests target)
    cmake_parse_arguments(ARG "" "PREFIX;TIMEOUT" "FIRST;WAITING;PROPERTIES" ${ARGN})
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
    set(list_file ${base}_suites.cmake)
    string(CONCAT content
        "set(pos_program [==[$<TARGET_FILE:${target}>]==])\n"
        "set(pos_list [==[${list_file}]==])\n"
        "if(NOT EXISTS \"\${pos_program}\")\n"
        "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "    return()\n"
        "endif()\n"
        "if(NOT EXISTS \"\${pos_list}\" OR NOT \"\${pos_list}\" IS_NEWER_THAN \"\${pos_program}\"\n"
        "   OR NOT \"\${pos_list}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\"\n"
        "   OR NOT \"\${pos_list}\" IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/cmake/testsuites_list.cmake]==])\n"
        "    include([==[${PROJECT_SOURCE_DIR}/cmake/testsuites_list.cmake]==])\n"
        "    pos_write_suite_tests(\"\${pos_program}\" \"\${pos_list}\" [==[${ARG_PREFIX}]==] ${ARG_TIMEOUT} [==[${ARG_FIRST}]==] [==[${ARG_WAITING}]==] [==[${ARG_PROPERTIES}]==])\n"
        "endif()\n"
        "include(\"\${pos_list}\")\n")
    file(GENERATE OUTPUT ${base}_suites_include.cmake CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_suites_include.cmake)
endfunction()
