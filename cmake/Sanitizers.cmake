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
