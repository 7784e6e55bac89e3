# The Khmer face "Hanuman" (SIL Open Font License 1.1), taken from the npm
# package @expo-google-fonts/hanuman at a pinned version. It is fetched once
# into the build tree at configure time and built into the executable, so
# nothing is fetched when the program runs. Point HANUMAN_DIR at an unpacked
# copy of the package to build without the registry.
set(HANUMAN_NPM_PACKAGE "@expo-google-fonts/hanuman")
set(HANUMAN_VERSION "0.2.3")
set(HANUMAN_REGULAR_SHA256 "e9772fd99c3cea8b06029c4ab2850256ac1c323e5023c2863123bb847741136d")
set(HANUMAN_BOLD_SHA256 "7a1eb29a56c3bb56c72dac63d3170683ab70512aaf2f6afa1c5e9c60712b8ce6")

set(HANUMAN_DIR "${CMAKE_BINARY_DIR}/_deps/hanuman-${HANUMAN_VERSION}/package"
    CACHE PATH "Unpacked ${HANUMAN_NPM_PACKAGE} ${HANUMAN_VERSION} package")

if(NOT EXISTS "${HANUMAN_DIR}/Hanuman_400Regular.ttf")
    find_program(NPM_EXECUTABLE npm)
    if(NOT NPM_EXECUTABLE)
        message(FATAL_ERROR "npm is needed to fetch ${HANUMAN_NPM_PACKAGE}@${HANUMAN_VERSION}; "
                            "run scripts/setup.sh or set HANUMAN_DIR")
    endif()
    set(_hanuman_download "${CMAKE_BINARY_DIR}/_deps/hanuman-${HANUMAN_VERSION}")
    file(MAKE_DIRECTORY "${_hanuman_download}")
    message(STATUS "Fetching ${HANUMAN_NPM_PACKAGE}@${HANUMAN_VERSION} from the npm registry")
    execute_process(
        COMMAND "${NPM_EXECUTABLE}" pack "${HANUMAN_NPM_PACKAGE}@${HANUMAN_VERSION}"
                --pack-destination "${_hanuman_download}" --silent
        WORKING_DIRECTORY "${_hanuman_download}"
        RESULT_VARIABLE _hanuman_rc
        OUTPUT_VARIABLE _hanuman_tarball
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT _hanuman_rc EQUAL 0)
        message(FATAL_ERROR "npm pack ${HANUMAN_NPM_PACKAGE}@${HANUMAN_VERSION} failed (${_hanuman_rc})")
    endif()
    file(ARCHIVE_EXTRACT INPUT "${_hanuman_download}/${_hanuman_tarball}"
         DESTINATION "${_hanuman_download}")
    set(HANUMAN_DIR "${_hanuman_download}/package" CACHE PATH
        "Unpacked ${HANUMAN_NPM_PACKAGE} ${HANUMAN_VERSION} package" FORCE)
endif()

set(HANUMAN_REGULAR_TTF "${HANUMAN_DIR}/Hanuman_400Regular.ttf")
set(HANUMAN_BOLD_TTF "${HANUMAN_DIR}/Hanuman_700Bold.ttf")

# The faces end up inside the executable: refuse anything but the pinned bytes.
foreach(_face REGULAR BOLD)
    file(SHA256 "${HANUMAN_${_face}_TTF}" _hash)
    if(NOT _hash STREQUAL HANUMAN_${_face}_SHA256)
        message(FATAL_ERROR "${HANUMAN_${_face}_TTF} does not match the pinned "
                            "${HANUMAN_NPM_PACKAGE}@${HANUMAN_VERSION} (sha256 ${_hash})")
    endif()
endforeach()
