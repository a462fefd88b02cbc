# Runs the whole-design script on a fresh data folder whose saved record has the first character's
# pack bought, then checks that the gallery folder holds the one saved picture, a PNG. The script
# starts in START_SCENE (the hand scene unless told).
if(NOT START_SCENE)
  set(START_SCENE GamePlay)
endif()
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${SAVE_TOOL} write ${SAVE_JSON} ${DATA}/savedGame.dat RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the saved record could not be written (${result})")
endif()
execute_process(COMMAND ${NIVETTA} --headless --script ${SCRIPT} --data-dir ${DATA} --start-scene ${START_SCENE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script failed (${result})")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CheckOneGalleryPicture.cmake)
