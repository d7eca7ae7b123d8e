# Small programs that prove the game under real conditions, and what `make install` puts in place.

add_executable(aircup_store_writer tools/store_writer.cpp)
target_include_directories(aircup_store_writer PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(aircup_store_writer PRIVATE aircup_engine)

if(AIRCUP_TESTS)
    target_compile_definitions(aircup_tests PRIVATE
                               AIRCUP_STORE_WRITER="$<TARGET_FILE:aircup_store_writer>")
    add_dependencies(aircup_tests aircup_store_writer)
endif()
