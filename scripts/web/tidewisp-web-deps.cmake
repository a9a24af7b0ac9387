# The web build's libraries, built by scripts/web/deps.sh into this folder, as IMPORTED targets
# named as the native build finds them. Include it in place of find_package/pkg_check_modules
# when building with emscripten:
#
#   include(${TIDEWISP_WEB_DEPS}/tidewisp-web-deps.cmake)
#
# Archives are linked by path: "-lSDL2" would make emcc fetch its own port of SDL instead.
get_filename_component(_tw_prefix "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
set(TIDEWISP_WEB_DEPS_PREFIX "${_tw_prefix}")

function(_tw_archive target archive)
  if(NOT TARGET ${target})
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
      IMPORTED_LOCATION "${_tw_prefix}/lib/${archive}"
      INTERFACE_INCLUDE_DIRECTORIES "${_tw_prefix}/include"
      INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()

_tw_archive(ZLIB::ZLIB libz.a)
_tw_archive(PkgConfig::DEFLATE libdeflate.a)
_tw_archive(PkgConfig::LIBPNG libpng16.a ZLIB::ZLIB)
_tw_archive(PkgConfig::SQLITE libsqlite3.a)
_tw_archive(box2d::box2d libbox2d.a)
_tw_archive(PkgConfig::WEBP libwebpdecoder.a)
_tw_archive(tidewisp_web::freetype libfreetype.a ZLIB::ZLIB)
set_property(TARGET tidewisp_web::freetype APPEND PROPERTY
  INTERFACE_INCLUDE_DIRECTORIES "${_tw_prefix}/include/freetype2")
_tw_archive(tidewisp_web::SDL2_core libSDL2.a)
_tw_archive(tidewisp_web::SDL2_image libSDL2_image.a tidewisp_web::SDL2_core)
_tw_archive(tidewisp_web::SDL2_mixer libSDL2_mixer.a tidewisp_web::SDL2_core)
_tw_archive(tidewisp_web::SDL2_ttf libSDL2_ttf.a tidewisp_web::SDL2_core tidewisp_web::freetype)

# SDL and its three companions, as the native build's pkg-config target bundles them.
if(NOT TARGET PkgConfig::SDL2)
  add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::SDL2 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_tw_prefix}/include;${_tw_prefix}/include/SDL2"
    INTERFACE_LINK_LIBRARIES
      "tidewisp_web::SDL2_image;tidewisp_web::SDL2_mixer;tidewisp_web::SDL2_ttf;tidewisp_web::SDL2_core"
    # SDL 2.26's audio calls library functions emscripten 3.1.6 does not pull in by itself
    # ("autoResumeAudioContext is not defined" when audio opens). Their names start with "$",
    # which CMake's generators escape differently, so emcc reads them from a file.
    INTERFACE_LINK_OPTIONS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_tw_prefix}/sdl-library-funcs.txt")
endif()

# The web build runs on the page's thread: nothing to link.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
endif()
unset(_tw_prefix)
