# Small programs that prove the game under real conditions, and what `make install` puts in place.

add_executable(aircup_store_writer tools/store_writer.cpp)
target_include_directories(aircup_store_writer PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(aircup_store_writer PRIVATE aircup_engine)

if(AIRCUP_TESTS)
    target_compile_definitions(aircup_tests PRIVATE
                               AIRCUP_STORE_WRITER="$<TARGET_FILE:aircup_store_writer>")
    add_dependencies(aircup_tests aircup_store_writer)
endif()

# libFuzzer targets, one per fuzz/<name>.cpp, built with clang (`make fuzz`). Everything they link
# is instrumented, so the fuzzer sees coverage inside the engine too.
option(AIRCUP_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(AIRCUP_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "AIRCUP_FUZZ needs clang: configure with CXX=clang++")
    endif()
    set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_compile_options(aircup_warnings INTERFACE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
    target_link_options(aircup_warnings INTERFACE ${fuzz_sanitizers})
    # A target that needs more than the engine says so here: the snapshot loader (fuzz/snapshot.cpp,
    # seeds in fuzz/corpus/snapshot/) needs the game's own layers.
    set(fuzz_links_snapshot aircup_game)
    file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
    add_custom_target(fuzz_all)
    foreach(src IN LISTS fuzz_sources)
        get_filename_component(name ${src} NAME_WE)
        add_executable(fuzz_${name} ${src})
        target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        target_link_libraries(fuzz_${name} PRIVATE aircup_engine ${fuzz_links_${name}})
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
        add_dependencies(fuzz_all fuzz_${name})
    endforeach()
endif()

