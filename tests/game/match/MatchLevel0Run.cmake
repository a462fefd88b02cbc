# Solves match level 0 as a player would, from the match menu: for each nail, open it, pick the
# reference's palette colour (the colour strip swiped slowly so it does not coast), paint the nail
# in rows and let go; the nail goes back by itself. Then checks the progress (5), the coins pop-up,
# the 150 coins and the won flag, and after a restart the won mark in the menu.
include(${CMAKE_CURRENT_LIST_DIR}/MatchRunSteps.cmake)
set(COLOURS 0 9 13 17 22)
set(lines "wait 2.5" "tap-on NailMatchButtonClick#0" "wait 2.5")
paint_plain_nails(COLOURS 1.6 3 100 690 60 410 730 40)
list(APPEND lines "screenshot ${OUT}/won.png" "dump-scene ${OUT}/scene.json" "dump-save ${OUT}/save.json" "dump-log ${OUT}/log.txt")
list(JOIN lines "\n" text)
file(WRITE ${OUT}/level0.script "${text}\n")
file(WRITE ${OUT}/menu.script "wait 1\ndump-scene ${OUT}/menu.json\n")

file(REMOVE_RECURSE ${DATA})
foreach(run level0 menu)
  execute_process(COMMAND ${NIVETTA} --headless --script ${OUT}/${run}.script --data-dir ${DATA} --start-scene MatchMenu
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${run} script failed (${result})")
  endif()
endforeach()

expect_match_won(0 "I 5/4" "match found")
# The session's screen views tell the match scene from the hand scene.
file(READ ${DATA}/analytics.jsonl analytics)
if(NOT analytics MATCHES "\"screen_name\":\"Match Gameplay\",\"screen_class\":\"Match Gameplay\"")
  message(FATAL_ERROR "the analytics file has no \"Match Gameplay\" screen view")
endif()
if(analytics MATCHES "Custom Gameplay")
  message(FATAL_ERROR "the match session sent a hand scene's screen view")
endif()
# The menu after a restart: level 0's won mark (the first in the dump) is shown.
file(READ ${OUT}/menu.json menu)
string(REGEX MATCH "\"active\": (true|false),[^{}]*\"name\": \"CheckHandMatchComplete\"" mark "${menu}")
if(NOT mark MATCHES "^\"active\": true")
  message(FATAL_ERROR "level 0's won mark is not shown after a restart: ${mark}")
endif()
