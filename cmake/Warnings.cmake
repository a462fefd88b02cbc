# Warnings apply to our own targets only; call nivetta_warnings(target) on each.
function(nivetta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
