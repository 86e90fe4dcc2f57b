# moc for AUTOMOC through a script of the build tree that hands it only the
# include folders of the checkout and of the build tree. moc follows every
# #include it can find to learn the macros; with Qt's and the compiler's
# folders it read some 400 outside headers for each of ours, a second and a
# half a header, while it writes the same code without them: it knows Qt's
# macros (Q_OBJECT, Q_PROPERTY, Q_SIGNALS...) itself. The headers it follows
# are still those of its dependency file, so an edit to one of ours runs it
# again.
# pos_moc_own_headers(target...)
function(pos_moc_own_headers)
    foreach(prop IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NONE)
        get_target_property(moc Qt6::moc ${prop})
        if(moc)
            break()
        endif()
    endforeach()
    if(NOT moc)
        return()
    endif()
    set(script ${CMAKE_BINARY_DIR}/moc-own-headers)
    file(WRITE ${script}.new "#!/bin/sh
# Made by CMake (cmake/moc.cmake): runs moc with the include folders below
# the checkout and the build tree alone.
moc='${moc}'
keep() {
    case \"\$1\" in
        -I'${PROJECT_SOURCE_DIR}'|-I'${PROJECT_SOURCE_DIR}'/*|-I'${PROJECT_BINARY_DIR}'|-I'${PROJECT_BINARY_DIR}'/*) return 0 ;;
        -I*) return 1 ;;
    esac
    return 0
}
n=\$#
while [ \$n -gt 0 ]; do
    a=\$1
    shift
    n=\$((n - 1))
    if keep \"\$a\"; then set -- \"\$@\" \"\$a\"; fi
done
exec \"\$moc\" \"\$@\"
")
    file(COPY_FILE ${script}.new ${script} ONLY_IF_DIFFERENT)
    file(REMOVE ${script}.new)
    file(CHMOD ${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    foreach(target ${ARGN})
        set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${script})
    endforeach()
endfunction()
