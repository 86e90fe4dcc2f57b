# Generates the message class S (base/texts/s.h and s.cpp) into the build
# tree from the catalogue and the added text files, and adds it to `target`.
# The build fails when the generator finds a fault in the JSON files.
function(pos_generate_messages target)
    set(texts_dir ${PROJECT_SOURCE_DIR}/src/base/texts)
    set(tool ${PROJECT_SOURCE_DIR}/tools/gen_messages.py)
    file(GLOB extra_files CONFIGURE_DEPENDS ${texts_dir}/extra/*.json)
    list(SORT extra_files)
    set(out_dir ${CMAKE_BINARY_DIR}/generated)
    set(outputs ${out_dir}/base/texts/s.h ${out_dir}/base/texts/s.cpp)
    set(stamp ${out_dir}/base/texts/s.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        BYPRODUCTS ${outputs}
        COMMAND ${Python3_EXECUTABLE} ${tool} --out-dir ${out_dir} --stamp ${stamp}
                ${texts_dir}/catalogue.json ${extra_files}
        DEPENDS ${tool} ${texts_dir}/catalogue.json ${extra_files}
        COMMENT "Generating the message class S"
        VERBATIM)
    add_custom_target(${target}_messages DEPENDS ${stamp})
    add_dependencies(${target} ${target}_messages)
    target_sources(${target} PRIVATE ${outputs})
    set_source_files_properties(${outputs} PROPERTIES GENERATED ON SKIP_AUTOMOC ON SKIP_AUTOUIC ON)
    target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
