# The libFuzzer build: the data core and the text libraries (scripture/,
# concordance/) alone (no Qt), with AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzz targets of tests/fuzz.
#     cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTEVORIN_FUZZ=ON
#     cmake --build build-fuzz && ctest --test-dir build-fuzz
# A single target runs longer by hand, for instance
#     build-fuzz/tests/fuzz/fuzz_lookup -runs=10000000 -dict=tests/fuzz/concordance.dict tests/fuzz/corpus/lookup

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TEVORIN_FUZZ needs clang and libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(TEVORIN_SANITIZE address,undefined)
include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)
add_compile_options(-fsanitize=fuzzer-no-link)

enable_testing()
add_subdirectory(core)
add_subdirectory(scripture)
add_subdirectory(concordance)
add_subdirectory(tests/fuzz)
