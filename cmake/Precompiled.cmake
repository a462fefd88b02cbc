# Most of a translation unit's compile is parsing the standard library and the JSON and format
# headers. They are compiled once per build into a precompiled header that our libraries,
# programs and tests share (`nivetta_precompiled(target)`, `nivetta_precompiled(target TESTS)` for
# test programs, which add the test framework). Only outside headers go in, so a change to our own
# headers rebuilds what it always did; every source still includes what it uses, as the build
# without them (NIVETTA_PRECOMPILED_HEADERS=OFF) checks.
option(NIVETTA_PRECOMPILED_HEADERS "Share precompiled standard and library headers between targets" ON)

set(NIVETTA_PRECOMPILED
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <optional> <set> <span> <string> <string_view>
  <unordered_map> <utility> <vector>
  <nlohmann/json.hpp> <fmt/format.h>)

# The header is compiled in a small library of its own with the flags every user has; a user whose
# flags differ in a way that matters gets the compiler's warning and parses the headers as before.
function(nivetta_precompiled_base name)
  file(WRITE ${CMAKE_BINARY_DIR}/${name}.cpp "// The precompiled header's own translation unit.\n")
  add_library(${name} STATIC ${CMAKE_BINARY_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE ${NIVETTA_PRECOMPILED} ${ARGN})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
  nivetta_warnings(${name})
endfunction()

if(NIVETTA_PRECOMPILED_HEADERS)
  nivetta_precompiled_base(nivetta_precompiled)
  if(NIVETTA_BUILD_TESTS)
    nivetta_precompiled_base(nivetta_precompiled_tests <gtest/gtest.h> <gmock/gmock.h>)
    target_link_libraries(nivetta_precompiled_tests PRIVATE GTest::gtest GTest::gmock)
  endif()
endif()

# Call after the target's libraries are linked: SDL's compile flags (-D_REENTRANT, ...) change what
# the standard headers declare, so a target linking SDL itself compiles the headers on its own.
function(nivetta_precompiled target)
  if(NOT NIVETTA_PRECOMPILED_HEADERS)
    return()
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  list(FILTER libs INCLUDE REGEX "^PkgConfig::SDL2")
  if(libs)
    target_precompile_headers(${target} PRIVATE ${NIVETTA_PRECOMPILED})
  elseif("TESTS" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM nivetta_precompiled_tests)
  else()
    target_precompile_headers(${target} REUSE_FROM nivetta_precompiled)
  endif()
endfunction()
