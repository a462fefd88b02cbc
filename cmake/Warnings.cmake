# Warnings apply to our own targets only; call nivetta_warnings(target) on each. Outside libraries
# come in as imported targets, whose headers are system headers: they never warn, and never fail
# the build.
option(NIVETTA_WARNINGS_AS_ERRORS "Make every compiler warning in our own code an error" OFF)

function(nivetta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # The browser toolchain's libc++ has coroutines only in std::experimental (engine/io/Compat.h
  # bridges them), and its compiler warns at every coroutine that this support is going.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
  if(NIVETTA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
