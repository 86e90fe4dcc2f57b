# Fonts of the documents, copied at configure time from Debian's font
# packages into the build tree under the asset names the layouts load.
# They are never committed; base/assets.cpp finds them in the program's
# assets folder or, during development and tests, in this build tree.
#
#   assets/ht.ttf           Noto Naskh Arabic (fonts-noto-core): naskh
#   assets/fonts/arila.ttf  Noto Sans Arabic (fonts-noto-core): sans
#   assets/fonts/sans.ttf   Noto Sans (fonts-noto-core): the Latin default text
#   assets/fonts/mono.ttf   DejaVu Sans Mono (fonts-dejavu-core): digits under barcodes
#   assets/fonts/digital.ttf DSEG7 Classic Bold (fonts-dseg): the seven-segment clocks

set(POS_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)

function(pos_copy_font asset package)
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
    file(COPY_FILE ${font_src} ${CMAKE_BINARY_DIR}/${asset} ONLY_IF_DIFFERENT)
endfunction()

pos_copy_font(assets/ht.ttf fonts-noto-core NotoNaskhArabic-Regular.ttf)
pos_copy_font(assets/fonts/arila.ttf fonts-noto-core NotoSansArabic-Regular.ttf)
pos_copy_font(assets/fonts/sans.ttf fonts-noto-core NotoSans-Regular.ttf)
pos_copy_font(assets/fonts/mono.ttf fonts-dejavu-core DejaVuSansMono.ttf)
pos_copy_font(assets/fonts/digital.ttf fonts-dseg DSEG7Classic-Bold.ttf)
