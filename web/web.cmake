# The browser build: the same sources compiled with Emscripten against the libraries that
# scripts/web/deps.sh builds into a prefix, and the page around the app (build-web/).
# Configured by scripts/web.sh with emcmake; assets come from a native build's assetgen.
set(TIDEWISP_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web/deps.sh)")
if(NOT EXISTS "${TIDEWISP_WEB_DEPS}/tidewisp-web-deps.cmake")
  message(FATAL_ERROR "TIDEWISP_WEB_DEPS must name the prefix made by scripts/web/deps.sh")
endif()
if(NOT TIDEWISP_ASSETS_DIR)
  message(FATAL_ERROR "The browser build packages the assets of a native build: set TIDEWISP_ASSETS_DIR")
endif()
include("${TIDEWISP_WEB_DEPS}/tidewisp-web-deps.cmake")
# SDL 2.26's audio calls library functions that emscripten 3.1.6 does not pull in by
# itself ("autoResumeAudioContext is not defined" when audio opens). Named in a file:
# a "$" on the command line does not survive make and the linker's response file.
set_property(TARGET PkgConfig::SDL2 PROPERTY INTERFACE_LINK_OPTIONS
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_funcs.json")

set(TIDEWISP_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TIDEWISP_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# The script parser reports a malformed line by exception: catching must work in wasm.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the page finds its pictures and sounds: the package mounted at /assets.
set(TIDEWISP_ASSETS_OUT "/assets")

function(tidewisp_web_page target)
  set(out "${CMAKE_BINARY_DIR}")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sINVOKE_RUN=0                 # the page starts the app after the play tap
    -sEXIT_RUNTIME=0               # main returns; the browser runs the frames
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMAXIMUM_MEMORY=1GB
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','UTF8ToString','ccall']"
    "-sEXPORTED_FUNCTIONS=['_main','_engine_dump','_engine_page_coordinate','_engine_command','_engine_suspended','_engine_keep_outside_done']"
    # SHELL: keeps each --pre-js with its file (options are otherwise de-duplicated).
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/keep_outside.js")
  # A change of the page's files makes the page anew (it is written after the link).
  foreach(f storage.js keep_outside.js index.html page.js sw.js.in manifest.webmanifest.in make_page.cmake sdl_library_funcs.json)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/${f}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web/pack_assets.py")
  # So do new assets (assetgen touches its stamp whenever it writes).
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TIDEWISP_ASSETS_DIR}/.stamp")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DOUT=${out} -DASSETS=${TIDEWISP_ASSETS_DIR}
            -P ${CMAKE_SOURCE_DIR}/web/make_page.cmake
    COMMENT "Packing the assets and writing the page"
    VERBATIM)
endfunction()
