# Fonts of the documents, copied at configure time from Debian's font
# packages into the build tree under the asset names the layouts load.
# They are never committed; base/assets.cpp finds them in the program's
# assets folder or, during development and tests, in this build tree.
#
#   assets/ht.ttf           Noto Naskh Arabic (fonts-noto-core): naskh, its
#                           lam-alef joined so that it reads back from a PDF
#                           (tools/lamalef_text.py, python3-fonttools)
#   assets/fonts/arila.ttf  Noto Sans Arabic (fonts-noto-core): sans
#   assets/fonts/sans.ttf   Noto Sans (fonts-noto-core): the Latin default text
#   assets/fonts/mono.ttf   DejaVu Sans Mono (fonts-dejavu-core): digits under barcodes
#   assets/fonts/digital.ttf DSEG7 Classic Bold (fonts-dseg): the seven-segment clocks

set(POS_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)

function(pos_find_font asset package)
    find_file(font_src NAMES ${ARGN} NO_CACHE NO_DEFAULT_PATH
        PATHS /usr/share/fonts/opentype/fonts-hosny-amiri
              /usr/share/fonts/truetype/noto
              /usr/share/fonts/truetype/dejavu
              /usr/share/fonts/truetype/dseg)
    if(NOT font_src)
        message(FATAL_ERROR "Font for ${asset} not found: install the Debian package ${package} (scripts/setup)")
    endif()
    get_filename_component(dir ${CMAKE_BINARY_DIR}/${asset} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    set(font_src ${font_src} PARENT_SCOPE)
endfunction()

function(pos_copy_font asset package)
    pos_find_font(${asset} ${package} ${ARGN})
    file(COPY_FILE ${font_src} ${CMAKE_BINARY_DIR}/${asset} ONLY_IF_DIFFERENT)
endfunction()

# The copy made by a tool of tools/, run again when the font or the tool
# changes. The tool needs fontTools, which Debian gives its own python3.
function(pos_make_font asset package tool)
    pos_find_font(${asset} ${package} ${ARGN})
    set(script ${PROJECT_SOURCE_DIR}/tools/${tool})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
    set(out ${CMAKE_BINARY_DIR}/${asset})
    if(EXISTS ${out} AND NOT ${font_src} IS_NEWER_THAN ${out} AND NOT ${script} IS_NEWER_THAN ${out})
        return()
    endif()
    foreach(python ${Python3_EXECUTABLE} /usr/bin/python3)
        execute_process(COMMAND ${python} -c "import fontTools" RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
        if(NOT no_fonttools)
            execute_process(COMMAND ${python} ${script} ${font_src} ${out} RESULT_VARIABLE failed OUTPUT_QUIET)
            if(failed)
                message(FATAL_ERROR "${tool} could not make ${asset} from ${font_src}")
            endif()
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${asset} needs fontTools: install the Debian package python3-fonttools (scripts/setup)")
endfunction()

pos_make_font(assets/ht.ttf fonts-noto-core lamalef_text.py NotoNaskhArabic-Regular.ttf)
pos_copy_font(assets/fonts/arila.ttf fonts-noto-core NotoSansArabic-Regular.ttf)
pos_copy_font(assets/fonts/sans.ttf fonts-noto-core NotoSans-Regular.ttf)
pos_copy_font(assets/fonts/mono.ttf fonts-dejavu-core DejaVuSansMono.ttf)
pos_copy_font(assets/fonts/digital.ttf fonts-dseg DSEG7Classic-Bold.ttf)
