# Small programs that prove the game under real conditions, and what `make install` puts in place.

if(AIRCUP_TESTS)
    add_executable(aircup_store_writer tools/store_writer.cpp)
    target_include_directories(aircup_store_writer PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(aircup_store_writer PRIVATE aircup_engine)
    target_compile_definitions(aircup_tests PRIVATE
                               AIRCUP_STORE_WRITER="$<TARGET_FILE:aircup_store_writer>")
    target_compile_definitions(aircup_tests PRIVATE AIRCUP_GAME_BINARY="$<TARGET_FILE:aircup>"
                               $<$<BOOL:${AIRCUP_SANITIZE}>:AIRCUP_SLOW_BUILD>)
    add_dependencies(aircup_tests aircup_store_writer aircup)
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
    set(fuzz_links_snapshot aircup_testing)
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

# Desktop integration: the icon drawn by the game's own art, a menu entry, AppStream data and a
# manual page made from --help. Only for builds that run on this machine (a browser build has no
# desktop, and its tools could not run here).
if(NOT CMAKE_CROSSCOMPILING)
    include(GNUInstallDirs)
    find_package(ZLIB REQUIRED)
    find_program(HELP2MAN help2man)
    # The day PROJECT_VERSION was given; the two change together.
    set(AIRCUP_RELEASE_DATE 2026-12-23)
    set(AIRCUP_APPSTREAM_ID org.aircup.aircup)

    add_executable(aircup_make_icon tools/make_icon.cpp tools/png_file.cpp)
    target_link_libraries(aircup_make_icon PRIVATE aircup_assets ZLIB::ZLIB)
    set(icon_dir ${CMAKE_BINARY_DIR}/icons)
    set(icon_sizes 256 128 64 48 32)
    set(icon_files "")
    foreach(size IN LISTS icon_sizes)
        list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/aircup.png)
    endforeach()
    add_custom_command(OUTPUT ${icon_files}
                       COMMAND aircup_make_icon ${icon_dir}
                       DEPENDS aircup_make_icon
                       COMMENT "Drawing the icon with the game's art")

    set(metainfo ${CMAKE_BINARY_DIR}/${AIRCUP_APPSTREAM_ID}.metainfo.xml)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/aircup.metainfo.xml.in ${metainfo} @ONLY)

    set(packaging_outputs ${icon_files})
    if(HELP2MAN)
        set(manpage ${CMAKE_BINARY_DIR}/aircup.6)
        add_custom_command(OUTPUT ${manpage}
                           COMMAND ${HELP2MAN} --no-info --section=6
                                   --include=${CMAKE_SOURCE_DIR}/packaging/aircup.h2m
                                   --output=${manpage} $<TARGET_FILE:aircup>
                           DEPENDS aircup ${CMAKE_SOURCE_DIR}/packaging/aircup.h2m
                           COMMENT "Writing the manual page from aircup --help")
        list(APPEND packaging_outputs ${manpage})
    else()
        message(WARNING "help2man not found: `make install` will have no manual page")
    endif()
    add_custom_target(aircup_packaging ALL DEPENDS ${packaging_outputs})

    install(TARGETS aircup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES packaging/aircup.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN LISTS icon_sizes)
        install(FILES ${icon_dir}/${size}x${size}/apps/aircup.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    if(HELP2MAN)
        install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    endif()
endif()

if(AIRCUP_TESTS AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME Packaging.InstallsAValidDesktopGame
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/proof/install_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(Packaging.InstallsAValidDesktopGame PROPERTIES SKIP_RETURN_CODE 77)
endif()
