# Steps the match scripted runs share, appended to the caller's `lines` (script lines).

# A slow swipe from x `from` to x `to` at height `y` (slow enough that the row does not coast on).
macro(swipe_at from to y)
  list(APPEND lines "down ${from} ${y}" "frames 2")
  foreach(k RANGE 1 10)
    math(EXPR x "${from} + (${to} - ${from}) * ${k} / 10")
    list(APPEND lines "move ${x} ${y}" "frames 1")
  endforeach()
  list(APPEND lines "frames 8" "up ${to} ${y}" "frames 2")
endmacro()
# The same along the colour strip.
macro(swipe from to)
  swipe_at(${from} ${to} 1790)
endmacro()

# Swipes the colour strip, already `scrolled_var` px along, until swatch `colour` is in reach, in
# swipes of at most 700 px; `scrolled_var` then holds how far along it is.
macro(scroll_strip_to colour scrolled_var)
  math(EXPR dx "160 * ${colour} - 290 - ${${scrolled_var}}")
  while(dx GREATER 0)
    if(dx GREATER 700)
      set(step 700)
    else()
      set(step ${dx})
    endif()
    math(EXPR to "900 - ${step}")
    swipe(900 ${to})
    math(EXPR dx "${dx} - ${step}")
    math(EXPR ${scrolled_var} "${${scrolled_var}} + ${step}")
  endwhile()
endmacro()

# Paints the nail in rows y0 … y1 (step dy), each from x0 to x1 (step dx), one frame per move.
macro(paint_rows y0 y1 dy x0 x1 dx)
  foreach(y RANGE ${y0} ${y1} ${dy})
    list(APPEND lines "down 370 ${y}" "frames 1")
    foreach(x RANGE ${x0} ${x1} ${dx})
      list(APPEND lines "move ${x} ${y}" "frames 1")
    endforeach()
    list(APPEND lines "up 730 ${y}" "frames 1")
  endforeach()
endmacro()

# Paints each nail in turn in its colour of the list `colours_var`, as a player would: opens the
# nail (waits `open_wait` s), sets the brush to its largest on the first one, swipes the strip back
# to its start on the others, scrolls to the swatch and picks it, paints the rows of paint_rows'
# six arguments and waits `after_wait` s for the nail to go back by itself.
macro(paint_plain_nails colours_var open_wait after_wait y0 y1 dy x0 x1 dx)
  set(finger 0)
  foreach(colour IN LISTS ${colours_var})
    list(APPEND lines "tap-on hand/Nail${finger}" "wait ${open_wait}")
    if(finger EQUAL 0)
      list(APPEND lines "drag-on paintPanel/PaintBrashSize 0 -800 0.3")
    else()
      foreach(i RANGE 1 5)
        swipe(150 900)
      endforeach()
    endif()
    set(scrolled 0)
    scroll_strip_to(${colour} scrolled)
    list(APPEND lines "tap-on SelectColor#${colour}" "frames 2")
    paint_rows(${y0} ${y1} ${dy} ${x0} ${x1} ${dx})
    list(APPEND lines "wait ${after_wait}")
    math(EXPR finger "${finger} + 1")
  endforeach()
endmacro()

# After a run that won match level `level`: 150 coins and the won flag in OUT/save.json, and each
# further argument a line of OUT/log.txt.
function(expect_match_won level)
  file(READ ${OUT}/save.json save)
  string(JSON coins GET "${save}" totalCoin)
  string(JSON won GET "${save}" hand${level}MatchComplete)
  if(NOT coins EQUAL 150 OR NOT won)
    message(FATAL_ERROR "after level ${level}: ${coins} coins (150 expected), won flag ${won}")
  endif()
  expect_log_lines(${ARGN})
endfunction()

# Each argument a line of OUT/log.txt.
function(expect_log_lines)
  file(READ ${OUT}/log.txt log)
  foreach(line IN LISTS ARGN)
    string(FIND "${log}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the log has no line \"${line}\"")
    endif()
  endforeach()
endfunction()
