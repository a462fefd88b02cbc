# Match mode as a child meets it, with a screenshot of each screen that helps: levels 0–6 won, so
# the menu opens on level 7's page; the hand view (the progress bar clear of undo and redo); the
# large reference hand with the child's hand stepped aside; the finger view (the reference's number
# under it, clear of undo and redo); a wrong colour left: what differs, side by side; tried again:
# the nail wiped, and undo brings the paint back; then the right colour, the white sticker sized and
# the colour slider's star, the knob dragged near it settles there and the nail is done; the share
# screen of the match.
include(${CMAKE_CURRENT_LIST_DIR}/MatchRunSteps.cmake)
set(won "")
foreach(level RANGE 0 6)
  list(APPEND won "\"hand${level}MatchComplete\": true")
endforeach()
list(JOIN won ", " won)
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(WRITE ${OUT}/save.json "{${won}}")
execute_process(COMMAND ${SAVE_TOOL} write ${OUT}/save.json ${DATA}/savedGame.dat RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the saved game could not be written (${result})")
endif()

# The scale slider runs 0.3 … 2.5 over 400 px; a new sticker sets it to 1, so 73 px down makes 0.6.
# The colour slider runs 0 … 419 over 400 px from the bottom; the sticker's tint starts at 10, and
# 338 px up comes to about 364, near enough to the reference's 370 to settle on it.
set(lines "wait 2.8" "screenshot ${OUT}/menu-first-unwon.png" "tap-on NailMatchButtonClick#7" "wait 3"
          "screenshot ${OUT}/hand.png" "tap-on handPanel/PlayHandRefTapAnimation" "wait 0.6"
          "screenshot ${OUT}/reference-hand.png" "tap 540 1400" "wait 0.6"
          "tap-on hand/Nail0" "wait 1.6" "screenshot ${OUT}/finger.png"
          "drag-on paintPanel/PaintBrashSize 0 -800 0.3" "tap-on SelectColor#1" "frames 2")
paint_rows(100 700 100 410 730 60)
list(APPEND lines "tap-on paintPanel/HandButtonClick" "wait 0.6" "screenshot ${OUT}/what-differs.png"
                  "tap-on TryAgain" "wait 2.5" "screenshot ${OUT}/wiped.png"
                  "tap-on handPanel/Undo" "wait 0.3" "screenshot ${OUT}/undone.png"
                  "tap-on hand/Nail0" "wait 1.6")
set(scrolled 0)
scroll_strip_to(25 scrolled)
list(APPEND lines "tap-on SelectColor#25" "frames 2")
paint_rows(100 700 100 410 730 60)
list(APPEND lines "wait 0.3" "tap-on CreateWhiteSticker#0" "wait 0.4"
                  "drag-on finger/stickerAndGemsHolder0/WhiteSticker 0 -48 0.3" "wait 0.3"
                  "drag-on paintPanel/ScaleChange/HandleArea/Handle 0 73 0.2" "wait 0.3"
                  "screenshot ${OUT}/tint-mark.png"
                  "drag-on paintPanel/ColorChange/HandleArea/Handle 0 -338 0.4" "frames 2"
                  "screenshot ${OUT}/tint-settled.png" "wait 2.2" "screenshot ${OUT}/nail-done.png"
                  "tap-on HandButtnClickFromNextBtn" "wait 2.5" "tap-on OpenScreenShortPannel" "wait 9"
                  "screenshot ${OUT}/share.png" "dump-log ${OUT}/log.txt")
list(JOIN lines "\n" text)
file(WRITE ${OUT}/helps.script "${text}\n")

execute_process(COMMAND ${NIVETTA} --headless --script ${OUT}/helps.script --data-dir ${DATA} --start-scene MatchMenu
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script failed (${result})")
endif()
# The nail was finished.
expect_log_lines("match found" "anim complete")
# The share screen of a match says so in the analytics.
file(READ ${DATA}/analytics.jsonl analytics)
if(NOT analytics MATCHES "\"screen_name\":\"Match Gameplay\",\"screen_class\":\"Share Screen\"")
  message(FATAL_ERROR "the match's share screen sent no \"Match Gameplay\" / \"Share Screen\" screen view")
endif()
