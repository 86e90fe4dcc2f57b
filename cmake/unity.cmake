# Unity build: each target's files are compiled in units of up to
# POS_UNITY_SIZE files, each unit one compile, so that the Qt and standard
# headers, which make most of a file's compile time, are parsed once per unit
# instead of once per file. tools/unity_groups.py sorts the files into units:
# two files share a unit only when neither uses a name the other declares at
# namespace scope (its own helpers, classes and macros), so that no file sees
# another's helpers.
# A unit is a file of the build tree that includes its files by their path
# below src, tests or bench (which are on the include path), not by an
# absolute path: the compile cache then serves a clone in another folder too.
# CMake's own UNITY_BUILD names the files by their absolute path.
# A file with compile properties of its own (a define, an include folder)
# is compiled alone, as are the generated ones. The units are made at each
# configure and checked at each build (see below).
# POS_UNITY=OFF compiles every file on its own (scripts/build-nopch does, so
# that every file is checked to include what it uses).
option(POS_UNITY "Compile the files of each target in units of several files" ON)
set(POS_UNITY_SIZE 24 CACHE STRING "Files at most in one unit of the unity build")

# pos_unity(target...): called once, after every target is made. A source
# may carry POS_UNITY_TEXT, the text that stands for it in its unit, and
# POS_UNITY_SCAN, the file to sort it by (for a source made to include
# another).
function(pos_unity)
    if(NOT POS_UNITY)
        return()
    endif()
    set(list_text "")
    foreach(target ${ARGN})
        get_target_property(srcs ${target} SOURCES)
        get_target_property(dir ${target} SOURCE_DIR)
        foreach(src ${srcs})
            if(NOT src MATCHES "\\.cpp$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
            set(own)
            foreach(prop GENERATED COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
                         SKIP_UNITY_BUILD_INCLUSION)
                get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${prop})
                if(value)
                    set(own TRUE)
                endif()
            endforeach()
            get_source_file_property(text ${path} TARGET_DIRECTORY ${target} POS_UNITY_TEXT)
            if(NOT text)
                foreach(root src tests bench)
                    set(base ${PROJECT_SOURCE_DIR}/${root})
                    cmake_path(IS_PREFIX base ${path} NORMALIZE under)
                    if(under)
                        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${base} OUTPUT_VARIABLE name)
                        set(text "#include \"${name}\"")
                        break()
                    endif()
                endforeach()
            endif()
            if(own OR NOT text)
                continue()
            endif()
            get_source_file_property(scan ${path} TARGET_DIRECTORY ${target} POS_UNITY_SCAN)
            if(NOT scan)
                set(scan ${path})
            endif()
            string(APPEND list_text "${target}\t${path}\t${scan}\n")
            string(MAKE_C_IDENTIFIER "${path}" key)
            set(text_${key} "${text}")
        endforeach()
    endforeach()
    set(list_file ${CMAKE_BINARY_DIR}/unity_sources.txt)
    set(units_file ${CMAKE_BINARY_DIR}/unity_units.txt)
    set(stamp ${CMAKE_BINARY_DIR}/unity_units.stamp)
    file(WRITE ${list_file} "${list_text}")
    set(sort ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity_groups.py ${POS_UNITY_SIZE} ${list_file} ${units_file})
    execute_process(COMMAND ${sort} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "tools/unity_groups.py failed")
    endif()
    file(STRINGS ${units_file} lines)
    # A unit of one file is that file.
    foreach(line ${lines})
        string(REPLACE "\t" ";" fields "${line}")
        list(GET fields 1 unit)
        math(EXPR count_${unit} "${count_${unit}} + 1")
    endforeach()
    set(units)
    foreach(line ${lines})
        string(REPLACE "\t" ";" fields "${line}")
        list(GET fields 0 target)
        list(GET fields 1 unit)
        list(GET fields 2 path)
        if(count_${unit} EQUAL 1)
            continue()
        endif()
        if(NOT unit IN_LIST units)
            list(APPEND units ${unit})
            set(target_${unit} ${target})
            set(content_${unit} "// Made by CMake (cmake/unity.cmake): one unit of ${target}.\n")
        endif()
        string(MAKE_C_IDENTIFIER "${path}" key)
        string(APPEND content_${unit} "${text_${key}}\n")
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    set(unit_dir ${CMAKE_BINARY_DIR}/units)
    file(GLOB old_units ${unit_dir}/*.cpp)
    foreach(old_unit ${old_units})
        get_filename_component(unit ${old_unit} NAME_WE)
        if(NOT unit IN_LIST units)
            file(REMOVE ${old_unit})
        endif()
    endforeach()
    foreach(unit ${units})
        # Written only when it changes, so that an unchanged unit is not
        # compiled again.
        set(unit_file ${unit_dir}/${unit}.cpp)
        set(old "")
        if(EXISTS ${unit_file})
            file(READ ${unit_file} old)
        endif()
        if(NOT old STREQUAL content_${unit})
            file(WRITE ${unit_file} "${content_${unit}}")
        endif()
        target_sources(${target_${unit}} PRIVATE ${unit_file})
        set_source_files_properties(${unit_file} TARGET_DIRECTORY ${target_${unit}} PROPERTIES SKIP_AUTOGEN ON)
    endforeach()
    # An edit can change the units (a file now uses a name another file of
    # its unit declares): each build checks them first, and when they have
    # changed that build stops and the next one makes the build files again.
    if(NOT EXISTS ${stamp})
        file(WRITE ${stamp} "")
    endif()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${stamp} ${PROJECT_SOURCE_DIR}/tools/unity_groups.py)
    add_custom_target(pos_unity_check COMMAND ${sort} ${stamp} VERBATIM)
    foreach(target ${ARGN})
        add_dependencies(${target} pos_unity_check)
    endforeach()
endfunction()
