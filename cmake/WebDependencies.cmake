# The browser build's libraries: the prefix scripts/web-deps builds (NIVETTA_WEB_DEPS), with the
# same target names the desktop build finds, so the modules link them the same way.
set(NIVETTA_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Prefix of the libraries built by scripts/web-deps")
if(NOT EXISTS "${NIVETTA_WEB_DEPS}/stamps/nlohmann-json" OR NOT EXISTS "${NIVETTA_WEB_DEPS}/stamps/libwebp"
   OR NOT EXISTS "${NIVETTA_WEB_DEPS}/stamps/libvorbis"
   OR NOT EXISTS "${NIVETTA_WEB_DEPS}/stamps/lz4")
  message(FATAL_ERROR "The browser build's libraries are missing in ${NIVETTA_WEB_DEPS}: run scripts/web-deps")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${NIVETTA_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${NIVETTA_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${NIVETTA_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# SDL_mixer and SDL_ttf write no pkg-config file for a static build; their CMake packages stand in.
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
# Its Vorbis decoder's own libraries: the static package names only libvorbisfile.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static PkgConfig::VORBISFILE)
add_library(PkgConfig::SDL2_TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_TTF INTERFACE SDL2_ttf::SDL2_ttf-static)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
# Animated pictures: the animation encoder (mux) and the frame reader (demux), built with libwebp.
pkg_check_modules(WEBPMUX REQUIRED IMPORTED_TARGET libwebpmux)
pkg_check_modules(WEBPDEMUX REQUIRED IMPORTED_TARGET libwebpdemux)

# One thread: background work runs in slices of the main loop (engine/net).
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()
# GL ES 3 is WebGL 2, part of every emcc link.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
target_link_options(PkgConfig::GLESV2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::EGL INTERFACE IMPORTED)

# Every object: exceptions as wasm exceptions (the game catches bad data), tail calls for the
# routines' symmetric transfer.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
