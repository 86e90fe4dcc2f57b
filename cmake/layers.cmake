# One static library per layer. Sources are picked up from the layer's folder
# tree, so adding a file needs no edit here. PCH names the profile of its
# precompiled header (cmake/pch.cmake); PCH_FROM the layer whose precompiled
# header it takes instead, one with the same compile flags.
function(pos_add_layer name)
    cmake_parse_arguments(ARG "" "PCH;PCH_FROM" "LINKS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER srcs INCLUDE REGEX "\\.cpp$")
    if(srcs)
        file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
        add_library(pos_${name} STATIC ${srcs} ${hdrs})
        target_include_directories(pos_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(pos_${name} PUBLIC ${ARG_LINKS})
        pos_rerun_moc_on_new_files(pos_${name} "${srcs};${hdrs}")
        if(ARG_PCH)
            pos_precompile(pos_${name} ${ARG_PCH})
        elseif(ARG_PCH_FROM)
            pos_precompile_from(pos_${name} pos_${ARG_PCH_FROM})
        endif()
    else()
        add_library(pos_${name} INTERFACE)
        target_include_directories(pos_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(pos_${name} INTERFACE ${ARG_LINKS})
    endif()
endfunction()

# AUTOMOC does not run again when a glob adds a file to a target (its rule
# depends only on the headers it scanned last time). When the file list
# changes, its stamp is removed so that it runs at the next build.
function(pos_rerun_moc_on_new_files target files)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt)
    string(REPLACE ";" "\n" content "${files}")
    set(old "")
    if(EXISTS ${list_file})
        file(READ ${list_file} old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE ${list_file} "${content}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()

# Gives the sources named (of targets made in the calling folder) the headers
# of Qt Charts, which pos_ui links. Its define stays out: a define the
# precompiled header was not made with would keep the file from using it.
# Qt Charts' own folders alone: those of its dependencies would bring
# "/usr/include" ahead of the compiler's own headers.
function(pos_use_charts)
    get_target_property(dirs Qt6::Charts INTERFACE_INCLUDE_DIRECTORIES)
    set_property(SOURCE ${ARGN} APPEND PROPERTY INCLUDE_DIRECTORIES ${dirs})
endfunction()
