# The browser build: the same game compiled by emscripten against the prefix that
# scripts/web-deps.sh builds from Debian's sources (found through CMAKE_PREFIX_PATH). The result
# is a folder, ${CMAKE_BINARY_DIR}/dist, with index.html, manifest.webmanifest, aircup.js,
# aircup.wasm and aircup.data.

set(AIRCUP_WEB_DIST ${CMAKE_BINARY_DIR}/dist)
# Fonts the game names, packed into the page's data file at the paths the game looks them up by.
set(AIRCUP_WEB_FONTS "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf;/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    CACHE STRING "Font files packed into the browser build")
set(AIRCUP_WEB_FONT_DIR "" CACHE PATH "Folder of smaller copies of those fonts (same file names)")

# The prefix holds static libraries only; give them the names the native packages use.
find_package(SDL2 REQUIRED CONFIG)
foreach(pkg SDL2_ttf SDL2_mixer SDL2_image)
    find_package(${pkg} REQUIRED CONFIG)
    if(NOT TARGET ${pkg}::${pkg} AND TARGET ${pkg}::${pkg}-static)
        add_library(${pkg}::${pkg} ALIAS ${pkg}::${pkg}-static)
    endif()
endforeach()

# Start-up draws and synthesises every asset in code, so the code is optimised for speed (-O2);
# the linked module then gets binaryen's size passes (-Os at link), which shrink the download.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# USE_SDL=0 keeps emscripten's built-in SDL 1 headers and JavaScript out: SDL 2 comes from the
# prefix by full path, never from emcc's download-based ports. The snapshot's JSON reports errors
# by exceptions, so they must be caught, not abort the page. WebAssembly's own exceptions cost
# nothing until one is thrown, where emscripten's JavaScript catching sent every call that had
# something to undo on a trip through JavaScript (about a sixth of a slow phone's start-up), and
# its landing pads made the module larger. Phones run them from Chrome 95, Safari 15.2 and
# Firefox 100. The art's makers neither throw nor catch, and are built without them.
add_compile_options(-sUSE_SDL=0 "$<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,aircup_assets>>:-fwasm-exceptions>"
    "SHELL:$<$<COMPILE_LANGUAGE:CXX>:-include ${CMAKE_SOURCE_DIR}/src/platform/web/charconv_compat.hpp>")

function(aircup_web_finish)
    set(page ${CMAKE_SOURCE_DIR}/web)
    set(funcs ${CMAKE_BINARY_DIR}/library_funcs.json)
    file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
    set(preload "")
    foreach(font IN LISTS AIRCUP_WEB_FONTS)
        get_filename_component(name ${font} NAME)
        set(file ${font})
        if(AIRCUP_WEB_FONT_DIR AND EXISTS ${AIRCUP_WEB_FONT_DIR}/${name})
            set(file ${AIRCUP_WEB_FONT_DIR}/${name})
        endif()
        list(APPEND preload "SHELL:--preload-file ${file}@${font}")
        # The data file is packed at link time: a new copy of a font means a new link.
        set_property(TARGET aircup APPEND PROPERTY LINK_DEPENDS ${file})
    endforeach()
    set_target_properties(aircup PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${AIRCUP_WEB_DIST})
    target_link_options(aircup PRIVATE
        $<$<CONFIG:Release>:-Oz> -sUSE_SDL=0 -fwasm-exceptions
        -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
        -sEXIT_RUNTIME=0 -sMODULARIZE=0
        # emscripten's small allocator: 8 KB less to download than dlmalloc, and start-up, which
        # allocates a lot, is no slower for it.
        -sMALLOC=emmalloc
        # What the page and web/pre.js hand the module; the code that would read any other
        # setting off Module is left out.
        "SHELL:-sINCOMING_MODULE_JS_API=['canvas','arguments','print','printErr','onAbort','onRuntimeInitialized','preInit','preRun','preinitializedWebGLContext']"
        # Enabling every WebGL extension at start-up costs a phone tens of milliseconds; SDL's
        # renderer uses none of them.
        -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
        # The page makes the WebGL context while the module downloads (web/index.html).
        -sGL_PREINITIALIZED_CONTEXT=1
        # SDL 2.26's audio resumes the suspended AudioContext on the first touch through these
        # (a file, because make and the shell would each take the "$" for themselves).
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}
        "SHELL:-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
        # What the page calls; naming them also pulls their objects out of the static libraries.
        "SHELL:-sEXPORTED_FUNCTIONS=['_main','_aircup_web_state','_aircup_web_frame','_aircup_web_text','_aircup_web_key','_aircup_web_context_restored','_aircup_web_resize']"
        -lidbfs.js
        "SHELL:--pre-js ${page}/pre.js"
        # SDL's window keeps the drawing buffer of the canvas the page sized.
        "SHELL:--js-library ${page}/canvas-size.js"
        # SDL's renderer asks whether a framebuffer is complete once per texture, not per switch.
        "SHELL:--js-library ${page}/gl-targets.js"
        ${preload})
    set_property(TARGET aircup APPEND PROPERTY LINK_DEPENDS "${page}/pre.js;${page}/canvas-size.js;${page}/gl-targets.js")
    # The page and what a phone installs it by; scripts/web-build.sh adds the icons, the offline
    # copy's service worker and the compressed files.
    set(page_files "")
    foreach(file index.html manifest.webmanifest)
        add_custom_command(OUTPUT ${AIRCUP_WEB_DIST}/${file}
            COMMAND ${CMAKE_COMMAND} -E copy ${page}/${file} ${AIRCUP_WEB_DIST}/${file}
            DEPENDS ${page}/${file} VERBATIM)
        list(APPEND page_files ${AIRCUP_WEB_DIST}/${file})
    endforeach()
    add_custom_target(aircup_page ALL DEPENDS ${page_files})
endfunction()
cmake_language(DEFER CALL aircup_web_finish)
