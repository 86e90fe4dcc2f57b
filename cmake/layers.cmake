# One static library per layer. Sources are picked up from the layer's folder
# tree, so adding a file needs no edit here.
function(pos_add_layer name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER srcs INCLUDE REGEX "\\.cpp$")
    if(srcs)
        file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
        add_library(pos_${name} STATIC ${srcs} ${hdrs})
        target_include_directories(pos_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(pos_${name} PUBLIC ${ARG_LINKS})
    else()
        add_library(pos_${name} INTERFACE)
        target_include_directories(pos_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(pos_${name} INTERFACE ${ARG_LINKS})
    endif()
endfunction()
