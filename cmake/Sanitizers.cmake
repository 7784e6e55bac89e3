# A build of everything (program, tools, tests) with sanitizers:
#     cmake -S . -B build-asan -DTEVORIN_SANITIZE=address,undefined
# Every finding aborts the process that hit it, so a test or a build step that
# meets one fails. scripts/reliability.sh builds and runs this suite.

set(TEVORIN_SANITIZE "" CACHE STRING "Sanitizers for the whole build, for example address,undefined")

# The run-time options of the sanitizers: stop at the first finding with an
# abort (a failed test, never a warning in a log), and look for leaks, stack
# use after return and bad initialisation order too.
set(TEVORIN_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1"
    "UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1")

if(TEVORIN_SANITIZE)
    add_compile_options(-fsanitize=${TEVORIN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TEVORIN_SANITIZE})
endif()

# Whether a sanitizer's run-time takes over the process's memory: a heap of
# its own in place of the C library's, for most with terabytes of shadow
# memory, so the heap's thresholds and an address-space limit no longer apply.
# UndefinedBehaviorSanitizer alone does neither. The tests that must know get
# it as the definition TEVORIN_SANITIZED.
set(TEVORIN_SANITIZED OFF)
foreach(_sanitizer IN ITEMS address hwaddress memory thread leak)
    if(",${TEVORIN_SANITIZE}," MATCHES ",${_sanitizer},")
        set(TEVORIN_SANITIZED ON)
    endif()
endforeach()

# Gives every test of the calling directory the sanitizers' run-time options.
# Call it at the end of a directory's CMakeLists.txt, once its tests exist.
function(tevorin_sanitize_tests)
    if(NOT TEVORIN_SANITIZE)
        return()
    endif()
    get_property(_tests DIRECTORY PROPERTY TESTS)
    foreach(_test IN LISTS _tests)
        set_property(TEST ${_test} APPEND PROPERTY ENVIRONMENT ${TEVORIN_SANITIZER_ENVIRONMENT})
    endforeach()
endfunction()
