# Solves match level 13 as a player would, from the match menu: for each nail, open it, pick the
# reference's palette colour and paint the nail; the gem stage opens, so press the reference's gem,
# drag it up onto its target and size it with the scale slider; next to the hand. On the way it
# brings the reference hand and the reference finger into view and back. Then checks the progress
# (5), the 150 coins and the won flag, and keeps screenshots of each view.
include(${CMAKE_CURRENT_LIST_DIR}/MatchRunSteps.cmake)
set(COLOURS 0 27 0 27 0)
set(GEMS 0 1 2 1 0)
# The scale slider on the right edge runs 0.3 … 2.5 over 400 px; a new gem sets it to 1, and its
# knob dragged 36 px down makes 0.8.
set(SCALE_DRAG "paintPanel/ScaleChange/HandleArea/Handle 0 36 0.2")
# Level 13 is on the menu's fifth page: four pages to the left.
set(lines "wait 2.5")
foreach(i RANGE 1 4)
  swipe_at(900 200 600)
  list(APPEND lines "wait 0.5")
endforeach()
list(APPEND lines "screenshot ${OUT}/menu.png" "tap-on NailMatchButtonClick#13" "wait 3" "screenshot ${OUT}/hand.png"
                  "tap-on handPanel/PlayHandRefTapAnimation" "wait 0.5" "screenshot ${OUT}/reference-hand.png"
                  "tap 540 1400" "wait 0.5")
# The nails with colour 0 first, then those with colour 27: the colour strip keeps its place, so
# it is swiped along once.
set(scrolled 0)
foreach(finger 0 2 4 1 3)
  list(GET COLOURS ${finger} colour)
  list(GET GEMS ${finger} gem)
  list(APPEND lines "tap-on hand/Nail${finger}" "wait 1.2")
  if(finger EQUAL 0)
    list(APPEND lines "screenshot ${OUT}/finger.png" "tap-on paintPanel/PlayNailRefTapAnimation" "wait 0.5"
                      "screenshot ${OUT}/reference-finger.png" "tap 540 1000" "wait 0.5"
                      "drag-on paintPanel/PaintBrashSize 0 -800 0.3")
  endif()
  scroll_strip_to(${colour} scrolled)
  list(APPEND lines "tap-on SelectColor#${colour}" "frames 2")
  paint_rows(100 700 100 410 730 60)
  # The gems tab opens; the new gem pops in at the nail's middle and is dragged up onto its target.
  list(APPEND lines "wait 0.2" "tap-on CreateGems#${gem}" "wait 0.4"
                    "drag-on finger/stickerAndGemsHolder${finger}/Gem 0 -144 0.3" "wait 0.3")
  if(finger EQUAL 0)
    list(APPEND lines "screenshot ${OUT}/gem-snapped.png")
  endif()
  list(APPEND lines "drag-on ${SCALE_DRAG}" "wait 1.1")
  if(finger EQUAL 0)
    list(APPEND lines "screenshot ${OUT}/nail-done.png")
  endif()
  list(APPEND lines "tap-on HandButtnClickFromNextBtn" "wait 1.2")
endforeach()
list(APPEND lines "wait 0.5")
list(APPEND lines "screenshot ${OUT}/won.png" "dump-save ${OUT}/save.json" "dump-log ${OUT}/log.txt")
list(JOIN lines "\n" text)
file(WRITE ${OUT}/level13.script "${text}\n")

file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${NIVETTA} --headless --script ${OUT}/level13.script --data-dir ${DATA} --start-scene MatchMenu
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the level 13 script failed (${result})")
endif()
expect_match_won(13 "I 5/4" "anim complete")
