# Run by ctest (through the file cmake/testsuites.cmake makes): writes the
# ctest entries of a test program, one a GoogleTest suite.
#   pos_write_suite_tests(program list_file prefix timeout_per_test first waiting properties)
function(pos_write_suite_tests program list_file prefix timeout first waiting properties)
    execute_process(COMMAND "${program}" --gtest_list_tests
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${program} --gtest_list_tests failed (${rc}):\n${out}${err}")
    endif()
    # Only the names matter: what follows a '#' (a parameter's value) may
    # hold characters a CMake list cannot.
    string(REGEX REPLACE "[;\\[\\]]" "" out "${out}")
    string(REPLACE "\n" ";" lines "${out}")
    set(suites)
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
            set(suite ${CMAKE_MATCH_1})
            list(APPEND suites ${suite})
            set(count_${suite} 0)
        elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
            math(EXPR count_${suite} "${count_${suite}} + 1")
        endif()
    endforeach()
    set(script "")
    foreach(suite IN LISTS suites)
        # The time each test had on its own, five tests' time at most a
        # suite (ten minutes in the plain build).
        math(EXPR seconds "${timeout} * ${count_${suite}}")
        math(EXPR most "${timeout} * 5")
        if(seconds GREATER most)
            set(seconds ${most})
        endif()
        string(APPEND script
            "add_test([==[${prefix}${suite}]==] [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${prefix}${suite}]==] PROPERTIES")
        foreach(item IN LISTS properties)
            string(APPEND script " [==[${item}]==]")
        endforeach()
        # The first named gets the highest cost.
        list(FIND first "${suite}" rank)
        if(rank GREATER -1)
            list(LENGTH first count)
            math(EXPR cost "${count} - ${rank}")
            string(APPEND script " COST ${cost}")
        endif()
        # A suite that computes holds a processor; one that mostly waits
        # runs beside them (pos_add_suite_tests).
        list(FIND waiting "${suite}" waits)
        if(waits EQUAL -1)
            string(APPEND script " RESOURCE_GROUPS cpus:1")
        endif()
        string(APPEND script " TIMEOUT ${seconds})\n")
    endforeach()
    file(WRITE "${list_file}" "${script}")
endfunction()
