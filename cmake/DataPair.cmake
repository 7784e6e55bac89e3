# The one place where the embedded (List, Conc) pair is chosen.
#
# By default the build generates the full-scale stand-in pair with
# tools/concordance. Someone who holds the real concordance files builds them
# in instead with
#     cmake -DTEVORIN_LIST=/path/to/List.txt -DTEVORIN_CONC=/path/to/Conc.txt ...
# and someone who holds a Khmer Bible text in USFM has the pair built from it
# by concordance-build with
#     cmake -DTEVORIN_USFM=/path/to/folder ...
# Either way the pair is checked by concordance-validate before it is
# embedded, and the build stops with the validator's messages if it fails.
#
# TEVORIN_LIST_FILE and TEVORIN_CONC_FILE name the two files in the build tree
# that resources/ builds into the executable as TEVORIN_LIST_RESOURCE and
# TEVORIN_CONC_RESOURCE of type TEVORIN_TEXT_TYPE (CMakeLists.txt), under
# ":/<TYPE>/<NAME>" in upper case and uncompressed. A pair built from USFM
# comes with its verse texts, TEVORIN_TEXT_FILE, checked with it and embedded
# as TEVORIN_VERSES_RESOURCE.

set(TEVORIN_LIST "" CACHE FILEPATH "Word list to embed instead of the generated one (set TEVORIN_CONC too)")
set(TEVORIN_CONC "" CACHE FILEPATH "Concordance text to embed instead of the generated one (set TEVORIN_LIST too)")
set(TEVORIN_USFM "" CACHE PATH "Folder of USFM files to build the embedded pair from instead of generating it")

set(TEVORIN_DATA_DIR "${CMAKE_BINARY_DIR}/data")
set(TEVORIN_LIST_FILE "${TEVORIN_DATA_DIR}/List.txt")
set(TEVORIN_CONC_FILE "${TEVORIN_DATA_DIR}/Conc.txt")
set(TEVORIN_TEXT_FILE "${TEVORIN_DATA_DIR}/Text.txt")

set(TEVORIN_DATA_FROM_USFM OFF)
if(TEVORIN_USFM AND (TEVORIN_LIST OR TEVORIN_CONC))
    message(FATAL_ERROR "Set either TEVORIN_USFM to build the pair from a USFM text, or TEVORIN_LIST and "
                        "TEVORIN_CONC to embed your own pair, not both")
elseif(TEVORIN_USFM)
    set(TEVORIN_DATA_GENERATED OFF)
    set(TEVORIN_DATA_FROM_USFM ON)
    get_filename_component(TEVORIN_USFM_DIR "${TEVORIN_USFM}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
    if(NOT IS_DIRECTORY "${TEVORIN_USFM_DIR}")
        message(FATAL_ERROR "TEVORIN_USFM: no such folder: ${TEVORIN_USFM_DIR}")
    endif()
    # The builder decides which of the folder's files are books, as the
    # program does when a reader opens the folder: the pair depends on every
    # file in it, and a file added or removed reconfigures the build.
    file(GLOB TEVORIN_USFM_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS "${TEVORIN_USFM_DIR}/*")
    message(STATUS "Building the pair from the USFM text in ${TEVORIN_USFM_DIR}")
elseif(TEVORIN_LIST AND TEVORIN_CONC)
    set(TEVORIN_DATA_GENERATED OFF)
    foreach(_kind LIST CONC)
        get_filename_component(_path "${TEVORIN_${_kind}}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
        if(NOT EXISTS "${_path}" OR IS_DIRECTORY "${_path}")
            message(FATAL_ERROR "TEVORIN_${_kind}: no such file: ${_path}")
        endif()
        set(TEVORIN_OWN_${_kind} "${_path}")
    endforeach()
    message(STATUS "Embedding the pair ${TEVORIN_OWN_LIST} and ${TEVORIN_OWN_CONC}")
elseif(TEVORIN_LIST OR TEVORIN_CONC)
    message(FATAL_ERROR "Set both TEVORIN_LIST and TEVORIN_CONC to embed your own pair, or neither "
                        "to embed the generated one")
else()
    set(TEVORIN_DATA_GENERATED ON)
endif()

# Names where the pair comes from; rewritten only when that changes, so that
# choosing another source makes the pair again with any generator.
set(TEVORIN_DATA_SOURCE_FILE "${TEVORIN_DATA_DIR}/source.txt")
if(TEVORIN_DATA_FROM_USFM)
    set(_source "built from ${TEVORIN_USFM_DIR}")
elseif(TEVORIN_DATA_GENERATED)
    set(_source "generated")
else()
    set(_source "copied from ${TEVORIN_OWN_LIST} and ${TEVORIN_OWN_CONC}")
endif()
file(CONFIGURE OUTPUT "${TEVORIN_DATA_SOURCE_FILE}" CONTENT "${_source}\n")

# Adds to `target` (an OBJECT library) the rules that produce the pair in the
# build tree, validate it and embed it. Call it once tools/ is added.
function(tevorin_embed_data_pair target)
    if(TEVORIN_DATA_GENERATED)
        add_custom_command(OUTPUT "${TEVORIN_LIST_FILE}" "${TEVORIN_CONC_FILE}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${TEVORIN_DATA_DIR}"
            COMMAND concordance-generate "${TEVORIN_LIST_FILE}" "${TEVORIN_CONC_FILE}"
            DEPENDS concordance-generate "${TEVORIN_DATA_SOURCE_FILE}"
            COMMENT "Generating the full-scale concordance pair"
            VERBATIM)
    elseif(TEVORIN_DATA_FROM_USFM)
        add_custom_command(OUTPUT "${TEVORIN_LIST_FILE}" "${TEVORIN_CONC_FILE}" "${TEVORIN_TEXT_FILE}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${TEVORIN_DATA_DIR}"
            COMMAND concordance-build --text "${TEVORIN_TEXT_FILE}" "${TEVORIN_LIST_FILE}" "${TEVORIN_CONC_FILE}"
                    "${TEVORIN_USFM_DIR}"
            DEPENDS concordance-build ${TEVORIN_USFM_FILES} "${TEVORIN_DATA_SOURCE_FILE}"
            COMMENT "Building the concordance pair from the USFM text in ${TEVORIN_USFM_DIR}"
            VERBATIM)
    else()
        add_custom_command(OUTPUT "${TEVORIN_LIST_FILE}" "${TEVORIN_CONC_FILE}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${TEVORIN_DATA_DIR}"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TEVORIN_OWN_LIST}" "${TEVORIN_LIST_FILE}"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TEVORIN_OWN_CONC}" "${TEVORIN_CONC_FILE}"
            DEPENDS "${TEVORIN_OWN_LIST}" "${TEVORIN_OWN_CONC}" "${TEVORIN_DATA_SOURCE_FILE}"
            COMMENT "Taking the concordance pair from ${TEVORIN_OWN_LIST} and ${TEVORIN_OWN_CONC}"
            VERBATIM)
    endif()

    # A user's own pair is checked where it stands, so that the messages name
    # the user's files.
    if(TEVORIN_DATA_FROM_USFM)
        set(_checked "${TEVORIN_LIST_FILE}" "${TEVORIN_CONC_FILE}")
        set(_text_options --text "${TEVORIN_TEXT_FILE}")
        set(_text_file "${TEVORIN_TEXT_FILE}")
        string(TOUPPER "${TEVORIN_VERSES_RESOURCE}" _verses)
        set(_text_entry "\n    <file alias=\"${_verses}\">${TEVORIN_TEXT_FILE}</file>")
    elseif(TEVORIN_DATA_GENERATED)
        set(_checked "${TEVORIN_LIST_FILE}" "${TEVORIN_CONC_FILE}")
    else()
        set(_checked "${TEVORIN_OWN_LIST}" "${TEVORIN_OWN_CONC}")
    endif()
    set(_stamp "${TEVORIN_DATA_DIR}/pair.validated")
    add_custom_command(OUTPUT "${_stamp}"
        COMMAND concordance-validate ${_text_options} ${_checked}
        COMMAND ${CMAKE_COMMAND} -E make_directory "${TEVORIN_DATA_DIR}"
        COMMAND ${CMAKE_COMMAND} -E touch "${_stamp}"
        DEPENDS concordance-validate ${_checked} ${_text_file}
        COMMENT "Validating the concordance pair"
        VERBATIM)
    add_custom_target(tevorin_data_pair DEPENDS "${_stamp}")

    # rcc's two-pass form writes the 50 MB into an object file directly
    # instead of compiling it as a C++ array. The target form of
    # qt_add_resources ignores BIG_RESOURCES before Qt 6.6.
    set(_qrc "${CMAKE_CURRENT_BINARY_DIR}/tevorin_text.qrc")
    string(TOUPPER "${TEVORIN_TEXT_TYPE}" _type)
    string(TOUPPER "${TEVORIN_LIST_RESOURCE}" _list)
    string(TOUPPER "${TEVORIN_CONC_RESOURCE}" _conc)
    file(CONFIGURE OUTPUT "${_qrc}" CONTENT [[
<RCC>
  <qresource prefix="/@_type@">
    <file alias="@_list@">@TEVORIN_LIST_FILE@</file>
    <file alias="@_conc@">@TEVORIN_CONC_FILE@</file>@_text_entry@
  </qresource>
</RCC>
]] @ONLY)
    qt_add_big_resources(_objects "${_qrc}" OPTIONS --no-compress)
    if(NOT TARGET big_resources_tevorin_text)
        message(FATAL_ERROR "qt_add_big_resources did not make big_resources_tevorin_text")
    endif()
    # rcc reads the pair only once it has passed the validator.
    add_dependencies(big_resources_tevorin_text tevorin_data_pair)
    add_custom_target(tevorin_text_object DEPENDS ${_objects})
    add_dependencies(${target} tevorin_text_object)
    target_link_libraries(${target} INTERFACE ${_objects})
endfunction()
