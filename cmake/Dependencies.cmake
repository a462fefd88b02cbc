# Every outside library is found here, once. Libraries without CMake config come through pkg-config.
# The browser build takes them from its own prefix (cmake/WebDependencies.cmake).
if(EMSCRIPTEN)
  include(WebDependencies)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)

# Optional until the modules that need them exist; each module checks the targets it uses.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(GLESV2 IMPORTED_TARGET glesv2)
pkg_check_modules(EGL IMPORTED_TARGET egl)
pkg_check_modules(SPNG IMPORTED_TARGET spng)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
# Animated pictures: the animation encoder (mux) and the frame reader (demux), built with libwebp.
pkg_check_modules(WEBPMUX REQUIRED IMPORTED_TARGET libwebpmux)
pkg_check_modules(WEBPDEMUX REQUIRED IMPORTED_TARGET libwebpdemux)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(CURL IMPORTED_TARGET libcurl)
pkg_check_modules(LIBZIP IMPORTED_TARGET libzip)
pkg_check_modules(CAIRO IMPORTED_TARGET cairo)
# The art generator's sound encoder, and the decoder its tests read the sounds back with.
pkg_check_modules(VORBIS IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)

if(NIVETTA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(NIVETTA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
